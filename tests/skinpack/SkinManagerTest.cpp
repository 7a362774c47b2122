/*
 * Checks which skin a TsSkinManager chooses, when that skin counts as active, whom it tells and
 * what a failed read reports. Most tests compile a layout text to a stream, read it into a THolder
 * and inspect the manager found there; others make a manager by hand and go through the loading
 * steps themselves. The fixture points the data home at a temporary directory, so the layout's
 * c:\Skins is a folder the tests can fill. Setting the skin name is what reads a skin, so items
 * and files must be in place before it.
 */
#include "platform/skinpack/SkinManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/classes/Reader.h"
#include "platform/skin/PackedSkin.h"
#include "platform/skinpack/SkinPack.h"
#include "platform/system/Exceptions.h"
#include "tests/skin/BuiltinSkinFile.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tools/formc/FormCompiler.h"

namespace {

namespace fs = std::filesystem;

// Serves as the item's name, as the name of the skin's folder and, with .asz added, as the name of
// the packed file. It has to equal the SkinName written out in Layout().
const std::string kName = "Sapphire (internal)";

// Builds a packed skin that holds nothing but Options.dat, enough for a test that only asks for
// the version. The result is built from iterators, so zero bytes inside the packed data do not cut
// it short.
std::string PackedText(const std::string& settings) {
  std::vector<uint8_t> data =
      packedskin::Pack({{"Options.dat", std::vector<uint8_t>(settings.begin(), settings.end())}});
  return std::string(data.begin(), data.end());
}

// The component a test layout is read into.
class THolder : public TComponent {
 public:
  THolder() : TComponent(nullptr) {}
  const TClassInfo& ClassInfo() const override {
    // Built once, on the first call, and kept for the life of the program, because callers receive
    // a reference to it.
    static const TClassInfo info = [] {
      TClassInfo c;
      c.className = "THolder";
      return c;
    }();
    return info;
  }
};

// The skin manager's part of the main window's layout; Data is the built-in skin unless a
// test gives other item lines.
std::string Layout(const std::string& items = "", const std::string& rest = "") {
  // An empty argument selects the default text. Other item lines must stop right after their last
  // "end", since the closing ">" of the list is added directly behind them.
  std::string itemText = items.empty() ? "      item\n"
                                         "        Name = 'Sapphire (internal)'\n"
                                         "        GeneralData = <>\n"
                                         "        Images = <>\n"
                                         "        Patterns = <>\n"
                                         "        Shadow1Color = clBlack\n"
                                         "        Shadow1Offset = 0\n"
                                         "        Shadow1Transparency = 0\n"
                                         "        Data = {@file 'Sapphire.asz'}\n"
                                         "      end"
                                       : items;
  // InternalSkins stands before SkinName because the skin is chosen while the name is being read,
  // and by then the items must be there. A non-empty rest replaces every setting after the list,
  // SkinName included.
  return "object Holder: THolder\n"
         "  object sSkinManager1: TsSkinManager\n"
         "    InternalSkins = <\n" +
         itemText + ">\n" +
         (rest.empty() ? "    MenuSupport.IcoLineSkin = 'ICOLINE'\n"
                         "    MenuSupport.ExtraLineFont.Charset = DEFAULT_CHARSET\n"
                         "    MenuSupport.ExtraLineFont.Color = clWindowText\n"
                         "    MenuSupport.ExtraLineFont.Height = -11\n"
                         "    MenuSupport.ExtraLineFont.Name = 'MS Sans Serif'\n"
                         "    MenuSupport.ExtraLineFont.Style = []\n"
                         "    SkinDirectory = 'c:\\Skins'\n"
                         "    SkinName = 'Sapphire (internal)'\n"
                         "    SkinInfo = '6.4'\n"
                         "    ThirdParty.ThirdEdits = 'TEdit'#13#10'TMemo'\n"
                         "    ThirdParty.ThirdWWEdits = ' '\n"
                         "    Left = 72\n"
                         "    Top = 56\n"
                       : rest) +
         "  end\n"
         "end\n";
}

class SkinManagerTest : public ::testing::Test {
 protected:
  // env_ is built from home_'s path, which works only because home_ is declared before it.
  SkinManagerTest() : env_({{"XDG_DATA_HOME", home_.Path().c_str()}}) {
    // The reader makes the manager from the class name in the stream, so the class must be
    // registered before any layout is read.
    RegisterSkinPackClasses();
    // The layout's 'c:\Skins' corresponds to this folder below the data home: the drive letter
    // becomes drive_c.
    skins_ = home_.Path() + "/varnoq/drive_c/Skins";
    fs::create_directories(skins_);
  }

