#include "src/lines/LineList.h"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <thread>

#include "platform/system/CodePage.h"
#include "platform/system/Collator.h"
#include "platform/system/Exceptions.h"
#include "platform/system/InputFile.h"
#include "platform/system/OutputFile.h"
#include "platform/system/Paths.h"
#include "src/lines/QuickSort.h"
#include "src/lines/SortKeys.h"
#include "src/lines/Workers.h"

namespace {

constexpr int32_t kParallelThreshold = 4096;
constexpr int64_t kWriteRound = int64_t{4} << 20;
constexpr size_t kParallelSplitBytes = size_t{1} << 20;
constexpr size_t kParallelReadBytes = size_t{4} << 20;
constexpr size_t kReadPiece = size_t{2} << 20;
// Bytes kept after a text: a NUL that ends its last line, and what the sort keys read past it.
constexpr size_t kTextEnd = 1 + SortKeys::kReadPast;

// The processors this process may run on.
unsigned Threads() {
  static const unsigned threads = [] {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  }();
  return threads;
}

// Runs body, turning exhausted memory into the layer's exception.
template <typename Body>
void GuardMemory(const Body& body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
}

// Reads the file's size bytes into buffer, a large file in pieces on several threads (copying
// from the page cache is most of a load). Only the bytes that arrived count, up to the first
// piece that came short, should the file have shrunk meanwhile.
size_t ReadWhole(InputFile& file, char* buffer, size_t size) {
  if (size < kParallelReadBytes) return file.Read(buffer, size);
  size_t pieces = size / kReadPiece;
  std::vector<size_t> got(pieces, 0);
  std::vector<std::exception_ptr> errors(pieces);
  auto first = [&](size_t piece) { return size * piece / pieces; };
  workers::RunShared(Threads(), pieces, [&](size_t piece) {
    try {
      got[piece] = file.ReadAt(static_cast<int64_t>(first(piece)), buffer + first(piece),
                               first(piece + 1) - first(piece));
    } catch (...) {
      errors[piece] = std::current_exception();
    }
  });
  for (size_t piece = 0; piece < pieces; ++piece) {
    if (errors[piece]) std::rethrow_exception(errors[piece]);
    if (got[piece] < first(piece + 1) - first(piece)) return first(piece) + got[piece];
  }
  return size;
}

// The load error for a file that reaches the size limit.
[[noreturn]] void ThrowLoadTooLarge(const std::string& path, int64_t bytes, const char* orMore,
                                    int64_t limit) {
  throw EFileTooLarge("Cannot load file \"" + paths::ExpandFileName(path) + "\": its " +
                      std::to_string(bytes) + " bytes" + orMore + " reach the limit of " +
                      std::to_string(limit) + " bytes");
}

// Reads on from length to the end of the file, growing text, and gives the text's new length:
// a pipe or a device tells no size, a file of /proc tells 0, and a file may have grown since
// its size was read. The text ends at its first NUL, so what follows one is only counted, up
// to the limit: an endless device then fails without holding its bytes.
template <typename Text>
size_t ReadRest(InputFile& file, Text& text, size_t length, int64_t limit,
                const std::string& path) {
  constexpr size_t kChunk = size_t{1} << 20;
  std::unique_ptr<char[]> chunk(new char[kChunk]);
  int64_t total = static_cast<int64_t>(length);
  bool ended = false;  // a NUL has come
  for (;;) {
    size_t got =
        file.Regular() ? file.ReadAt(total, chunk.get(), kChunk) : file.Read(chunk.get(), kChunk);
    total += static_cast<int64_t>(got);
    if (total >= limit) ThrowLoadTooLarge(path, total, " or more", limit);
    if (!ended && got > 0) {
      if (text.size() - kTextEnd - length < got) {
        text.resize(std::min(std::max(text.size() * 2, length + got + kTextEnd),
                             static_cast<size_t>(limit) + kTextEnd));
      }
      std::memcpy(text.data() + length, chunk.get(), got);
      length += got;
      ended = std::memchr(chunk.get(), 0, got) != nullptr;
    }
    if (got < kChunk) return length;  // the end of the file
  }
}

// Runs body(begin, end) over [0, count) in pieces of up to piece items on the threads.
template <typename Body>
void InPieces(size_t count, size_t piece, const Body& body) {
  workers::RunShared(Threads(), (count + piece - 1) / piece,
                     [&](size_t k) { body(k * piece, std::min(count, (k + 1) * piece)); });
}

}  // namespace

