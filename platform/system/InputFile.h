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

  // The number of bytes from the start to the end of the file (0 for devices and pipes).
  int64_t Size() const { return size_; }
  // Reads up to count bytes; fewer only at the end of the file. Throws EReadError.
  size_t Read(char* buffer, size_t count);
  // Reads up to count bytes from offset on, leaving the position for Read alone; fewer only at
  // the end of the file. Several threads may read at once. Throws EReadError.
  size_t ReadAt(int64_t offset, char* buffer, size_t count);

 private:
  int fd_ = -1;
  int64_t size_ = 0;
};
