#include "platform/system/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/FileErrors.h"

InputFile::InputFile(const std::string& path) {
  // Non-blocking only for the open itself, so that a pipe without a writer cannot hang it.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) fileerrors::ThrowOpenError(path, errno);
  struct stat st {};
  int error = 0;
  if (fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (S_ISREG(st.st_mode)) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    // Only a conflict fails the open; a file system without locks has no share modes.
    if (fcntl(fd, F_OFD_SETLK, &lock) != 0 && (errno == EAGAIN || errno == EACCES)) {
      error = errno;
    }
  }
  if (error == 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  if (error != 0) {
    close(fd);
    fileerrors::ThrowOpenError(path, error);
  }
  fd_ = fd;
  regular_ = S_ISREG(st.st_mode);
  size_ = regular_ ? static_cast<int64_t>(st.st_size) : 0;
}

InputFile::~InputFile() { close(fd_); }

namespace {

// Calls readSome(done) until count bytes are done or it gives 0 (the end of the file).
template <typename ReadSome>
size_t ReadFully(size_t count, const ReadSome& readSome) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = readSome(done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fileerrors::ThrowReadError();
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace

size_t InputFile::Read(char* buffer, size_t count) {
  return ReadFully(count, [&](size_t done) { return read(fd_, buffer + done, count - done); });
}

size_t InputFile::ReadAt(int64_t offset, char* buffer, size_t count) {
  return ReadFully(count, [&](size_t done) {
    return pread(fd_, buffer + done, count - done,
                 static_cast<off_t>(offset) + static_cast<off_t>(done));
  });
}
