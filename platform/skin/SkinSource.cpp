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
#include "platform/system/DrivePath.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileErrors.h"
#include "platform/system/InputFile.h"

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

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  InputFile file(path);
  std::vector<uint8_t> bytes;
  char chunk[65536];
  while (size_t got = file.Read(chunk, sizeof chunk)) bytes.insert(bytes.end(), chunk, chunk + got);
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
    case Kind::kPackedFile: {
      std::vector<uint8_t> bytes = ReadWholeFile(path);
      return packedskin::Unpack(bytes);
    }
    case Kind::kFolder:
      break;
  }
  UnpackedSkin skin;
  const FolderListing files(path);
  std::string settingsFile = files.Find(packedskin::kSettingsName);
  if (settingsFile.empty()) {
    fileerrors::ThrowOpenError(path + "/" + packedskin::kSettingsName, ENOENT);
  }
  std::vector<uint8_t> settings = ReadWholeFile(settingsFile);
  skin.settings.assign(settings.begin(), settings.end());
  for (const std::string& name : skinimages::Names(TMemIniFile(skin.settings))) {
    std::string file = files.Find(name);
    if (file.empty()) continue;
    try {
      skin.images.push_back(SkinEntry{BaseName(file), ReadWholeFile(file)});
    } catch (const EStreamError&) {
      // An unreadable image is left out like a missing one.
    }
  }
  return skin;
}
