/*
 * Reads form streams into FakeForm and FakeControl objects and checks the resulting tree, the
 * order of the loading steps and the text of read errors. Streams come from two sources: Compile
 * turns form text into bytes, while FormWithEditProperties and Property assemble by hand encodings
 * that the compiler does not write. ReadError reduces a read to its message, which lets the fault
 * tests run as tables. The fixture registers the fake classes before each test and resets the
 * system code page after it.
 */
#include "platform/classes/Reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/CodePage.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Resources.h"
#include "tests/classes/FakeClasses.h"
#include "tools/formc/FormCompiler.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The empty loader means a text given here cannot use {@file ...}; binary data has to be written
// out in the text.
Bytes Compile(const std::string& text) { return CompileForm(text, {}); }

// The message of the read error that reading the stream raises; "" when it reads.
std::string ReadError(const Bytes& stream) {
  // A new form for each read, so components from an earlier stream cannot collide with the names
  // in this one.
  FakeForm form;
  try {
    ReadComponent(form, stream);
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.ClassName(), "EReadError");
    return e.Message();
  }
  return "";
}

// The length goes into one byte, so s may have at most 255 characters.
void AppendShort(Bytes& out, const std::string& s) {
  out.push_back(static_cast<uint8_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// A form whose Edit1 holds the given property bytes (name and value), then Button1.
Bytes FormWithEditProperties(const Bytes& properties) {
  Bytes s = {'T', 'P', 'F', '0'};
  AppendShort(s, "TFakeForm");
  AppendShort(s, "Form1");
  // Closes Form1's property list while it is still empty; what follows is read as its child
  // components.
  s.push_back(0);
  AppendShort(s, "TFakeControl");
  AppendShort(s, "Edit1");
  s.insert(s.end(), properties.begin(), properties.end());
  // The first zero closes Edit1's properties, the second its list of children. The bytes passed in
  // must therefore not bring an end marker of their own.
  s.insert(s.end(), {0, 0});
  // Button1 has to be there even when a test is about Edit1: a form whose registered field stays
  // unfilled is itself a read error.
  AppendShort(s, "TFakeControl");
  AppendShort(s, "Button1");
  // Ends Button1's properties, Button1's children and Form1's children, in that order.
  s.insert(s.end(), {0, 0, 0});
  return s;
}

Bytes Property(const std::string& name, const Bytes& value) {
  Bytes out;
  AppendShort(out, name);
  out.insert(out.end(), value.begin(), value.end());
  return out;
}

// Covers the kinds of value in one form: 40000 is too large for 16 bits and 5000000000 for 32, the
// caption is joined from pieces, dotted names reach into Font, and Items is a collection. Extra1
// has no field in the form. Several tests below depend on the order Edit1, Button1, Extra1.
const char kForm[] = R"(object Form1: TFakeForm
  Caption = 'Main'
  Font.Height = -11
  object Edit1: TFakeControl
    Left = 40000
    Tag = 5000000000
    Ratio = 1.25
    Enabled = False
    Caption = 'two ' +
      'lines'#13#10'end'
    Color = clWhite
    Style = [fsBold, fsItalic]
    Lines = ('one' 'two')
    Skin = 'packed'
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    Items = <
      item
        Text = 'first'
        Width = 50
      end
      item
        Data = {0102FF}
      end>
  end
  object Button1: TFakeControl
    Color = 2171169
    OnClick = Button1Click
  end
  object Extra1: TFakeControl
  end
end
)";

// Reading looks classes up by name, so they must be registered before the first read. The code
// page is set outside the fixture's own state and would carry over into the next test if TearDown
// did not set it back.
class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterFakeClasses(); }
  void TearDown() override { codepage::SetSystemCodePage(0); }
};

