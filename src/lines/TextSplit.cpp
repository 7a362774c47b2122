#include "src/lines/TextSplit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>

#include "src/lines/Workers.h"

namespace textsplit {

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// Bit k set when byte k of the 16 at s is CR, LF or NUL.
uint32_t BreakMask(const char* s) {
#if defined(__SSE2__)
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                             _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
  return static_cast<uint32_t>(_mm_movemask_epi8(breaks));
#else
  uint32_t mask = 0;
  for (int k = 0; k < 16; ++k) mask |= static_cast<uint32_t>(IsBreak(s[k])) << k;
  return mask;
#endif
}

// Calls line(start, length) for each line of s[0..size), reading the text once, sixteen bytes
// at a time.
template <typename OnLine>
void ForEachLine(const char* s, size_t size, const OnLine& line) {
  size_t start = 0;
  for (size_t base = 0; base < size; base += 16) {
    uint32_t mask = 0;
    if (base + 16 <= size) {
      mask = BreakMask(s + base);
    } else {
      for (size_t k = base; k < size; ++k)
        mask |= static_cast<uint32_t>(IsBreak(s[k])) << (k - base);
    }
    for (; mask != 0; mask &= mask - 1) {
      size_t at = base + static_cast<size_t>(__builtin_ctz(mask));
      if (at < start) continue;  // the LF of a CR LF, already skipped
      if (s[at] == '\0') {
        if (at > start) line(start, at - start);
        return;
      }
      line(start, at - start);
      start = at;
      if (s[start] == '\r') ++start;
      if (start < size && s[start] == '\n') ++start;
      if (start >= size) return;
    }
  }
  if (start < size) line(start, size - start);
}

// A break is a CR, or an LF that does not follow a CR: each ends one line. What one chunk of
// the text holds, found without knowing the chunks before it.
struct Chunk {
  size_t begin = 0;
  size_t end = 0;    // where the chunk's breaks stop: its end or its first NUL
  bool nul = false;  // the chunk holds a NUL at end: the text ends there
  size_t breaks = 0;
  size_t lastBreakEnd = 0;  // where the line after the chunk's last break starts, if it has one
  size_t firstLine = 0;     // the index of the line its first break ends
  size_t start = 0;         // where that line starts
};

// Calls onBreak(p) for each break at p in s[begin..end) up to the first NUL, and returns where
// it stopped: at the NUL, or at end. s[begin - 1] is read to tell whether an LF follows a CR.
template <typename OnBreak>
size_t ForEachBreak(const char* s, size_t begin, size_t end, const OnBreak& onBreak) {
  bool crBefore = begin > 0 && s[begin - 1] == '\r';
  for (size_t base = begin; base < end; base += 16) {
    size_t n = std::min<size_t>(16, end - base);
    uint32_t cr = 0, lf = 0, nul = 0;
    bool loaded = false;
#if defined(__SSE2__)
    if (n == 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + base));
      cr = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
      lf = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
      nul = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
      loaded = true;
    }
#endif
    for (size_t k = 0; !loaded && k < n; ++k) {
      cr |= static_cast<uint32_t>(s[base + k] == '\r') << k;
      lf |= static_cast<uint32_t>(s[base + k] == '\n') << k;
      nul |= static_cast<uint32_t>(s[base + k] == '\0') << k;
    }
    uint32_t breaks = cr | (lf & ~((cr << 1) | static_cast<uint32_t>(crBefore)));
    size_t stop = base + n;
    if (nul != 0) {
      unsigned at = static_cast<unsigned>(__builtin_ctz(nul));
      breaks &= (uint32_t{1} << at) - 1;
      stop = base + at;
    }
    for (; breaks != 0; breaks &= breaks - 1)
      onBreak(base + static_cast<size_t>(__builtin_ctz(breaks)));
    if (nul != 0) return stop;
    crBefore = (cr >> (n - 1)) & 1;
  }
  return end;
}

// Where the line after the break at p starts.
size_t AfterBreak(const char* s, size_t size, size_t p) {
  return p + 1 + (s[p] == '\r' && p + 1 < size && s[p + 1] == '\n');
}

}  // namespace

void SplitSequential(const char* text, size_t size, Lines& lines) {
  lines.clear();
  ForEachLine(text, size, [&](size_t start, size_t length) {
    lines.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(length)});
  });
}

void Split(const char* text, size_t size, unsigned threads, size_t chunkBytes, Lines& lines) {
  lines = {};
  chunkBytes = std::max<size_t>(chunkBytes, 1);
  size_t count = (size + chunkBytes - 1) / chunkBytes;
  std::vector<Chunk> chunks(count);
  for (size_t c = 0; c < count; ++c) {
    chunks[c].begin = c * chunkBytes;
    chunks[c].end = std::min(size, (c + 1) * chunkBytes);
  }
  // The threads take the chunks one by one.
  workers::RunShared(std::max(threads, 1u), count, [&](size_t c) {
    Chunk& chunk = chunks[c];
    size_t last = 0;
    bool any = false;
    size_t stop = ForEachBreak(text, chunk.begin, chunk.end, [&](size_t p) {
      ++chunk.breaks;
      last = p;
      any = true;
    });
    chunk.nul = stop < chunk.end;
    chunk.end = stop;
    if (any) chunk.lastBreakEnd = AfterBreak(text, size, last);
  });
  // The text ends at the first chunk with a NUL; the chunks after it hold nothing.
  size_t used = count;
  for (size_t c = 0; c < count; ++c) {
    if (chunks[c].nul) {
      used = c + 1;
      break;
    }
  }
  size_t length = used > 0 ? chunks[used - 1].end : 0;
  size_t total = 0;
  size_t start = 0;
  for (size_t c = 0; c < used; ++c) {
    chunks[c].firstLine = total;
    chunks[c].start = start;
    total += chunks[c].breaks;
    if (chunks[c].breaks > 0) start = chunks[c].lastBreakEnd;
  }
  bool finalLine = start < length;
  lines.resize(total + finalLine);
  Line* out = lines.data();
  workers::RunShared(std::max(threads, 1u), used, [&](size_t c) {
    size_t index = chunks[c].firstLine;
    size_t lineStart = chunks[c].start;
    ForEachBreak(text, chunks[c].begin, chunks[c].end, [&](size_t p) {
      out[index++] = {static_cast<uint32_t>(lineStart), static_cast<uint32_t>(p - lineStart)};
      lineStart = AfterBreak(text, size, p);
    });
  });
  if (finalLine) out[total] = {static_cast<uint32_t>(start), static_cast<uint32_t>(length - start)};
}

}  // namespace textsplit
