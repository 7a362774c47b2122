/*
 * Assembles the report strings by plain concatenation, consulting the code page only where a
 * character boundary matters.
 */
#include "platform/forms/rules/BoxTexts.h"

#include <cstdio>

#include "platform/system/MbcsText.h"

namespace {

// Eight digits is a minimum: 0x1A2B gives "00001A2B", while a value above 32 bits prints longer.
std::string Hex8(uintptr_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%08llX", static_cast<unsigned long long>(value));
  return buffer;
}

}  // namespace

std::string ErrorBoxText(std::string_view message, int codePage) {
  std::string text(message);
  const size_t last = mbcs::LastCharStart(message, codePage);
  // The cast keeps bytes from 0x80 up above "." where char is signed. "Failed" gains a full stop;
  // "Failed!" does not, as "!" is 0x21.
  if (last != mbcs::npos && static_cast<unsigned char>(message[last]) > '.') text += '.';
  return text;
}

std::string StartupErrorText(std::string_view className, std::string_view moduleName,
                             uintptr_t offset, std::string_view message) {
  std::string text = "Exception ";
  text += className;
  text += " in module ";
  text += moduleName;
  text += " at ";
  text += Hex8(offset);
  text += ".\n";
  text += message;
  if (!message.empty() && message.back() != '.') text += '.';
  text += '\n';
  return text;
}

std::string RuntimeErrorText(int code, uintptr_t address) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "Runtime error %3d at ", code);
  return buffer + Hex8(address);
}

std::string ErrorBoxCaption(std::string_view title, int codePage) {
  return std::string(mbcs::Cut(title, 255, codePage));
}
