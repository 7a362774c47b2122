/*
 * Keeps the backend in use and the start-up layout, which is read on first request or whenever a
 * backend is set.
 */
#include "platform/forms/InputMethods.h"

#include <optional>

namespace {

class DesktopInputMethods : public TInputMethods {
 public:
  std::string ActiveLayout() override { return {}; }
  std::vector<TInputMethodInfo> Installed() override { return {}; }
  void Activate(const std::string&) override {}
};

TInputMethods* installed = nullptr;
std::optional<std::string> startupLayout;

}  // namespace

TInputMethods& CurrentInputMethods() {
  static DesktopInputMethods desktop;
  return installed != nullptr ? *installed : desktop;
}

void SetInputMethods(TInputMethods* inputMethods) {
  installed = inputMethods;
  startupLayout = CurrentInputMethods().ActiveLayout();
}

const std::string& StartupLayout() {
  // The optional tells "not read yet" from an empty name, so the desktop's empty answer is also
  // kept.
  if (!startupLayout) startupLayout = CurrentInputMethods().ActiveLayout();
  return *startupLayout;
}
