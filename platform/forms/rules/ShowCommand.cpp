/*
 * Picks the show command by precedence: argument, then environment value, then default.
 */
#include "platform/forms/rules/ShowCommand.h"

#include <algorithm>

namespace {

// Folds ASCII letters only, independent of the locale.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return text;
}

}  // namespace

int ShowCommandFrom(const std::vector<std::string>& arguments, const char* environmentValue) {
  // The program's own name is not an argument.
  for (size_t i = 1; i < arguments.size(); ++i) {
    // Matched exactly, case included, and wins over the environment value.
    if (arguments[i] == "-iconic") return SW_SHOWMINNOACTIVE;
  }
  if (environmentValue != nullptr) {
    const std::string value = Lower(environmentValue);
    if (value == "maximized") return SW_SHOWMAXIMIZED;
    if (value == "minimized") return SW_SHOWMINNOACTIVE;
    if (value == "normal") return SW_SHOWNORMAL;
  }
  // Also reached when the environment value is set but unrecognised.
  return SW_SHOWDEFAULT;
}
