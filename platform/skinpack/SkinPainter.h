// SkinPainter: paints the sections of a built skin for everything drawn from it: controls
// (EDIT, BUTTON, STATUSBAR, CHECKBOX, COMBOBOX, ...), window bodies (FORM, DIALOG; GLOBALINFO's
// COLOR is the window colour), title bars (FORMTITLE), menus (MAINMENU, MENUITEM, MENULINE,
// ICOLINE), the title buttons' glyphs of GLOBALINFO (BICONCLOSE, ...) and glows. The values
// follow SkinPicture.h and SkinGradient.h.
//
// A face is a section painted in a state into a rectangle. Bottom to top:
//  - the fill, over the whole rectangle: COLOR, GRADIENTDATA and PATTERN at their shares, the
//    gradient laid across the rectangle's height or width as its direction says, the pattern
//    stretched over it. TRANSPARENCY lets what lies behind show through the fill; at 100 the
//    fill is not drawn (the status bar over the window body shows the body).
//  - the border mask's picture for the state in nine pieces: corners at their size, sides and
//    centre stretched (or tiled) to fit, the fill showing through their transparent pixels.
//    Outside the control's shape (a rounded corner) neither fill nor border is drawn.
// Where nothing is drawn the face is transparent: the caller paints what lies behind first.
// A disabled state without a picture of its own is the normal face at half opacity.
//
// States (SkinState.h): normal, hot, pressed, focused, disabled; a window's title bar and
// frame are hot while the window is active. Text colours: FONTCOLOR / HOTFONTCOLOR by the same
// keys; disabled text is FONTCOLOR halfway to COLOR.
//
// Scaling: the skin's pixels keep their size at every resolution. Borders, corners and glyphs
// are drawn at their size in pixels; sides, centres, gradients and patterns stretch to the
// rectangle the layout has scaled, so at 120 dpi a button 94 x 31 has the same 6-pixel
// corners as one 75 x 25 at 96 dpi.
//
// Caches: the painter derives every section's look when it is made (SkinSectionLook.h) and
// reads no settings afterwards. Finished faces and glows are cached as pixmaps by section,
// state and size, up to 32 MiB; a face above 2 Mi pixels is not cached but painted straight
// into the part of the target that can be seen, tile by tile. Counted() says how often a
// face was made and how often the cache answered.
//
// Hostile skins: a section with nothing to draw paints nothing; values that address pixels
// outside their image are clipped; borders wider than the picture or the target shrink;
// missing images leave their pictures out; rectangles are clamped to 2^20 pixels a side and
// gradients sampled at most 4096 times; the pixels cut for a skin stay within 64 MiB. Nothing
// reads outside an image, divides by zero or loops beyond the pixels it paints.
//
// Not thread-safe; pixmaps belong to the GUI thread. The painter keeps no reference to the
// skin it was made from.
#pragma once

#include <QCache>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skinpack/SkinSectionLook.h"
#include "platform/skinpack/SkinState.h"

class BuiltSkin;
class QPainter;

class SkinPainter {
 public:
  struct Counts {
    uint64_t sectionsDerived = 0;  // when the painter was made; never grows afterwards
    uint64_t facesMade = 0;        // faces and glows painted anew
    uint64_t cacheHits = 0;        // faces and glows the cache answered
  };
  // A glow laid around a control: image is the control's size grown by margin on every side;
  // null when there is no glow.
  struct GlowImage {
    QPixmap image;
    int margin = 0;
  };

  static constexpr int kMaxFacePixels = 1 << 21;
  static constexpr int64_t kCacheBytes = int64_t{32} << 20;
  static constexpr size_t kCutBudget = size_t{64} << 20;
  static constexpr int kMaxSide = 1 << 20;

  explicit SkinPainter(const BuiltSkin& skin);
  SkinPainter(const SkinPainter&) = delete;
  SkinPainter& operator=(const SkinPainter&) = delete;

  // Section names as written, in the skin's order.
  std::vector<std::string> Sections() const;
  // Exactly as written, letter case counting (as controls look their sections up).
  bool SectionExists(std::string_view section) const { return Look(section) != nullptr; }
  // The section's derived look; null when the skin lacks the section.
  const SkinSectionLook* Look(std::string_view section) const;

  // Paints the section's face into rect; nothing when the skin lacks the section.
  void Paint(QPainter& painter, const QRect& rect, std::string_view section, SkinState state);
  // Paints the section's fill alone, without its border mask, as a window's body lies inside
  // the frame that the mask draws; cached like faces.
  void PaintFill(QPainter& painter, const QRect& rect, std::string_view section, SkinState state);
  // The face as a pixmap of that size, from the cache when it is there; null when the section
  // is missing or the size empty or above kMaxFacePixels.
  QPixmap Face(std::string_view section, SkinState state, QSize size);
  // A fading step from one state's face to another's: step 0 is from's face, steps (or more)
  // to's face exactly; in between the two are mixed in proportion. Steps are not cached.
  QPixmap Blend(std::string_view section, SkinState from, SkinState to, int step, int steps,
                QSize size);

  // COLOR / HOTCOLOR; none when the skin lacks the section.
  std::optional<QColor> FillColor(std::string_view section, SkinState state) const;
  // FONTCOLOR / HOTFONTCOLOR; none when the skin lacks the section or the key, or the colour
  // is $FF00FF (no colour).
  std::optional<QColor> TextColor(std::string_view section, SkinState state) const;

  // The picture of a "@" key (BICONCLOSE of GLOBALINFO, GLYPHMASK, ...) for the state; null
  // when there is none. A disabled state without its picture gives the normal one.
  QImage Glyph(std::string_view section, std::string_view key, SkinState state) const;
  // Draws that picture at its size, centred in place; faded when disabled without its picture.
  void PaintGlyph(QPainter& painter, const QRect& place, std::string_view section,
                  std::string_view key, SkinState state) const;
  // The glow of a control of controlSize: the section's own (GLOW, GLOW0, GLOWMARGIN) for an
  // empty prefix, else that of the glyph key prefix (BICONCLOSEGLOW, ... of GLOBALINFO).
  GlowImage Glow(std::string_view section, std::string_view prefix, QSize controlSize);

  const Counts& Counted() const { return counts_; }
  void DropCache() { cache_.clear(); }

 private:
  struct CacheKey {
    int section;
    int kind;  // a state, kFillKind + a state, or kGlowKind + the glow's index
    int width;
    int height;
    bool operator==(const CacheKey&) const = default;
  };
  friend size_t qHash(const CacheKey& key, size_t seed);
  static constexpr int kFillKind = 8;
  static constexpr int kGlowKind = 16;

  int IndexOf(std::string_view section) const;
  QPixmap Cached(const CacheKey& key, QSize size, const std::function<void(QPainter&)>& paint);
  // Paints a face, or the fill alone, into rect: from the cache when it can be kept, else tile
  // by tile where it shows.
  void PaintLayer(QPainter& painter, const QRect& rect, std::string_view section, SkinState state,
                  bool fillOnly);

  std::vector<SkinSectionLook> looks_;
  std::map<std::string, int, std::less<>> index_;
  QCache<CacheKey, QPixmap> cache_;
  Counts counts_;
};
