// The runtime: starts the platform's units, ends the process through the stop sequence, and
// reports what nothing else catches.
//
// Units, in order: the runtime's own (the last-resort report for an exception that escapes
// the program's main block), the forms unit (Qt's application object with Qt's translations
// for the user's language, the application object Application with its title and show
// command, the forms' class registrations), the units of
// the libraries above forms that the program links (the skin component pack's), in the order
// they registered, then those added with AddUnit. A
// unit that fails to start: the started units shut down in reverse order, the "Error" box
// shows "Runtime error 217 at XXXXXXXX" (the raise address counted from the module's start)
// and the process ends with the error number as its exit code.
//
// Last resort: an exception that escapes the main block (a form that cannot be built) shows
// the "Application Error" box ("Exception <class> in module <file> at <offset>.\n<message>.\n")
// and the stop sequence runs with exit code 1.
#pragma once

#include <string>

#include "platform/forms/rules/Units.h"

// Starts every unit; returns only when all have started. argc and argv must outlive the run.
void StartRuntime(int& argc, char** argv);

// Adds a unit to start after the platform's own; call before StartRuntime.
void AddUnit(TUnit unit);

// Registers a platform library's unit to start after the forms unit and before the program's
// own units. Libraries call it from a static initializer of their unit's file, so a program
// that links the library starts its unit; answers true.
bool RegisterPlatformUnit(TUnit unit);

// The command-line arguments as the forms unit leaves them (the toolkit's own options, such as
// "-display", taken out): ParamCount() of them after the program's path, ParamStr(0).
// ParamStr of an index outside 0..ParamCount() is empty.
int ParamCount();
std::string ParamStr(int index);

// The stop sequence: the application's stop procedure (its forms hidden and freed), the units
// shut down in reverse order, then the process ends with exitCode.
[[noreturn]] void Halt(int exitCode);
