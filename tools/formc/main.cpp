// formc INPUT.txt OUTPUT.bin [--data-dir DIR]: compiles a layout text into its binary form
// stream. OUTPUT is replaced only when the whole text compiled and was written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/formc/FormCompileError.h"
#include "tools/formc/FormCompiler.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The directory test is separate because some platforms let a directory open as a stream.
  if (!in || fs::is_directory(path)) throw std::runtime_error("cannot read " + path.string());
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // The iterators just stop at a read error, so without this test a partly read file would pass as
  // complete.
  if (in.bad()) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

// Writes beside the target and renames, so a failed run leaves no half-written output.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::path temp = path;
  // The temporary name stays in the target's directory, so the rename does not cross file systems.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so errors that appear only then are seen by the test below. A
    // failed open ends up there too, because the write does nothing on a failed stream.
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw std::runtime_error("cannot write " + path.string());
    }
  }
  fs::rename(temp, path);
}

int Usage() {
  std::cerr << "usage: formc INPUT.txt OUTPUT.bin [--data-dir DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::optional<fs::path> dataDir;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--data-dir") {
      // Steps on to the option's value; a trailing --data-dir without one is a usage error.
      if (++i >= argc) return Usage();
      dataDir = argv[i];
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return Usage();
  const fs::path input = positional[0];
  const fs::path output = positional[1];

  // Stays an empty function when no --data-dir is given.
  FormDataLoader loadData;
  if (dataDir) {
    // The captures are references to locals of main, which outlive the call to CompileForm.
    loadData = [&](const std::string& name) {
      fs::path relative(name);
      if (relative.is_absolute()) throw std::runtime_error("data file '" + name + "' is absolute");
      fs::path file = *dataDir / relative;
      if (!fs::is_regular_file(file)) {
        throw std::runtime_error("data file '" + name + "' not found in " + dataDir->string());
      }
      return ReadFile(file);
    };
  }

  try {
    std::vector<uint8_t> source = ReadFile(input);
    std::string text(source.begin(), source.end());
    // CompileForm finishes before WriteFile starts, so a layout that fails to compile leaves the
    // old output untouched.
    WriteFile(output, CompileForm(text, loadData));
  } catch (const FormCompileError& e) {
    std::cerr << input.string() << ":" << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "formc: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
