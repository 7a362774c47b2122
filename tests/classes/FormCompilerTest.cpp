/*
 * Compiles small form texts with CompileForm and checks the bytes, error lines and messages that
 * come back, then runs the command-line tool on real files. ValueBytes wraps one value in a
 * minimal object and strips that frame again, so the value table lists just type byte and payload;
 * Text builds the expected bytes of strings. The tool tests go through a directory of their own,
 * in the order Write, Run, Read.
 */
#include "tools/formc/FormCompiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/formc/FormCompileError.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes of the one value of property X in "object A: T  X = <value>  end".
Bytes ValueBytes(const std::string& value, const FormDataLoader& load = {}) {
  Bytes s = CompileForm("object A: T\n  X = " + value + "\nend\n", load);
  // Ten bytes, since each one-letter name has a length byte in front. For the value 0 the stream
  // is 14 bytes long, and {2, 0} is left between the head and the end markers.
  const size_t head = 4 + 2 + 2 + 2;  // signature, "T", "A", "X"
  EXPECT_GE(s.size(), head + 2) << value;
  return Bytes(s.begin() + head, s.end() - 2);  // without the two end markers
}

// Type 6 has a one-byte length and so ends at 255 characters; another type gets four length bytes,
// lowest first, which for 256 characters are 0, 1, 0, 0.
Bytes Text(uint8_t type, const std::string& bytes) {
  Bytes out = {type};
  if (type == 6) {
    out.push_back(static_cast<uint8_t>(bytes.size()));
  } else {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bytes.size() >> (8 * i)));
  }
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

TEST(FormCompilerTest, WritesTheStreamStructure) {
  Bytes s = CompileForm("object Form1: TForm1\n  A = 1\n  object B1: TB\n  end\nend\n", {});
  // The class name is stored before the object name, the reverse of the text. The zero after A = 1
  // closes Form1's properties; of the last three, two close B1's properties and children and one
  // closes Form1's children.
  Bytes expected = {'T', 'P', 'F', '0', 6, 'T', 'F', 'o', 'r', 'm', '1', 5,   'F', 'o', 'r', 'm',
                    '1', 1,   'A', 2,   1, 0,   2,   'T', 'B', 2,   'B', '1', 0,   0,   0};
  EXPECT_EQ(s, expected);
}

