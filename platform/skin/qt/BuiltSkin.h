// BuiltSkin: a skin ready to draw with, built from what a skin source gave: the settings as
// sections of keys and values, and the images they name, decoded. Held by the skin manager for
// as long as the skin is in use; the unpacked bytes it was built from are not kept.
//
// Images are looked up by the name as written in the settings (upper case): a name holding
// ".BMP" is decoded as a bitmap, one holding ".PNG" as PNG, the master bitmap always as a
// bitmap. A name no entry answers to, or whose bytes do not decode, gives no image and no
// error. Images whose pixels add up to more than the limit of SkinLimits.h (16 Mi pixels)
// make the constructor raise ESkinDataError "Skin image "<name>" of <w> by <h> pixels takes the
// skin beyond the limit of <n> pixels", before that image's pixels are decoded: their sizes are
// read from their headers. Each image is decoded when it is first asked for, and its bytes are
// dropped then: a skin names images that nothing here draws (the extended border), and decoding
// them all would lengthen the start. The object is used on one thread (the GUI thread).
#pragma once

#include <QImage>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/skin/MemIniFile.h"
#include "platform/skin/SkinEntry.h"
#include "platform/skin/SkinImageNames.h"
#include "platform/skin/SkinPicture.h"
#include "platform/skin/UnpackedSkin.h"

class BuiltSkin {
 public:
  static constexpr const char* kGlobalSection = "GLOBALINFO";

  explicit BuiltSkin(const UnpackedSkin& source);

  const TMemIniFile& Settings() const { return settings_; }
  // A section named exactly so, letter case counting, as controls look their sections up
  // (they upper-case the name they are given). Values are read with case ignored.
  bool SectionExists(std::string_view section) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const {
    return settings_.ReadString(section, key, def);
  }

  // The decoded image of that name as written; null if there is none.
  const QImage* Image(std::string_view name) const;
  // The master bitmap (MASTERBITMAP of GLOBALINFO); null if there is none.
  const QImage* MasterBitmap() const;
  // The picture a key of a section holds, parsed (SkinPicture.h); none for "N/A", a missing key
  // or a value not in the notation.
  std::optional<SkinPicture> Picture(std::string_view section, std::string_view key) const;
  // The section's BORDERSMASK.
  std::optional<SkinPicture> BorderMask(std::string_view section) const {
    return Picture(section, "BORDERSMASK");
  }
  // VERSION of GLOBALINFO as a number written with a full stop ("6.4"); "0" when it is missing
  // or not a number.
  std::string Version() const;

 private:
  // An image's entry until it is decoded, then the image (null when it did not decode).
  struct Pending {
    SkinEntry entry;
    skinimages::Format format;
    std::optional<QImage> image;
  };

  TMemIniFile settings_;
  mutable std::map<std::string, Pending, std::less<>> images_;
  std::string masterName_;
};
