// SkinDrawing: what the default skin manager draws with while its skin is in use: the skin and
// its one painter, shared by everything the pack draws (the skinned controls, the style, the
// frames of windows, menus, glows). The default manager makes it when its skin comes into use
// and ends it when the skin goes out of use or is replaced; Current() is the one in use.
// Made, it installs the skin's style (SkinStyle.h) and announces the skin to the forms and
// their controls (SkinAnnouncement.h); ending, it announces that the skin has gone and puts
// the earlier style back.
//
// The skin's frames of windows (SkinFrames.h) and its pop-up menus (SkinMenus.h) are installed
// with the drawing and removed with it. Made on the GUI thread, used there only. Holders of
// Current() may use it until the manager announces the next change of its skin (TsSkinManager's
// listeners); they keep no pointer to it beyond that.
#pragma once

#include <memory>

#include "platform/skin/qt/BuiltSkin.h"
#include "platform/skinpack/SkinPainter.h"

class SkinFrames;
class SkinMenus;

class SkinDrawing {
 public:
  explicit SkinDrawing(std::shared_ptr<const BuiltSkin> skin);
  ~SkinDrawing();
  SkinDrawing(const SkinDrawing&) = delete;
  SkinDrawing& operator=(const SkinDrawing&) = delete;

  const BuiltSkin& Skin() const { return *skin_; }
  SkinPainter& Painter() { return painter_; }

  // The drawing of the default manager's skin in use; null while none is in use.
  static SkinDrawing* Current();

 private:
  std::shared_ptr<const BuiltSkin> skin_;
  SkinPainter painter_;
  std::unique_ptr<SkinFrames> frames_;
  std::unique_ptr<SkinMenus> menus_;
};
