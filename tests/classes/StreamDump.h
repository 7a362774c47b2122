// A form stream decoded without any class registry: every object in stored order with its
// properties, collection items' properties named "Panels[0].Text". Raises std::runtime_error
// on a stream it cannot decode.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/classes/FormStream.h"

struct DumpedProperty {
  std::string name;
  TValueType type;
  // Texts as UTF-8 (16-bit texts converted), numbers in decimal, identifiers as they stand,
  // sets as "[a,b]", binaries as their byte count; empty for lists and collections.
  std::string value;
};

struct DumpedObject {
  std::string className;
  std::string name;
  std::vector<DumpedProperty> properties;

  const DumpedProperty* Find(const std::string& propertyName) const;
};

// The objects in stored order (the root first, then depth first).
std::vector<DumpedObject> DumpStream(std::span<const uint8_t> stream);
