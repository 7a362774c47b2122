/*
 * Sets up and takes down, in a fixed order, all that depends on the skin in use.
 */
#include "platform/skinpack/SkinDrawing.h"

#include "platform/skinpack/SkinAnnouncement.h"
#include "platform/skinpack/SkinFrames.h"
#include "platform/skinpack/SkinMenus.h"
#include "platform/skinpack/SkinStyle.h"

namespace {

SkinDrawing* current = nullptr;

}  // namespace

SkinDrawing::SkinDrawing(std::shared_ptr<const BuiltSkin> skin)
    : skin_(std::move(skin)), painter_(*skin_) {
  // Set before the frames are made and the skin is announced, because SkinFrames and SkinFormBody
  // ask Current() for the drawing.
  current = this;
  InstallSkinStyle(*this);
  frames_ = std::make_unique<SkinFrames>();
  menus_ = std::make_unique<SkinMenus>();
  AnnounceSkin(this);
}

SkinDrawing::~SkinDrawing() {
  menus_.reset();
  frames_.reset();
  if (current == this) current = nullptr;
  AnnounceSkin(nullptr);
  RemoveSkinStyle();
}

SkinDrawing* SkinDrawing::Current() { return current; }
