// Fuzzes building a skin the way the skin manager does at start: the input becomes a skin in
// the skin folder of a data home of the fuzzer's own, the skin is chosen and read from there
// (SkinSource), built with its images decoded (BuiltSkin), and each section is painted once.
//
// The input is either a packed skin (it begins with "ASzf"), written as the packed skin file,
// or a skin folder: files one after another, each its name, a NUL, its size as 4 bytes
// little-endian and its bytes (cut short at the input's end), written into the skin's
// sub-folder. Errors must be the layer's exceptions; any crash, leak, overflow or undefined
// behaviour is a finding.
#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/skin/SkinSource.h"
#include "platform/skin/qt/BuiltSkin.h"
#include "platform/skinpack/SkinPainter.h"
#include "platform/skinpack/SkinSheet.h"
#include "platform/system/Exceptions.h"

namespace {

namespace fs = std::filesystem;

const std::string kSkinName = "Sapphire (internal)";

// The skin folder of the fuzzer's data home, made once.
const std::string& SkinFolder() {
  static const std::string folder = [] {
    std::string home = (fs::temp_directory_path() / "skin-fuzz-XXXXXX").string();
    if (mkdtemp(home.data()) == nullptr) std::abort();
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    static const std::string removed = home;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(removed, ignored);
    });
    return home + "/varnoq/drive_c/Skins";
  }();
  return folder;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Puts the input in the skin folder in place of the last one.
void PlaceSkin(std::string_view input) {
  std::error_code ignored;
  fs::remove_all(SkinFolder(), ignored);
  const fs::path folder = SkinFolder() + "/" + kSkinName;
  fs::create_directories(folder, ignored);
  if (input.substr(0, 4) == "ASzf") {
    WriteFile(SkinFolder() + "/" + kSkinName + ".asz", input);
    return;
  }
  while (!input.empty()) {
    size_t end = input.find('\0');
    if (end == std::string_view::npos || input.size() - end - 1 < 4) return;
    std::string_view name = input.substr(0, end);
    uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = (size << 8) | static_cast<uint8_t>(input[end + 1 + i]);
    input.remove_prefix(end + 5);
    std::string_view bytes = input.substr(0, size);
    input.remove_prefix(bytes.size());
    // A name is one file of the sub-folder, nothing outside it.
    if (name.empty() || name.size() > 255 || name == "." || name == ".." ||
        name.find('/') != std::string_view::npos) {
      continue;
    }
    WriteFile(folder / std::string(name), bytes);
  }
}

// Paints every section of the skin in every state, its glyphs and glows, offscreen.
void PaintEachSectionOnce(const BuiltSkin& skin) {
  SkinPainter painter(skin);
  (void)PaintSkinSheet(painter, false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Painting needs the application object; offscreen, no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication application(*argc, *argv);
  (void)SkinFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PlaceSkin(std::string_view(reinterpret_cast<const char*>(data), size));
  SkinSource source = SkinSource::Choose(SkinSource::kDefaultFolder, kSkinName, {});
  try {
    BuiltSkin skin(source.Read());
    PaintEachSectionOnce(skin);
  } catch (const Exception&) {
    // Refused skins: the expected outcome for most inputs.
  }
  return 0;
}
