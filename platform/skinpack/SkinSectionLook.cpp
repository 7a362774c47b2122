/*
 * Turns one section's written settings and images into a finished SkinSectionLook, so that
 * painting parses nothing. Derive reads the plain keys, the HOT keys, the border, and then the
 * glyphs and glows; each step hands its picture values to Cut, which copies pixels out of the
 * skin's images. The steps draw on one byte budget passed by reference, so their order decides
 * which pictures still fit when it runs short. The lookups at the end turn a state into one of the
 * stored pictures, or null when there is none.
 */
#include "platform/skinpack/SkinSectionLook.h"

#include <algorithm>
#include <charconv>

#include "platform/skin/AsciiText.h"
#include "platform/skin/SkinPicture.h"
#include "platform/skin/qt/BuiltSkin.h"

namespace {

// Compared with setting values, whose low byte is red, and with image pixels, whose low byte is
// blue. Red and blue are equal here, so one constant serves both orders.
constexpr uint32_t kNoColor = 0xFF00FF;
constexpr std::string_view kHot = "HOT";
constexpr std::string_view kGlowPicture = "GLOW0";

// The whole text must be one decimal integer that fits 64 bits: "12" gives 12, while "", "12 ",
// "+5" and "0x10" give nothing.
std::optional<int64_t> Number(std::string_view text) {
  int64_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return number;
}

// Red sits in the lowest byte, the reverse of QRgb: 255 gives pure red. Bits above the low 24 are
// ignored.
QColor SkinColor(uint32_t value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Reads the keys of one section, the HOT ones falling back on the plain ones.
class KeyReader {
 public:
  KeyReader(const BuiltSkin& skin, const std::string& section, bool hot)
      : skin_(skin), section_(section), hot_(hot) {}

  std::optional<std::string> Value(std::string_view key) const {
    // Existence decides, not content: a HOT key that is present but malformed still hides the
    // plain one, and Number then gives 0 instead of the plain key's number.
    if (hot_) {
      std::string hotKey = std::string(kHot) + std::string(key);
      if (skin_.Settings().ValueExists(section_, hotKey)) {
        return skin_.ReadString(section_, hotKey, "");
      }
    }
    if (!skin_.Settings().ValueExists(section_, key)) return {};
    return skin_.ReadString(section_, key, "");
  }
  // A missing key and a malformed one both read as 0. The leading :: reaches the free function,
  // which this method's name hides.
  int64_t Number(std::string_view key) const {
    std::optional<std::string> value = Value(key);
    return value ? ::Number(*value).value_or(0) : 0;
  }
  int Percent(std::string_view key) const {
    // Clamped while still 64 bits wide, so a huge number becomes 100 instead of wrapping in the
    // cast to int.
    return static_cast<int>(std::clamp<int64_t>(Number(key), 0, 100));
  }
  std::optional<SkinPicture> Picture(std::string_view key) const {
    std::optional<std::string> value = Value(key);
    return value ? SkinPicture::Parse(*value) : std::nullopt;
  }

 private:
  // Both the skin and the section name are held by reference and must outlive the reader, which is
  // why readers here are short-lived locals.
  const BuiltSkin& skin_;
  const std::string& section_;
  bool hot_;
};

int64_t PlainNumber(const BuiltSkin& skin, const std::string& section, std::string_view key) {
  return KeyReader(skin, section, false).Number(key);
}

// Only the word TRUE counts, in either case; "1" or a missing key reads as false.
bool PlainTruth(const BuiltSkin& skin, const std::string& section, std::string_view key) {
  return ascii::EqualNoCase(skin.ReadString(section, key, ""), "TRUE");
}

// The image a picture value takes its pixels from.
const QImage* Source(const BuiltSkin& skin, const SkinPicture& picture) {
  // Only an image value names its own image; the other kinds are rectangles on the master bitmap.
  return picture.kind == SkinPicture::Kind::kImage ? skin.Image(picture.image)
                                                   : skin.MasterBitmap();
}

// Cuts a value's pictures out of its image, mask or key applied, premultiplied.
SkinSectionLook::Pictures Cut(const BuiltSkin& skin, const SkinPicture& value, size_t& budget) {
  SkinSectionLook::Pictures pictures;
  const QImage* found = Source(skin, value);
  if (found == nullptr || found->isNull()) return pictures;
  QRect rect = found->rect();
  if (value.kind != SkinPicture::Kind::kImage) {
    // The value's right and bottom are exclusive, while QRect's two-point form includes both
    // corners, hence the -1: left 10 and right 30 give 20 columns. The intersection drops whatever
    // lies outside the image.
    rect &= QRect(QPoint(value.left, value.top), QPoint(value.right - 1, value.bottom - 1));
  }
  // The width is shared among the declared states, not just those that get cut, and leftover
  // columns are dropped: 103 pixels for 4 states give 25 each, with 3 unused. The value must
  // declare at least one state.
  const int w = rect.width() / value.states;
  // With mask rows, the upper half holds the colours and the lower half the mask.
  const int h = value.maskRows ? rect.height() / 2 : rect.height();
  const int count = std::min(value.states, kSkinPictureCount);
  // Each picture is held about twice over: its pieces, and the masks of their outsides.
  const size_t bytes = static_cast<size_t>(w) * h * count * 8;
  // Checked before the subtraction, so the unsigned budget can't wrap. Four pictures of 100x25
  // cost 100 * 25 * 4 * 8 = 80000 bytes. A value that doesn't fit is dropped whole, and a smaller
  // one after it may still fit.
  if (w < 1 || h < 1 || bytes > budget) return pictures;
  budget -= bytes;
  const QImage source =
      found->format() == QImage::Format_ARGB32 || found->format() == QImage::Format_RGB32
          ? *found
          : found->convertToFormat(QImage::Format_ARGB32);
  const bool alphaChannel = source.hasAlphaChannel();
  // The declared number is kept even when fewer pictures are cut, because SkinPictureIndex chooses
  // by it.
  pictures.states = value.states;
  for (int state = 0; state < count; ++state) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    const int x0 = rect.left() + state * w;
    for (int y = 0; y < h; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(rect.top() + y)) + x0;
      const QRgb* mask =
          value.maskRows
              ? reinterpret_cast<const QRgb*>(source.constScanLine(rect.top() + h + y)) + x0
              : nullptr;
      for (int x = 0; x < w; ++x) {
        // The scan lines are read as QRgb, which is why other formats were converted above.
        // Without an alpha channel the top byte means nothing, so the pixel counts as opaque.
        const QRgb pixel = from[x];
        int alpha = alphaChannel ? qAlpha(pixel) : 255;
        if (mask != nullptr) {
          // Black in the mask keeps the pixel and white removes it: grey 51 turns alpha 255 into
          // 204. The key colour is tested only when there is no mask.
          alpha = alpha * (255 - qGray(mask[x])) / 255;
        } else if ((pixel & 0xFFFFFF) == kNoColor) {
          alpha = 0;
        }
        line[x] = qPremultiply(qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), alpha));
      }
    }
    pictures.images.push_back(std::move(image));
  }
  return pictures;
}