TEST(FormCompilerTest, WritesEachValueInItsSmallestForm) {
  struct Case {
    std::string value;
    Bytes bytes;
  };
  // Integers are signed, so 127 fits one byte but 128 and $FF need two. The floats are 80-bit,
  // lowest byte first: in 1.25 the mantissa's top byte 0xA0 is binary 1.01 and 0x3FFF stands for
  // exponent zero. One character outside ASCII turns a text into 16-bit units, and its count is of
  // units, so the surrogate pair gives 2.
  const Case cases[] = {
      {"0", {2, 0}},
      {"127", {2, 127}},
      {"-128", {2, 0x80}},
      {"128", {3, 0x80, 0}},
      {"-129", {3, 0x7F, 0xFF}},
      {"32768", {4, 0x00, 0x80, 0, 0}},
      {"-2147483648", {4, 0, 0, 0, 0x80}},
      {"2147483648", {19, 0, 0, 0, 0x80, 0, 0, 0, 0}},
      {"$FF", {3, 0xFF, 0}},
      {"1.25", {5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0xFF, 0x3F}},
      {"-2.0", {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
      {"'abc'", Text(6, "abc")},
      {"''", Text(6, "")},
      {"'It''s'", Text(6, "It's")},
      {"'a'#13#10'b' + \n  'c'", Text(6, "a\r\nbc")},
      {"#$41#66", Text(6, "AB")},
      {"'" + std::string(256, 'x') + "'", Text(12, std::string(256, 'x'))},
      {"'\xC3\xA9'", {18, 1, 0, 0, 0, 0xE9, 0}},  // one character outside ASCII
      {"#233", {18, 1, 0, 0, 0, 0xE9, 0}},
      {"'\xF0\x9F\x98\x80'", {18, 2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}},  // a surrogate pair
      {"True", {9}},
      {"false", {8}},
      {"nil", {13}},
      {"clWhite", {7, 7, 'c', 'l', 'W', 'h', 'i', 't', 'e'}},
      {"Form1.Button1", {7, 13, 'F', 'o', 'r', 'm', '1', '.', 'B', 'u', 't', 't', 'o', 'n', '1'}},
      {"[]", {11, 0}},
      {"[a, bc]", {11, 1, 'a', 2, 'b', 'c', 0}},
      {"(1 'x' ())", {1, 2, 1, 6, 1, 'x', 1, 0, 0}},
      {"<>", {14, 0}},
      {"<\n item\n  Y = 1\n end\n item\n end>", {14, 1, 1, 'Y', 2, 1, 0, 1, 0, 0}},
      {"{}", {10, 0, 0, 0, 0}},
      {"{0A ff\n 10}", {10, 3, 0, 0, 0, 0x0A, 0xFF, 0x10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValueBytes(c.value), c.bytes) << c.value;
  }
}

TEST(FormCompilerTest, BinaryFromFileTakesTheLoadersBytes) {
  std::string asked;
  auto load = [&](const std::string& name) {
    asked = name;
    return Bytes{1, 2, 3};
  };
  EXPECT_EQ(ValueBytes("{@file 'skin data.bin'}", load), (Bytes{10, 3, 0, 0, 0, 1, 2, 3}));
  EXPECT_EQ(asked, "skin data.bin");
}

TEST(FormCompilerTest, FaultsNameTheirLine) {
  struct Case {
    std::string text;
    int line;
    std::string message;
  };
  auto form = [](const std::string& body) { return "object A: T\n" + body + "end\n"; };
  const Case cases[] = {
      {form("  X = 'abc\n"), 2, "unterminated string"},
      {form("  X = {0A1}\n"), 2, "odd number of hexadecimal digits"},
      {form("  X = {0G}\n"), 2, "hexadecimal digit expected"},
      {form("  X = #\n"), 2, "character code expected"},
      {form("  X = #$110000\n"), 2, "character code out of range"},
      {form("  X = #55296\n"), 2, "lone surrogate"},
      {form("  X = '\xFF'\n"), 2, "invalid UTF-8"},
      {form("  X = '\xED\xA0\x80'\n"), 2, "invalid UTF-8"},
      {form("  X = 99999999999999999999\n"), 2, "out of range"},
      {form("  X = 12abc\n"), 2, "malformed number"},
      {form("  X = 'a' +\n  1\n"), 3, "string expected after '+'"},
      {form("  X = [a b]\n"), 2, "']' expected"},
      {form("  X = <item Y = 1>\n"), 2, "'end' expected"},
      {form("  X = {@file 'a'}\n"), 2, "no data directory"},
      {form("  object B: T\n  end\n  X = 1\n"), 4, "'end' expected"},
      {form("  " + std::string(256, 'N') + " = 1\n"), 2, "longer than 255"},
      {"object A: T\n  X = 1\n", 3, "'end' expected"},
      {"object A: T\nend\nend\n", 3, "text after the last 'end'"},
      {"thing A: T\nend\n", 1, "'object' expected"},
      {form("  X = ?\n"), 2, "unexpected character"},
  };
  for (const Case& c : cases) {
    try {
      CompileForm(c.text, {});
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const FormCompileError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text << " -> " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.text << " -> " << e.what();
    }
  }
}

TEST(FormCompilerTest, LoaderFaultIsACompileError) {
  // A plain runtime_error from the loader has to come out as a FormCompileError that adds the line
  // of the reference and keeps the loader's text.
  auto load = [](const std::string&) -> Bytes {
    throw std::runtime_error("data file 'a' missing");
  };
  try {
    CompileForm("object A: T\n  X = {@file 'a'}\nend\n", load);
    FAIL() << "no error";
  } catch (const FormCompileError& e) {
    EXPECT_EQ(e.Line(), 2);
    EXPECT_NE(std::string(e.what()).find("data file 'a' missing"), std::string::npos);
  }
}

// The command-line tool: a failed compile leaves an existing output as it was.
class FormcToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so the tests of this fixture do not share files;
    // removing the directory first clears what a broken-off run left.
    dir_ =
        std::filesystem::path(::testing::TempDir()) /
        ("formc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Write(const std::string& name, const std::string& content) {
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before Run starts the tool.
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  int Run() {
    std::string command = std::string("'") + VARNOQ_FORMC + "' '" + (dir_ / "in.txt").string() +
                          "' '" + (dir_ / "out.bin").string() + "' --data-dir '" +
                          (dir_ / "data").string() + "' 2>/dev/null";
    // The result is a status in the system's own encoding, not the plain exit code, so callers
    // compare it with 0 and nothing else.
    return std::system(command.c_str());
  }

  std::filesystem::path dir_;
};

TEST_F(FormcToolTest, EmbedsTheDataFile) {
  Write("in.txt", "object A: T\n  X = {@file 'skin.asz'}\nend\n");
  Write("data/skin.asz", "ASzf");
  ASSERT_EQ(Run(), 0);
  std::string out = Read("out.bin");
  EXPECT_EQ(out.substr(0, 4), "TPF0");
  // The explicit length 9 is needed because the literal contains zero bytes. It is split in two
  // because the A of ASzf is a hexadecimal digit and would otherwise be read as part of the last
  // \x escape.
  EXPECT_NE(out.find(std::string("\x0A\x04\x00\x00\x00"
                                 "ASzf",
                                 9)),
            std::string::npos);
}

TEST_F(FormcToolTest, FailureLeavesTheOldOutput) {
  Write("out.bin", "old");
  // One text fails on a missing data file, the other on a missing 'end'. The old output is written
  // once, before the loop, so the second round also shows that the first left it alone.
  for (const char* text : {"object A: T\n  X = {@file 'missing.asz'}\nend\n", "object A: T\n"}) {
    Write("in.txt", text);
    EXPECT_NE(Run(), 0) << text;
    EXPECT_EQ(Read("out.bin"), "old") << text;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.bin.tmp")) << text;
  }
}

}  // namespace
