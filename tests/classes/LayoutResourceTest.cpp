// The main window's layout as the program embeds it: its objects in stored order and which
// of its texts are 16-bit.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/system/Resources.h"
#include "tests/classes/StreamDump.h"
#include "tests/skin/BuiltinSkinFile.h"
#include "tools/formc/FormCompiler.h"

namespace {

std::vector<uint8_t> CompiledLayout() {
  std::ifstream in(VARNOQ_TFORM1_TEXT, std::ios::binary);
  // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot stand
  // in a function that returns one.
  EXPECT_TRUE(in) << VARNOQ_TFORM1_TEXT;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // BuiltinSkinFile acts as the loader, so {@file ...} references in the text are answered by it
  // and not by a data directory.
  return CompileForm(text, BuiltinSkinFile);
}

// Compares the embedded bytes with a fresh compile of the text, so a resource that was not rebuilt
// after the text changed fails here.
TEST(LayoutResourceTest, EmbeddedResourceIsTheCompiledText) {
  auto resource = resources::Find("TFORM1");
  ASSERT_TRUE(resource.has_value());
  std::vector<uint8_t> compiled = CompiledLayout();
  EXPECT_EQ(std::vector<uint8_t>(resource->begin(), resource->end()), compiled);
}

TEST(LayoutResourceTest, ObjectsStandInCreationOrder) {
  std::vector<std::string> order;
  // DumpStream lists the root first and then goes depth first, which is the order in which the
  // reader meets the objects.
  for (const DumpedObject& o : DumpStream(CompiledLayout()))
    order.push_back(o.name + ":" + o.className);
  EXPECT_EQ(order,
            (std::vector<std::string>{"Form1:TForm1", "sLabel1:TsLabel", "sEdit1:TsEdit",
                                      "sButton1:TsButton", "sButton2:TsButton", "sButton3:TsButton",
                                      "sStatusBar1:TsStatusBar", "OpenDialog1:TOpenDialog",
                                      "SaveDialog1:TSaveDialog", "sSkinManager1:TsSkinManager"}));
}

TEST(LayoutResourceTest, OnlyTheWindowsOwnTextsAreSixteenBit) {
  std::set<std::string> wide;
  std::set<std::string> narrow;
  for (const DumpedObject& o : DumpStream(CompiledLayout())) {
    for (const DumpedProperty& p : o.properties) {
      // The compiler picks the 16-bit form when a text has a character outside ASCII. The wide set
      // is compared whole, so one more such text in the layout fails the test; the narrow set just
      // has to contain the names listed below.
      if (p.type == TValueType::vaWString) wide.insert(o.name + "." + p.name);
      if (p.type == TValueType::vaString || p.type == TValueType::vaLString) {
        narrow.insert(o.name + "." + p.name);
      }
    }
  }
  EXPECT_EQ(wide, (std::set<std::string>{"Form1.Caption", "sLabel1.Caption", "sEdit1.ImeName",
                                         "sButton1.Caption", "sButton2.Caption", "sButton3.Caption",
                                         "sStatusBar1.Panels[0].Text"}));
  for (const char* text :
       {"Form1.Font.Name", "sLabel1.Font.Name", "sEdit1.Font.Name", "sEdit1.BoundLabel.Font.Name",
        "sEdit1.SkinData.SkinSection", "sButton1.SkinData.SkinSection",
        "sStatusBar1.SkinData.SkinSection", "sSkinManager1.InternalSkins[0].Name",
        "sSkinManager1.SkinDirectory", "sSkinManager1.SkinName", "sSkinManager1.SkinInfo",
        "sSkinManager1.MenuSupport.IcoLineSkin", "sSkinManager1.ThirdParty.ThirdEdits"}) {
    EXPECT_EQ(narrow.count(text), 1u) << text;
  }
}

TEST(LayoutResourceTest, TextsAndSkinItemAsStored) {
  std::vector<DumpedObject> objects = DumpStream(CompiledLayout());
  ASSERT_EQ(objects.size(), 10u);
  // The indexes follow the stored order: 0 is Form1, 2 sEdit1, 3 sButton1, 6 sStatusBar1 and 9
  // sSkinManager1. Inserting an object into the layout shifts them.
  EXPECT_EQ(objects[0].Find("Caption")->value, "Varnoq过滤重复（赠品）");
  EXPECT_EQ(objects[2].Find("ImeName")->value, "中文 (简体) - 搜狗拼音输入法");
  EXPECT_EQ(objects[6].Find("Panels[0].Text")->value, "待过滤数据：0条，成功删除重复数据：0条");
  EXPECT_EQ(objects[3].Find("OnClick")->value, "sButton1Click");

  const DumpedObject& manager = objects[9];
  std::vector<std::string> item;
  for (const DumpedProperty& p : manager.properties) {
    // rfind with position 0 tests for a prefix. The prefix "InternalSkins[0]." is 17 characters
    // long, so substr(17) leaves the bare property name.
    if (p.name.rfind("InternalSkins[0].", 0) == 0) item.push_back(p.name.substr(17));
  }
  EXPECT_EQ(item,
            (std::vector<std::string>{"Name", "GeneralData", "Images", "Patterns", "Shadow1Color",
                                      "Shadow1Offset", "Shadow1Transparency", "Data"}));
  EXPECT_EQ(manager.Find("InternalSkins[0].Data")->type, TValueType::vaBinary);
  EXPECT_EQ(manager.Find("SkinDirectory")->value, "c:\\Skins");
  EXPECT_EQ(manager.Find("ThirdParty.ThirdGroupBoxes")->value, "TGroupBox\r\nTRadioGroup");
  EXPECT_EQ(manager.Find("ThirdParty.ThirdWWEdits")->value, " ");
  // The settings that come after InternalSkins, in stored order; the design position last.
  std::vector<std::string> names;
  for (const DumpedProperty& p : manager.properties) {
    // Item properties are recognised by their '['. The collection's own entry has no bracket and
    // must be left out by name.
    if (p.name.find('[') == std::string::npos && p.name != "InternalSkins") names.push_back(p.name);
  }
  // The groups fix the indexes below: MenuSupport at 0, five more settings at 1 to 5, the three
  // Skin settings at 6 to 8, eighteen ThirdParty entries at 9 to 26, and the position from 27.
  ASSERT_EQ(names.size(), 1u + 5u + 3u + 18u + 2u);
  EXPECT_EQ(names[0], "MenuSupport.IcoLineSkin");
  EXPECT_EQ(names[6], "SkinDirectory");
  EXPECT_EQ(names[7], "SkinName");
  EXPECT_EQ(names[8], "SkinInfo");
  EXPECT_EQ(names[9], "ThirdParty.ThirdEdits");
  EXPECT_EQ(names[26], "ThirdParty.ThirdSpeedButton");
  EXPECT_EQ(names[27], "Left");
}

}  // namespace
