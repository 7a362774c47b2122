/*
 * Exercises path checks, whole-file reading and replacing writes against real files, devices and
 * locks on Linux. HeldLock plays a second program, and an open that conflicts with its lock has to
 * fail at once. Save runs the full sequence of construct, write and commit; tests then compare the
 * target's bytes and, where a leftover temporary file could remain, the names in the folder.
 * Failures are matched by exception type and message.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/system/Exceptions.h"
#include "platform/system/InputFile.h"
#include "platform/system/OutputFile.h"
#include "platform/system/Paths.h"
#include "tests/support/TempDir.h"

namespace {

// Another open file description holding a lock, as another program would.
class HeldLock {
 public:
  // An OFD lock belongs to the open file description, not to the process, so it conflicts with
  // locks taken through other descriptions in this same test process. A write lock needs a
  // descriptor open for writing, hence O_RDWR.
  HeldLock(const std::string& path, short type) {
    fd_ = open(path.c_str(), type == F_WRLCK ? O_RDWR : O_RDONLY);
    // Zeroing sets l_len to 0, which locks through the end of the file, and l_pid to 0, which the
    // OFD commands demand.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    EXPECT_EQ(fcntl(fd_, F_OFD_SETLK, &lock), 0);
  }
  ~HeldLock() { close(fd_); }

 private:
  int fd_;
};

std::string Cwd() { return std::filesystem::current_path().string(); }

// Commit is what replaces the target; without it the old content would stay.
void Save(const std::string& path, const std::string& bytes) {
  OutputFile file(path);
  file.Write(bytes);
  file.Commit();
}

TEST(Paths, FileExistsIsTrueExactlyForExistingNonFolders) {
  TempDir dir;
  std::string file = dir.Write("a.txt", "x");
  std::filesystem::create_directory(dir.File("folder"));
  std::filesystem::create_symlink(file, dir.File("link"));
  std::filesystem::create_symlink(dir.File("gone"), dir.File("dangling"));
  struct Case {
    std::string path;
    bool exists;
  } cases[] = {
      {file, true},
      {dir.File("link"), true},
      {"/dev/null", true},
      {"", false},
      {dir.File("missing.txt"), false},
      {dir.File("folder"), false},
      {dir.File("dangling"), false},
      {dir.File("*.txt"), false},  // matches a.txt, still no file
      {dir.File("a.tx?"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(paths::FileExists(c.path), c.exists) << c.path;
}

TEST(Paths, ExpandFileNameIsLexical) {
  struct Case {
    std::string path;
    std::string expanded;
  } cases[] = {
      {"out.txt", Cwd() + "/out.txt"},
      {"a/./b/../c.txt", Cwd() + "/a/c.txt"},
      {"/x//y/", "/x/y"},
      {"/..", "/"},
      {"/tmp/../tmp/z", "/tmp/z"},
  };
  for (const Case& c : cases) EXPECT_EQ(paths::ExpandFileName(c.path), c.expanded) << c.path;
}

TEST(InputFile, ReadsTheWholeFile) {
  TempDir dir;
  std::string path = dir.Write("in.txt", "hello\r\nworld");
  InputFile file(path);
  ASSERT_EQ(file.Size(), 12);
  // The buffer is larger than the 12 bytes of content, so the returned count has to be the bytes
  // read, not the size asked for. CR and LF must arrive untranslated.
  std::string buffer(20, '\0');
  EXPECT_EQ(file.Read(buffer.data(), buffer.size()), 12u);
  EXPECT_EQ(buffer.substr(0, 12), "hello\r\nworld");
}

TEST(InputFile, OpenFailuresNameTheFullPathAndTheReason) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder"));
  std::string locked = dir.Write("locked.txt", "x");
  HeldLock lock(locked, F_WRLCK);
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {dir.File("missing.txt"),
       "Cannot open file \"" + dir.File("missing.txt") + "\". No such file or directory"},
      {"no-such-file-here.txt",
       "Cannot open file \"" + Cwd() + "/no-such-file-here.txt\". No such file or directory"},
      {dir.File("folder"), "Cannot open file \"" + dir.File("folder") + "\". Is a directory"},
      {locked, "Cannot open file \"" + locked + "\". Resource temporarily unavailable"},
  };
  for (const Case& c : cases) {
    try {
      InputFile file(c.path);
      ADD_FAILURE() << "opened " << c.path;
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(InputFile, ASharedLockLetsOthersRead) {
  TempDir dir;
  std::string path = dir.Write("in.txt", "x");
  HeldLock reader(path, F_RDLCK);
  EXPECT_NO_THROW(InputFile file(path));
}

TEST(OutputFile, ReplacesTheTargetKeepingItsModeAndLeavesNothingElse) {
  TempDir dir;
  std::string path = dir.Write("out.txt", "a much longer old content\r\n");
  chmod(path.c_str(), 0640);
  Save(path, "new\r\n");
  EXPECT_EQ(TempDir::Read(path), "new\r\n");
  struct stat st {};
  stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"out.txt"}));
}

TEST(OutputFile, CreatesANewFile) {
  TempDir dir;
  Save(dir.File("new.txt"), "x\r\n");
  EXPECT_EQ(TempDir::Read(dir.File("new.txt")), "x\r\n");
}

TEST(OutputFile, FollowsSymbolicLinks) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("real"));
  std::string target = dir.Write("real/target.txt", "old");
  // The link text resolves from the link's own folder, not from the current one, so a writer has
  // to do the same to find the target.
  std::filesystem::create_symlink("real/target.txt", dir.File("link.txt"));  // relative
  Save(dir.File("link.txt"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.txt")));
  EXPECT_EQ(TempDir::Read(target), "new");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"link.txt", "real"}));
}

TEST(OutputFile, CreateFailuresTouchNothing) {
  TempDir dir;
  std::string readOnly = dir.Write("readonly.txt", "keep");
  chmod(readOnly.c_str(), 0444);  // no write bit for anyone: refused also for root
  std::string locked = dir.Write("locked.txt", "keep");
  HeldLock reader(locked, F_RDLCK);  // another program loading it
  std::filesystem::create_directory(dir.File("folder"));
  mkfifo(dir.File("fifo").c_str(), 0644);  // no reader: must fail, not hang
  // Taken after the setup, so that the comparison at the end catches a file left behind by a
  // failed constructor.
  std::set<std::string> before = dir.Names();
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {readOnly, "Permission denied"},
      {locked, "Resource temporarily unavailable"},
      {dir.File("folder"), "Is a directory"},
      {dir.File("missing/out.txt"), "No such file or directory"},
      {dir.File("fifo"), "No such device or address"},
  };
  for (const Case& c : cases) {
    try {
      OutputFile file(c.path);
      ADD_FAILURE() << "created " << c.path;
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file \"" + c.path + "\". " + c.reason);
    }
  }
  EXPECT_EQ(TempDir::Read(readOnly), "keep");
  EXPECT_EQ(TempDir::Read(locked), "keep");
  EXPECT_EQ(dir.Names(), before);
}

TEST(OutputFile, ADeviceIsWrittenInPlaceAndAFullOneFails) {
  EXPECT_NO_THROW(Save("/dev/null", "x"));
  try {
    // The device can be opened but refuses data with a no-space error, so the failure has to
    // surface while writing or committing.
    Save("/dev/full", "x\r\n");
    ADD_FAILURE() << "wrote to /dev/full";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), "Stream write error");
  }
}

TEST(OutputFile, AWriteThatFailsPartWayLeavesTheOldFile) {
  TempDir dir;
  std::string path = dir.Write("out.txt", "old content");
  // A child process with a file size limit plays the full disk.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Passing the limit raises SIGXFSZ, whose default action kills the process. With the signal
    // ignored, the write of 10000 bytes against a limit of 4096 reports an error instead.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      Save(path, std::string(10000, 'n'));
    } catch (const EWriteError&) {
      // Unwinding has already destroyed the OutputFile inside Save, so its cleanup has run. _exit
      // then skips the exit handlers and the destructor of the child's copy of dir, which are the
      // parent's to run.
      _exit(0);
    } catch (...) {
      _exit(2);
    }
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no failure seen, 2: wrong failure";
  EXPECT_EQ(TempDir::Read(path), "old content");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"out.txt"}));
}

TEST(OutputFile, WithoutCommitTheTargetStays) {
  TempDir dir;
  std::string path = dir.Write("out.txt", "old");
  {
    // The inner scope destroys the uncommitted file before the checks look at the folder.
    OutputFile file(path);
    file.Write("half");
  }
  EXPECT_EQ(TempDir::Read(path), "old");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"out.txt"}));
}

}  // namespace
