// The main of the headless GUI test programs: Qt offscreen, a temporary settings folder for
// Qt's file dialog, the application object and the dialog classes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"

inline int RunGuiTests(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Headless unless told otherwise (test discovery runs without the test environment).
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's file dialog keeps its history in the user's settings; keep the tests' away from them.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication qt(argc, argv);
  Application = new TApplication(nullptr);
  RegisterDialogClasses();
  const int result = RUN_ALL_TESTS();
  delete Application;
  Application = nullptr;
  return result;
}
