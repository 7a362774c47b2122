/*
 * Turns the text of a form layout into a binary form stream in one pass. The Lexer cuts the text
 * into tokens on demand; the Compiler holds one current token, decides by its kind and appends
 * bytes to out_ at once, without building a tree. Objects, lists and collections nest by
 * recursion, and zero bytes close the parts whose length is not written in advance. Each grammar
 * method expects its first token to be current already. A fault in the text throws
 * FormCompileError with a position, so the caller gets a whole stream or none.
 */
#include "tools/formc/FormCompiler.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/classes/FormStream.h"
#include "tools/formc/FormCompileError.h"

namespace {

enum class TokenKind { kEnd, kIdent, kInteger, kFloat, kString, kBinary, kSymbol };

// Which fields hold a value depends on kind; the others keep their defaults. line and column mark
// the token's first character, so the compiler's complaints point at its start.
struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;                     // identifier, symbol, or the source of a number
  std::u32string chars;                 // kString: the characters
  std::vector<uint8_t> bytes;           // kBinary: hex bytes
  std::optional<std::string> dataFile;  // kBinary written {@file 'NAME'}
  int64_t integer = 0;
  double real = 0;
  int line = 1;
  int column = 1;
};

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Keeps only a view of the text, so the text has to outlive the lexer. pos_, line_ and column_
// move together through Advance and stand on the first character not yet consumed. Columns count
// bytes, so a three-byte character moves the column by three.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // At the end of the text it returns kEnd however often it is called. A minus starts a number
  // only when a digit or $ follows; on its own it is an unexpected character.
  Token Next() {
    SkipBlanks();
    Token token;
    token.line = line_;
    token.column = column_;
    if (pos_ >= text_.size()) return token;
    char c = text_[pos_];
    if (IsIdentStart(c)) {
      token.kind = TokenKind::kIdent;
      token.text = Ident();
      // Dotted names ("Font.Height", "Form1.Button1") are one token.
      while (pos_ + 1 < text_.size() && text_[pos_] == '.' && IsIdentStart(text_[pos_ + 1])) {
        Advance();
        token.text += "." + Ident();
      }
    } else if (IsDigit(c) || c == '$' ||
               (c == '-' && pos_ + 1 < text_.size() &&
                (IsDigit(text_[pos_ + 1]) || text_[pos_ + 1] == '$'))) {
      Number(token);
    } else if (c == '\'' || c == '#') {
      token.kind = TokenKind::kString;
      StringPieces(token);
    } else if (c == '{') {
      token.kind = TokenKind::kBinary;
      Binary(token);
    } else if (std::strchr("=:[](),<>+", c) != nullptr) {
      token.kind = TokenKind::kSymbol;
      token.text = std::string(1, c);
      Advance();
    } else {
      Fail(std::string("unexpected character '") + c + "'");
    }
    return token;
  }

  [[noreturn]] void Fail(const std::string& message) const {
    throw FormCompileError(line_, column_, message);
  }

 private:
  void Advance() {
    if (text_[pos_] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    ++pos_;
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\r' || text_[pos_] == '\n')) {
      Advance();
    }
  }

  std::string Ident() {
    size_t start = pos_;
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) Advance();
    return std::string(text_.substr(start, pos_ - start));
  }

  void Number(Token& token) {
    size_t start = pos_;
    bool negative = text_[pos_] == '-';
    if (negative) Advance();
    if (pos_ < text_.size() && text_[pos_] == '$') {
      Advance();
      uint64_t value = 0;
      int digits = 0;
      for (; pos_ < text_.size() && HexValue(text_[pos_]) >= 0; Advance(), ++digits) {
        // Sixteen digits fill the 64 bits, and a seventeenth would shift the first one out.
        if (digits == 16) Fail("hexadecimal number too long");
        value = (value << 4) | HexValue(text_[pos_]);
      }
      if (digits == 0) Fail("hexadecimal digits expected after '$'");
      token.kind = TokenKind::kInteger;
      // $FFFFFFFF and the like are bit patterns, as the class library writes them.
      token.integer = static_cast<int64_t>(negative ? 0 - value : value);
    } else {
      while (pos_ < text_.size() && IsDigit(text_[pos_])) Advance();
      bool real = false;
      // The point belongs to the number only if a digit follows: 1.5 is a real, while 1. ends as
      // the integer 1 and leaves the point for the next token.
      if (pos_ + 1 < text_.size() && text_[pos_] == '.' && IsDigit(text_[pos_ + 1])) {
        real = true;
        Advance();
        while (pos_ < text_.size() && IsDigit(text_[pos_])) Advance();
      }
      if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        real = true;
        Advance();
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) Advance();
        if (pos_ >= text_.size() || !IsDigit(text_[pos_])) Fail("exponent digits expected");
        while (pos_ < text_.size() && IsDigit(text_[pos_])) Advance();
      }
      std::string source(text_.substr(start, pos_ - start));
      if (real) {
        token.kind = TokenKind::kFloat;
        token.real = std::strtod(source.c_str(), nullptr);
        if (!std::isfinite(token.real)) Fail("number out of range: " + source);
      } else {
        token.kind = TokenKind::kInteger;
        errno = 0;
        char* end = nullptr;
        long long value = std::strtoll(source.c_str(), &end, 10);
        if (errno == ERANGE) Fail("number out of range: " + source);
        token.integer = value;
      }
    }
    if (pos_ < text_.size() && IsIdentChar(text_[pos_])) Fail("malformed number");
    token.text = std::string(text_.substr(start, pos_ - start));
  }

  // 'quoted' and #code pieces standing side by side make one string.
  void StringPieces(Token& token) {
    // Pieces have to touch: a blank ends the token, and joining beyond it takes a '+'. So
    // 'a'#13#10'b' gives four characters in one token.
    while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
      if (text_[pos_] == '#') {
        Advance();
        uint32_t code = 0;
        int digits = 0;
        bool hex = pos_ < text_.size() && text_[pos_] == '$';
        if (hex) Advance();
        for (; pos_ < text_.size(); Advance(), ++digits) {
          int digit = hex ? HexValue(text_[pos_]) : (IsDigit(text_[pos_]) ? text_[pos_] - '0' : -1);
          if (digit < 0) break;
          code = code * (hex ? 16 : 10) + digit;
          // Checked after each digit so that code cannot overflow: at most 0x10FFFF * 16 + 15 is
          // formed before the test, well inside 32 bits.
          if (code > 0x10FFFF) Fail("character code out of range");
        }
        if (digits == 0) Fail("character code expected after '#'");
        if (code >= 0xD800 && code <= 0xDFFF) Fail("character code is a lone surrogate");
        token.chars.push_back(code);
        continue;
      }
      Advance();  // opening quote
      for (;;) {
        if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') {
          Fail("unterminated string");
        }
        if (text_[pos_] == '\'') {
          Advance();
          if (pos_ < text_.size() && text_[pos_] == '\'') {
            token.chars.push_back('\'');
            Advance();
            continue;
          }
          break;
        }
        token.chars.push_back(Utf8Char());
      }
    }
  }

  // Decodes one character and consumes its bytes only after they have passed the checks. For E6 96
  // 87 extra is 2: the lead byte gives 6, the next step 0x196 and the last 0x6587.
  char32_t Utf8Char() {
    unsigned char lead = text_[pos_];
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    if (extra < 0 || text_.size() - pos_ <= static_cast<size_t>(extra)) {
      Fail("invalid UTF-8 in string");
    }
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
      unsigned char next = text_[pos_ + i];
      if ((next & 0xC0) != 0x80) Fail("invalid UTF-8 in string");
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code that needs each length; lower results are overlong forms, such as C0 80
    // for zero.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      Fail("invalid UTF-8 in string");
    }
    for (int i = 0; i <= extra; ++i) Advance();
    return code;
  }

  // {hex digits, blanks and line breaks allowed} or {@file 'NAME'}.
  void Binary(Token& token) {
    Advance();  // '{'
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '@') {
      Advance();
      if (Ident() != "file") Fail("'@file' expected");
      SkipBlanks();
      if (pos_ >= text_.size() || text_[pos_] != '\'') Fail("file name in quotes expected");
      Token name;
      StringPieces(name);
      std::string utf8;
      for (char32_t c : name.chars) AppendUtf8(utf8, c);
      if (utf8.empty()) Fail("empty file name");
      token.dataFile = utf8;
      SkipBlanks();
      if (pos_ >= text_.size() || text_[pos_] != '}') Fail("'}' expected");
      Advance();
      return;
    }
    // Holds the first half of a byte, or -1 between bytes. Digits pair up across blanks, so {0 A}
    // gives the single byte 0x0A, and an unpaired digit at the closing brace is an error.
    int high = -1;
    for (;;) {
      SkipBlanks();
      if (pos_ >= text_.size()) Fail("unterminated binary value");
      if (text_[pos_] == '}') break;
      int digit = HexValue(text_[pos_]);
      if (digit < 0) Fail("hexadecimal digit expected in binary value");
      if (high < 0) {
        high = digit;
      } else {
        token.bytes.push_back(static_cast<uint8_t>(high << 4 | digit));
        high = -1;
      }
      Advance();
    }
    if (high >= 0) Fail("odd number of hexadecimal digits in binary value");
    Advance();  // '}'
  }

 public:
  // Expects a valid code point, which StringPieces ensures by refusing surrogates and values above
  // 0x10FFFF. U+20AC takes three bytes: E2 82 AC.
  static void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
};

