// SkinnedControl: what a control of the pack does when the default manager's skin comes into
// use or goes (SkinAnnouncement.h): it looks up its section in the skin and is drawn from it
// when the skin holds it, or keeps its standard look with its own colours and font when the
// skin lacks it or no skin is in use.
#pragma once

#include <string>

class SkinDrawing;

class SkinnedControl {
 public:
  // drawing: the skin now in use, for as long as SkinDrawing.h allows; null when none is.
  virtual void SkinChanged(SkinDrawing* drawing) = 0;

 protected:
  ~SkinnedControl() = default;
  // Whether drawing is a skin that holds section (named exactly as the skin writes it).
  static bool Draws(SkinDrawing* drawing, const std::string& section);
};
