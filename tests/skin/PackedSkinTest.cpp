/*
 * Packs small skins, damages or hand-builds containers, and checks what unpacking returns or which
 * message it raises. Good data comes from the packer; data it would not write is put together
 * field by field in Raw, which borrows real compressed streams from the packer. Failures are
 * compared as text through UnpackError, where an empty string stands for success. The last two
 * tests sweep a whole container, first cutting it at each length from 4 up, then flipping bits in
 * each byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/skin/PackedSkin.h"
#include "platform/system/Exceptions.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A small skin: settings first, then two images.
std::vector<SkinEntry> SmallSkin() {
  return {{"Options.dat", Bytes("[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n")},
          {"Master.bmp", Bytes(std::string(300, 'x') + "BM")},
          {"Glow.PNG", Bytes("\x89PNG not really")}};
}

// Raw container building for data the packer would never write.
struct Raw {
  // The calls chain on a temporary, so the tables must copy bytes out in the same expression; a
  // reference kept to it would dangle.
  std::vector<uint8_t> bytes;
  Raw& Text(const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  // Writes the low byte first whatever the machine's own byte order: 258 becomes 02 01 00 00, and
  // -1 becomes four FF bytes.
  Raw& Int(int32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return *this;
  }
  // An entry whose stated size may differ from what its stream really holds.
  Raw& Entry(const std::string& name, int32_t statedSize, const std::string& content) {
    std::vector<uint8_t> packed = packedskin::Pack({{name, Bytes(content)}});
    Int(static_cast<int32_t>(name.size())).Text(name).Int(statedSize);
    size_t header = 4 + 4 + 4 + name.size() + 4;  // magic, count, name length, name, size
    bytes.insert(bytes.end(), packed.begin() + static_cast<long>(header), packed.end());
    return *this;
  }
};

// Leaves image names out of the comparison on purpose: the flip test accounts for changed names
// separately. Image order does count.
bool SameContent(const UnpackedSkin& a, const UnpackedSkin& b) {
  if (a.settings != b.settings || a.images.size() != b.images.size()) return false;
  for (size_t i = 0; i < a.images.size(); ++i) {
    if (a.images[i].bytes != b.images[i].bytes) return false;
  }
  return true;
}

// Gives "" when unpacking succeeds, so an Exception with an empty message would look like success.
// Exceptions of other types pass through.
std::string UnpackError(const std::vector<uint8_t>& data) {
  try {
    packedskin::Unpack(data);
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

TEST(PackedSkinTest, UnpacksSettingsAndImagesInContainerOrder) {
  std::vector<uint8_t> data = packedskin::Pack(SmallSkin());
  ASSERT_EQ(std::string(data.begin(), data.begin() + 4), "ASzf");
  UnpackedSkin skin = packedskin::Unpack(data);
  EXPECT_EQ(skin.settings, "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n");
  ASSERT_EQ(skin.images.size(), 2u);
  EXPECT_EQ(skin.images[0].name, "Master.bmp");
  EXPECT_EQ(skin.images[0].bytes, SmallSkin()[1].bytes);
  EXPECT_EQ(skin.images[1].name, "Glow.PNG");
  // Every stream is a zlib stream at the default level.
  EXPECT_EQ(data[4 + 4 + 4 + 11 + 4], 0x78);
  EXPECT_EQ(data[4 + 4 + 4 + 11 + 5], 0x9C);
}

TEST(PackedSkinTest, SettingsEntryIsFoundWithLetterCaseIgnored) {
  for (const char* name : {"OPTIONS.DAT", "options.dat", "oPtIoNs.DaT"}) {
    std::vector<SkinEntry> entries = SmallSkin();
    entries[0].name = name;
    // The copy goes to the back before the front is erased, which gives Master.bmp, Glow.PNG,
    // settings. The settings must therefore be found by name and not by position.
    entries.push_back(entries[0]);
    entries.erase(entries.begin());  // settings last this time
    UnpackedSkin skin = packedskin::Unpack(packedskin::Pack(entries));
    EXPECT_FALSE(skin.settings.empty()) << name;
    EXPECT_EQ(skin.images.size(), 2u) << name;
  }
}

TEST(PackedSkinTest, RefusesDataThatIsNotAPackedSkin) {
  const std::string notPacked = "Loaded data is not a packed skin file";
  std::vector<uint8_t> good = packedskin::Pack(SmallSkin());
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
  } cases[] = {
      {"empty", {}},
      {"shorter than the magic", Bytes("ASz")},
      {"magic in other case", Bytes("ASZF")},
      {"magic lower case", Bytes("aszf")},
      {"text file", Bytes("[GLOBALINFO]\r\n")},
      {"no entries", Raw().Text("ASzf").Int(0).bytes},
      {"negative count", Raw().Text("ASzf").Int(-3).bytes},
      {"negative name length", Raw().Text("ASzf").Int(1).Int(-1).bytes},
      {"negative size", Raw().Text("ASzf").Int(1).Int(1).Text("A").Int(-5).bytes},
  };
  for (const Case& c : cases) EXPECT_EQ(UnpackError(c.data), notPacked) << c.what;
  // Only the magic's last letter changes in an otherwise valid container, so the refusal can come
  // from nothing but its case.
  good[3] = 'F';
  EXPECT_EQ(UnpackError(good), notPacked);
}

TEST(PackedSkinTest, DecidesTheOpenCases) {
  // These are 10 bytes: 3 + 2 for the section line and 3 + 2 for the key line. The stated sizes 11
  // and 9 below are thus one too many and one too few.
  const std::string settings = "[A]\r\nK=V\r\n";
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    std::string error;  // empty: unpacks
  } cases[] = {
      {"no settings entry", Raw().Text("ASzf").Int(1).Entry("a.bmp", 3, "abc").bytes,
       "Packed skin holds no Options.dat"},
      {"two settings entries",
       Raw()
           .Text("ASzf")
           .Int(2)
           .Entry("Options.dat", 10, settings)
           .Entry("OPTIONS.DAT", 10, settings)
           .bytes,
       "Packed skin holds more than one Options.dat"},
      {"stated size larger than the stream",
       Raw().Text("ASzf").Int(1).Entry("Options.dat", 11, settings).bytes, "Stream read error"},
      {"stream larger than the stated size",
       Raw().Text("ASzf").Int(1).Entry("Options.dat", 9, settings).bytes,
       "Packed skin entry is larger than its stated size"},
      {"count beyond the entries",
       Raw().Text("ASzf").Int(2).Entry("Options.dat", 10, settings).bytes, "Stream read error"},
      {"empty entry with an empty stream",
       Raw().Text("ASzf").Int(2).Entry("Options.dat", 10, settings).Entry("e.png", 0, "").bytes,
       ""},
      {"bytes after the last entry",
       Raw().Text("ASzf").Int(1).Entry("Options.dat", 10, settings).Text("trailer").bytes, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UnpackError(c.data), c.error) << c.what;
}

TEST(PackedSkinTest, BadStreamsGiveZlibsMessage) {
  std::vector<uint8_t> data = packedskin::Pack(SmallSkin());
  // The first stream starts at byte 27, after magic, count, name length, the 11 letters of
  // "Options.dat" and the size.
  const size_t stream = 4 + 4 + 4 + 11 + 4;
  std::vector<uint8_t> header = data;
  header[stream] = 0x00;  // not a zlib header
  EXPECT_EQ(UnpackError(header), "data error");
  std::vector<uint8_t> check = Raw().Text("ASzf").Int(1).Entry("Options.dat", 3, "abc").bytes;
  // The single entry ends the container, so its last byte is also the last byte of the stream's
  // check value.
  check.back() ^= 0x01;  // the check value no longer matches the bytes
  EXPECT_EQ(UnpackError(check), "data error");
}

TEST(PackedSkinTest, EveryTruncationFailsWithStreamReadError) {
  std::vector<uint8_t> data = packedskin::Pack(SmallSkin());
  // Starts at 4 because a shorter piece lacks the whole magic and is refused with another message.
  // At 4 the count is already missing.
  for (size_t length = 4; length < data.size(); ++length) {
    std::vector<uint8_t> cut(data.begin(), data.begin() + static_cast<long>(length));
    ASSERT_EQ(UnpackError(cut), "Stream read error") << "length " << length;
  }
}

// Names carry no check, and bytes after the last entry are ignored, so a flip there or one
// that lowers the count may go unnoticed; any other flip that is not refused is harmless.
TEST(PackedSkinTest, FlippedBytesFailCleanlyOrOnlyRenameOrDropEntries) {
  const std::vector<uint8_t> data = packedskin::Pack(SmallSkin());
  const UnpackedSkin original = packedskin::Unpack(data);
  // The byte ranges of the three names; nothing checks a name's bytes.
  std::vector<std::pair<size_t, size_t>> names;
  {
    // Entries start at byte 8, after magic and count, each with a 4-byte name length: the first
    // name covers bytes 12 to 22. A container with one entry, less those 8 bytes, is as long as
    // that entry, which leads to the next one.
    size_t pos = 8;
    for (const SkinEntry& entry : SmallSkin()) {
      names.emplace_back(pos + 4, pos + 4 + entry.name.size());
      std::vector<uint8_t> alone = packedskin::Pack({entry});
      pos += alone.size() - 8;
    }
  }
  for (size_t i = 0; i < data.size(); ++i) {
    // The masks change the lowest bit, the bit that separates upper from lower case in ASCII, the
    // top bit, which is the sign in an integer's last byte, and all bits together.
    for (uint8_t mask : {0x01, 0x20, 0x80, 0xFF}) {
      std::vector<uint8_t> flipped = data;
      flipped[i] ^= mask;
      std::string error = UnpackError(flipped);
      if (error.empty()) {
        bool inName = false;
        for (auto [begin, end] : names) inName = inName || (i >= begin && i < end);
        // Byte 4 is the low byte of the count 3. Of the masks only 0x01 lowers it, to 2, and the
        // third entry then counts as trailing bytes; 0x20 makes it 35, which runs out of data.
        bool fewerEntries = i == 4 && (3 ^ mask) < 3;
        // A deflate stream ignores the bits after its end in its last byte.
        bool sameContent = SameContent(packedskin::Unpack(flipped), original);
        EXPECT_TRUE(inName || fewerEntries || sameContent)
            << "byte " << i << " mask " << int(mask) << " went unnoticed";
      }
    }
  }
}

}  // namespace
