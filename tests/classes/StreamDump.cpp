/*
 * Decodes a form stream in one forward pass, without the reader under test, so that layout tests
 * can look at what is stored. Run checks the signature and calls Object, which reads one object
 * and recurses into its children. Property and Value call each other for collections, adding the
 * items' properties to the same object under longer names. They share one position, which moves
 * forward as bytes are taken; a stream that ends early raises an error.
 */
#include "tests/classes/StreamDump.h"

#include <cstring>
#include <stdexcept>

#include "platform/system/CodePage.h"

namespace {

class Decoder {
 public:
  explicit Decoder(std::span<const uint8_t> s) : s_(s) {}

  std::vector<DumpedObject> Run() {
    if (s_.size() < 4 || std::memcmp(s_.data(), formstream::kSignature, 4) != 0) {
      throw std::runtime_error("no signature");
    }
    pos_ = 4;
    Object();
    return std::move(objects_);
  }

 private:
  uint8_t Byte() {
    if (pos_ >= s_.size()) throw std::runtime_error("cut short");
    return s_[pos_++];
  }
  uint8_t Peek() const {
    if (pos_ >= s_.size()) throw std::runtime_error("cut short");
    return s_[pos_];
  }
  std::string Bytes(size_t n) {
    // Compares with the bytes left instead of adding n to pos_, which could wrap for a huge n. The
    // subtraction cannot wrap, because pos_ stays at or below the size.
    if (n > s_.size() - pos_) throw std::runtime_error("cut short");
    std::string out(s_.begin() + pos_, s_.begin() + pos_ + n);
    pos_ += n;
    return out;
  }
  uint64_t Unsigned(int n) {
    uint64_t v = 0;
    // Lowest byte first. Widening before the shift matters, as the eighth byte moves up by 56
    // bits.
    for (int i = 0; i < n; ++i) v |= uint64_t{Byte()} << (8 * i);
    return v;
  }
  std::string Short() { return Bytes(Byte()); }

  void Object() {
    // Without this check the prefix byte would be taken for a class name of 240 or more
    // characters.
    if ((Peek() & 0xF0) == 0xF0) throw std::runtime_error("prefixed component");
    DumpedObject object;
    object.className = Short();
    object.name = Short();
    size_t index = objects_.size();
    // Stored before the children are read, which puts parents ahead of them in the result.
    objects_.push_back(object);
    while (Peek() != 0) Property(index, "");
    Byte();
    while (Peek() != 0) Object();
    Byte();
  }

  void Property(size_t object, const std::string& prefix) {
    std::string name = prefix + Short();
    auto type = static_cast<TValueType>(Byte());
    // A collection's own entry stands before its items' properties.
    size_t index = objects_[object].properties.size();
    objects_[object].properties.push_back({name, type, ""});
    std::string value = Value(type, object, name);
    // Reached by index, because nested calls for collection items append to the same vector and
    // may move its elements.
    objects_[object].properties[index].value = value;
  }

  std::string Value(TValueType type, size_t object, const std::string& name) {
    switch (type) {
      case TValueType::vaInt8:
        return std::to_string(static_cast<int8_t>(Unsigned(1)));
      case TValueType::vaInt16:
        return std::to_string(static_cast<int16_t>(Unsigned(2)));
      case TValueType::vaInt32:
        return std::to_string(static_cast<int32_t>(Unsigned(4)));
      case TValueType::vaInt64:
        return std::to_string(static_cast<int64_t>(Unsigned(8)));
      case TValueType::vaString:
      case TValueType::vaIdent:
        return Short();
      case TValueType::vaLString:
      case TValueType::vaUTF8String:
        return Bytes(Unsigned(4));
      case TValueType::vaWString: {
        // The count is in units of two bytes; the product is formed in 64 bits and cannot wrap.
        std::string raw = Bytes(Unsigned(4) * 2);
        std::u16string units;
        for (size_t i = 0; i < raw.size(); i += 2) {
          // The casts to uint8_t keep a signed char from spreading its sign bit. The bytes C7 8F
          // give 0x8FC7.
          units.push_back(static_cast<char16_t>(static_cast<uint8_t>(raw[i]) |
                                                static_cast<uint8_t>(raw[i + 1]) << 8));
        }
        return codepage::FromUtf16(units, codepage::kUtf8);
      }
      case TValueType::vaFalse:
        return "False";
      case TValueType::vaTrue:
        return "True";
      case TValueType::vaNil:
        return "nil";
      case TValueType::vaBinary:
        return std::to_string(Bytes(Unsigned(4)).size());
      case TValueType::vaSet: {
        std::string set = "[";
        // An empty name, that is a zero length byte, ends the set.
        for (std::string e = Short(); !e.empty(); e = Short())
          set += (set.size() > 1 ? "," : "") + e;
        return set + "]";
      }
      case TValueType::vaList:
        while (Peek() != 0) Value(static_cast<TValueType>(Byte()), object, name);
        // The elements were decoded just to move past them; this takes the list's end marker.
        Byte();
        return "";
      case TValueType::vaCollection:
        for (int item = 0; Peek() != 0; ++item) {
          if (Byte() != static_cast<uint8_t>(TValueType::vaList)) {
            throw std::runtime_error("item without list");
          }
          while (Peek() != 0) Property(object, name + "[" + std::to_string(item) + "].");
          Byte();
        }
        Byte();
        return "";
      default:
        // The length of an unknown type is unknown too, so decoding cannot go on behind it.
        throw std::runtime_error("value type " + std::to_string(static_cast<int>(type)));
    }
  }

  // A view of the caller's bytes, which must outlive the decoder.
  std::span<const uint8_t> s_;
  size_t pos_ = 0;
  std::vector<DumpedObject> objects_;
};

}  // namespace

// Takes the full dotted name and returns the first match, or null. The pointer leads into
// properties and lasts as long as that vector is unchanged.
const DumpedProperty* DumpedObject::Find(const std::string& propertyName) const {
  for (const DumpedProperty& p : properties) {
    if (p.name == propertyName) return &p;
  }
  return nullptr;
}

std::vector<DumpedObject> DumpStream(std::span<const uint8_t> stream) {
  return Decoder(stream).Run();
}
