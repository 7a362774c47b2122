#include "platform/skinpack/SkinDrawing.h"

#include "platform/skinpack/SkinFrames.h"

namespace {

SkinDrawing* current = nullptr;

}  // namespace

SkinDrawing::SkinDrawing(std::shared_ptr<const BuiltSkin> skin)
    : skin_(std::move(skin)), painter_(*skin_) {
  current = this;
  frames_ = std::make_unique<SkinFrames>();
}

SkinDrawing::~SkinDrawing() {
  frames_.reset();
  if (current == this) current = nullptr;
}

SkinDrawing* SkinDrawing::Current() { return current; }
