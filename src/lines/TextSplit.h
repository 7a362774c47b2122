// Splitting a text into lines: a NUL byte ends the text; a line runs up to the next CR or LF;
// after it one CR, then one LF, are skipped (so CR LF, CR and LF each end one line); a break at
// the very end adds no line. Lines are (offset, length) pairs into the text.
//
// Split shares the text out in chunks among several threads and writes the lines straight into
// an array of the exact size; it gives exactly SplitSequential's lines whatever the chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/lines/LargeAllocator.h"

namespace textsplit {

struct Line {
  uint32_t offset;
  uint32_t length;
};
using Lines = std::vector<Line, LargeAllocator<Line>>;

// The lines of text[0..size) in one pass on the calling thread. The array grows as it goes.
void SplitSequential(const char* text, size_t size, Lines& lines);

// The same lines, with the text cut into chunks of chunkBytes (at least 1) split on up to
// threads threads. Throws std::bad_alloc when the array cannot be had; lines is then empty.
void Split(const char* text, size_t size, unsigned threads, size_t chunkBytes, Lines& lines);

}  // namespace textsplit
