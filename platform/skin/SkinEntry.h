// One entry of a skin: its name as stored and its unpacked bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SkinEntry {
  std::string name;
  std::vector<uint8_t> bytes;
};
