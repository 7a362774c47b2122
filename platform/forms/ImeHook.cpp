/*
 * Switches the input method as focus enters or leaves a control, by comparing the named method's
 * layout with the start-up layout.
 */
#include "platform/forms/ImeHook.h"

#include <optional>

#include "platform/forms/InputMethods.h"
#include "platform/forms/QtText.h"
#include "platform/system/CodePage.h"

namespace imehook {
namespace {

bool EastAsianSystem() {
  const int codePage = codepage::SystemCodePage();
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

// Both names become QStrings first, so case is ignored by character, not by code-page byte; the
// first match wins.
std::optional<std::string> FindLayout(const std::string& imeName) {
  const QString wanted = ToQString(imeName);
  for (const TInputMethodInfo& info : CurrentInputMethods().Installed()) {
    if (ToQString(info.displayName).compare(wanted, Qt::CaseInsensitive) == 0) return info.layout;
  }
  return std::nullopt;
}

}  // namespace

void FocusEntered(const std::string& imeName) {
  if (imeName.empty() || !EastAsianSystem()) return;
  const std::string& startup = StartupLayout();
  const std::optional<std::string> layout = FindLayout(imeName);
  if (layout && *layout == startup) return;
  // With no match, layout is empty and the early return above is skipped, so the start-up layout
  // is activated.
  CurrentInputMethods().Activate(layout ? *layout : startup);
}

void FocusLeft(const std::string& imeName) {
  if (imeName.empty() || !EastAsianSystem()) return;
  const std::string& startup = StartupLayout();
  const std::optional<std::string> layout = FindLayout(imeName);
  if (layout && *layout == startup) return;
  CurrentInputMethods().Activate(startup);
}

}  // namespace imehook