  // Reads the layout; the manager it made, or null when reading failed with *error set.
  TsSkinManager* Read(const std::string& layout, std::string* error = nullptr) {
    // Stands outside the try block, so a mistake in the layout text itself is not mistaken for a
    // read error. BuiltinSkinFile supplies the bytes for {@file ...} entries.
    std::vector<uint8_t> stream = CompileForm(layout, BuiltinSkinFile);
    try {
      ReadComponent(holder_, stream);
    } catch (const Exception& e) {
      // A caller that passes no error pointer does not expect a failure, so the message is
      // reported here; the null result then stops the test at its own assertion.
      if (error == nullptr) ADD_FAILURE() << e.Message();
      if (error != nullptr) *error = e.Message();
      return nullptr;
    }
    // The manager is found through holder_, so it stays available until the fixture goes. Tests
    // that need a second manager read it into a THolder of their own.
    return dynamic_cast<TsSkinManager*>(holder_.FindComponent("sSkinManager1"));
  }

  void Write(const std::string& relative, const std::string& bytes) {
    // Creates the skin's folder when the relative path names one, as in "Sapphire
    // (internal)/Options.dat".
    fs::create_directories(fs::path(skins_ + "/" + relative).parent_path());
    home_.Write("varnoq/drive_c/Skins/" + relative, bytes);
  }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // components go before the environment is restored, and the directory is removed last.
  TempDir home_;
  ScopedEnv env_;
  std::string skins_;
  THolder holder_;
};

TEST_F(SkinManagerTest, ReadsTheBuiltInSkinFromTheLayout) {
  TsSkinManager* manager = Read(Layout());
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->SkinActive());
  EXPECT_EQ(manager->SkinInfo(), "6.4");
  EXPECT_EQ(manager->SkinName(), kName);
  for (const char* section : {"FORM", "FORMTITLE", "EDIT", "BUTTON", "STATUSBAR", "DIALOG"}) {
    EXPECT_TRUE(manager->SectionExists(section)) << section;
  }
  EXPECT_FALSE(manager->SectionExists("NOSUCHSECTION"));
  // Settings come back as the text stored in the skin, without conversion. The empty default would
  // show up here if the key were missing.
  EXPECT_EQ(manager->ReadString("GLOBALINFO", "FONTCOLOR", ""), "2171169");

  const std::shared_ptr<const BuiltSkin> skin = manager->Skin();
  ASSERT_NE(skin, nullptr);
  ASSERT_NE(skin->MasterBitmap(), nullptr);
  EXPECT_EQ(skin->MasterBitmap()->size(), QSize(561, 71));
  struct Image {
    const char* name;
    QSize size;
    bool alpha;
  } images[] = {{"BUTTONHUGE.BMP", {288, 192}, false}, {"CORNER.BMP", {160, 300}, false},
                {"GLOWBTN.PNG", {46, 38}, true},       {"GLOWCLOSE.PNG", {63, 38}, true},
                {"GLOWH.PNG", {108, 108}, true},       {"GLOWMAX.PNG", {46, 38}, true},
                {"GLOWMIN.PNG", {46, 38}, true},       {"GLOWNORM.PNG", {46, 38}, true},
                {"XBORDER.PNG", {668, 284}, true}};
  // In this skin the PNG images carry an alpha channel and the BMP images do not, so both ways of
  // decoding are covered.
  for (const Image& image : images) {
    const QImage* decoded = skin->Image(image.name);
    ASSERT_NE(decoded, nullptr) << image.name;
    EXPECT_EQ(decoded->size(), image.size) << image.name;
    EXPECT_EQ(decoded->hasAlphaChannel(), image.alpha) << image.name;
  }
  EXPECT_EQ(skin->Image("TL.BMP"), nullptr);  // EXTRALINE names it; the skin holds none
  // A pixel the master bitmap's form border holds: its outer edge, not the fuchsia key.
  EXPECT_NE(skin->MasterBitmap()->pixel(23, 32), qRgb(255, 0, 255));
  EXPECT_TRUE(skin->BorderMask("FORM"));
  // The mask converts to bool to say whether the section has one, and maskRows then tells whether
  // it includes rows of mask.
  EXPECT_TRUE(skin->BorderMask("BUTTON")->maskRows);
  EXPECT_FALSE(skin->BorderMask("CHECKBOX"));  // "N/A"
  EXPECT_FALSE(skin->BorderMask("NOSUCHSECTION"));

