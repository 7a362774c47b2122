// The texts of the platform's own reports: the default error box, the start-up failure box
// ("Application Error") and the runtime error box ("Error").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The default error box's text: the message with "." appended when it is not empty and its
// last character (a double-byte one judged by its first byte) is above "." (0x2E).
std::string ErrorBoxText(std::string_view message, int codePage);

// "Exception <class> in module <module> at <offset>.\n<message>[.]\n": the offset counted from
// the module's start as eight upper-case hex digits; "." follows the message when it is not
// empty and does not already end with one.
std::string StartupErrorText(std::string_view className, std::string_view moduleName,
                             uintptr_t offset, std::string_view message);

// "Runtime error <code right-aligned in three places> at <address as eight hex digits>".
std::string RuntimeErrorText(int code, uintptr_t address);

// The caption of the default error box: the title cut to 255 bytes on a character boundary.
std::string ErrorBoxCaption(std::string_view title, int codePage);
