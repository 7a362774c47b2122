/*
 * Sets up a private skin folder on disk and checks which source is chosen for a skin name, then
 * what reading that source yields. Choosing and reading are separate steps, and the tests change
 * files between them to show that reading goes back to the disk. A packed file comes before a sub
 * folder, and a sub folder before an item from the caller's list. The fixture points XDG_DATA_HOME
 * at a temporary folder so that the user's own skins cannot affect the result.
 */
#include "platform/skin/SkinSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/skin/PackedSkin.h"
#include "platform/system/Exceptions.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Kind = SkinSource::Kind;

const std::string kName = "Sapphire (internal)";

// Returns a string, not a byte vector, because the fixture's Write takes its file content in that
// form.
std::string PackedText(const std::string& settings) {
  std::vector<uint8_t> data =
      packedskin::Pack({{"Options.dat", std::vector<uint8_t>(settings.begin(), settings.end())}});
  return std::string(data.begin(), data.end());
}

// A data home of its own with the folder that "c:\Skins" maps to.
class SkinSourceTest : public ::testing::Test {
 protected:
  SkinSourceTest() : env_({{"XDG_DATA_HOME", home_.Path().c_str()}}) {
    skins_ = home_.Path() + "/varnoq/drive_c/Skins";
    fs::create_directories(skins_);
  }
  std::string Write(const std::string& relative, const std::string& bytes) {
    // The relative name may hold a sub folder that does not exist yet, as in the skin's name
    // followed by "/Options.dat".
    fs::create_directories(fs::path(skins_ + "/" + relative).parent_path());
    return home_.Write("varnoq/drive_c/Skins/" + relative, bytes);
  }
  SkinSource Choose(const std::vector<std::string>& items = {kName}) {
    return SkinSource::Choose("c:\\Skins", kName, items);
  }

  // The order of these members matters: env_ is initialised from home_.Path(), so home_ must be
  // declared first. Destruction runs the other way round, env_ before home_.
  TempDir home_;
  ScopedEnv env_;
  std::string skins_;
};

TEST_F(SkinSourceTest, FallsBackToTheItemByName) {
  struct Case {
    const char* what;
    std::vector<std::string> items;
    Kind kind;
    size_t item;
  } cases[] = {
      {"the item of that name", {"Other", kName}, Kind::kInternal, 1},
      {"letter case counts: the first item", {"Other", "sapphire (internal)"}, Kind::kInternal, 0},
      {"no items", {}, Kind::kNone, 0},
  };
  for (const Case& c : cases) {
    SkinSource source = Choose(c.items);
    EXPECT_EQ(source.kind, c.kind) << c.what;
    EXPECT_EQ(source.item, c.item) << c.what;
  }
  fs::remove_all(skins_);  // no skin folder at all
  EXPECT_EQ(Choose().kind, Kind::kInternal);
}

TEST_F(SkinSourceTest, PackedFileWinsOverSubFolderAndItem) {
  // The sub folder is shown to win over the item first; only then is the packed file added, so the
  // change of kind is due to that file alone.
  Write(kName + "/Options.dat", "[FOLDER]\r\n");
  EXPECT_EQ(Choose().kind, Kind::kFolder);
  std::string file = Write(kName + ".asz", PackedText("[FILE]\r\n"));
  SkinSource source = Choose();
  ASSERT_EQ(source.kind, Kind::kPackedFile);
  EXPECT_EQ(source.path, file);
  EXPECT_EQ(source.Read().settings, "[FILE]\r\n");
  // An empty folder setting means the default folder.
  EXPECT_EQ(SkinSource::Choose("", kName, {}).kind, Kind::kPackedFile);
}

TEST_F(SkinSourceTest, FolderNamedLikeThePackedFileDoesNotCount) {
  // A directory of the right name exists but is no regular file, so the search must go on to the
  // sub folder and then to the item.
  fs::create_directories(skins_ + "/" + kName + ".asz");
  EXPECT_EQ(Choose().kind, Kind::kInternal);
  Write(kName + "/Options.dat", "[FOLDER]\r\n");
  EXPECT_EQ(Choose().kind, Kind::kFolder);
}

TEST_F(SkinSourceTest, SubFolderGivesItsSettingsAndTheImagesTheyName) {
  // Letter case differs on purpose between the names asked for and the files: MASTER.BMP must find
  // Master.bmp even where file names are case-sensitive. The resulting image keeps the name from
  // the disk.
  Write(kName + "/options.DAT",
        "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\nBICONCLOSEGLOW0=!GLOWCLOSE.PNG!1!0!4\r\n"
        "[EXTRALINE]\r\nIMGTOPLEFT=!TL.BMP!1!0!0\r\n");
  Write(kName + "/Master.bmp", "master");
  Write(kName + "/glowclose.png", "glow");
  Write(kName + "/Unnamed.bmp", "not named by the settings");
  SkinSource source = Choose();
  ASSERT_EQ(source.kind, Kind::kFolder);
  UnpackedSkin skin = source.Read();
  EXPECT_NE(skin.settings.find("MASTERBITMAP=MASTER.BMP"), std::string::npos);
  ASSERT_EQ(skin.images.size(), 2u);  // TL.BMP is missing and skipped
  EXPECT_EQ(skin.images[0].name, "Master.bmp");
  EXPECT_EQ(std::string(skin.images[0].bytes.begin(), skin.images[0].bytes.end()), "master");
  EXPECT_EQ(skin.images[1].name, "glowclose.png");
}

TEST_F(SkinSourceTest, PackedFileThatIsNoSkinIsRefused) {
  Write(kName + ".asz", "This is a text file, not a skin.");
  try {
    // Both steps stand inside the try, so the test accepts the error from choosing as well as from
    // reading.
    Choose().Read();
    FAIL() << "read a text file as a skin";
  } catch (const ESkinDataError& e) {
    EXPECT_EQ(e.Message(), "Loaded data is not a packed skin file");
  }
}

// A file that goes away between choosing and reading cannot be opened.
TEST_F(SkinSourceTest, VanishedFilesRaiseTheFileError) {
  std::string settings = Write(kName + "/Options.dat", "[A]\r\n");
  SkinSource folder = Choose();
  ASSERT_EQ(folder.kind, Kind::kFolder);
  // Only the settings file goes; the sub folder itself remains, so reading must fail on the file
  // and not return an empty skin.
  fs::remove(settings);
  EXPECT_THROW(folder.Read(), EFOpenError);

  std::string packed = Write(kName + ".asz", PackedText("[A]\r\n"));
  SkinSource file = Choose();
  ASSERT_EQ(file.kind, Kind::kPackedFile);
  fs::remove(packed);
  try {
    file.Read();
    FAIL() << "read a file that is gone";
  } catch (const EFOpenError& e) {
    EXPECT_NE(e.Message().find("Cannot open file \"" + packed + "\""), std::string::npos)
        << e.Message();
  }
}

}  // namespace
