#include "platform/skin/SkinSource.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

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

// The file of that name in folder: the exact name if it is a file, else the first file whose
// name matches with ASCII letter case ignored; empty if none.
std::string FindFile(const std::string& folder, const std::string& name) {
  std::string exact = folder + "/" + name;
  if (IsFile(exact)) return exact;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return {};
  while (dirent* entry = readdir(dir.get())) {
    if (!ascii::EqualNoCase(entry->d_name, name)) continue;
    std::string path = folder + "/" + entry->d_name;
    if (IsFile(path)) return path;
  }
  return {};
}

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
    if (IsFolder(subFolder) && !FindFile(subFolder, packedskin::kSettingsName).empty()) {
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
  std::string settingsFile = FindFile(path, packedskin::kSettingsName);
  if (settingsFile.empty()) {
    fileerrors::ThrowOpenError(path + "/" + packedskin::kSettingsName, ENOENT);
  }
  std::vector<uint8_t> settings = ReadWholeFile(settingsFile);
  skin.settings.assign(settings.begin(), settings.end());
  for (const std::string& name : skinimages::Names(TMemIniFile(skin.settings))) {
    std::string file = FindFile(path, name);
    if (file.empty()) continue;
    try {
      skin.images.push_back(SkinEntry{BaseName(file), ReadWholeFile(file)});
    } catch (const EStreamError&) {
      // An unreadable image is left out like a missing one.
    }
  }
  return skin;
}
