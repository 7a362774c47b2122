// Where a skin is read from, chosen as the skin manager does when its SkinName is assigned:
//   1. the packed skin file "<folder>\<name>.asz" if it is a file (a folder of that name does
//      not count);
//   2. else the sub-folder "<folder>\<name>" if it holds "Options.dat";
//   3. else the internal item whose name equals the skin name, letter case counting; if none
//      does, the first item; with no item at all, nothing.
// The folder is a stored Windows-style path ("c:\Skins"; empty counts as that default),
// mapped to a Linux folder by drivepath::MapDrivePath. File names inside a folder are matched
// exactly first, then with ASCII letter case ignored, as on the system the settings come from.
//
// Read gives the settings text and the image entries. A packed file or item is unpacked whole
// (packedskin::Unpack, whose errors pass through); a folder gives its "Options.dat" and, of
// the images its settings name (SkinImageNames), the files it holds; one missing or unreadable
// is left out. A settings or packed file that cannot be opened raises EFOpenError
// "Cannot open file "<full path>". <reason>", one that fails while it is read EReadError.
//
// Files are read within the limits of SkinLimits.h, each size checked before the file's bytes
// are read (a packed file's magic first of all): a packed file above 16 MiB, an "Options.dat"
// above 4 MiB or an image file above 16 MiB raises ESkinDataError "Skin file "<full path>" of
// <n> bytes is larger than the limit of <limit> bytes"; so do a folder whose files add up to
// more than 32 MiB and one with more than 4,096 image files that its settings name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/skin/UnpackedSkin.h"

struct SkinSource {
  enum class Kind { kNone, kPackedFile, kFolder, kInternal };

  static constexpr const char* kDefaultFolder = "c:\\Skins";

  Kind kind = Kind::kNone;
  std::string path;  // kPackedFile: the file; kFolder: the sub-folder (Linux paths)
  size_t item = 0;   // kInternal: the index into the item names

  static SkinSource Choose(const std::string& skinFolder, const std::string& skinName,
                           const std::vector<std::string>& itemNames);

  // itemData: the chosen item's data (kInternal only).
  UnpackedSkin Read(std::span<const uint8_t> itemData = {}) const;
};