LineList::LineList(int64_t maxTextBytes) : maxTextBytes_(maxTextBytes) {}

LineList::~LineList() = default;

void LineList::LoadFromFile(const std::string& path) {
  PrepareCollator();
  Text text;
  size_t length = 0;
  {
    InputFile file(path);
    int64_t size = file.Size();
    if (size >= maxTextBytes_) ThrowLoadTooLarge(path, size, "", maxTextBytes_);
    GuardMemory([&] { text.resize(static_cast<size_t>(size) + kTextEnd); });
    length = ReadWhole(file, text.data(), static_cast<size_t>(size));
    // A file that came short has shrunk, and what arrived is all of it.
    if (length == static_cast<size_t>(size)) {
      GuardMemory([&] { length = ReadRest(file, text, length, maxTextBytes_, path); });
    }
  }
  Split(std::move(text), length);
}

void LineList::LoadFromText(std::string text) {
  if (static_cast<int64_t>(text.size()) >= maxTextBytes_) {
    throw EFileTooLarge("Text of " + std::to_string(text.size()) + " bytes reaches the limit of " +
                        std::to_string(maxTextBytes_) + " bytes");
  }
  Text copy;
  GuardMemory([&] {
    copy.resize(text.size() + kTextEnd);
    std::memcpy(copy.data(), text.data(), text.size());
  });
  Split(std::move(copy), text.size());
}

void LineList::Split(Text text, size_t length) {
  // The old lines go first.
  entries_ = {};
  gapStart_ = gapEnd_ = 0;
  droppedBits_ = {};
  dropped_ = 0;
  lowestDropped_ = INT32_MAX;
  DropFlags();
  // Zeros after the text's bytes: the sort keys of 7-bit lines read past a line's end.
  std::memset(text.data() + length, 0, text.size() - length);
  text_ = std::move(text);
  count_ = 0;
  // Lines split off before memory ran out stay.
  struct Counted {
    LineList& list;
    ~Counted() { list.count_ = static_cast<int32_t>(list.entries_.size()); }
  } counted{*this};
  GuardMemory([&] {
    if (length < kParallelSplitBytes) {
      textsplit::SplitSequential(text_.data(), length, entries_);
    } else {
      // Chunks of a MiB or more, several per thread, taken as the threads come free. The
      // lines are counted before they are stored, so the array is made at its exact size and
      // no room is left over while the list is sorted.
      unsigned threads = Threads();
      textsplit::Split(text_.data(), length, threads,
                       std::max(kParallelSplitBytes, length / (8 * threads)), entries_);
    }
    gapStart_ = gapEnd_ = entries_.size();
  });
}

void LineList::Sort() {
  if (Count() < 2) return;
  std::unique_ptr<Collator> collator = TakeCollator();
  Sort(*collator);
}

void LineList::PrepareCollator() {
  const int codePage = codepage::SystemCodePage();
  std::string locale = Collator::IcuLocaleFor(Collator::UserLocale());
  if (collator_.Valid() && codePage == collatorCodePage_ && locale == collatorLocale_) return;
  collatorCodePage_ = codePage;
  collatorLocale_ = locale;
  // With no thread to spare it opens when Sort asks for it.
  collator_ = WorkerTask<std::unique_ptr<Collator>>(
      [codePage, locale] { return std::make_unique<Collator>(codePage, locale); });
}

std::unique_ptr<Collator> LineList::TakeCollator() {
  const int codePage = codepage::SystemCodePage();
  const std::string locale = Collator::IcuLocaleFor(Collator::UserLocale());
  if (collator_.Valid()) {
    WorkerTask<std::unique_ptr<Collator>> prepared = std::move(collator_);
    if (codePage == collatorCodePage_ && locale == collatorLocale_) return prepared.Get();
  }
  return std::make_unique<Collator>(codePage, locale);
}

