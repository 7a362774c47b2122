/*
 * Hands the command line to RunGuiTests, whose result becomes the exit status.
 */
#include "tests/support/GuiTestMain.h"

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