SkinSectionLook::Keys ReadKeys(const BuiltSkin& skin, const std::string& section, bool hot,
                               size_t& budget) {
  const KeyReader reader(skin, section, hot);
  SkinSectionLook::Keys keys;
  keys.color = SkinColor(static_cast<uint32_t>(reader.Number("COLOR")));
  // Unlike COLOR, which falls to black, a missing or malformed font colour stays unset, so a
  // caller can tell that the section gives none.
  if (std::optional<std::string> font = reader.Value("FONTCOLOR")) {
    if (std::optional<int64_t> value = Number(*font)) {
      // The high bits go first, so that they can't keep the no-colour value from being recognised.
      const uint32_t color = static_cast<uint32_t>(*value) & 0xFFFFFF;
      if (color != kNoColor) keys.fontColor = SkinColor(color);
    }
  }
  keys.transparency = reader.Percent("TRANSPARENCY");
  if (std::optional<std::string> data = reader.Value("GRADIENTDATA")) {
    keys.gradient = SkinGradient::Parse(*data);
  }
  // Other kinds of picture are passed over here and cost no budget.
  if (std::optional<SkinPicture> pattern = reader.Picture("PATTERN");
      pattern && (pattern->kind == SkinPicture::Kind::kPattern ||
                  pattern->kind == SkinPicture::Kind::kImage)) {
    SkinSectionLook::Pictures pictures = Cut(skin, *pattern, budget);
    keys.pattern = std::move(pictures.images);
    keys.patternStates = pictures.states;
  }
  // A share counts only if there is something to draw with it, so a percentage without bands or
  // pictures takes nothing from the other.
  int gradient = keys.gradient.bands.empty() ? 0 : reader.Percent("GRADIENTPERCENT");
  int pattern = keys.pattern.empty() ? 0 : reader.Percent("IMAGEPERCENT");
  if (gradient + pattern > 100) {
    // Shares above 100 in total are scaled down in proportion: 80 and 60 become 80 * 100 / 140 =
    // 57 and 43. Taking the second as the remainder keeps the sum at exactly 100 despite rounding.
    gradient = gradient * 100 / (gradient + pattern);
    pattern = 100 - gradient;
  }
  keys.gradientShare = gradient;
  keys.patternShare = pattern;
  return keys;
}

