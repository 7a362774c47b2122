// An ordered list of 8-bit lines without their line breaks, loaded whole from one file,
// sorted in place, read and deleted by position and written to a file.
//
// Lines keep the file's bytes: nothing is converted. The text is split at CR, LF or CR LF, a
// NUL byte ends it, and a final line break adds no empty line. Saving writes every line
// followed by CR LF. Lines are views into the one loaded buffer; Get hands out a copy.
//
// Failures: EFOpenError, EFCreateError, EWriteError (OutputFile), EStringListError for a
// position out of bounds, EOutOfMemory, and EFileTooLarge for a file or a text to save that
// reaches the size limit (2 GiB: sizes and counts are 32-bit). A failed operation leaves the
// list as it was, except that lines split off before memory ran out stay in the list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/lines/LargeAllocator.h"
#include "src/lines/TextSplit.h"
#include "src/lines/WorkerTask.h"

class Collator;

class LineList {
 public:
  static constexpr int64_t kMaxTextBytes = int64_t{1} << 31;
  using Compare = std::function<int(std::string_view a, std::string_view b)>;

  // maxTextBytes: files and texts to save must be smaller (tests lower it).
  explicit LineList(int64_t maxTextBytes = kMaxTextBytes);
  ~LineList();
  LineList(const LineList&) = delete;
  LineList& operator=(const LineList&) = delete;

  int32_t Count() const { return count_; }

  // Replaces the lines by those of the file. The file holds a shared lock while it is read.
  // It is read to its end, whatever size it tells: a pipe or a device tells none, a file of
  // /proc tells 0; one that reaches the size limit fails (bytes after a NUL are not kept).
  void LoadFromFile(const std::string& path);
  // Replaces the lines by those of the text, split as a file's bytes are.
  void LoadFromText(std::string text);

  // Orders the lines by the user's collation, letter case ignored (Collator). Sort keys are
  // made once per line and the quicksort runs on several threads, with the order of the
  // sequential algorithm.
  void Sort();
  void Sort(const Collator& collator);
  // The same quicksort, sequential, with compare(a, b) answering below, at or above 0.
  void Sort(const Compare& compare);

  // A copy of the line at index.
  std::string Get(int32_t index) const { return std::string(View(index)); }
  // The line's bytes, valid until the list is loaded, sorted or freed.
  std::string_view View(int32_t index) const {
    CheckIndex(index);
    if (index >= lowestDropped_) Settle();
    const Entry& e = entries_[Physical(index)];
    return std::string_view(text_.data() + e.offset, e.length);
  }
  // Whether the line at index has the same bytes as the line before it; false at 0. After a
  // sort the answers are worked out ahead on several threads and hold for every position below
  // the lowest one deleted since; above it the two lines are compared.
  bool EqualsPrevious(int32_t index) const {
    CheckIndex(index);
    if (index == 0) return false;
    if (index < flagsBelow_) {
      return (equalsPrevious_[static_cast<size_t>(index) >> 6] >> (index & 63)) & 1;
    }
    return View(index) == View(index - 1);
  }
  // Removes the line at index; the lines after it move down one place. Deleting downwards
  // costs O(1): below every earlier deletion the line is only marked, and the lines above
  // move down together when they are next read.
  void Delete(int32_t index) {
    CheckIndex(index);
    // Lines from index on move, so only the answers below it still hold.
    flagsBelow_ = std::min(flagsBelow_, index);
    if (index < lowestDropped_ && gapStart_ == gapEnd_ && !droppedBits_.empty()) {
      // Below every marked line: index is also where the line stands.
      droppedBits_[static_cast<size_t>(index) >> 6] |= uint64_t{1} << (index & 63);
      ++dropped_;
      lowestDropped_ = index;
      --count_;
      return;
    }
    DeleteSlowly(index);
  }

  // Writes every line followed by CR LF, replacing the file only once every byte is written.
  void SaveToFile(const std::string& path) const;

 private:
  using Entry = textsplit::Line;

  void CheckIndex(int32_t index) const {
    if (index < 0 || index >= Count()) ThrowIndexError(index);
  }
  [[noreturn]] static void ThrowIndexError(int32_t index);
  size_t Physical(int32_t index) const {
    return static_cast<size_t>(index) < gapStart_
               ? static_cast<size_t>(index)
               : static_cast<size_t>(index) + (gapEnd_ - gapStart_);
  }
  void DeleteSlowly(int32_t index);
  void MoveGap(size_t position);
  void CloseGap();
  // Takes the marked lines out: the others above the lowest of them move up to the gap's end.
  void Settle() const;
  void MarkRepeats();
  void DropFlags();
  void PrepareCollator();
  std::unique_ptr<Collator> TakeCollator();
  using Text = std::vector<char, LargeAllocator<char>>;

  void Split(Text text, size_t length);

  int64_t maxTextBytes_;
  Text text_;
  // The entries with a gap [gapStart_, gapEnd_) of unused slots at the last deletion, and,
  // while there is no gap, dropped_ entries marked deleted in droppedBits_, the lowest at
  // lowestDropped_ (INT32_MAX while none is). Settle turns the marks into the gap.
  mutable textsplit::Lines entries_;
  mutable size_t gapStart_ = 0;
  mutable size_t gapEnd_ = 0;
  mutable std::vector<uint64_t, LargeAllocator<uint64_t>> droppedBits_;
  mutable size_t dropped_ = 0;
  mutable int32_t lowestDropped_ = INT32_MAX;
  int32_t count_ = 0;  // the lines: entries less the gap and the marked ones
  // Bit i: line i equalled line i - 1 when the bits were made; valid for i < flagsBelow_.
  std::vector<uint64_t, LargeAllocator<uint64_t>> equalsPrevious_;
  int32_t flagsBelow_ = 0;
  // The user's collator, opened on a kept thread while the file is read: opening one takes
  // milliseconds, tens of them for some tailorings. Used by Sort when the code page and the
  // locale are still those it was opened for.
  WorkerTask<std::unique_ptr<Collator>> collator_;
  int collatorCodePage_ = 0;
  std::string collatorLocale_;
};
