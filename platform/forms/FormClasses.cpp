/*
 * Runs the registration once, even when several threads ask together.
 */
#include "platform/forms/FormClasses.h"

#include <mutex>

#include "platform/forms/Dialogs.h"

void RegisterFormClasses() {
  static std::once_flag once;
  std::call_once(once, [] { RegisterDialogClasses(); });
}