void LineList::Sort(const Collator& collator) {
  DropFlags();
  int32_t count = Count();
  if (count < 2) return;
  GuardMemory([&] {
    CloseGap();
    SortKeys keys(
        collator, count,
        [this](int32_t i) {
          const Entry& e = entries_[static_cast<size_t>(i)];
          return std::string_view(text_.data() + e.offset, e.length);
        },
        Threads());
    SortKeys::RecordArray& records = keys.Records();
    quicksort::ParallelQuickSort(
        records.data(), count,
        [&keys](const SortKeys::Record& a, const SortKeys::Record& b) {
          return keys.Compare(a, b);
        },
        Threads(), kParallelThreshold);
    keys.ReleaseKeys();
    // Position i takes the entry that stood at records[i].line: each record takes its entry in
    // place of its prefix, which the sort no longer needs, and then the entries come back in
    // the records' order. Nothing is allocated from here on, so nothing fails half-way.
    static_assert(sizeof(Entry) <= sizeof(SortKeys::Record::prefix));
    InPieces(records.size(), 65536, [&](size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) {
        std::memcpy(&records[i].prefix, &entries_[records[i].line], sizeof(Entry));
      }
    });
    InPieces(records.size(), 65536, [&](size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) {
        std::memcpy(&entries_[i], &records[i].prefix, sizeof(Entry));
      }
    });
  });
  MarkRepeats();
}

void LineList::MarkRepeats() {
  // Each line is compared with the one before it on several threads, for EqualsPrevious. It
  // only speeds things up: without memory for the bits the lines are compared when asked.
  size_t count = entries_.size();
  try {
    equalsPrevious_.assign((count + 63) / 64, 0);
  } catch (const std::bad_alloc&) {
    equalsPrevious_ = {};
    return;
  }
  const char* text = text_.data();
  const Entry* e = entries_.data();
  uint64_t* bits = equalsPrevious_.data();
  size_t words = equalsPrevious_.size();
  // Each piece is whole words of bits.
  InPieces(words, 1024, [&](size_t begin, size_t end) {
    for (size_t w = begin; w < end; ++w) {
      uint64_t word = 0;
      for (size_t i = std::max<size_t>(w * 64, 1); i < std::min(count, w * 64 + 64); ++i) {
        const Entry& a = e[i];
        const Entry& b = e[i - 1];
        bool equal =
            a.length == b.length && std::memcmp(text + a.offset, text + b.offset, a.length) == 0;
        word |= static_cast<uint64_t>(equal) << (i & 63);
      }
      bits[w] = word;
    }
  });
  flagsBelow_ = static_cast<int32_t>(count);
}

void LineList::DropFlags() {
  flagsBelow_ = 0;
  equalsPrevious_ = {};
}

void LineList::Sort(const Compare& compare) {
  DropFlags();
  int32_t count = Count();
  if (count < 2) return;
  CloseGap();
  const char* text = text_.data();
  quicksort::QuickSort(entries_.data(), count, [&](const Entry& a, const Entry& b) {
    return compare(std::string_view(text + a.offset, a.length),
                   std::string_view(text + b.offset, b.length));
  });
}

