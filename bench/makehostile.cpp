// makehostile FOLDER: writes each hostile skin of tests/skin/HostileSkins.h into a data home
// of its own, FOLDER/<n>/varnoq/drive_c/Skins, and prints "<n><TAB><what it is>" a line, n
// counting from 1. Large files are sparse.
#include <cstdio>
#include <string>

#include "tests/skin/HostileSkins.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makehostile FOLDER\n");
    return 2;
  }
  int n = 0;
  for (const hostileskins::HostileSkin& skin : hostileskins::HostileSkins()) {
    ++n;
    hostileskins::WriteHostileSkin(
        std::string(argv[1]) + "/" + std::to_string(n) + "/varnoq/drive_c/Skins", skin);
    std::printf("%d\t%s\n", n, skin.name);
  }
  return 0;
}
