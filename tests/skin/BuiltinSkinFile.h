// The files of the built-in skin as the build writes them (Options.dat, the images and the
// packed skin "Sapphire.asz"), for tests that compile layouts naming {@file 'Sapphire.asz'}.
// The including target defines VARNOQ_BUILTIN_SKIN_DIR and depends on builtin_skin.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

inline std::vector<uint8_t> BuiltinSkinFile(const std::string& name) {
  std::ifstream in(std::string(VARNOQ_BUILTIN_SKIN_DIR) + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("no built-in skin file " + name);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
