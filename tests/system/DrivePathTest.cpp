/*
 * Checks how Windows drive paths turn into Linux paths below the user's data folder. ScopedEnv
 * sets XDG_DATA_HOME and HOME before the lookups, since the expected folder depends on both. The
 * drive letter becomes part of a lower-case folder name, while the rest of the path keeps its
 * case.
 */
#include "platform/system/DrivePath.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedEnv.h"

namespace {

TEST(DrivePathTest, MapsDriveLettersUnderTheDataFolder) {
  ScopedEnv env({{"XDG_DATA_HOME", "/data/home"}, {"HOME", "/home/u"}});
  struct Case {
    const char* windows;
    const char* linux;
  } cases[] = {
      {"c:\\Skins", "/data/home/varnoq/drive_c/Skins"},
      {"C:\\Skins\\Sapphire (internal).asz",
       "/data/home/varnoq/drive_c/Skins/Sapphire (internal).asz"},
      {"D:\\MixedCase\\Dir\\", "/data/home/varnoq/drive_d/MixedCase/Dir/"},
      {"c:", "/data/home/varnoq/drive_c"},
      {"c:Skins", "/data/home/varnoq/drive_c/Skins"},
      {"c:/forward/slashes", "/data/home/varnoq/drive_c/forward/slashes"},
      // Not Windows drive paths: only the separators change.
      {"Skins\\a", "Skins/a"},
      {"\\\\server\\share", "//server/share"},
      {"1:\\x", "1:/x"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(drivepath::MapDrivePath(c.windows), c.linux) << c.windows;
}

TEST(DrivePathTest, DataFolderFollowsTheXdgRules) {
  {
    ScopedEnv env({{"XDG_DATA_HOME", nullptr}, {"HOME", "/home/u"}});
    EXPECT_EQ(drivepath::DriveRoot(), "/home/u/.local/share/varnoq");
  }
  {
    // A relative XDG_DATA_HOME counts as unset, and the slash that ends HOME must not be doubled.
    ScopedEnv env({{"XDG_DATA_HOME", "relative/ignored"}, {"HOME", "/home/u/"}});
    EXPECT_EQ(drivepath::DriveRoot(), "/home/u/.local/share/varnoq");
  }
  {
    ScopedEnv env({{"XDG_DATA_HOME", ""}, {"HOME", nullptr}});
    EXPECT_FALSE(drivepath::DriveRoot().empty());  // the password database's home
    // The suffix is 20 characters long, so finding it at size minus 20 proves that the path ends
    // with it.
    EXPECT_EQ(drivepath::DriveRoot().rfind("/.local/share/varnoq"),
              drivepath::DriveRoot().size() - 20);
  }
}

}  // namespace
