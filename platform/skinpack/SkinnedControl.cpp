/*
 * Tells whether a skin is in use and holds the named section.
 */
#include "platform/skinpack/SkinnedControl.h"

#include "platform/skinpack/SkinDrawing.h"

bool SkinnedControl::Draws(SkinDrawing* drawing, const std::string& section) {
  return drawing != nullptr && !section.empty() && drawing->Painter().SectionExists(section);
}
