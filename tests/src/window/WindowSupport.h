// What the window tests share: scoped changes of the system code page, of the screen's
// resolution and of the layout resource, and the main window built from the layout.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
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

inline std::unique_ptr<TForm1> NewForm1() { return std::make_unique<TForm1>(nullptr); }

inline QString Qt8(const std::string& utf8) { return QString::fromUtf8(utf8); }
