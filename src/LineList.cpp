/*
 * Keeps a text as one buffer plus an array of offset and length entries, so sorting and deleting
 * move entries and not characters. Split fills both. The array is a gap buffer: live entries lie
 * before gapStart_ and from gapEnd_ on, and Physical maps a line index to its slot. Deleting
 * widens the gap, sorting closes it first because it needs contiguous entries, and saving reads
 * around it.
 */
#include "src/LineList.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <thread>

#include "platform/classes/Exceptions.h"
#include "platform/system/Collator.h"
#include "platform/system/InputFile.h"
#include "platform/system/OutputFile.h"
#include "platform/system/Paths.h"
#include "src/QuickSort.h"
#include "src/SortKeys.h"

namespace {

constexpr int32_t kParallelThreshold = 4096;
// One MiB of output is gathered before each write.
constexpr size_t kWriteChunk = size_t{1} << 20;

// hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
unsigned Threads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Runs body, turning exhausted memory into the layer's exception.
template <typename Body>
void GuardMemory(const Body& body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
}

// Where the line that starts at p ends: the first CR or LF from p on, or end.
size_t LineEnd(const char* s, size_t p, size_t end) {
  while (p < end && s[p] != '\r' && s[p] != '\n') ++p;
  return p;
}

// After a line that ends at p: one CR, then one LF, are skipped.
size_t NextLine(const char* s, size_t p, size_t end) {
  // "\r\n" is one break but "\n\r" is two: "a\n\rb" splits into "a", an empty line and "b".
  if (p < end && s[p] == '\r') ++p;
  if (p < end && s[p] == '\n') ++p;
  return p;
}

}  // namespace

// Entries hold 32-bit offsets and lengths, so the limit must not exceed 2^32.
LineList::LineList(int64_t maxTextBytes) : maxTextBytes_(maxTextBytes) {}

LineList::~LineList() = default;

// Nothing in the list changes before Split, so a file that cannot be opened, is too large or fails
// to read leaves the old lines in place.
void LineList::LoadFromFile(const std::string& path) {
  std::unique_ptr<char[]> text;
  size_t length = 0;
  {
    InputFile file(path);
    int64_t size = file.Size();
    if (size >= maxTextBytes_) {
      throw EFileTooLarge("Cannot load file \"" + paths::ExpandFileName(path) + "\": its " +
                          std::to_string(size) + " bytes reach the limit of " +
                          std::to_string(maxTextBytes_) + " bytes");
    }
    GuardMemory([&] { text.reset(new char[static_cast<size_t>(size) + 1]); });
    // Only the bytes that arrived count, should the file have shrunk meanwhile.
    length = file.Read(text.get(), static_cast<size_t>(size));
  }
  Split(std::move(text), length);
}

void LineList::LoadFromText(std::string text) {
  if (static_cast<int64_t>(text.size()) >= maxTextBytes_) {
    throw EFileTooLarge("Text of " + std::to_string(text.size()) + " bytes reaches the limit of " +
                        std::to_string(maxTextBytes_) + " bytes");
  }
  std::unique_ptr<char[]> copy;
  GuardMemory([&] { copy.reset(new char[text.size() + 1]); });
  std::memcpy(copy.get(), text.data(), text.size());
  Split(std::move(copy), text.size());
}

void LineList::Split(std::unique_ptr<char[]> text, size_t length) {
  const char* s = text.get();
  // A NUL byte ends the text.
  const void* nul = std::memchr(s, 0, length);
  size_t end = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - s) : length;

  // The old lines go first, then the text is split twice: once to count, once to fill an
  // array of exactly that size.
  entries_ = {};
  // Reset together with the entries, so that running out of memory below leaves a consistent empty
  // list.
  gapStart_ = gapEnd_ = 0;
  text_ = std::move(text);
  size_t count = 0;
  // A break at the very end opens no further line: "a\r\n" counts 1, and so does "\n" alone. s
  // stays valid after the move above, since only ownership of the buffer changed hands.
  for (size_t p = 0; p < end; p = NextLine(s, LineEnd(s, p, end), end)) ++count;
  GuardMemory([&] { entries_.reserve(count); });
  // This loop must split exactly as the counting one does; the reserved room then means push_back
  // does not allocate outside GuardMemory.
  for (size_t p = 0; p < end;) {
    size_t lineEnd = LineEnd(s, p, end);
    entries_.push_back({static_cast<uint32_t>(p), static_cast<uint32_t>(lineEnd - p)});
    p = NextLine(s, lineEnd, end);
  }
  gapStart_ = gapEnd_ = entries_.size();
}

void LineList::Sort() {
  if (Count() < 2) return;
  Collator collator;
  Sort(collator);
}

