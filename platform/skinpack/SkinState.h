// The states a skin section is painted in, and what each takes from the section: which of a
// value's pictures (normal, hot, pressed, disabled, side by side; SkinPicture.h) and which keys
// (the plain ones or the HOT ones).
//
//   state      picture                                   keys
//   kNormal    normal                                    plain
//   kHot       hot (pointer over it; an active window)   HOT
//   kPressed   pressed                                   HOT
//   kFocused   hot: a focused control looks hot          HOT
//   kDisabled  disabled; without one, normal, faded      plain
//
// A state whose picture the value lacks takes the last picture there is (pressed falls to
// hot, hot to normal), except disabled, which takes the normal picture and is drawn at half
// opacity. Title bars and frames are hot while their window is active.
#pragma once

#include <algorithm>
#include <cstdint>

enum class SkinState : uint8_t { kNormal, kHot, kPressed, kFocused, kDisabled };

inline constexpr int kSkinStateCount = 5;
// A value's pictures beyond the disabled one are never shown.
inline constexpr int kSkinPictureCount = 4;

// The picture a state shows among `states` pictures (0 normal, 1 hot, 2 pressed, 3 disabled).
constexpr int SkinPictureIndex(SkinState state, int states) {
  if (states < 1) return 0;
  switch (state) {
    case SkinState::kNormal:
      return 0;
    case SkinState::kHot:
    case SkinState::kFocused:
      return std::min(1, states - 1);
    case SkinState::kPressed:
      return std::min(2, states - 1);
    case SkinState::kDisabled:
      return states > 3 ? 3 : 0;
  }
  return 0;
}

constexpr bool SkinUsesHotKeys(SkinState state) {
  return state == SkinState::kHot || state == SkinState::kPressed || state == SkinState::kFocused;
}

// Disabled without a picture of its own among `states`: drawn faded.
constexpr bool SkinDrawnFaded(SkinState state, int states) {
  return state == SkinState::kDisabled && states <= 3;
}