// Refers to the caller's loader and text without owning them, so both must outlive it. One
// instance compiles one text: the constructor reads the first token, and Compile moves the buffer
// out.
class Compiler {
 public:
  Compiler(std::string_view text, const FormDataLoader& loadData)
      : lexer_(text), loadData_(loadData) {
    Advance();
  }

  std::vector<uint8_t> Compile() {
    out_.assign(std::begin(formstream::kSignature), std::end(formstream::kSignature));
    Object();
    if (token_.kind != TokenKind::kEnd) Fail("text after the last 'end'");
    return std::move(out_);
  }

 private:
  void Advance() { token_ = lexer_.Next(); }

  [[noreturn]] void Fail(const std::string& message) const {
    throw FormCompileError(token_.line, token_.column, message);
  }

  bool IsKeyword(const char* word) const {
    return token_.kind == TokenKind::kIdent && SameText(token_.text, word);
  }
  bool IsSymbol(char c) const { return token_.kind == TokenKind::kSymbol && token_.text[0] == c; }
  void ExpectSymbol(char c) {
    if (!IsSymbol(c)) Fail(std::string("'") + c + "' expected");
    Advance();
  }
  // Refuses dotted identifiers, which the lexer delivers as one token. Property names and
  // identifier values do not pass through here and may contain dots.
  std::string ExpectName(const char* what) {
    if (token_.kind != TokenKind::kIdent || token_.text.find('.') != std::string::npos) {
      Fail(std::string(what) + " expected");
    }
    std::string name = token_.text;
    Advance();
    return name;
  }