// Sorts records rather than entries, then rearranges the entries to match. The gap must be closed
// first, because the key callback indexes entries_ directly and the records' line numbers are
// slots in it.
void LineList::Sort(const Collator& collator) {
  int32_t count = Count();
  if (count < 2) return;
  GuardMemory([&] {
    CloseGap();
    SortKeys keys(
        collator, count,
        [this](int32_t i) {
          const Entry& e = entries_[static_cast<size_t>(i)];
          return std::string_view(text_.get() + e.offset, e.length);
        },
        Threads());
    std::vector<SortKeys::Record>& records = keys.Records();
    quicksort::ParallelQuickSort(records.data(), count, SortKeys::CompareRecords, Threads(),
                                 kParallelThreshold);
    keys.ReleaseKeys();
    // Position i takes the entry that stood at records[i].line: the permutation is applied in
    // place, cycle by cycle, marking the records done.
    constexpr uint32_t kDone = UINT32_MAX;
    for (size_t i = 0; i < records.size(); ++i) {
      if (records[i].line == kDone) continue;
      Entry first = entries_[i];
      size_t j = i;
      for (;;) {
        size_t from = records[j].line;
        records[j].line = kDone;
        if (from == i) {
          entries_[j] = first;
          break;
        }
        entries_[j] = entries_[from];
        j = from;
      }
    }
  });
}

// Sorts the entries directly, handing compare views built on the fly from the shared text.
void LineList::Sort(const Compare& compare) {
  int32_t count = Count();
  if (count < 2) return;
  CloseGap();
  const char* text = text_.get();
  quicksort::QuickSort(entries_.data(), count, [&](const Entry& a, const Entry& b) {
    return compare(std::string_view(text + a.offset, a.length),
                   std::string_view(text + b.offset, b.length));
  });
}

void LineList::CheckIndex(int32_t index) const {
  if (index < 0 || index >= Count()) {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  }
}

// The view points into text_, so it survives sorting and deleting but not the next load.
std::string_view LineList::View(int32_t index) const {
  CheckIndex(index);
  const Entry& e = entries_[Physical(index)];
  return std::string_view(text_.get() + e.offset, e.length);
}

void LineList::Delete(int32_t index) {
  CheckIndex(index);
  // The gap follows the deletions, so deleting just below the previous one moves only the
  // entries in between.
  MoveGap(static_cast<size_t>(index) + 1);
  // The entry now stands just before the gap, and lowering gapStart_ swallows it. Of five entries,
  // Delete(3) leaves the gap at slot 3 only; Delete(2) then moves nothing and widens it to slots 2
  // and 3.
  gapStart_ = static_cast<size_t>(index);
}

// position is the number of live entries to stand before the gap, from 0 to Count(). Order and gap
// width stay the same; memmove is needed because the ranges overlap when more entries move than
// the gap is wide.
void LineList::MoveGap(size_t position) {
  if (position < gapStart_) {
    size_t moved = gapStart_ - position;
    std::memmove(&entries_[gapEnd_ - moved], &entries_[position], moved * sizeof(Entry));
    gapStart_ = position;
    gapEnd_ -= moved;
  } else if (position > gapStart_) {
    size_t moved = position - gapStart_;
    std::memmove(&entries_[gapStart_], &entries_[gapEnd_], moved * sizeof(Entry));
    gapStart_ += moved;
    gapEnd_ += moved;
  }
}

void LineList::CloseGap() {
  MoveGap(static_cast<size_t>(Count()));
  // With the gap at the end, this cuts off only dead slots.
  entries_.resize(gapStart_);
  gapEnd_ = gapStart_;
}

void LineList::SaveToFile(const std::string& path) const {
  int32_t count = Count();
  int64_t total = 0;
  // Each line is saved with CR LF whatever break it had, so "a\nb" grows from 3 bytes to 6, and a
  // text that loaded under the limit can still be refused here, before the target is touched.
  for (int32_t i = 0; i < count; ++i) total += entries_[Physical(i)].length + 2;
  if (total >= maxTextBytes_) {
    throw EFileTooLarge("Cannot save file \"" + paths::ExpandFileName(path) + "\": its " +
                        std::to_string(total) + " bytes reach the limit of " +
                        std::to_string(maxTextBytes_) + " bytes");
  }
  OutputFile file(path);
  GuardMemory([&] {
    std::string chunk;
    chunk.reserve(std::min(static_cast<size_t>(total), kWriteChunk));
    for (int32_t i = 0; i < count; ++i) {
      const Entry& e = entries_[Physical(i)];
      std::string_view line(text_.get() + e.offset, e.length);
      // Writing out first keeps the chunk within kWriteChunk and the lines in order.
      if (chunk.size() + line.size() + 2 > kWriteChunk) {
        file.Write(chunk);
        chunk.clear();
      }
      // A line this long goes straight to the file. The test above has just emptied the chunk, so
      // no earlier text is overtaken, and the line's CR LF starts the next chunk.
      if (line.size() + 2 > kWriteChunk) {
        file.Write(line);
      } else {
        chunk.append(line);
      }
      chunk.append("\r\n");
    }
    file.Write(chunk);
  });
  // Reached only when every write succeeded; an exception before it makes the OutputFile
  // destructor drop the new file.
  file.Commit();
}
