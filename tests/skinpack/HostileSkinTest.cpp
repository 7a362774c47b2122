// Hostile skin folders through the real skin choice: the skin manager's part of
// a layout read with a data home of its own. Each is read in a child process
// whose address space and processor time are capped, so a reader that swells
// with what a file announces, or takes quadratic time, ends the child instead
// of passing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/classes/Reader.h"
#include "platform/skinpack/SkinManager.h"
#include "platform/skinpack/SkinPack.h"
#include "platform/system/Exceptions.h"
#include "tests/skin/BuiltinSkinFile.h"
#include "tests/skin/HostileSkins.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tools/formc/FormCompiler.h"

namespace {

// Room the child may take beyond what the test process already has: far more
// than a skin within the readers' limits needs, far less than what the hostile
// files announce.
constexpr uint64_t kAddressRoom = uint64_t{1} << 30;
constexpr rlim_t kProcessorSeconds = 20;

// The skin manager's part of the main window's layout, read as a root of its
// own.
const char* const kLayout =
    "object sSkinManager1: TsSkinManager\n"
    "  InternalSkins = <\n"
    "    item\n"
    "      Name = 'Sapphire (internal)'\n"
    "      Data = {@file 'Sapphire.asz'}\n"
    "    end>\n"
    "  SkinDirectory = 'c:\\Skins'\n"
    "  SkinName = 'Sapphire (internal)'\n"
    "end\n";

uint64_t AddressSpace() {
  unsigned long pages = 0;
  if (FILE* statm = fopen("/proc/self/statm", "r")) {
    if (fscanf(statm, "%lu", &pages) != 1) pages = 0;
    fclose(statm);
  }
  return uint64_t{pages} * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// Reads the layout in a child process with capped memory and processor time.
// Gives "started <SkinInfo>" when the skin was read and is active, the read
// error's message when reading failed, or how the child ended.
std::string ReadInChild(const std::vector<uint8_t>& stream) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const uint64_t room = AddressSpace() + kAddressRoom;
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    rlimit memory{room, room};
    setrlimit(RLIMIT_AS, &memory);
    rlimit cpu{kProcessorSeconds, kProcessorSeconds + 5};  // SIGXCPU, then SIGKILL
    setrlimit(RLIMIT_CPU, &cpu);
    std::string result;
    try {
      TsSkinManager manager(nullptr);
      ReadComponent(manager, stream);
      result = manager.SkinActive() ? "started " + manager.SkinInfo() : "no skin";
    } catch (const Exception& e) {
      result = e.Message();
    }
    ssize_t written = write(pipeFds[1], result.data(), result.size());
    _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  close(pipeFds[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return result;
}

TEST(HostileSkinTest, EachGivesTheReadErrorOrStartsWithinBoundedTimeAndMemory) {
  RegisterSkinPackClasses();
  const std::vector<uint8_t> stream = CompileForm(kLayout, BuiltinSkinFile);
  for (const hostileskins::HostileSkin& skin : hostileskins::HostileSkins()) {
    TempDir home;
    ScopedEnv env({{"XDG_DATA_HOME", home.Path().c_str()}});
    const std::string skins = home.Path() + "/varnoq/drive_c/Skins";
    hostileskins::WriteHostileSkin(skins, skin);
    std::string expected = "started 6.4";
    if (!skin.cause.empty()) {
      std::string cause = skin.cause;
      if (size_t at = cause.find("<skins>"); at != std::string::npos) cause.replace(at, 7, skins);
      expected = "Error reading sSkinManager1.SkinName: " + cause;
    }
    EXPECT_EQ(ReadInChild(stream), expected) << skin.name;
  }
}

}  // namespace