void LineList::ThrowIndexError(int32_t index) {
  throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void LineList::DeleteSlowly(int32_t index) {
  if (gapStart_ == gapEnd_ && index < lowestDropped_ && droppedBits_.empty()) {
    // The first deletion below every marked line makes room for the marks.
    try {
      droppedBits_.assign((entries_.size() + 63) / 64, 0);
    } catch (const std::bad_alloc&) {
      droppedBits_ = {};
    }
    if (!droppedBits_.empty()) {
      Delete(index);
      return;
    }
  }
  Settle();
  // The gap follows the deletions, so deleting just below the previous one moves only the
  // entries in between.
  MoveGap(static_cast<size_t>(index) + 1);
  gapStart_ = static_cast<size_t>(index);
  --count_;
}

void LineList::Settle() const {
  if (dropped_ == 0) return;
  // From the top down every entry is copied to the next free slot, which a marked one leaves
  // free again; the slot is never below the entry, so nothing is overwritten unread.
  Entry* e = entries_.data();
  const uint64_t* bits = droppedBits_.data();
  size_t top = entries_.size();
  for (size_t k = entries_.size(); k-- > static_cast<size_t>(lowestDropped_);) {
    e[top - 1] = e[k];
    top -= ((bits[k >> 6] >> (k & 63)) & 1) ^ 1;
  }
  gapStart_ = static_cast<size_t>(lowestDropped_);
  gapEnd_ = top;
  std::fill(droppedBits_.begin(), droppedBits_.end(), 0);
  dropped_ = 0;
  lowestDropped_ = INT32_MAX;
}

void LineList::MoveGap(size_t position) {
  // std::copy of a few entries is a plain loop: the duplicate pass moves only the entries
  // between two deletions, mostly none or a few.
  Entry* e = entries_.data();
  if (position < gapStart_) {
    size_t moved = gapStart_ - position;
    std::copy_backward(e + position, e + gapStart_, e + gapEnd_);
    gapStart_ = position;
    gapEnd_ -= moved;
  } else if (position > gapStart_) {
    size_t moved = position - gapStart_;
    std::copy(e + gapEnd_, e + gapEnd_ + moved, e + gapStart_);
    gapStart_ += moved;
    gapEnd_ += moved;
  }
}

void LineList::CloseGap() {
  Settle();
  MoveGap(entries_.size() - (gapEnd_ - gapStart_));
  entries_.resize(gapStart_);
  gapEnd_ = gapStart_;
}

void LineList::SaveToFile(const std::string& path) const {
  Settle();
  int32_t count = Count();
  int64_t total = 0;
  for (int32_t i = 0; i < count; ++i) total += entries_[Physical(i)].length + 2;
  if (total >= maxTextBytes_) {
    throw EFileTooLarge("Cannot save file \"" + paths::ExpandFileName(path) + "\": its " +
                        std::to_string(total) + " bytes reach the limit of " +
                        std::to_string(maxTextBytes_) + " bytes");
  }
  OutputFile file(path);
  GuardMemory([&] {
    // Rounds of lines filling a buffer of kWriteRound bytes, laid out on several threads, each
    // from its own first line and offset, then written in one piece while the next round is
    // laid out in the other buffer.
    // Slices of a quarter of a thread's share, taken as the threads come free.
    unsigned threads = Threads();
    size_t slice = kWriteRound / (4 * threads) + 1;
    Text buffers[2];
    buffers[0].resize(static_cast<size_t>(std::min<int64_t>(total, kWriteRound)));
    if (total > kWriteRound) buffers[1].resize(static_cast<size_t>(kWriteRound));
    int current = 0;
    // The previous round's write, on a kept thread. Made after the buffers, so that whatever
    // is thrown, a write in progress ends before they go.
    WorkerTask<void> writing;
    auto written = [&writing] {
      if (writing.Valid()) writing.Get();
    };
    std::vector<std::pair<int32_t, size_t>> starts;  // first line and offset of each slice
    int32_t i = 0;
    while (i < count) {
      starts.clear();
      size_t bytes = 0;
      int32_t end = i;
      for (; end < count; ++end) {
        size_t line = entries_[Physical(end)].length + size_t{2};
        if (bytes + line > kWriteRound) break;
        if (bytes >= starts.size() * slice) starts.emplace_back(end, bytes);
        bytes += line;
      }
      if (end == i) {  // a line longer than the buffer goes by itself
        written();
        file.Write(View(i));
        file.Write("\r\n");
        ++i;
        continue;
      }
      starts.emplace_back(end, bytes);
      char* to = buffers[current].data();
      workers::RunShared(threads, starts.size() - 1, [&](size_t t) {
        size_t offset = starts[t].second;
        for (int32_t k = starts[t].first; k < starts[t + 1].first; ++k) {
          const Entry& e = entries_[Physical(k)];
          std::memcpy(to + offset, text_.data() + e.offset, e.length);
          to[offset + e.length] = '\r';
          to[offset + e.length + 1] = '\n';
          offset += e.length + size_t{2};
        }
      });
      written();
      std::string_view round(to, bytes);
      writing = WorkerTask<void>([&file, round] { file.Write(round); });
      current ^= 1;
      i = end;
    }
    written();
  });
  file.Commit();
}