TEST_F(ReaderTest, BuildsTheTreeFromCompiledText) {
  FakeForm form;
  ReadComponent(form, Compile(kForm));

  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(form.caption, "Main");
  EXPECT_EQ(form.font.height, -11);
  // ASSERT, because the lines below index the list and dereference the two fields.
  ASSERT_EQ(form.Components().size(), 3u);
  ASSERT_NE(form.Edit1, nullptr);
  ASSERT_NE(form.Button1, nullptr);
  // The field must point to the very object the form lists, not to a second one of the same name.
  EXPECT_EQ(form.Edit1, form.Components()[0]);
  EXPECT_EQ(form.Button1, form.Components()[1]);
  // A component the form has no field for is created, owned and named, but bound to nothing.
  EXPECT_EQ(form.Components()[2]->Name(), "Extra1");
  // Stored as Extra1 and found as extra1: component names are compared without regard to case.
  EXPECT_EQ(form.FindComponent("extra1"), form.Components()[2]);

  const FakeControl& edit = *form.Edit1;
  EXPECT_EQ(edit.Owner(), &form);
  EXPECT_EQ(edit.parent_, &form);
  EXPECT_EQ(edit.left, 40000);
  EXPECT_EQ(edit.tag, 5000000000);
  EXPECT_DOUBLE_EQ(edit.ratio, 1.25);
  EXPECT_FALSE(edit.enabled);
  EXPECT_EQ(edit.caption, "two lines\r\nend");
  EXPECT_EQ(edit.color, "clWhite");
  EXPECT_EQ(edit.style, (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_EQ(edit.lines, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(edit.skin, "packed");
  EXPECT_EQ(edit.font.name, "MS Sans Serif");
  EXPECT_EQ(edit.font.style, std::vector<std::string>{"fsBold"});
  ASSERT_EQ(edit.items.size(), 2u);
  EXPECT_EQ(edit.items[0]->text, "first");
  EXPECT_EQ(edit.items[0]->width, 50);
  EXPECT_EQ(edit.items[1]->data, (Bytes{0x01, 0x02, 0xFF}));
  // The control noted during the read that it was loading; once ReadComponent returns, the state
  // must be gone from both the control and the form.
  EXPECT_TRUE(edit.loadingWhileRead);
  EXPECT_FALSE(edit.Loading());
  EXPECT_FALSE(form.Loading());

  // The fake keeps a colour as text, so a numeric value shows up as its decimal digits and a named
  // one as its identifier.
  EXPECT_EQ(form.Button1->color, "2171169");
  ASSERT_TRUE(form.Button1->onClick);
  // Calling the event shows that the name in the stream was bound to the form's own handler, which
  // records the sender.
  form.Button1->onClick(form.Button1);
  EXPECT_EQ(form.clicks, std::vector<TObject*>{form.Button1});
}

TEST_F(ReaderTest, RootScalesBeforeAnyLoadedAndLoadedRunsRootFirst) {
  FakeForm form;
  ReadComponent(form, Compile(kForm));
  // The whole log is compared, so ReadState has to appear once and before the first Loaded. Loaded
  // then runs for the root and after it for the components in stream order.
  EXPECT_EQ(form.log, (std::vector<std::string>{"ReadState 3", "Loaded Form1", "Loaded Edit1",
                                                "Loaded Button1", "Loaded Extra1"}));
}

TEST_F(ReaderTest, ReadsTheResourceByNameAndReportsAMissingOne) {
  const Bytes stream = Compile(kForm);
  // Registered in capitals but asked for as TFakeForm below, so the lookup must not depend on
  // case. The error for a missing resource repeats the name as the caller wrote it.
  resources::Register("TFAKEFORM", stream);
  FakeForm form;
  ReadComponentResource(form, "TFakeForm");
  EXPECT_NE(form.Edit1, nullptr);

  FakeForm other;
  try {
    ReadComponentResource(other, "TNoSuchForm");
    FAIL() << "no error";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource TNoSuchForm not found");
  }
}

// Value encodings the compiler never writes, and the smallest forms it does, read back.
TEST_F(ReaderTest, ReadsEveryValueEncoding) {
  struct Case {
    const char* what;
    const char* property;
    Bytes value;
    // Turns the field under test into text, so that integers, floats, strings and events fit into
    // one table.
    std::function<std::string(const FakeControl&)> get;
    std::string expected;
  };
  auto tag = [](const FakeControl& c) { return std::to_string(c.tag); };
  auto left = [](const FakeControl& c) { return std::to_string(c.left); };
  // to_string prints a double with six decimals, hence "1.250000" in the table.
  auto ratio = [](const FakeControl& c) { return std::to_string(c.ratio); };
  auto caption = [](const FakeControl& c) { return c.caption; };
  auto color = [](const FakeControl& c) { return c.color; };
  auto click = [](const FakeControl& c) { return std::string(c.onClick ? "bound" : "empty"); };
  // Multi-byte numbers have their lowest byte first. In the Int64 row the fifth byte is 1, which
  // makes 2 to the power 32, or 4294967296. Currency counts ten-thousandths: 0x3A98 is 15000, so
  // 1.5. The date is a plain 8-byte double. The 8-bit text 0xB9 0xFD is no valid UTF-8 and must
  // still come through unchanged, whereas the unit 0x8FC7 is converted to three bytes.
  const Case cases[] = {
      {"Int8 sign", "Tag", {2, 0xFF}, tag, "-1"},
      {"Int16 sign", "Tag", {3, 0x00, 0x80}, tag, "-32768"},
      {"Int32 sign", "Tag", {4, 0x00, 0x00, 0x00, 0x80}, tag, "-2147483648"},
      {"Int64", "Tag", {19, 0, 0, 0, 0, 1, 0, 0, 0}, tag, "4294967296"},
      {"Int64 that fits an integer", "Left", {19, 7, 0, 0, 0, 0, 0, 0, 0}, left, "7"},
      {"Extended 1.25", "Ratio", {5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0xFF, 0x3F}, ratio, "1.250000"},
      {"Extended -2", "Ratio", {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}, ratio, "-2.000000"},
      {"Single 0.5", "Ratio", {15, 0, 0, 0, 0x3F}, ratio, "0.500000"},
      {"Currency 1.5", "Ratio", {16, 0x98, 0x3A, 0, 0, 0, 0, 0, 0}, ratio, "1.500000"},
      {"Date 2.0", "Ratio", {17, 0, 0, 0, 0, 0, 0, 0, 0x40}, ratio, "2.000000"},
      {"integer as float", "Ratio", {2, 3}, ratio, "3.000000"},
      {"LString", "Caption", {12, 2, 0, 0, 0, 'o', 'k'}, caption, "ok"},
      {"8-bit text byte for byte", "Caption", {6, 2, 0xB9, 0xFD}, caption, "\xB9\xFD"},
      {"UTF-8 text", "Caption", {20, 3, 0, 0, 0, 0xE8, 0xBF, 0x87}, caption, "\xE8\xBF\x87"},
      {"16-bit text", "Caption", {18, 1, 0, 0, 0, 0xC7, 0x8F}, caption, "\xE8\xBF\x87"},
      {"True as identifier", "Color", {9}, color, "True"},
      {"nil event", "OnClick", {13}, click, "empty"},
  };
  // The expected bytes of the UTF-8 and 16-bit rows hold for this code page; another one would
  // give different bytes for the same character.
  codepage::SetSystemCodePage(codepage::kUtf8);
  for (const Case& c : cases) {
    FakeForm form;
    ReadComponent(form, FormWithEditProperties(Property(c.property, c.value)));
    ASSERT_NE(form.Edit1, nullptr) << c.what;
    EXPECT_EQ(c.get(*form.Edit1), c.expected) << c.what;
  }
}

TEST_F(ReaderTest, ReadsPrefixedComponentsAndOrderedCollectionItems) {
  Bytes s = {'T', 'P', 'F', '0', 0xF2, 2, 5};  // ffChildPos with its position
  AppendShort(s, "TFakeForm");
  AppendShort(s, "Form1");
  s.push_back(0);
  s.insert(s.end(), {0xF1});  // ffInherited: read like any other component
  AppendShort(s, "TFakeControl");
  AppendShort(s, "Edit1");
  AppendShort(s, "Items");
  // An item may be preceded by its order number, written as an ordinary integer value; here 2, 0
  // is an Int8 zero, and the 1 after it opens the item.
  s.insert(s.end(), {14, 2, 0, 1});  // vaCollection, order 0, vaList
  AppendShort(s, "Width");
  // After Width the zero ends the first item. The second starts with 3, 1, 0, an order number of
  // another width, and its list is closed at once; the last zero ends the collection.
  s.insert(s.end(), {2, 9, 0, 3, 1, 0, 1, 0, 0});  // Width 9; order 1 (Int16), empty item
  s.insert(s.end(), {0, 0});
  AppendShort(s, "TFakeControl");
  AppendShort(s, "Button1");
  s.insert(s.end(), {0, 0, 0});

  FakeForm form;
  ReadComponent(form, s);
  ASSERT_NE(form.Edit1, nullptr);
  ASSERT_EQ(form.Edit1->items.size(), 2u);
  EXPECT_EQ(form.Edit1->items[0]->width, 9);
}

TEST_F(ReaderTest, SixteenBitTextsComeOutInTheSystemCodePage) {
  struct Case {
    int codePage;
    std::string caption;
  };
  const Case cases[] = {
      {codepage::kUtf8, "过滤 Varnoq"},
      {codepage::kGbk, "\xB9\xFD\xC2\xCB Varnoq"},
      {codepage::kWestern, "?? Varnoq"},
  };
  // Compiled once and read under each code page, since the stream holds 16-bit units and the
  // conversion happens on reading. The font name is pure ASCII, is stored as 8-bit text and must
  // come out the same each time.
  const Bytes stream = Compile(R"(object Form1: TFakeForm
  object Edit1: TFakeControl
    Caption = '过滤 Varnoq'
    Font.Name = 'MS Sans Serif'
  end
  object Button1: TFakeControl
  end
end)");
  for (const Case& c : cases) {
    // Has to precede the read. In GBK each of the two Chinese characters becomes two bytes; the
    // Western page has neither, so each turns into one question mark.
    codepage::SetSystemCodePage(c.codePage);
    FakeForm form;
    ReadComponent(form, stream);
    EXPECT_EQ(form.Edit1->caption, c.caption) << c.codePage;
    EXPECT_EQ(form.Edit1->font.name, "MS Sans Serif") << c.codePage;
  }
}

TEST_F(ReaderTest, EveryFaultIsAReadErrorNamingComponentAndProperty) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const std::string button = "  object Button1: TFakeControl\n  end\n";
  // Puts editBody inside Edit1 and more after Button1, so each case adds a single fault to a form
  // that would otherwise read.
  auto form = [&](const std::string& editBody, const std::string& more = "") {
    return "object Form1: TFakeForm\n  object Edit1: TFakeControl\n" + editBody + "  end\n" +
           button + more + "end\n";
  };
  // The message names the component as the stream spells it, then the full property path.
  // Collection items count from 0, so a bad Width in the second item is Items[1].Width. An error
  // thrown by a setter keeps its own text behind the same prefix. TFakeForm serves as a root but
  // cannot be created as a child, which is reported as a class not found.
  const Case cases[] = {
      {"unknown class", form("", "  object Foo1: TNoSuch\n  end\n"),
       "Error reading Foo1: Class TNoSuch not found"},
      {"unknown property", form("Bogus = 1\n"),
       "Error reading Edit1.Bogus: Property Bogus does not exist"},
      {"unknown nested property", form("Font.Bogus = 1\n"),
       "Error reading Edit1.Font.Bogus: Property Font.Bogus does not exist"},
      {"dotted name on a plain property", form("Left.X = 1\n"),
       "Error reading Edit1.Left.X: Property Left.X does not exist"},
      {"object property given a value", form("Font = 1\n"),
       "Error reading Edit1.Font: Invalid property value"},
      {"value of another type", form("Left = 'x'\n"),
       "Error reading Edit1.Left: Invalid property value"},
      {"integer out of range", form("Left = 5000000000\n"),
       "Error reading Edit1.Left: Invalid property value"},
      {"unknown handler", form("OnClick = Nope\n"),
       "Error reading Edit1.OnClick: Method Nope not found"},
      {"setter's own error", form("Skin = 'text'\n"),
       "Error reading Edit1.Skin: Loaded data is not a packed skin file"},
      {"collection item", form("Items = <\n item\n end\n item\n Width = 'x'\n end>\n"),
       "Error reading Edit1.Items[1].Width: Invalid property value"},
      {"root property", "object Form1: TFakeForm\n  Caption = 1\nend\n",
       "Error reading Form1.Caption: Invalid property value"},
      {"registered field left unfilled",
       "object Form1: TFakeForm\n  object Edit1: TFakeControl\n  end\nend\n",
       "Error reading Form1: Component Button1 not found"},
      {"duplicate name", form("", "  object edit1: TFakeControl\n  end\n"),
       "Error reading edit1: A component named edit1 already exists"},
      {"root of another class", "object Form1: TFakeControl\nend\n",
       "Error reading Form1: Stream holds class TFakeControl, not TFakeForm"},
      {"class that cannot be created", form("", "  object Sub1: TFakeForm\n  end\n"),
       "Error reading Sub1: Class TFakeForm not found"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadError(Compile(c.text)), c.message) << c.what;
  }
}

TEST_F(ReaderTest, MalformedBytesGiveStreamAndValueErrors) {
  struct Case {
    const char* what;
    Bytes stream;
    std::string message;
  };
  // Each byte 1 opens one more list inside the last. A reader that recursed without a limit could
  // exhaust the stack here; the expected answer is an ordinary value error.
  Bytes deepList;
  for (int i = 0; i < 100000; ++i) deepList.push_back(1);
  // Before the root's name is known, the message uses the class of the form being read. The 16-bit
  // row has a count of 0x80000000 units: doubled to bytes in 32-bit arithmetic this would wrap to
  // 0, so a check made after such doubling would let it pass.
  const Case cases[] = {
      {"no signature", {'T', 'P', 'F', '1'}, "Error reading TFakeForm: Invalid stream format"},
      {"empty stream", {}, "Error reading TFakeForm: Stream read error"},
      {"length past the end",
       FormWithEditProperties(Property("Caption", {12, 0xFF, 0xFF, 0xFF, 0xFF, 'a'})),
       "Error reading Edit1.Caption: Stream read error"},
      {"16-bit count past the end",
       FormWithEditProperties(Property("Caption", {18, 0x00, 0x00, 0x00, 0x80, 'a', 0})),
       "Error reading Edit1.Caption: Stream read error"},
      {"unknown value type", FormWithEditProperties(Property("Left", {21})),
       "Error reading Edit1.Left: Invalid property value"},
      {"lists nested without end", FormWithEditProperties(Property("Lines", deepList)),
       "Error reading Edit1.Lines: Invalid property value"},
      {"bad component name",
       [] {
         Bytes s = FormWithEditProperties({});
         // Three closing zeros follow the name, so its last character is the fourth byte from the
         // end.
         s[s.size() - 4] = '-';  // "Button1" -> "Button-"
         return s;
       }(),
       "Error reading Button-: 'Button-' is not a valid component name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadError(c.stream), c.message) << c.what;
  }
}

TEST_F(ReaderTest, EveryCutOfAStreamIsAReadError) {
  const Bytes stream = Compile(kForm);
  // Stops one short of the full length, because the whole stream does read. Even the cut that
  // lacks just the root's final end marker must be reported.
  for (size_t cut = 0; cut < stream.size(); ++cut) {
    std::string message = ReadError(Bytes(stream.begin(), stream.begin() + cut));
    // ReadError returns "" for a stream that reads; the prefix is not found in it, so a cut that
    // was accepted fails this check too.
    EXPECT_EQ(message.rfind("Error reading ", 0), 0u) << "cut at " << cut << ": " << message;
  }
}

TEST_F(ReaderTest, FlippedBytesReadOrGiveAReadError) {
  const Bytes stream = Compile(kForm);
  for (size_t pos = 0; pos < stream.size(); ++pos) {
    // The masks flip the lowest bit, a middle bit, the top bit and the whole byte. Some results
    // are still valid: the M of 'Main' with mask 0x01 becomes L and reads as 'Lain', so no outcome
    // is demanded except that a failure is an EReadError.
    for (uint8_t mask : {0x01, 0x10, 0x80, 0xFF}) {
      Bytes flipped = stream;
      flipped[pos] ^= mask;
      FakeForm form;
      try {
        ReadComponent(form, flipped);
      } catch (const EReadError&) {
      } catch (...) {
        // int{mask} prints a number; a uint8_t would be written as a character.
        ADD_FAILURE() << "byte " << pos << " ^ " << int{mask} << ": not a read error";
      }
    }
  }
}

}  // namespace
