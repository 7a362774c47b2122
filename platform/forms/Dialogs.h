// The open and save dialogs (components of a form) on Qt's own file dialog.
#pragma once

#include <string>

#include "platform/classes/Classes.h"

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* owner);
  const TClassInfo& ClassInfo() const override;

  // Shows the dialog modally; true when the user confirmed a name, which FileName then holds
  // as a full path. Cancel changes nothing.
  virtual bool Execute();

  std::string Filter;
  int FilterIndex = 1;
  std::string FileName;
  std::string DefaultExt;
  std::string InitialDir;
  std::string Title;
  // The design-time position the layout stores for a non-visual component; no effect at run
  // time.
  int DesignLeft = 0;
  int DesignTop = 0;

 protected:
  virtual bool IsSaveDialog() const { return false; }
};

class TSaveDialog : public TOpenDialog {
 public:
  using TOpenDialog::TOpenDialog;
  const TClassInfo& ClassInfo() const override;

 protected:
  bool IsSaveDialog() const override { return true; }
};

// Registers TOpenDialog and TSaveDialog with the class registry for the form reader.
void RegisterDialogClasses();