  // The other stored settings.
  EXPECT_EQ(manager->SkinDirectory(), "c:\\Skins");
  EXPECT_EQ(manager->MenuSupport().IcoLineSkin(), "ICOLINE");
  EXPECT_EQ(manager->MenuSupport().ExtraLineFont().Height(), -11);
  EXPECT_EQ(manager->MenuSupport().ExtraLineFont().Name(), "MS Sans Serif");
  // DEFAULT_CHARSET in the layout is the Windows constant 1.
  EXPECT_EQ(manager->MenuSupport().ExtraLineFont().Charset(), 1);
  EXPECT_EQ(manager->Left(), 72);
  EXPECT_EQ(manager->Top(), 56);
  // Fatal, because the checks below index the first item.
  ASSERT_EQ(manager->InternalSkins().size(), 1u);
  EXPECT_EQ(manager->InternalSkins()[0]->Data().size(), BuiltinSkinFile("Sapphire.asz").size());
  EXPECT_EQ(manager->InternalSkins()[0]->Shadow1Blur(), -1);  // not stored: its default
  const TsThirdPartyLists& lists = manager->ThirdParty();
  // The #13#10 in the layout is a line break, and each line of the stored text becomes one name.
  EXPECT_EQ(lists.Names(TsThirdPartyLists::IndexOf("ThirdEdits")),
            (std::vector<std::string>{"TEdit", "TMemo"}));
  // A single blank is a name like any other: the list then holds one entry and does not count as
  // left out.
  EXPECT_EQ(lists.Names(TsThirdPartyLists::IndexOf("ThirdWWEdits")),
            (std::vector<std::string>{" "}));
  // Lists the layout leaves out get their defaults.
  EXPECT_EQ(lists.Names(TsThirdPartyLists::IndexOf("ThirdCheckBoxes")),
            (std::vector<std::string>{"TCheckBox", "TRadioButton", "TGroupButton"}));
  // This is the only manager alive in the test, so it is the default one.
  EXPECT_EQ(TsSkinManager::DefaultManager(), manager);
  EXPECT_TRUE(manager->IsDefault());
}

TEST_F(SkinManagerTest, SkinIsReadWhileLoadingAndActiveOnlyAfterIt) {
  // Goes by hand through the steps the reader takes, to look at the state between them, which a
  // finished layout read no longer shows.
  TsSkinManager manager(nullptr);
  TsStoredSkin& item = manager.AddInternalSkin();
  item.SetName(kName);
  item.SetData(BuiltinSkinFile("Sapphire.asz"));
  manager.SetLoading(true);
  manager.SetSkinName(kName);
  // Skin() already gives the skin that was read, while SkinActive, SkinInfo and SectionExists
  // still answer as if there were none. Code that draws must therefore not go by Skin() alone
  // during loading.
  EXPECT_NE(manager.Skin(), nullptr);
  EXPECT_FALSE(manager.SkinActive());
  EXPECT_EQ(manager.SkinInfo(), "N/A");
  EXPECT_FALSE(manager.SectionExists("BUTTON"));
  manager.SetLoading(false);
  manager.Loaded();
  EXPECT_TRUE(manager.SkinActive());
  EXPECT_EQ(manager.SkinInfo(), "6.4");
  // The layout stores a SkinInfo value, so a setter has to exist, but the version always comes
  // from the skin itself.
  manager.SetSkinInfo("9.9");  // changes nothing
  EXPECT_EQ(manager.SkinInfo(), "6.4");
  // Switching off does not just hide the skin: the manager lets go of it, and Skin() becomes null.
  manager.SetActive(false);
  EXPECT_EQ(manager.Skin(), nullptr);
  EXPECT_EQ(manager.SkinInfo(), "N/A");
}

