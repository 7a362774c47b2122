// The program: start the platform, build the main window from its layout, run the message
// loop, and end through the stop sequence with exit code 0.
#include "platform/forms/Application.h"
#include "platform/forms/Runtime.h"
#include "src/Unit1.h"

int main(int argc, char** argv) {
  StartRuntime(argc, argv);
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
  Halt(0);
}
