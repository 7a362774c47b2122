// The program's resources (the layout resource TFORM1, the icon MAINICON): byte blocks linked
// into the program and found by name, letter case ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace resources {

// Registers a resource; the bytes must outlive the process (static data). A later
// registration of the same name replaces the earlier.
void Register(const std::string& name, std::span<const uint8_t> bytes);
// The resource of that name, or nothing.
std::optional<std::span<const uint8_t>> Find(const std::string& name);
// Drops every registered resource (tests).
void Clear();

}  // namespace resources
