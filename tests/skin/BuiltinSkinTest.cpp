/*
 * Checks the packed skin Sapphire.asz that the build produces against fixed expectations, from the
 * container's bytes up to single pixels. The file is read once and unpacked once, and the tests
 * share both results through two function-local statics, so they must not change them and may run
 * in any order. Some tests walk the raw container, its zlib streams and the BMP and PNG bytes with
 * small readers of their own. The others put the settings text through the platform's settings,
 * picture and image name code. Names, sizes, counts and values are written out here, so a
 * deliberate change to the skin needs the matching numbers changed too.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/skin/AsciiText.h"
#include "platform/skin/MemIniFile.h"
#include "platform/skin/PackedSkin.h"
#include "platform/skin/SkinImageNames.h"
#include "platform/skin/SkinPicture.h"
#include "platform/system/Exceptions.h"
#include "tests/skin/BuiltinSkinFile.h"

namespace {

// The file is read on the first call and kept until the program ends, so references into it stay
// valid across tests. If reading throws, the static stays uninitialised and the next caller tries
// again, so a missing file fails each test that needs it.
const std::vector<uint8_t>& Data() {
  static const std::vector<uint8_t> data = BuiltinSkinFile("Sapphire.asz");
  return data;
}

// Unpacked on the first call from the bytes Data() holds, then shared. An exception from Unpack
// reaches the calling test, and the next call unpacks again.
const UnpackedSkin& Skin() {
  static const UnpackedSkin skin = packedskin::Unpack(Data());
  return skin;
}

// Splits at CR LF pairs and drops them; a lone CR or LF stays inside its line. A pair at the end
// adds no extra line: "A\r\n\r\n" gives "A" and one empty string. The tests rely on those empty
// strings to see where a section ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    // A last line without a line end is still kept; pos then becomes size + 2, which ends the
    // loop.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// Reads four bytes, lowest first: 04 01 00 00 gives 260. The caller must make sure that at + 3
// lies inside the vector. The top byte is widened to unsigned before the shift, because a byte of
// 0x80 or more shifted by 24 does not fit a signed int.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The same with the highest byte first, as PNG stores its lengths and checksums: 00 00 00 0D gives
// 13. The caller checks the range here too.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

TEST(BuiltinSkinTest, HoldsTheSettingsAndTenImagesInOrder) {
  // In container order, with the letter case as stored. The case matters twice: the names are
  // compared exactly, and each is also opened as a file in the build's folder.
  struct Entry {
    const char* name;
    size_t bytes;
  } expected[] = {
      {"ButtonHuge.bmp", 165944}, {"Corner.bmp", 144056},  {"Master.bmp", 119620},
      {"GlowBtn.PNG", 4062},      {"GlowClose.PNG", 5076}, {"GlowH.png", 6368},
      {"GlowMax.PNG", 4960},      {"GlowMin.png", 5003},   {"GlowNorm.png", 2381},
      {"XBorder.png", 19578},
  };
  const UnpackedSkin& skin = Skin();
  EXPECT_EQ(skin.settings.size(), 17924u);
  // Stops the test on a wrong count, since the loop below indexes the images by the expected list.
  ASSERT_EQ(skin.images.size(), std::size(expected));
  size_t total = skin.settings.size();
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(skin.images[i].name, expected[i].name);
    EXPECT_EQ(skin.images[i].bytes.size(), expected[i].bytes) << expected[i].name;
    // The packed image must equal the loose file the build wrote beside it, so the two forms of
    // the skin cannot drift apart.
    EXPECT_EQ(skin.images[i].bytes, BuiltinSkinFile(expected[i].name)) << expected[i].name;
    total += skin.images[i].bytes.size();
  }
  // The 17924 bytes of settings and the 477048 bytes of the ten images.
  EXPECT_EQ(total, 494972u);
  // Settings first, eleven entries, and the last stream ends at the last byte.
  EXPECT_EQ(Le32(Data(), 4), 11u);
  // The first name starts at 12, after the magic, the entry count and the name's length, four
  // bytes each; its 11 letters end before 23.
  EXPECT_EQ(std::string(Data().begin() + 12, Data().begin() + 23), "Options.dat");
  // Without its last byte the final stream lacks part of its zlib check value, so unpacking must
  // fail rather than return the data it already has.
  std::vector<uint8_t> cut(Data().begin(), Data().end() - 1);
  EXPECT_THROW(packedskin::Unpack(cut), EReadError);
}

// Walks the container by hand instead of through Unpack. The container states no packed sizes, so
// the only way to find the next entry is to inflate the current one and see how much input it
// used.
TEST(BuiltinSkinTest, EveryStreamIsZlibAtTheDefaultLevel) {
  const std::vector<uint8_t>& data = Data();
  // Skips the magic and the entry count.
  size_t pos = 8;
  for (int entry = 0; entry < 11; ++entry) {
    size_t nameLength = Le32(data, pos);
    size_t size = Le32(data, pos + 4 + nameLength);
    // Moves to the start of the stream, past the name's length, the name and the unpacked size.
    // For the first entry that is 8 + 4 + 11 + 4 = 27.
    pos += 4 + nameLength + 4;
    // 0x78 stands for deflate with a 32 KiB window, and 0x9C after it marks the default
    // compression level; another level would change the second byte.
    ASSERT_EQ(data[pos], 0x78) << "entry " << entry;
    ASSERT_EQ(data[pos + 1], 0x9C) << "entry " << entry;
    // Find where the stream ends by inflating it once more.
    z_stream z{};
    ASSERT_EQ(inflateInit(&z), Z_OK);
    // One byte more than the stated size, so a stream that holds too much shows up as a wrong
    // total_out, and the buffer is not empty even for a size of zero.
    std::vector<uint8_t> out(size + 1);
    z.next_in = const_cast<Bytef*>(data.data() + pos);
    // Offers all the rest of the file, later entries included; inflate stops by itself at the end
    // of this stream.
    z.avail_in = static_cast<uInt>(data.size() - pos);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(z.total_out, size);
    // total_in counts the stream's header and check value as well, so pos lands on the next
    // entry's name length.
    pos += z.total_in;
    inflateEnd(&z);
  }
  // After the last entry nothing may be left over.
  EXPECT_EQ(pos, data.size());
}

TEST(BuiltinSkinTest, SettingsTextHasItsShape) {
  const std::string& text = Skin().settings;
  // Printable ASCII and line ends only, so tabs and bytes from 0x80 up fail, whether char is
  // signed or not.
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
    return c == '\r' || c == '\n' || (c >= 0x20 && c <= 0x7E);
  }));
  EXPECT_EQ(text.compare(text.size() - 4, 4, "\r\n\r\n"), 0);
  // 64 section headers, 502 key lines and one empty line after each section: 64 + 502 + 64 = 630.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 630);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 630);

  // The order of the sections in the file, not an alphabetical one. A section added to the skin
  // belongs here at its own place, and the line and key counts, and the 64 in the look-up test,
  // change with it.
  const std::vector<std::string> order = {"GLOBALINFO",
                                          "DIVIDER",
                                          "GRIPH",
                                          "GROUPBOX",
                                          "ICOLINE",
                                          "MAINMENU",
                                          "MDIAREA",
                                          "MENUITEM",
                                          "MENULINE",
                                          "PANEL",
                                          "PANEL_LOW",
                                          "STATUSBAR",
                                          "TABCONTROL",
                                          "DIVIDERV",
                                          "GAUGE",
                                          "SPLITTER",
                                          "SCROLLSLIDERV",
                                          "CHECKBOX",
                                          "RADIOBUTTON",
                                          "TRACKBAR",
                                          "TABTOP",
                                          "WEBBUTTON",
                                          "BARPANEL",
                                          "COLHEADER",
                                          "BUTTON_HUGE",
                                          "PAGECONTROLBOTTOM",
                                          "PAGECONTROLLEFT",
                                          "PAGECONTROLRIGHT",
                                          "EXTRALINE",
                                          "SCROLLSLIDERH",
                                          "BAR",
                                          "SCROLLBTNBOTTOM",
                                          "SCROLLBTNLEFT",
                                          "SCROLLBTNRIGHT",
                                          "SCROLLBTNTOP",
                                          "COMBOBTN",
                                          "SCROLLBAR1V",
                                          "SCROLLBAR2H",
                                          "SCROLLBAR1H",
                                          "SCROLLBAR2V",
                                          "FORM",
                                          "FORMTITLE",
                                          "SPEEDBUTTON_SMALL",
                                          "PROGRESSH",
                                          "SPEEDBUTTON",
                                          "EDIT",
                                          "PAGECONTROL",
                                          "DRAGBAR",
                                          "UPDOWNBTN",
                                          "PROGRESSV",
                                          "TOOLBUTTON",
                                          "COMBOBOX",
                                          "ALPHACOMBOBOX",
                                          "ALPHAEDIT",
                                          "DIALOG",
                                          "TABBOTTOM",
                                          "TABLEFT",
                                          "TABRIGHT",
                                          "GRIPV",
                                          "HINT",
                                          "BARTITLE",
                                          "TOOLBAR",
                                          "BUTTON_BIG",
                                          "BUTTON"};
  // Each section: its header, KEY=VALUE lines without blanks around "=", one empty line.
  std::vector<std::string> sections;
  size_t keyLines = 0;
  std::vector<std::string> lines = Lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.front() == '[') {
      ASSERT_EQ(line.back(), ']') << line;
      // A header is either the very first line or follows an empty one, so a section that runs
      // into the next without a gap fails.
      ASSERT_TRUE(i == 0 || lines[i - 1].empty()) << line;
      // Takes off the brackets: "[EDIT]" has 6 characters, and 4 from index 1 give "EDIT".
      sections.push_back(line.substr(1, line.size() - 2));
    } else if (!line.empty()) {
      // The first "=" separates key and value; a value may hold more of them.
      size_t equals = line.find('=');
      ASSERT_NE(equals, std::string::npos) << line;
      ASSERT_NE(line.front(), ';') << line;
      // The guards here and on the next check let an empty key ("=" at index 0) and an empty
      // value, as in "DESCRIPTION=", pass without reading outside the line.
      EXPECT_FALSE(equals > 0 && line[equals - 1] == ' ') << line;
      EXPECT_FALSE(equals + 1 < line.size() && line[equals + 1] == ' ') << line;
      ++keyLines;
    } else {
      // An empty line must follow a line with text, which also rules out a file that starts with
      // one.
      ASSERT_TRUE(i > 0 && !lines[i - 1].empty()) << "two empty lines at " << i;
    }
  }
  EXPECT_EQ(sections, order);
  EXPECT_EQ(keyLines, 502u);
}

// The sections the main window and its dialogs use, exactly as they stand.
constexpr const char* kFixedSections = R"([GLOBALINFO]
SHADOW1OFFSET=1
SHADOW1BLUR=2
MASTERBITMAP=MASTER.BMP
VERSION=6.4
BICONCLOSE=@0133@0000@0265@0018@3@0
BISPACE=-1
BIRIGHT=0
BILEFT=2
BIVALIGN=1
BICONMAX=@0133@0018@0211@0036@3@0
BICONNORM=@0265@0000@0343@0018@3@0
RADIOUNCHECKED=@0000@0042@0036@0054@3@0
BOXUNCHECKED=@0036@0053@0075@0066@3@0
RADIOCHECKED=@0000@0054@0036@0066@3@0
BOXCHECKED=@0036@0040@0075@0053@3@0
COLOR=16249037
HOTCOLOR=16777215
BORDERCOLOR=14931375
BOXGRAYED=@0075@0053@0114@0066@3@0
GRIPIMAGE=@0000@0019@0016@0035@1@0
TCLEFT=16777215
SMALLCHECKED=@0114@0057@0150@0069@3@0
SMALLUNCHECKED=@0114@0045@0150@0057@3@0
SMALLGRAYED=@0076@0040@0112@0052@3@0
AUTHOR=Lanqiao
DESCRIPTION=
SICONMIN=@0343@0018@0409@0033@3@0
SICONCLOSE=@0030@0018@0114@0033@3@0
SHADOW1COLOR=9140317
BICONMIN=@0343@0000@0421@0018@3@0
SICONNORM=@0277@0018@0343@0033@3@0
FONTCOLOR=2171169
TITLEBUTTON=@0225@0034@0291@0053@3@0
EXBORDER=!XBORDER.PNG!2!0!3!0039!0075!0039!0038
FORMOFFSET=16
BORDERWIDTH=20
CAPTIONHEIGHT=30
BORDERMODE=1
TITLEHEIGHT=58
TCBOTTOM=16711680
TCTOP=255
BICONCLOSEGLOWMARGIN=10
BICONCLOSEGLOW=1
BICONCLOSEGLOW0=!GLOWCLOSE.PNG!1!0!4
BICONMINGLOWMARGIN=10
BICONMAXGLOWMARGIN=10
BICONMINGLOW=1
BICONMINGLOW0=!GLOWMIN.PNG!1!0!4
BICONMAXGLOW=1
BICONMAXGLOW0=!GLOWMAX.PNG!1!0!4
BICONNORMGLOW=1
BICONNORMGLOW0=!GLOWNORM.PNG!1!0!4
BICONNORMGLOWMARGIN=10
SICONMAX=@0211@0018@0277@0033@3@1
CHECK=@0469@0042@0497@0070@2@1
CENTEROFFSET=-5
BIKEEPHUE=2
MAXHEIGHT=40
[STATUSBAR]
TRANSPARENCY=100
HOTTRANSPARENCY=100
GRADIENTPERCENT=0
FONTCOLOR=2171169
BORDERSMASK=^0004^0038^0005^0041^0000^0001^0000^0000^1^0^1^1
[FORM]
BORDERSMASK=^0019^0032^0028^0041^0004^0004^0004^0004^1^0^1^1
COLOR=16249037
HOTCOLOR=16249037
FONTCOLOR=2171169
GRADIENTPERCENT=0
HOTGRADIENTPERCENT=0
[FORMTITLE]
BORDERSMASK=^0019^0000^0030^0014^0005^0005^0005^0000^1^1^0^1
HOTTRANSPARENCY=0
TRANSPARENCY=100
GRADIENTPERCENT=100
HOTGRADIENTPERCENT=80
HOTGRADIENTDATA=11965537;16249027;97;0;0;16249027;16249027;0;0;0
GRADIENTDATA=16446441;16315350;97;0;0;16315350;16315350;0;0;0
IMAGEPERCENT=0
HOTIMAGEPERCENT=20
HOTPATTERN=~0135~0070~0299~0071~01~0
FONTCOLOR=6379585
HOTTCLEFT=15853766
HOTTCTOP=15853766
[EDIT]
BORDERSMASK=^0030^0000^0039^0009^0003^0003^0003^0003^1^0^1^1
COLOR=16777215
HOTCOLOR=16777215
[DIALOG]
BORDERSMASK=^0019^0032^0028^0041^0004^0004^0004^0004^1^0^1^1
COLOR=16249037
HOTCOLOR=16249037
FONTCOLOR=2171169
HOTGRADIENTPERCENT=100
HOTGRADIENTDATA=16249037;16447204;24;2;0;16447204;16249037;24;2;0;16249037;16249037;24;2;0;16249037;16249037;24;2;0;16249037;16249037;0;2;0
GRADIENTPERCENT=100
GRADIENTDATA=16249037;16447204;24;2;0;16447204;16249037;24;2;0;16249037;16249037;24;2;0;16249037;16249037;24;2;0;16249037;16249037;0;2;0
[BUTTON]
BORDERSMASK=^0474^0000^0528^0036^0006^0006^0006^0006^3^1^5^1
TRANSPARENCY=0
HOTTRANSPARENCY=0
FADINGENABLED=TRUE
FADINGITERATIONS=20
GRADIENTPERCENT=85
GRADIENTDATA=16777215;16117979;33;0;0;16117979;15853766;0;0;0;15853766;15983795;64;0;0;15983795;15983795;0;0;0
HOTGRADIENTPERCENT=81
HOTGRADIENTDATA=16777215;15985107;10;0;0;15985107;13286292;24;0;0;13286292;12100470;0;0;0;12100470;16768068;43;0;0;16768068;16580436;20;0;0;16580436;16580436;0;0;0
HOTPATTERN=~0008~0066~0037~0067~01~0
HOTIMAGEPERCENT=19
IMAGEPERCENT=15
PATTERN=~0000~0067~0043~0068~01~0
COLOR=16777182
FONTCOLOR=3484708
GLOW=1
GLOW0=!GLOWBTN.PNG!1!0!3!0018!0018!0018!0018
GLOWMARGIN=10
)";

// Compares whole sections line by line, so a key that is added, missing, changed or moved within
// one of them fails. The expected text has plain LF ends and is split with getline, while the
// skin's own text goes through Lines().
TEST(BuiltinSkinTest, SectionsTheWindowUsesHoldTheirValues) {
  std::vector<std::string> lines = Lines(Skin().settings);
  std::istringstream fixed(kFixedSections);
  std::vector<std::pair<std::string, std::vector<std::string>>> sections;
  for (std::string line; std::getline(fixed, line);) {
    if (line.empty()) continue;
    if (line.front() == '[') {
      sections.push_back({line, {}});
    } else {
      // Needs a header before the first key line; the fixed text starts with one.
      sections.back().second.push_back(line);
    }
  }
  size_t fixedKeys = 0;
  for (const auto& [header, want] : sections) {
    // Matches the whole line, so "[BUTTON]" does not stop at "[BUTTON_BIG]".
    auto at = std::find(lines.begin(), lines.end(), header);
    ASSERT_NE(at, lines.end()) << header;
    // The section's lines run from after the header to the next empty line, which is left out.
    std::vector<std::string> got(at + 1, std::find(at, lines.end(), std::string()));
    EXPECT_EQ(got, want) << header;
    fixedKeys += want.size();
  }
  // 58 + 5 + 6 + 13 + 3 + 8 + 18 over the seven sections; guards against a line lost from the
  // fixed text and the skin alike.
  EXPECT_EQ(fixedKeys, 111u);
}

TEST(BuiltinSkinTest, LookUpsOfThePartsThatMatter) {
  const TMemIniFile settings(Skin().settings);
  EXPECT_EQ(settings.Sections().front(), "GLOBALINFO");
  EXPECT_EQ(settings.Sections().back(), "BUTTON");
  EXPECT_EQ(settings.Sections().size(), 64u);
  // Section and key names are found in any letter case.
  EXPECT_EQ(settings.ReadString("globalinfo", "masterbitmap", ""), "MASTER.BMP");
  // A key that is present with an empty value returns that empty value; the default is only for a
  // key that does not exist, as the next check shows.
  EXPECT_EQ(settings.ReadString("GLOBALINFO", "DESCRIPTION", "default"), "");
  EXPECT_EQ(settings.ReadString("GLOBALINFO", "NOSUCHKEY", "default"), "default");
  // An empty key is a key like others: it exists and can be read.
  EXPECT_TRUE(settings.ValueExists("UPDOWNBTN", ""));
  EXPECT_EQ(settings.ReadString("UPDOWNBTN", "", "default"), "");
  EXPECT_EQ(settings.ReadString("EXTRALINE", "IMGTOPLEFT", ""), "!TL.BMP!1!0!0");
  EXPECT_EQ(settings.ReadString("CHECKBOX", "BORDERSMASK", ""), "N/A");
  // A value that is not in picture notation gives no picture instead of an exception.
  EXPECT_FALSE(SkinPicture::Parse(settings.ReadString("CHECKBOX", "BORDERSMASK", "")));

  // Keys and image references the other sections carry.
  std::set<std::string> keys;
  // A multiset, because one section may name the same image under several keys.
  std::multiset<std::pair<std::string, std::string>> references;  // image, section
  for (const std::string& section : settings.Sections()) {
    for (const std::string& key : settings.ReadSection(section)) {
      keys.insert(key);
      std::string value = settings.ReadString(section, key, "");
      // True only for values that start with "!". The name lies between the first two marks: in
      // "!GLOWBTN.PNG!1!0!3" the second is at 12, so 11 characters from index 1 are taken. Without
      // a second mark the rest of the value is taken.
      if (value.rfind('!', 0) == 0)
        references.emplace(value.substr(1, value.find('!', 1) - 1), section);
    }
  }
  // Each key has to occur in at least one section; which one does not matter here.
  for (const char* key :
       {"HOTFONTCOLOR", "SLIDERCHANNEL", "SLIDERMASK", "SLIDERVMASK", "TICKHORZ", "TICKVERT",
        "IMGBTMLEFT", "IMGTOPLEFT", "GLYPHMASK", "LRGN", "GIVEOWNFONT", "AGRADIENTDATA"}) {
    EXPECT_TRUE(keys.count(key)) << key;
  }
  for (auto [image, section] :
       std::vector<std::pair<const char*, const char*>>{{"BUTTONHUGE.BMP", "BUTTON_HUGE"},
                                                        {"GLOWH.PNG", "BUTTON_HUGE"},
                                                        {"CORNER.BMP", "BARPANEL"},
                                                        {"CORNER.BMP", "HINT"},
                                                        {"CORNER.BMP", "TOOLBAR"},
                                                        {"GLOWBTN.PNG", "BUTTON_BIG"},
                                                        {"GLOWBTN.PNG", "ALPHACOMBOBOX"},
                                                        {"GLOWBTN.PNG", "ALPHAEDIT"},
                                                        {"GLOWBTN.PNG", "BUTTON"},
                                                        {"TL.BMP", "EXTRALINE"}}) {
    EXPECT_TRUE(references.count({image, section})) << image << " in " << section;
  }

  // Names as written find the entries whatever their stored letter case; TL.BMP finds none.
  const std::vector<SkinEntry>& images = Skin().images;
  struct Case {
    const char* written;
    const char* stored;
  } cases[] = {{"MASTER.BMP", "Master.bmp"},
               {"GLOWH.PNG", "GlowH.png"},
               {"GLOWBTN.PNG", "GlowBtn.PNG"},
               {"XBORDER.PNG", "XBorder.png"}};
  for (const Case& c : cases) {
    const SkinEntry* entry = skinimages::Find(images, c.written);
    ASSERT_NE(entry, nullptr) << c.written;
    EXPECT_EQ(entry->name, c.stored);
  }
  // EXTRALINE names this image though the skin has no such entry, so a look-up that finds nothing
  // must give null.
  EXPECT_EQ(skinimages::Find(images, "TL.BMP"), nullptr);
  EXPECT_EQ(skinimages::Find(images, "master.bmp"), nullptr);  // written names are upper case
  std::vector<std::string> named = skinimages::Names(settings);
  // MASTERBITMAP holds a bare file name without "!" marks, and it still counts as an image name
  // and comes first.
  EXPECT_EQ(named.front(), "MASTER.BMP");
  // Several sections name this glow, yet the list holds it once.
  EXPECT_EQ(std::count(named.begin(), named.end(), "GLOWBTN.PNG"), 1);
  // The reverse direction: an image that no value names would be dead weight in the skin. Stored
  // names are raised to upper case first, since the names in the list are.
  for (const SkinEntry& entry : images) {
    EXPECT_NE(std::find(named.begin(), named.end(), ascii::Upper(entry.name)), named.end())
        << entry.name << " is named by no value";
  }
}

TEST(BuiltinSkinTest, ImagesAreWholeFilesOfTheirFormats) {
  for (const SkinEntry& entry : Skin().images) {
    const std::vector<uint8_t>& b = entry.bytes;
    SCOPED_TRACE(entry.name);
    // Entries without ".bmp" in lower case are checked as PNG files, so a bitmap stored as ".BMP"
    // would fail at the PNG signature.
    if (entry.name.find(".bmp") != std::string::npos) {
      ASSERT_EQ(std::string(b.begin(), b.begin() + 2), "BM");
      EXPECT_EQ(Le32(b, 2), b.size());  // the file size counts the two padding bytes
      // The pixels begin right after the 14-byte file header and the 40-byte info header.
      EXPECT_EQ(Le32(b, 10), 54u);
      EXPECT_EQ(Le32(b, 14), 40u);
      uint32_t width = Le32(b, 18), height = Le32(b, 22);
      EXPECT_EQ(b[28] | b[29] << 8, 24);
      EXPECT_EQ(Le32(b, 30), 0u);  // uncompressed
      // Rows are padded to a multiple of four bytes. Master.bmp is 561 by 71: 1683 bytes a row
      // become 1684, times 71 is 119564, and with 54 header bytes and 2 padding bytes that makes
      // 119620.
      EXPECT_EQ(54 + (width * 3 + 3) / 4 * 4 * height + 2, b.size());
      continue;
    }
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(kSignature, kSignature + 8, b.begin()));
    size_t pos = 8;
    std::vector<std::string> chunks;
    // A chunk takes 12 bytes besides its data: length, type and checksum, four each. Fewer bytes
    // than that end the loop, and the check on pos after it then reports them.
    while (pos + 12 <= b.size()) {
      uint32_t length = Be32(b, pos);
      // Must come before the checksum is computed, as a length that is too large would make crc32
      // read past the end.
      ASSERT_LE(pos + 12 + length, b.size());
      std::string type(b.begin() + static_cast<long>(pos) + 4,
                       b.begin() + static_cast<long>(pos) + 8);
      // The checksum covers the type and the data but not the length, hence the start at pos + 4
      // and the 4 added to the length.
      uLong crc = crc32(0L, b.data() + pos + 4, length + 4);
      EXPECT_EQ(Be32(b, pos + 8 + length), crc) << type;
      // The chunk's data starts at pos + 8 with width and height, four bytes each, so the bit
      // depth is at pos + 16.
      if (type == "IHDR") {
        EXPECT_EQ(b[pos + 16], 8);  // bit depth
        EXPECT_EQ(b[pos + 17], 6);  // RGBA
        EXPECT_EQ(b[pos + 20], 0);  // not interlaced
      }
      chunks.push_back(type);
      pos += 12 + length;
    }
    EXPECT_EQ(pos, b.size());
    EXPECT_EQ(chunks.front(), "IHDR");
    EXPECT_EQ(chunks.back(), "IEND");
    for (const std::string& type : chunks) {
      // A lower-case first letter (bit 0x20) marks a chunk that decoders may ignore. Of the
      // critical ones only these three are allowed, so a palette chunk fails.
      EXPECT_TRUE(type == "IHDR" || type == "IDAT" || type == "IEND" || (type[0] & 0x20))
          << "critical chunk " << type;
    }
  }
}

// Every rectangle a value addresses holds drawn pixels (not the transparent fuchsia) in each
// of its state pictures.
TEST(BuiltinSkinTest, MasterBitmapHoldsPiecesWhereValuesPoint) {
  const TMemIniFile settings(Skin().settings);
  const SkinEntry* master = skinimages::Find(Skin().images, "MASTER.BMP");
  ASSERT_NE(master, nullptr);
  const std::vector<uint8_t>& b = master->bytes;
  const int width = static_cast<int>(Le32(b, 18)), height = static_cast<int>(Le32(b, 22));
  ASSERT_EQ(width, 561);
  ASSERT_EQ(height, 71);
  // Bytes per row with the padding to four: 1684 for a width of 561.
  const size_t stride = (width * 3 + 3) / 4 * 4;
  // Takes y from the top, while the file stores its rows from the bottom up, so y = 0 is the last
  // row, 70 * 1684 bytes into the pixels. The three bytes are blue, green and red. There is no
  // range check, so the asserts on right and bottom have to run first.
  auto fuchsia = [&](int x, int y) {
    size_t at = 54 + (height - 1 - y) * stride + x * 3;
    return b[at] == 255 && b[at + 1] == 0 && b[at + 2] == 255;
  };
  int rectangles = 0;
  for (const std::string& section : settings.Sections()) {
    for (const std::string& key : settings.ReadSection(section)) {
      auto picture = SkinPicture::Parse(settings.ReadString(section, key, ""));
      // Values that are no picture, and pictures that name an image file of their own, do not
      // point into the master bitmap.
      if (!picture || picture->kind == SkinPicture::Kind::kImage) continue;
      ++rectangles;
      SCOPED_TRACE(section + "." + key);
      // right and bottom are exclusive, so they may equal the bitmap's size.
      ASSERT_LE(picture->right, width);
      ASSERT_LE(picture->bottom, height);
      // The state pictures lie side by side and share the width: a rectangle from 133 to 265 with
      // 3 states gives 44 pixels each. The assert below refuses a width that does not divide
      // evenly.
      int w = (picture->right - picture->left) / picture->states;
      ASSERT_EQ(w * picture->states, picture->right - picture->left);
      for (int state = 0; state < picture->states; ++state) {
        bool drawn = false;
        // One drawn pixel is enough, so the scan stops after the first row that has one.
        for (int y = picture->top; y < picture->bottom && !drawn; ++y) {
          // Only this state's slice: with left 133 and w 44, state 1 covers 177 to 220.
          for (int x = picture->left + state * w; x < picture->left + (state + 1) * w; ++x) {
            drawn = drawn || !fuchsia(x, y);
          }
        }
        // A tool button or menu item shows nothing while it is neither hot nor pressed.
        bool emptyNormal = state == 0 && (section == "TOOLBUTTON" || section == "MENUITEM" ||
                                          section == "SPEEDBUTTON_SMALL");
        EXPECT_TRUE(drawn || emptyNormal) << "state " << state;
      }
    }
  }
  // Without this the test would pass if no value parsed as a rectangle.
  EXPECT_GT(rectangles, 50);  // the loop saw the pictures
}

}  // namespace
