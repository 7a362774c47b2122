#include "platform/skin/SkinSource.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <unordered_map>

#include "platform/skin/AsciiText.h"
#include "platform/skin/MemIniFile.h"
#include "platform/skin/PackedSkin.h"
#include "platform/skin/SkinImageNames.h"
#include "platform/skin/SkinLimits.h"
#include "platform/system/DrivePath.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileErrors.h"
#include "platform/system/InputFile.h"
#include "platform/system/Paths.h"

namespace {

bool IsFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The names in a folder, listed once, so that looking up many names costs one pass over it.
class FolderListing {
 public:
  explicit FolderListing(std::string folder) : folder_(std::move(folder)) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder_.c_str()), closedir);
    if (!dir) return;
    while (dirent* entry = readdir(dir.get())) {
      std::string name = entry->d_name;
      byUpper_[ascii::Upper(name)].push_back(std::move(name));
    }
  }

  // The file of that name: the exact name if it is a file, else the first file in the listing
  // whose name matches with ASCII letter case ignored; empty if none. A name holding "/" names
  // nothing in the folder.
  std::string Find(const std::string& name) const {
    auto it = byUpper_.find(ascii::Upper(name));
    if (it == byUpper_.end()) return {};
    for (const std::string& found : it->second) {
      if (found == name && IsFile(folder_ + "/" + found)) return folder_ + "/" + found;
    }
    for (const std::string& found : it->second) {
      if (IsFile(folder_ + "/" + found)) return folder_ + "/" + found;
    }
    return {};
  }

 private:
  std::string folder_;
  std::unordered_map<std::string, std::vector<std::string>> byUpper_;  // in listing order
};

[[noreturn]] void TooLarge(const std::string& path, const std::string& size, int64_t limit) {
  throw ESkinDataError("Skin file \"" + paths::ExpandFileName(path) + "\" of " + size +
                       " bytes is larger than the limit of " + std::to_string(limit) + " bytes");
}

// Reads a skin file whole, refusing it when it holds more than limit bytes: its size is checked
// before the rest is read, and reading stops past the limit should the file grow meanwhile. A
// packed skin file's magic is checked first of all.
std::vector<uint8_t> ReadSkinFile(const std::string& path, int64_t limit, bool packed = false) {
  InputFile file(path);
  std::vector<uint8_t> bytes;
  if (packed) {
    bytes.resize(4);
    bytes.resize(file.Read(reinterpret_cast<char*>(bytes.data()), bytes.size()));
    packedskin::CheckMagic(bytes);
  }
  if (file.Size() > limit) TooLarge(path, std::to_string(file.Size()), limit);
  bytes.reserve(static_cast<size_t>(file.Size()));
  char chunk[65536];
  while (size_t got = file.Read(chunk, sizeof chunk)) {
    if (static_cast<int64_t>(bytes.size() + got) > limit) {
      TooLarge(path, "more than " + std::to_string(limit), limit);
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

SkinSource SkinSource::Choose(const std::string& skinFolder, const std::string& skinName,
                              const std::vector<std::string>& itemNames) {
  const std::string folder = (skinFolder.empty() ? std::string(kDefaultFolder) : skinFolder) + "\\";
  SkinSource source;
  if (!skinName.empty()) {
    std::string packed = drivepath::MapDrivePath(folder + skinName + ".asz");
    if (IsFile(packed)) {
      source.kind = Kind::kPackedFile;
      source.path = packed;
      return source;
    }
    std::string subFolder = drivepath::MapDrivePath(folder + skinName);
    if (IsFolder(subFolder) && !FolderListing(subFolder).Find(packedskin::kSettingsName).empty()) {
      source.kind = Kind::kFolder;
      source.path = subFolder;
      return source;
    }
  }
  if (itemNames.empty()) return source;
  source.kind = Kind::kInternal;
  for (size_t i = 0; i < itemNames.size(); ++i) {
    if (itemNames[i] == skinName) {
      source.item = i;
      return source;
    }
  }
  source.item = 0;
  return source;
}

UnpackedSkin SkinSource::Read(std::span<const uint8_t> itemData) const {
  switch (kind) {
    case Kind::kNone:
      return {};
    case Kind::kInternal:
      return packedskin::Unpack(itemData);
    case Kind::kPackedFile:
      return packedskin::Unpack(ReadSkinFile(path, skinlimits::kPackedFileBytes, true));
    case Kind::kFolder:
      break;
  }
  UnpackedSkin skin;
  const FolderListing files(path);
  std::string settingsFile = files.Find(packedskin::kSettingsName);
  if (settingsFile.empty()) {
    fileerrors::ThrowOpenError(path + "/" + packedskin::kSettingsName, ENOENT);
  }
  std::vector<uint8_t> settings = ReadSkinFile(settingsFile, skinlimits::kSettingsBytes);
  skin.settings.assign(settings.begin(), settings.end());
  int64_t total = static_cast<int64_t>(settings.size());
  for (const std::string& name : skinimages::Names(TMemIniFile(skin.settings))) {
    std::string file = files.Find(name);
    if (file.empty()) continue;
    if (skin.images.size() == static_cast<size_t>(skinlimits::kEntries)) {
      throw ESkinDataError("Skin folder \"" + paths::ExpandFileName(path) +
                           "\" has more images than the limit of " +
                           std::to_string(skinlimits::kEntries));
    }
    std::vector<uint8_t> bytes;
    try {
      bytes = ReadSkinFile(file, skinlimits::kImageFileBytes);
    } catch (const EStreamError&) {
      continue;  // an unreadable image is left out like a missing one
    }
    total += static_cast<int64_t>(bytes.size());
    if (total > skinlimits::kTotalBytes) {
      throw ESkinDataError("Skin folder \"" + paths::ExpandFileName(path) + "\" of " +
                           std::to_string(total) + " bytes or more is larger than the limit of " +
                           std::to_string(skinlimits::kTotalBytes) + " bytes");
    }
    skin.images.push_back(SkinEntry{BaseName(file), std::move(bytes)});
  }
  return skin;
}