void ReadBorder(const BuiltSkin& skin, const std::string& section, SkinSectionLook& look,
                size_t& budget) {
  std::optional<SkinPicture> mask = skin.BorderMask(section);
  if (!mask) return;
  int left = mask->borderLeft, top = mask->borderTop;
  int right = mask->borderRight, bottom = mask->borderBottom;
  switch (mask->kind) {
    case SkinPicture::Kind::kBorderMask:
      look.centreDrawn = (mask->centre & 1) != 0;
      look.stretchSides = mask->stretchSides;
      break;
    case SkinPicture::Kind::kImage:
      look.centreDrawn = look.stretchSides = true;
      // With zero borders the picture isn't divided; only mode 3 keeps the written widths.
      if (mask->drawMode != 3) left = top = right = bottom = 0;
      break;
    default:
      return;
  }
  SkinSectionLook::Pictures pictures = Cut(skin, *mask, budget);
  look.borderStates = pictures.states;
  for (const QImage& picture : pictures.images) {
    look.border.emplace_back(picture, left, top, right, bottom);
  }
}

void ReadGlyphsAndGlows(const BuiltSkin& skin, const std::string& section, SkinSectionLook& look,
                        size_t& budget) {
  for (const std::string& written : skin.Settings().ReadSection(section)) {
    // Upper case lets the suffix test below compare bytes directly.
    const std::string key = ascii::Upper(written);
    std::optional<SkinPicture> picture = skin.Picture(section, key);
    if (!picture) continue;
    if (picture->kind == SkinPicture::Kind::kGlyph) {
      SkinSectionLook::Pictures pictures = Cut(skin, *picture, budget);
      if (!pictures.images.empty()) look.glyphs.push_back({key, std::move(pictures)});
      continue;
    }
    // The length test keeps the subtraction from wrapping. BICONCLOSEGLOW0 leaves the prefix
    // BICONCLOSE, and GLOW0 alone leaves an empty one.
    if (key.size() < kGlowPicture.size() ||
        key.compare(key.size() - kGlowPicture.size(), kGlowPicture.size(), kGlowPicture) != 0) {
      continue;
    }
    const std::string prefix = key.substr(0, key.size() - kGlowPicture.size());
    // A glow is on only if its GLOW key holds a nonzero number. Testing this before Cut keeps a
    // disabled glow from using budget.
    if (PlainNumber(skin, section, prefix + "GLOW") == 0) continue;
    SkinSectionLook::Pictures pictures = Cut(skin, *picture, budget);
    if (pictures.images.empty()) continue;
    // Nine pieces for an image in mode 3 and for a border mask; any other picture stretched.
    const bool nine = picture->kind == SkinPicture::Kind::kImage
                          ? picture->drawMode == 3
                          : picture->kind == SkinPicture::Kind::kBorderMask;
    SkinSectionLook::Glow glow;
    glow.prefix = prefix;
    glow.picture =
        nine ? SkinNinePiece(pictures.images.front(), picture->borderLeft, picture->borderTop,
                             picture->borderRight, picture->borderBottom)
             : SkinNinePiece(pictures.images.front(), 0, 0, 0, 0);
    glow.margin = static_cast<int>(
        std::clamp<int64_t>(PlainNumber(skin, section, prefix + "GLOWMARGIN"), 0, 256));
    look.glows.push_back(std::move(glow));
  }
}

}  // namespace

