#include "platform/system/Resources.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace resources {
namespace {

// Resource names are found with ASCII letter case ignored, as the platform's are.
std::string Key(const std::string& name) {
  std::string key = name;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; });
  return key;
}

// Resources register from static initializers, so the table is built on first use.
struct Table {
  std::mutex mutex;
  std::map<std::string, std::span<const uint8_t>> entries;
};

Table& Resources() {
  static Table table;
  return table;
}

}  // namespace

void Register(const std::string& name, std::span<const uint8_t> bytes) {
  Table& table = Resources();
  std::lock_guard lock(table.mutex);
  table.entries[Key(name)] = bytes;
}

std::optional<std::span<const uint8_t>> Find(const std::string& name) {
  Table& table = Resources();
  std::lock_guard lock(table.mutex);
  auto it = table.entries.find(Key(name));
  if (it == table.entries.end()) return std::nullopt;
  return it->second;
}

void Clear() {
  Table& table = Resources();
  std::lock_guard lock(table.mutex);
  table.entries.clear();
}

}  // namespace resources
