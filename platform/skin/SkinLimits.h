// What a skin may hold before its readers refuse it. A skin folder is outside input (whoever
// can write the user's data folder chooses what the program reads at start), so every size is
// checked before the bytes it announces are read, inflated or decoded. The limits lie far
// above any real skin: the built-in one packs into 114,290 bytes and unpacks to 494,972 in 11
// entries, its settings text is 17,924 bytes and its images hold 353,889 pixels in all.
#pragma once

#include <cstdint>

namespace skinlimits {

// A packed skin file (".asz"), as it lies on the disk.
inline constexpr int64_t kPackedFileBytes = int64_t{16} << 20;
// The settings text ("Options.dat"), an entry of a packed skin or a file of a skin folder.
inline constexpr int64_t kSettingsBytes = int64_t{4} << 20;
// One image file of a skin folder.
inline constexpr int64_t kImageFileBytes = int64_t{16} << 20;
// Everything a skin gives together: the unpacked entries of a packed skin, or the settings
// and image files of a skin folder.
inline constexpr int64_t kTotalBytes = int64_t{32} << 20;
// The entries of a packed skin; the image files read from a skin folder.
inline constexpr int32_t kEntries = 4096;
// The pixels of all images of a skin once decoded (64 MiB at 32 bits a pixel).
inline constexpr int64_t kImagePixels = int64_t{16} << 20;

}  // namespace skinlimits