  void Byte(uint8_t b) { out_.push_back(b); }
  void Value(TValueType type) { Byte(static_cast<uint8_t>(type)); }
  void UInt32(uint32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void ShortString(const std::string& s) {
    if (s.size() > 255) Fail("name longer than 255 bytes: " + s.substr(0, 32) + "...");
    Byte(static_cast<uint8_t>(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
  }
  void Length(size_t n) {
    if (n > std::numeric_limits<uint32_t>::max()) Fail("value longer than 4 GiB");
    UInt32(static_cast<uint32_t>(n));
  }

  // object Name: TClass  properties  objects  end
  void Object() {
    if (!IsKeyword("object")) Fail("'object' expected");
    Advance();
    std::string first = ExpectName("name or class name");
    std::string name;
    std::string className = first;
    if (IsSymbol(':')) {
      Advance();
      name = first;
      className = ExpectName("class name");
    }
    ShortString(className);
    ShortString(name);
    while (token_.kind == TokenKind::kIdent && !IsKeyword("object") && !IsKeyword("end")) {
      Property();
    }
    // Ends the properties: a property name has at least one byte, so a zero length cannot be
    // mistaken for one. The zero after the children closes their list in the same way.
    Byte(0);
    while (IsKeyword("object")) Object();
    if (!IsKeyword("end")) Fail("'end' expected");
    Advance();
    Byte(0);
  }

  void Property() {
    ShortString(token_.text);
    Advance();
    ExpectSymbol('=');
    PropertyValue();
  }

  void PropertyValue() {
    // Bounds the recursion of values through lists and collections. depth_ is not lowered when a
    // fault throws, since the compilation ends there.
    if (depth_ >= 64) Fail("values nested too deeply");
    ++depth_;
    switch (token_.kind) {
      case TokenKind::kInteger:
        // The writers for numbers, binaries and identifiers leave the token in place for the
        // Advance here. String, Set, List and Collection consume their own tokens, because they
        // have to look ahead for what ends them.
        Integer(token_.integer);
        Advance();
        break;
      case TokenKind::kFloat:
        Extended(token_.real);
        Advance();
        break;
      case TokenKind::kString:
        String();
        break;
      case TokenKind::kBinary:
        Binary();
        Advance();
        break;
      case TokenKind::kIdent:
        Identifier();
        Advance();
        break;
      case TokenKind::kSymbol:
        if (IsSymbol('[')) {
          Set();
        } else if (IsSymbol('(')) {
          List();
        } else if (IsSymbol('<')) {
          Collection();
        } else {
          Fail("value expected");
        }
        break;
      case TokenKind::kEnd:
        Fail("value expected");
    }
    --depth_;
  }

  // Picks the narrowest of four sizes. 127 takes one byte, 128 needs vaInt16 and becomes 80 00,
  // and -1 is the single byte FF.
  void Integer(int64_t v) {
    if (v >= -128 && v <= 127) {
      Value(TValueType::vaInt8);
      Byte(static_cast<uint8_t>(v));
    } else if (v >= -32768 && v <= 32767) {
      Value(TValueType::vaInt16);
      Byte(static_cast<uint8_t>(v));
      Byte(static_cast<uint8_t>(v >> 8));
    } else if (v >= std::numeric_limits<int32_t>::min() &&
               v <= std::numeric_limits<int32_t>::max()) {
      Value(TValueType::vaInt32);
      UInt32(static_cast<uint32_t>(v));
    } else {
      Value(TValueType::vaInt64);
      UInt32(static_cast<uint32_t>(v));
      UInt32(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
    }
  }

  // The 80-bit x87 extended format, exact for every double.
  void Extended(double v) {
    Value(TValueType::vaExtended);
    uint64_t mantissa = 0;
    unsigned signExponent = std::signbit(v) ? 0x8000 : 0;
    // For 1.5 frexp gives 0.75 and exponent 1, so the mantissa is 0xC000000000000000, with the
    // explicit top bit the format wants, and the biased exponent is 16383, or 0x3FFF. Zero skips
    // this and keeps both at zero apart from its sign.
    if (v != 0) {
      int exponent = 0;
      double fraction = std::frexp(std::fabs(v), &exponent);  // [0.5, 1)
      mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
      signExponent |= static_cast<unsigned>(exponent - 1 + 16383);
    }
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(mantissa >> (8 * i)));
    Byte(static_cast<uint8_t>(signExponent));
    Byte(static_cast<uint8_t>(signExponent >> 8));
  }

  // Pieces joined with '+', possibly across lines.
  void String() {
    std::u32string chars = token_.chars;
    Advance();
    while (IsSymbol('+')) {
      Advance();
      if (token_.kind != TokenKind::kString) Fail("string expected after '+'");
      chars += token_.chars;
      Advance();
    }
    // Plain ASCII goes out as single bytes, with a one-byte length up to 255 characters and a
    // four-byte length beyond. One character of 0x80 or more turns the entire string into UTF-16.
    bool ascii = true;
    for (char32_t c : chars) ascii = ascii && c < 0x80;
    if (ascii) {
      std::string bytes(chars.begin(), chars.end());
      if (bytes.size() <= 255) {
        Value(TValueType::vaString);
        Byte(static_cast<uint8_t>(bytes.size()));
      } else {
        Value(TValueType::vaLString);
        Length(bytes.size());
      }
      out_.insert(out_.end(), bytes.begin(), bytes.end());
      return;
    }
    std::u16string units;
    for (char32_t c : chars) {
      if (c < 0x10000) {
        units.push_back(static_cast<char16_t>(c));
      } else {
        // U+1F600 leaves 0xF600 after the subtraction; its upper ten bits give D83D and the lower
        // ten DE00.
        units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      }
    }
    Value(TValueType::vaWString);
    Length(units.size());
    for (char16_t u : units) {
      Byte(static_cast<uint8_t>(u));
      Byte(static_cast<uint8_t>(u >> 8));
    }
  }

  void Binary() {
    std::vector<uint8_t> data = token_.bytes;
    if (token_.dataFile) {
      if (!loadData_) Fail("no data directory for '" + *token_.dataFile + "'");
      // Going through Fail gives the loader's error the line and column of the value, which is
      // still the current token here.
      try {
        data = loadData_(*token_.dataFile);
      } catch (const std::exception& e) {
        Fail(e.what());
      }
    }
    Value(TValueType::vaBinary);
    Length(data.size());
    out_.insert(out_.end(), data.begin(), data.end());
  }

  void Identifier() {
    if (SameText(token_.text, "True")) {
      Value(TValueType::vaTrue);
    } else if (SameText(token_.text, "False")) {
      Value(TValueType::vaFalse);
    } else if (SameText(token_.text, "nil")) {
      Value(TValueType::vaNil);
    } else {
      Value(TValueType::vaIdent);
      ShortString(token_.text);
    }
  }

  void Set() {
    Advance();  // '['
    Value(TValueType::vaSet);
    if (!IsSymbol(']')) {
      for (;;) {
        // A comma demands another element, so [a,] fails, whereas [] is accepted as an empty set.
        ShortString(ExpectName("set element"));
        if (!IsSymbol(',')) break;
        Advance();
      }
    }
    ExpectSymbol(']');
    Byte(0);
  }

  void List() {
    Advance();  // '('
    // Values follow one another without commas. If the text ends before the bracket, PropertyValue
    // fails on kEnd, so the loop cannot run forever.
    Value(TValueType::vaList);
    while (!IsSymbol(')')) PropertyValue();
    Advance();
    Byte(0);
  }

  // < item properties end ... >
  void Collection() {
    Advance();  // '<'
    Value(TValueType::vaCollection);
    while (IsKeyword("item")) {
      Advance();
      // Each item is framed by a list marker and a zero byte around its properties; the last zero
      // closes the collection itself.
      Value(TValueType::vaList);
      while (token_.kind == TokenKind::kIdent && !IsKeyword("end")) Property();
      if (!IsKeyword("end")) Fail("'end' expected");
      Advance();
      Byte(0);
    }
    ExpectSymbol('>');
    Byte(0);
  }

  Lexer lexer_;
  const FormDataLoader& loadData_;
  Token token_;
  std::vector<uint8_t> out_;
  int depth_ = 0;
};

}  // namespace

// An empty loader is accepted as long as the text names no data file.
std::vector<uint8_t> CompileForm(std::string_view text, const FormDataLoader& loadData) {
  return Compiler(text, loadData).Compile();
}
