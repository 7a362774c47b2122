// Helpers that build the property tables of the layer's classes: each entry reads one stored
// value and hands it to the instance's setter. A value outside what the setter takes raises
// "Invalid property value", which the reader reports with the property's place.
#pragma once

#include <strings.h>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/classes/Reader.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/StoredValues.h"
#include "platform/system/Exceptions.h"

template <class E>
struct TIdentValue {
  const char* ident;
  E value;
};

[[noreturn]] inline void RaiseInvalidPropertyValue() { throw EReadError("Invalid property value"); }

// The enumeration value of ident (letter case ignored).
template <class E>
E IdentToValue(std::span<const TIdentValue<E>> table, const std::string& ident) {
  for (const TIdentValue<E>& entry : table) {
    if (strcasecmp(entry.ident, ident.c_str()) == 0) return entry.value;
  }
  RaiseInvalidPropertyValue();
}

template <class T>
TPropertyInfo IntegerProperty(const char* name, void (T::*set)(int)) {
  return {name, [set](TPersistent& i, TReader& r) { (static_cast<T&>(i).*set)(r.ReadInteger()); },
          nullptr};
}

template <class T>
TPropertyInfo BooleanProperty(const char* name, void (T::*set)(bool)) {
  return {name, [set](TPersistent& i, TReader& r) { (static_cast<T&>(i).*set)(r.ReadBoolean()); },
          nullptr};
}

template <class T>
TPropertyInfo StringProperty(const char* name, void (T::*set)(const std::string&)) {
  return {name, [set](TPersistent& i, TReader& r) { (static_cast<T&>(i).*set)(r.ReadString()); },
          nullptr};
}

// The same for plain data members.
template <class T>
TPropertyInfo IntegerProperty(const char* name, int T::*field) {
  return {name,
          [field](TPersistent& i, TReader& r) { static_cast<T&>(i).*field = r.ReadInteger(); },
          nullptr};
}

template <class T>
TPropertyInfo StringProperty(const char* name, std::string T::*field) {
  return {name, [field](TPersistent& i, TReader& r) { static_cast<T&>(i).*field = r.ReadString(); },
          nullptr};
}

template <class T>
TPropertyInfo BooleanProperty(const char* name, bool T::*field) {
  return {name,
          [field](TPersistent& i, TReader& r) { static_cast<T&>(i).*field = r.ReadBoolean(); },
          nullptr};
}

template <class T>
TPropertyInfo FloatProperty(const char* name, double T::*field) {
  return {name, [field](TPersistent& i, TReader& r) { static_cast<T&>(i).*field = r.ReadFloat(); },
          nullptr};
}

// Bytes stored as binary data (a block that begins with its 32-bit byte count).
template <class T>
TPropertyInfo BinaryProperty(const char* name, std::vector<uint8_t> T::*field) {
  return {name, [field](TPersistent& i, TReader& r) { static_cast<T&>(i).*field = r.ReadBinary(); },
          nullptr};
}

// A nested object held as a data member.
template <class T, class O>
TPropertyInfo ObjectProperty(const char* name, O T::*field) {
  return {name, nullptr,
          [field](TPersistent& i) -> TPersistent* { return &(static_cast<T&>(i).*field); }};
}

// A collection that the layer knows only empty: an item in it is an invalid value.
inline TPropertyInfo EmptyCollectionProperty(const char* name) {
  return {name,
          [](TPersistent&, TReader& r) {
            r.ReadCollection([]() -> TPersistent* { RaiseInvalidPropertyValue(); });
          },
          nullptr};
}

// A colour: an identifier (clBtnFace) or a number (2171169).
template <class T>
TPropertyInfo ColorProperty(const char* name, void (T::*set)(TColor)) {
  return {
      name,
      [set](TPersistent& i, TReader& r) { (static_cast<T&>(i).*set)(storedvalue::ReadColor(r)); },
      nullptr};
}

template <class T>
TPropertyInfo ColorProperty(const char* name, TColor T::*field) {
  return {name,
          [field](TPersistent& i, TReader& r) {
            static_cast<T&>(i).*field = storedvalue::ReadColor(r);
          },
          nullptr};
}

template <class T, class E, size_t N>
TPropertyInfo EnumProperty(const char* name, void (T::*set)(E), const TIdentValue<E> (&table)[N]) {
  std::span<const TIdentValue<E>> idents(table);
  return {name,
          [set, idents](TPersistent& i, TReader& r) {
            (static_cast<T&>(i).*set)(IdentToValue(idents, r.ReadIdent()));
          },
          nullptr};
}

// A set of enumeration values, stored as bits (1 << value).
template <class T, class E, size_t N>
TPropertyInfo SetProperty(const char* name, void (T::*set)(unsigned),
                          const TIdentValue<E> (&table)[N]) {
  std::span<const TIdentValue<E>> idents(table);
  return {name,
          [set, idents](TPersistent& i, TReader& r) {
            unsigned bits = 0;
            for (const std::string& ident : r.ReadSet()) {
              bits |= 1u << static_cast<unsigned>(IdentToValue(idents, ident));
            }
            (static_cast<T&>(i).*set)(bits);
          },
          nullptr};
}

template <class T, class O>
TPropertyInfo ObjectProperty(const char* name, O& (T::*get)()) {
  return {name, nullptr,
          [get](TPersistent& i) -> TPersistent* { return &(static_cast<T&>(i).*get)(); }};
}

// A property that is read and dropped: settings that have no effect while the program runs.
inline TPropertyInfo IgnoredIntegerProperty(const char* name) {
  return {name, [](TPersistent&, TReader& r) { r.ReadInteger(); }, nullptr};
}
