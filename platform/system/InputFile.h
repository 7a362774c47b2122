// A file opened for loading. While it is open it holds a shared open-file-description lock,
// so a program that holds an exclusive lock on the file (one saving it) makes the open fail,
// and a save that tests for locks fails while the file is being loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class InputFile {
 public:
  // Opens an existing file for reading. Throws EFOpenError when it is missing, is a folder,
  // cannot be read, or another program holds an exclusive lock on it.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The size the system tells: the bytes from the start to the end of a regular file; 0 for a
  // device or a pipe, which tell none. Some regular files tell less than they hold (those of
  // /proc tell 0), and a file may grow while it is read: only reading to the end is sure.
  int64_t Size() const { return size_; }
  // A regular file, which ReadAt can read; a device or a pipe is read with Read only.
  bool Regular() const { return regular_; }
  // Reads up to count bytes; fewer only at the end of the file. Throws EReadError.
  size_t Read(char* buffer, size_t count);
  // Reads up to count bytes from offset on, leaving the position for Read alone; fewer only at
  // the end of the file. Several threads may read at once. Throws EReadError.
  size_t ReadAt(int64_t offset, char* buffer, size_t count);

 private:
  int fd_ = -1;
  int64_t size_ = 0;
  bool regular_ = false;
};