TEST_F(SkinManagerTest, AnnouncesEachChangeAndHandedOutSkinsOutliveReplacement) {
  using Event = TsSkinManager::SkinEvent;
  TsSkinManager manager(nullptr);
  TsStoredSkin& item = manager.AddInternalSkin();
  item.SetName(kName);
  item.SetData(BuiltinSkinFile("Sapphire.asz"));
  std::vector<Event> events;
  manager.AddSkinListener([&events](Event event) { events.push_back(event); });

  manager.SetLoading(true);
  manager.SetSkinName(kName);
  // Unlike Skin(), ActiveSkin() stays null until loading has ended.
  EXPECT_EQ(manager.ActiveSkin(), nullptr);
  manager.SetLoading(false);
  manager.Loaded();
  // kRead comes from SetSkinName during loading and kActivated from Loaded(). A listener that
  // draws should wait for the second.
  EXPECT_EQ(events, (std::vector<Event>{Event::kRead, Event::kActivated}));

  // A holder keeps the skin it was given, unchanged, after the manager reads a new one.
  const std::shared_ptr<const BuiltSkin> held = manager.ActiveSkin();
  ASSERT_NE(held, nullptr);
  events.clear();
  manager.SetSkinName(kName);
  // Setting the same name again still reads the skin anew. Outside loading, reading and activating
  // are one step, so a single kActivated is announced and no kRead.
  EXPECT_EQ(events, std::vector<Event>{Event::kActivated});
  // The manager puts a new object in place and leaves the old one alone; the shared pointer in
  // held keeps that one alive and readable.
  EXPECT_NE(manager.ActiveSkin(), held);
  EXPECT_EQ(held->Version(), "6.4");
  EXPECT_TRUE(held->SectionExists("BUTTON"));

  // A listener removed by another while the round runs is not called.
  int second = 0;
  int removerCalls = 0;
  // Captures second by reference because the number of the other listener is known only after this
  // one has been added. It has to be added first so that its turn comes before the listener it
  // removes.
  manager.AddSkinListener([&](Event) {
    ++removerCalls;
    manager.RemoveSkinListener(second);
  });
  int secondCalls = 0;
  second = manager.AddSkinListener([&secondCalls](Event) { ++secondCalls; });
  events.clear();
  manager.SetActive(false);
  EXPECT_EQ(events, std::vector<Event>{Event::kDeactivated});
  EXPECT_EQ(removerCalls, 1);
  // Zero shows that the removal takes effect within the running round and not just from the next
  // one.
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(manager.Skin(), nullptr);
  EXPECT_EQ(held->Version(), "6.4");
}

TEST_F(SkinManagerTest, SkinFolderSourcesComeFirst) {
  // An item whose data is no skin shows that the item is not unpacked.
  const std::string badItem =
      "      item\n        Name = 'Sapphire (internal)'\n        Data = {41425344}\n      end";
  // Version 5.2 differs from the built-in skin's 6.4, so the version alone tells which source was
  // used.
  Write(kName + "/Options.dat", "[GLOBALINFO]\r\nVERSION=5.2\r\nMASTERBITMAP=MASTER.BMP\r\n");
  std::vector<uint8_t> master = BuiltinSkinFile("Master.bmp");
  // The file is stored in lower case while the settings ask for MASTER.BMP, so the lookup in the
  // folder must ignore case.
  Write(kName + "/master.bmp", std::string(master.begin(), master.end()));
  TsSkinManager* manager = Read(Layout(badItem));
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->SkinInfo(), "5.2");
  ASSERT_NE(manager->Skin()->MasterBitmap(), nullptr);
  EXPECT_EQ(manager->Skin()->MasterBitmap()->width(), 561);

  // The folder from above is still there, so now both sources exist. The result 7.25 shows that
  // the packed file goes before the folder, and the folder's 5.2 above that it goes before the
  // item.
  Write(kName + ".asz", PackedText("[GLOBALINFO]\r\nVERSION=7.25\r\n"));
  // A separate holder keeps the first manager alive beside the new one.
  THolder other;
  std::vector<uint8_t> stream = CompileForm(Layout(badItem), BuiltinSkinFile);
  ReadComponent(other, stream);
  auto* fromFile = dynamic_cast<TsSkinManager*>(other.FindComponent("sSkinManager1"));
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->SkinInfo(), "7.25");
  EXPECT_FALSE(fromFile->IsDefault());  // the first manager still exists
}

