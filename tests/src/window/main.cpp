#include "platform/skinpack/SkinPack.h"
#include "tests/support/GuiTestMain.h"

int main(int argc, char** argv) {
  // The runtime's units are not started here; the layout names the pack's classes.
  RegisterSkinPackClasses();
  return RunGuiTests(argc, argv);
}
