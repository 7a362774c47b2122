// A file being saved. A regular file is written as a new file in the target's folder and
// renamed over the target only by Commit, after every byte has reached the disk, so a failed
// save leaves the old file exactly as it was. The new file has no name until then (O_TMPFILE),
// so a save killed midway leaves nothing behind; where the file system has no unnamed files,
// it is a hidden file ".<name>.<hex>.tmp" beside the target, removed when the save fails. The
// new file keeps the old one's permission bits; a symbolic link is followed, and its target is
// replaced, not the link. A target that exists but is not a regular file (a device, a pipe) is
// written in place and never replaced; a pipe whose reader has gone fails the write like a
// full disk, without SIGPIPE. The file being written holds an exclusive open-file-description
// lock until it is closed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class OutputFile {
 public:
  // How the new file of a regular target is made: unnamed where the file system allows, or
  // named at once (the way taken where it does not).
  enum class NewFile { kUnnamed, kNamed };

  // Prepares the save. Throws EFCreateError, touching nothing, when the target is a folder, is
  // read-only (no write bit for anyone: also for root), cannot be written by this process,
  // is locked by another program (loading or saving it), or its folder takes no new file.
  explicit OutputFile(const std::string& path, NewFile newFile = NewFile::kUnnamed);
  // Without a successful Commit the target is left as it was and the new file is removed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes every byte, or throws EWriteError.
  void Write(std::string_view data);
  // Flushes the new file to the disk and puts it in the target's place. Throws EWriteError,
  // leaving the target as it was.
  void Commit();

 private:
  enum class Mode { kInPlace, kNamed, kUnnamed };

  void Discard();
  // Links the unnamed new file under a hidden name beside the target (into temporary_).
  bool NameNewFile();

  std::string target_;  // the path written, links resolved
  Mode mode_ = Mode::kInPlace;
  std::string temporary_;  // the new file's name while it has one
  int fd_ = -1;
  uint64_t written_ = 0;  // bytes written so far
};
