// The focus rules of a control's named input method (its ImeName). They apply only where the
// system code page has double-byte characters (an East Asian system); elsewhere focus
// changes switch nothing.
//  - Focus in: the installed input method whose display name equals the name, letter case
//    ignored, is activated; the start-up layout when none is installed.
//  - Focus out: the start-up layout is activated again.
//  - Nothing is switched when the named input method is the start-up layout, or when the
//    name is empty.
#pragma once

#include <string>

namespace imehook {

void FocusEntered(const std::string& imeName);
void FocusLeft(const std::string& imeName);

}  // namespace imehook
