#include "platform/skinpack/SkinDrawing.h"

namespace {

SkinDrawing* current = nullptr;

}  // namespace

SkinDrawing::SkinDrawing(std::shared_ptr<const BuiltSkin> skin)
    : skin_(std::move(skin)), painter_(*skin_) {
  current = this;
}

SkinDrawing::~SkinDrawing() {
  if (current == this) current = nullptr;
}

SkinDrawing* SkinDrawing::Current() { return current; }
