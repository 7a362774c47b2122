/*
 * Turns the skin's texts and border mask into frame measurements that are forced into fixed
 * ranges, so a malformed skin value cannot produce an unusable layout.
 */
#include "platform/skinpack/SkinFrameMetrics.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/skin/qt/BuiltSkin.h"

namespace {

int Number(const BuiltSkin& skin, std::string_view key, int def, int low, int high) {
  const std::string text = skin.ReadString(BuiltSkin::kGlobalSection, key, "");
  int value = def;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "24px" leaves end short of the
  // text and counts as no number, like "" or an overflowing value. CAPTIONHEIGHT "100" parses and
  // is clamped to 64.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) value = def;
  return std::clamp(value, low, high);
}

}  // namespace

SkinFrameMetrics SkinFrameMetrics::From(const BuiltSkin& skin, std::string_view bodySection) {
  SkinFrameMetrics metrics;
  // Any other kind of picture leaves the borders at zero.
  if (const auto mask = skin.BorderMask(bodySection);
      mask && mask->kind == SkinPicture::Kind::kBorderMask) {
    auto width = [](int value) { return std::clamp(value, 0, 32); };
    metrics.border = {width(mask->borderLeft), width(mask->borderTop), width(mask->borderRight),
                      width(mask->borderBottom)};
  }
  metrics.titleHeight = Number(skin, "CAPTIONHEIGHT", 24, 16, 64);
  metrics.iconLeft = Number(skin, "BILEFT", 2, 0, 32);
  metrics.buttonsRight = Number(skin, "BIRIGHT", 0, -16, 64);
  metrics.buttonSpace = Number(skin, "BISPACE", 0, -16, 32);
  metrics.buttonsAtTop = Number(skin, "BIVALIGN", 0, 0, 1) == 1;
  return metrics;
}
