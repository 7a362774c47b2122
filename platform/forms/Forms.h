// Forms: a top-level window built from its layout resource (the form-stream reader reads the
// resource named after the class, upper-cased), with its controls as owned components.
#pragma once

#include <string>

#include "platform/classes/Classes.h"

class QWidget;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm : public TComponent {
 public:
  // Creates the window and reads the layout resource named after resourceClassName
  // (upper-cased); raises EResNotFound "Resource <class> not found" when it is missing.
  TForm(TComponent* owner, const std::string& resourceClassName);
  ~TForm() override;
  const TClassInfo& ClassInfo() const override;

  // The top-level Qt widget of the window (its client area is a child of it).
  QWidget* Widget() const;

  // The class library's close operation: for the main form, the terminate request.
  void Close();
  void Show();
  bool Visible() const;

  // Set before the first showing by the application's show command.
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);

  const std::string& Caption() const;
  void SetCaption(const std::string& caption);

 protected:
  struct Impl;
  Impl* impl_;
};