const QImage* SkinSectionLook::Pictures::For(SkinState state) const {
  if (images.empty()) return nullptr;
  const int index = SkinPictureIndex(state, states);
  // The index comes from the declared number of states, so it is also held within what is stored.
  // The pointer leads into this object and lasts only as long as its images.
  return &images[static_cast<size_t>(std::min<int>(index, static_cast<int>(images.size()) - 1))];
}

const SkinNinePiece* SkinSectionLook::BorderFor(SkinState state) const {
  if (border.empty()) return nullptr;
  const int index = SkinPictureIndex(state, borderStates);
  return &border[static_cast<size_t>(std::min<int>(index, static_cast<int>(border.size()) - 1))];
}

const QImage* SkinSectionLook::PatternFor(SkinState state) const {
  // The state chooses twice: first the plain or HOT keys, then a picture within that pattern. A
  // hot state with a one-picture HOT pattern shows picture 0 of the HOT keys.
  const Keys& keys = KeysFor(state);
  if (keys.pattern.empty()) return nullptr;
  const int index = SkinPictureIndex(state, keys.patternStates);
  return &keys.pattern[static_cast<size_t>(
      std::min<int>(index, static_cast<int>(keys.pattern.size()) - 1))];
}

const SkinSectionLook::Glyph* SkinSectionLook::FindGlyph(std::string_view key) const {
  for (const Glyph& glyph : glyphs) {
    if (ascii::EqualNoCase(glyph.key, key)) return &glyph;
  }
  return nullptr;
}

const SkinSectionLook::Glow* SkinSectionLook::FindGlow(std::string_view prefix) const {
  for (const Glow& glow : glows) {
    if (ascii::EqualNoCase(glow.prefix, prefix)) return &glow;
  }
  return nullptr;
}

SkinSectionLook SkinSectionLook::Derive(const BuiltSkin& skin, const std::string& section,
                                        size_t& budget) {
  SkinSectionLook look;
  look.name = section;
  look.plain = ReadKeys(skin, section, false, budget);
  // A pattern without a HOT version is reached again through the fallback, so it is cut and
  // charged to the budget a second time.
  look.hot = ReadKeys(skin, section, true, budget);
  ReadBorder(skin, section, look, budget);
  look.givesOwnFont = PlainTruth(skin, section, "GIVEOWNFONT");
  look.fadingEnabled = PlainTruth(skin, section, "FADINGENABLED");
  // A missing key reads as 0 and is raised to 1.
  look.fadingIterations =
      static_cast<int>(std::clamp<int64_t>(PlainNumber(skin, section, "FADINGITERATIONS"), 1, 100));
  ReadGlyphsAndGlows(skin, section, look, budget);
  return look;
}
