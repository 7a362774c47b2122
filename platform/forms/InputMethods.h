// The desktop's keyboard layouts and input methods, as far as a control's named input
// method needs them. Layouts are named by an identifier of the backend's own.
//
// On Linux no desktop interface lets a program list or switch the input methods by display
// name, so the desktop backend lists none and switching is a no-op: focusing a control with
// an input-method name activates the start-up layout, which changes nothing. Tests install a
// backend of their own.
#pragma once

#include <string>
#include <vector>

struct TInputMethodInfo {
  std::string displayName;  // 8-bit text in the system code page
  std::string layout;
};

class TInputMethods {
 public:
  virtual ~TInputMethods() = default;
  // The layout active now.
  virtual std::string ActiveLayout() = 0;
  // The installed input methods.
  virtual std::vector<TInputMethodInfo> Installed() = 0;
  virtual void Activate(const std::string& layout) = 0;
};

// The backend in use: the desktop's unless one was installed.
TInputMethods& CurrentInputMethods();
// Installs a backend (not owned; nullptr goes back to the desktop's) and notes its active
// layout as the start-up layout.
void SetInputMethods(TInputMethods* inputMethods);
// The layout that was active when the backend was first used.
const std::string& StartupLayout();
