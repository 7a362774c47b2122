// A build of the program's start whose last unit fails to start, for the runtime-error path.
#include "platform/forms/Runtime.h"
#include "platform/system/Exceptions.h"

int main(int argc, char** argv) {
  AddUnit({"Failing", [] { throw EReadError("unit cannot start"); }, {}});
  StartRuntime(argc, argv);
  return 0;
}
