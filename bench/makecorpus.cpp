// makecorpus latin|han LINES OUTPUT: writes a deterministic text corpus of LINES lines (LF
// ends), about a quarter of them exact repeats of earlier lines and some case variants.
//   latin: lines of 1 to 8 words from a vocabulary of made-up Latin-letter words, in mixed
//          case, with numbers among them;
//   han:   lines of 2 to 20 Han characters from 3,500 of the CJK block, some with digits and a
//          full-width comma.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Both corpora come from this one state, so the order of draws is part of the output: adding,
// dropping or moving a call to Next changes everything generated after it.
struct Random {
  uint64_t state;
  uint64_t Next() {  // splitmix64
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1; n must not be 0, as it is the divisor.
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }
};

// Handles code points up to 0xFFFF, in one to three bytes. For example 0xFF0C becomes EF BC 8C.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::vector<std::string> Vocabulary(Random& random) {
  static const char* onsets[] = {"b", "c", "d", "f", "g",  "h",  "l",  "m",  "n",  "p", "qu",
                                 "r", "s", "t", "v", "st", "tr", "pr", "cl", "gr", ""};
  static const char* vowels[] = {"a", "e", "i", "o", "u", "ae", "io", "ia", "au"};
  static const char* codas[] = {"", "", "s", "m", "n", "t", "r", "x", "us", "um", "is"};
  std::vector<std::string> words;
  for (int i = 0; i < 20000; ++i) {
    std::string word;
    // n is drawn once, in the loop's initializer: one to four syllables, each an onset (possibly
    // empty) and a vowel.
    for (uint32_t s = 0, n = 1 + random.Below(4); s < n; ++s) {
      word += onsets[random.Below(std::size(onsets))];
      word += vowels[random.Below(std::size(vowels))];
    }
    word += codas[random.Below(std::size(codas))];
    words.push_back(word);
  }
  return words;
}

std::string Cased(Random& random, std::string word) {
  // One draw picks the style: 0 puts the whole text in capitals, 1 to 4 only its first character,
  // 5 tosses a coin for each character, and 6 to 19 leave it alone. Small letters are raised but
  // capitals are never lowered, so a variant can equal its source.
  uint32_t kind = random.Below(20);
  for (size_t k = 0; k < word.size(); ++k) {
    bool upper = kind == 0 || (kind < 5 && k == 0) || (kind == 5 && random.Below(2) == 0);
    if (upper && word[k] >= 'a' && word[k] <= 'z') word[k] = static_cast<char>(word[k] - 'a' + 'A');
  }
  return word;
}

std::string LatinLine(Random& random, const std::vector<std::string>& words) {
  std::string line;
  for (uint32_t w = 0, n = 1 + random.Below(8); w < n; ++w) {
    if (w > 0) line += ' ';
    if (random.Below(6) == 0) {
      line += std::to_string(random.Below(100000));
    } else {
      line += Cased(random, words[random.Below(static_cast<uint32_t>(words.size()))]);
    }
  }
  return line;
}

std::string HanLine(Random& random, const std::vector<uint32_t>& characters) {
  std::string line;
  for (uint32_t c = 0, n = 2 + random.Below(19); c < n; ++c) {
    // Each pass adds one item, and a number of up to three digits counts as one. A comma drawn for
    // the first item becomes a character instead, so no line opens with a comma.
    uint32_t pick = random.Below(40);
    if (pick == 0) {
      line += std::to_string(random.Below(1000));
    } else if (pick == 1 && c > 0) {
      AppendUtf8(line, 0xFF0C);
    } else {
      AppendUtf8(line, characters[random.Below(static_cast<uint32_t>(characters.size()))]);
    }
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "latin") != 0 && std::strcmp(argv[1], "han") != 0)) {
    std::fprintf(stderr, "usage: makecorpus latin|han LINES OUTPUT\n");
    return 2;
  }
  bool latin = std::strcmp(argv[1], "latin") == 0;
  long count = std::strtol(argv[2], nullptr, 10);
  Random random{latin ? 1u : 2u};
  // The words are generated for han too, and the characters below for latin, so each run makes
  // these draws before its first line.
  std::vector<std::string> words = Vocabulary(random);
  std::vector<uint32_t> characters;
  for (int i = 0; i < 3500; ++i) characters.push_back(0x4E00 + random.Below(0x9FA5 - 0x4E00));

  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i) {
    // Below 25 repeats an earlier line; 25 to 29 makes a case variant for latin but a new line for
    // han. The first line has nothing to copy, and i > 0 also keeps Below from getting 0.
    uint32_t pick = random.Below(100);
    if (i > 0 && pick < 25) {
      lines.push_back(lines[random.Below(static_cast<uint32_t>(i))]);  // an exact repeat
    } else if (latin && i > 0 && pick < 30) {
      lines.push_back(Cased(random, lines[random.Below(static_cast<uint32_t>(i))]));
    } else {
      lines.push_back(latin ? LatinLine(random, words) : HanLine(random, characters));
    }
  }
  // Binary mode keeps the LF ends as written on platforms that translate line ends.
  std::FILE* out = std::fopen(argv[3], "wb");
  if (out == nullptr) {
    std::perror(argv[3]);
    return 1;
  }
  for (const std::string& line : lines) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
  }
  // Closing writes out what is still buffered, so a failure here means an incomplete corpus and
  // counts as an error.
  return std::fclose(out) == 0 ? 0 : 1;
}
