// What the window tests share: scoped changes of the system code page, of the screen's
// resolution, of the layout resource and of the skin folder, and the main window built from
// the layout.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/forms/Screen.h"
#include "platform/system/CodePage.h"
#include "platform/system/Resources.h"
#include "src/Unit1.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/skin/BuiltinSkinFile.h"
#include "tools/formc/FormCompiler.h"

class ScopedCodePage {
 public:
  explicit ScopedCodePage(int codePage) { codepage::SetSystemCodePage(codePage); }
  ~ScopedCodePage() { codepage::SetSystemCodePage(0); }
};

class ScopedScreenPpi {
 public:
  explicit ScopedScreenPpi(int ppi) { SetScreenPixelsPerInch(ppi); }
  ~ScopedScreenPpi() { SetScreenPixelsPerInch(0); }
};

// The layout's text form, as the program's resource is compiled from it.
inline std::string LayoutText() {
  std::ifstream in(VARNOQ_TFORM1_TEXT, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// text with its one occurrence of from replaced by to.
inline std::string ReplacedOnce(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
    ADD_FAILURE() << "the layout text holds \"" << from << "\" not exactly once";
    return text;
  }
  return text.replace(at, from.size(), to);
}

// Puts a layout compiled from text in place of the resource TFORM1 while it lives; with no
// text, takes the resource away.
class ScopedLayout {
 public:
  explicit ScopedLayout(std::optional<std::string> text)
      : saved_(resources::Find("TFORM1")), icon_(resources::Find("MAINICON")) {
    if (text) {
      bytes_ = CompileForm(*text, BuiltinSkinFile);
      resources::Register("TFORM1", bytes_);
    } else {
      resources::Clear();
    }
  }
  ~ScopedLayout() {
    if (saved_) resources::Register("TFORM1", *saved_);
    if (icon_) resources::Register("MAINICON", *icon_);
  }

 private:
  std::optional<std::span<const uint8_t>> saved_;
  std::optional<std::span<const uint8_t>> icon_;
  std::vector<uint8_t> bytes_;
};

// One change of a skin's settings text: a key set (added when missing), a key dropped (no
// value), or a whole section dropped (no key).
struct SkinEdit {
  std::string section;
  std::string key;
  std::optional<std::string> value;
};

// The settings text "Options.dat" (CR LF lines, "[SECTION]" heads) with the edits made.
inline std::string EditedSettings(const std::string& text, const std::vector<SkinEdit>& edits) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  for (const SkinEdit& edit : edits) {
    const std::string head = "[" + edit.section + "]";
    auto begin = std::find(lines.begin(), lines.end(), head);
    if (begin == lines.end()) {
      ADD_FAILURE() << "no section " << edit.section;
      continue;
    }
    auto end =
        std::find_if(begin + 1, lines.end(), [](const std::string& line) { return line.empty(); });
    if (edit.key.empty()) {
      lines.erase(begin, end == lines.end() ? end : end + 1);
      continue;
    }
    auto line = std::find_if(
        begin + 1, end, [&edit](const std::string& l) { return l.rfind(edit.key + "=", 0) == 0; });
    if (!edit.value) {
      if (line != end) lines.erase(line);
    } else if (line != end) {
      *line = edit.key + "=" + *edit.value;
    } else {
      lines.insert(end, edit.key + "=" + *edit.value);
    }
  }
  std::string edited;
  for (const std::string& line : lines) edited += line + "\r\n";
  return edited;
}

// While it lives, the skin folder "c:\Skins" of a temporary data home holds the skin
// "Sapphire (internal)" as a sub-folder: the built-in skin's images and its settings text with
// the edits made. The skin manager takes it in place of the built-in skin.
class ScopedSkinFolder {
 public:
  explicit ScopedSkinFolder(const std::vector<SkinEdit>& edits)
      : env_({{"XDG_DATA_HOME", home_.Path().c_str()}}) {
    const std::string folder = "varnoq/drive_c/Skins/Sapphire (internal)";
    std::filesystem::create_directories(home_.File(folder));
    for (const char* image :
         {"ButtonHuge.bmp", "Corner.bmp", "GlowBtn.PNG", "GlowClose.PNG", "GlowH.png",
          "GlowMax.PNG", "GlowMin.png", "GlowNorm.png", "Master.bmp", "XBorder.png"}) {
      const std::vector<uint8_t> bytes = BuiltinSkinFile(image);
      home_.Write(folder + "/" + image, std::string(bytes.begin(), bytes.end()));
    }
    const std::vector<uint8_t> settings = BuiltinSkinFile("Options.dat");
    home_.Write(folder + "/Options.dat",
                EditedSettings(std::string(settings.begin(), settings.end()), edits));
  }

 private:
  TempDir home_;
  ScopedEnv env_;
};

inline std::unique_ptr<TForm1> NewForm1() { return std::make_unique<TForm1>(nullptr); }

inline QString Qt8(const std::string& utf8) { return QString::fromUtf8(utf8); }