TEST_F(SkinManagerTest, ItemChoiceFollowsTheName) {
  const std::string otherItem =
      "      item\n        Name = 'Blue'\n        Data = {@file 'Sapphire.asz'}\n      end";
  // The layout still asks for 'Sapphire (internal)', but its only item is called Blue.
  TsSkinManager* manager = Read(Layout(otherItem));
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->SkinName(), "Blue");  // no item of that name: the first, and its name
  EXPECT_TRUE(manager->SkinActive());

  // This layout has no InternalSkins, and the skins folder is empty, so the name leads to no
  // source at all.
  THolder empty;
  std::vector<uint8_t> stream = CompileForm(
      "object Holder: THolder\n  object sSkinManager1: TsSkinManager\n"
      "    SkinName = 'Sapphire (internal)'\n  end\nend\n",
      BuiltinSkinFile);
  ReadComponent(empty, stream);
  auto* none = dynamic_cast<TsSkinManager*>(empty.FindComponent("sSkinManager1"));
  ASSERT_NE(none, nullptr);
  // Having no skin to use is not a read error: the layout loads, and the manager merely switches
  // itself off.
  EXPECT_FALSE(none->Active());  // no item at all
  EXPECT_FALSE(none->SkinActive());
  EXPECT_EQ(none->SkinInfo(), "N/A");
  // Loading fills what the layout left empty.
  EXPECT_EQ(none->SkinDirectory(), "c:\\Skins");
  EXPECT_EQ(none->MenuSupport().IcoLineSkin(), "ICOLINE");
  EXPECT_EQ(none->ThirdParty().Names(TsThirdPartyLists::IndexOf("ThirdSpeedButton")),
            (std::vector<std::string>{"TSpeedButton"}));
}

TEST_F(SkinManagerTest, UnreadableSkinsStopTheLayoutWithTheirCause) {
  const std::vector<uint8_t> packed = BuiltinSkinFile("Sapphire.asz");
  // Each case breaks one source. Where items is empty, Layout() supplies the good built-in item,
  // so those cases also show that a bad packed file is an error and does not fall back to the
  // item.
  struct Case {
    const char* what;
    std::string fileBytes;  // written as the packed skin file, unless empty
    std::string items;
    std::string cause;
  } cases[] = {
      {"text file as packed skin", "This is not a skin.\r\n", "",
       "Loaded data is not a packed skin file"},
      {"packed file cut short", std::string(packed.begin(), packed.begin() + 5000), "",
       "Stream read error"},
      {"item data that is no skin", "",
       "      item\n        Name = 'Sapphire (internal)'\n        Data = {41537A66}\n      end",
       "Stream read error"},
      {"item data with a broken stream", "",
       "      item\n        Name = 'Sapphire (internal)'\n        Data = "
       "{41537A66010000000B0000004F7074696F6E732E646174030000000000000000}\n      end",
       "data error"},
  };
  for (const Case& c : cases) {
    // A packed file left by the previous case would be read before the item and hide the error the
    // item cases are about. Removing a file that does not exist is no error.
    fs::remove(skins_ + "/" + kName + ".asz");
    if (!c.fileBytes.empty()) Write(kName + ".asz", c.fileBytes);
    // Each case gets a fresh holder, since a failed read may leave it partly filled.
    THolder holder;
    std::vector<uint8_t> stream = CompileForm(Layout(c.items), BuiltinSkinFile);
    try {
      ReadComponent(holder, stream);
      ADD_FAILURE() << c.what << ": read without error";
    } catch (const EReadError& e) {
      // The reader puts the path of the property in front of the cause. It is SkinName and not
      // Data, because the bytes are only stored when Data is read and first unpacked when the name
      // selects them.
      EXPECT_EQ(e.Message(), "Error reading sSkinManager1.SkinName: " + c.cause) << c.what;
    }
  }
}

}  // namespace
