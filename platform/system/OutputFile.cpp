#include "platform/system/OutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/system/FileErrors.h"

namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows a chain of symbolic links to the path that is really written. The end of the chain
// need not exist (a dangling link makes the file it names).
std::string ResolveLinks(const std::string& requested, std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) fileerrors::ThrowCreateError(requested, errno);
    std::string link(buffer.data(), static_cast<size_t>(n));
    path = link[0] == '/' ? link : FolderOf(path) + "/" + link;
  }
  fileerrors::ThrowCreateError(requested, ELOOP);
}

bool LockedByOther(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_GETLK, &lock) != 0) return false;  // no locks on this file system
  return lock.l_type != F_UNLCK;
}

std::string TemporaryName(const std::string& target) {
  static std::atomic<uint64_t> counter{0};
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  uint64_t mix = (static_cast<uint64_t>(now.tv_nsec) << 20) ^ static_cast<uint64_t>(now.tv_sec) ^
                 (static_cast<uint64_t>(getpid()) << 40) ^ (counter++ * 0x9E3779B97F4A7C15ull);
  static const char kHex[] = "0123456789abcdef";
  std::string suffix;
  for (int i = 0; i < 12; ++i) suffix += kHex[(mix >> (i * 4)) & 15];
  size_t slash = target.rfind('/');
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // Short enough for any file system's name limit, and hidden.
  return FolderOf(target) + "/." + base.substr(0, 64) + "." + suffix + ".tmp";
}

// While it lives, a write to a pipe whose reader has gone fails with EPIPE on this thread
// instead of ending the process by SIGPIPE: the signal is blocked, and one that the write
// raised is taken before the old mask comes back. One already pending is left alone.
class PipeSignalBlock {
 public:
  PipeSignalBlock() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    active_ = sigismember(&pending, SIGPIPE) == 0 && pthread_sigmask(SIG_BLOCK, &pipe_, &old_) == 0;
  }
  ~PipeSignalBlock() {
    if (!active_) return;
    int error = errno;
    const timespec none{};
    while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    errno = error;
  }
  PipeSignalBlock(const PipeSignalBlock&) = delete;
  PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool active_ = false;
};

}  // namespace

OutputFile::OutputFile(const std::string& path, NewFile newFile) {
  if (path.empty()) fileerrors::ThrowCreateError(path, ENOENT);
  if (path.back() == '/') fileerrors::ThrowCreateError(path, EISDIR);
  target_ = ResolveLinks(path, path);

  struct stat st {};
  bool exists = stat(target_.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) fileerrors::ThrowCreateError(path, errno);
  if (exists && S_ISDIR(st.st_mode)) fileerrors::ThrowCreateError(path, EISDIR);

  if (exists && !S_ISREG(st.st_mode)) {
    // A device or pipe: written in place. Non-blocking only for the open, so that a pipe
    // without a reader fails instead of hanging.
    int fd = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) fileerrors::ThrowCreateError(path, errno);
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
      int error = errno;
      close(fd);
      fileerrors::ThrowCreateError(path, error);
    }
    fd_ = fd;
    return;
  }

  if (exists) {
    // Replacing by rename needs no right on the file itself, so check the rights that writing
    // it would need.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
      fileerrors::ThrowCreateError(path, EACCES);
    if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
      fileerrors::ThrowCreateError(path, errno);
    }
    int probe = open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (probe >= 0) {
      bool locked = LockedByOther(probe, F_WRLCK);
      close(probe);
      if (locked) fileerrors::ThrowCreateError(path, EAGAIN);
    }
  }

  // An unnamed file is linked by its descriptor's name in /proc at Commit.
  if (newFile == NewFile::kUnnamed && access("/proc/self/fd", X_OK) == 0) {
    int fd = open(FolderOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      mode_ = Mode::kUnnamed;
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      // EOPNOTSUPP: the file system has no unnamed files; EISDIR: the kernel has none.
      fileerrors::ThrowCreateError(path, errno);
    }
  }
  for (int attempt = 0; fd_ < 0; ++attempt) {
    std::string name = TemporaryName(target_);
    int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      temporary_ = name;
      mode_ = Mode::kNamed;
    } else if (errno != EEXIST || attempt == 100) {
      fileerrors::ThrowCreateError(path, errno);
    }
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  fcntl(fd_, F_OFD_SETLK, &lock);  // nobody else knows the new file yet: this cannot conflict
  if (exists) {
    // Keep the old file's owner where allowed, and its permission bits.
    if (fchown(fd_, st.st_uid, st.st_gid) != 0) {
      // Not permitted for another user's file: the new file stays ours.
    }
    if (fchmod(fd_, st.st_mode & 07777) != 0) {
      int error = errno;
      Discard();
      fileerrors::ThrowCreateError(path, error);
    }
  }
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
  if (fd_ >= 0) close(fd_);  // an unnamed new file goes with its last descriptor
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

bool OutputFile::NameNewFile() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt <= 100; ++attempt) {
    std::string name = TemporaryName(target_);
    int linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno != EEXIST) {
      // Where /proc does not serve, a process allowed to (CAP_DAC_READ_SEARCH) links by
      // descriptor itself.
      linked = linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
    }
    if (linked == 0) {
      temporary_ = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

void OutputFile::Write(std::string_view data) {
  size_t size = data.size();
  // Only a file written in place can be a pipe.
  std::optional<PipeSignalBlock> pipeSignal;
  if (mode_ == Mode::kInPlace) pipeSignal.emplace();
  while (!data.empty()) {
    ssize_t n = write(fd_, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fileerrors::ThrowWriteError();
    data.remove_prefix(static_cast<size_t>(n));
  }
  if (mode_ != Mode::kInPlace) {
    // Start writing these bytes to the disk now, so that the flush in Commit finds most of
    // them written. Only a hint: Commit's fsync still decides.
    sync_file_range(fd_, static_cast<off_t>(written_), static_cast<off_t>(size),
                    SYNC_FILE_RANGE_WRITE);
  }
  written_ += size;
}

void OutputFile::Commit() {
  if (mode_ == Mode::kInPlace) {
    int result = close(fd_);
    fd_ = -1;
    if (result != 0) fileerrors::ThrowWriteError();
    return;
  }
  // The new file gets a name only once every byte is on the disk, and that name is at once
  // renamed over the target; until then a killed save leaves no file (or, where the file
  // system has no unnamed files, the hidden one beside the target).
  bool written = fsync(fd_) == 0;
  if (mode_ == Mode::kUnnamed) written = written && NameNewFile();
  written = close(fd_) == 0 && written;
  fd_ = -1;
  if (!written || rename(temporary_.c_str(), target_.c_str()) != 0) {
    Discard();
    fileerrors::ThrowWriteError();
  }
  temporary_.clear();
  // Make the rename itself durable; a folder that cannot be synced changes nothing above.
  int folder = open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
}
