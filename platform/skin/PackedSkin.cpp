/*
 * Turns a packed skin into its settings text and image entries, and packs entries into the same
 * format. Unpack walks the data with a Cursor: it reads an entry's header, checks the stated size
 * against the limits, then has the shared Inflater unpack the stream and move the cursor to the
 * next header. Failures leave as exceptions, so a partly filled result never reaches the caller.
 */
#include "platform/skin/PackedSkin.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "platform/skin/AsciiText.h"
#include "platform/skin/SkinLimits.h"
#include "platform/system/Exceptions.h"

namespace packedskin {
namespace {

constexpr char kMagic[4] = {'A', 'S', 'z', 'f'};
const char* const kNotPacked = "Loaded data is not a packed skin file";

[[noreturn]] void ReadFault() { throw EReadError("Stream read error"); }

class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> data) : data_(data) {}

  // Relies on pos_ never passing the end of the data; the subtraction would wrap otherwise.
  size_t Left() const { return data_.size() - pos_; }
  size_t Pos() const { return pos_; }
  const uint8_t* Here() const { return data_.data() + pos_; }
  // Does no check of its own: the caller must know that count bytes are left.
  void Skip(size_t count) { pos_ += count; }

  int32_t ReadInt32() {
    if (Left() < 4) ReadFault();
    uint32_t value = 0;
    // Goes from the highest byte down, so the result does not depend on the machine's byte order:
    // 01 02 00 00 gives 0x0201, which is 513.
    for (int i = 3; i >= 0; --i) value = (value << 8) | data_[pos_ + i];
    pos_ += 4;
    return static_cast<int32_t>(value);
  }

  std::string ReadText(size_t count) {
    // Compared before the string is built, so a huge stated length fails without allocating.
    // Comparing with Left() also avoids a sum of position and count that could overflow.
    if (Left() < count) ReadFault();
    std::string text(reinterpret_cast<const char*>(Here()), count);
    pos_ += count;
    return text;
  }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

[[noreturn]] void ZlibFault(int code) {
  if (code == Z_MEM_ERROR) throw EOutOfMemory(zError(code));
  throw ESkinDataError(zError(code));
}

// One zlib stream state for every entry of a skin, reset between them.
class Inflater {
 public:
  // If inflateInit fails the constructor throws and the destructor does not run, so inflateEnd
  // only meets a state that was set up.
  Inflater() {
    int rc = inflateInit(&z_);
    if (rc != Z_OK) ZlibFault(rc);
  }
  ~Inflater() { inflateEnd(&z_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Inflates the stream at the cursor into exactly size bytes and moves the cursor past it.
  std::vector<uint8_t> Entry(Cursor& cursor, size_t size) {
    // Clears what the previous entry left in the state, while keeping its memory for reuse.
    int rc = inflateReset(&z_);
    if (rc != Z_OK) ZlibFault(rc);
    const uint8_t* start = cursor.Here();
    size_t left = cursor.Left();
    z_.next_in = const_cast<Bytef*>(start);
    // avail_in is narrower than size_t on 64-bit platforms, so longer input is handed over in
    // pieces of at most UINT_MAX bytes; the loop below refills it.
    z_.avail_in = static_cast<uInt>(std::min<size_t>(left, UINT_MAX));

    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    for (;;) {
      z_.next_out = chunk;
      z_.avail_out = sizeof chunk;
      rc = inflate(&z_, Z_NO_FLUSH);
      size_t produced = sizeof chunk - z_.avail_out;
      // out never grows beyond size, so the subtraction cannot wrap. With a stated size of 10 and
      // 8 bytes out, a chunk of 3 is refused before it is appended.
      if (produced > size - out.size()) {
        throw ESkinDataError("Packed skin entry is larger than its stated size");
      }
      out.insert(out.end(), chunk, chunk + produced);
      // Tested after the append, because the call that ends the stream may also deliver its last
      // bytes.
      if (rc == Z_STREAM_END) break;
      if (rc == Z_OK) {
        if (z_.avail_in == 0) {
          size_t consumed = static_cast<size_t>(z_.next_in - start);
          if (consumed == left) continue;  // the next call reports the end of the data
          z_.avail_in = static_cast<uInt>(std::min<size_t>(left - consumed, UINT_MAX));
        }
        continue;
      }
      if (rc == Z_BUF_ERROR) ReadFault();  // no progress possible: the data has ended
      ZlibFault(rc);
    }
    // The stream ended properly but gave too few bytes.
    if (out.size() != size) ReadFault();
    // zlib leaves next_in just behind the stream's check value, which is where the next entry's
    // header begins.
    cursor.Skip(static_cast<size_t>(z_.next_in - start));
    return out;
  }

 private:
  z_stream z_{};
};

[[noreturn]] void BeyondLimit(const std::string& what, int64_t limit) {
  throw ESkinDataError(what + " is larger than the limit of " + std::to_string(limit) + " bytes");
}

}  // namespace

void CheckMagic(std::span<const uint8_t> start) {
  // The length is tested first, so memcmp does not read past a short start.
  if (start.size() < sizeof kMagic || std::memcmp(start.data(), kMagic, sizeof kMagic) != 0) {
    throw ESkinDataError(kNotPacked);
  }
}

UnpackedSkin Unpack(std::span<const uint8_t> data) {
  CheckMagic(data);
  Cursor cursor(data);
  cursor.Skip(sizeof kMagic);
  int32_t count = cursor.ReadInt32();
  if (count < 1) throw ESkinDataError(kNotPacked);
  if (count > skinlimits::kEntries) {
    throw ESkinDataError("Packed skin of " + std::to_string(count) +
                         " entries has more than the limit of " +
                         std::to_string(skinlimits::kEntries));
  }

  // Local until the very end: a throw in a late entry discards the entries already unpacked.
  UnpackedSkin skin;
  bool haveSettings = false;
  int64_t total = 0;
  Inflater inflater;
  for (int32_t i = 0; i < count; ++i) {
    int32_t nameLength = cursor.ReadInt32();
    if (nameLength < 0) throw ESkinDataError(kNotPacked);
    std::string name = cursor.ReadText(static_cast<size_t>(nameLength));
    int32_t size = cursor.ReadInt32();
    if (size < 0) throw ESkinDataError(kNotPacked);
    // The settings entry may stand at any place in the container, so its name is tested for each
    // entry.
    const bool settings = ascii::EqualNoCase(name, kSettingsName);
    // Each entry is checked before it is inflated.
    if (settings && size > skinlimits::kSettingsBytes) {
      BeyondLimit("Packed skin entry \"" + name + "\" of " + std::to_string(size) + " bytes",
                  skinlimits::kSettingsBytes);
    }
    // Adds stated sizes in 64 bits. This entry's size is included before it is inflated, and Entry
    // then holds the stream to that size, so the bytes produced stay within the sum.
    total += size;
    if (total > skinlimits::kTotalBytes) {
      BeyondLimit("Packed skin of " + std::to_string(total) + " bytes or more unpacked",
                  skinlimits::kTotalBytes);
    }
    std::vector<uint8_t> bytes = inflater.Entry(cursor, static_cast<size_t>(size));
    if (settings) {
      if (haveSettings) throw ESkinDataError("Packed skin holds more than one Options.dat");
      haveSettings = true;
      skin.settings.assign(bytes.begin(), bytes.end());
    } else {
      skin.images.push_back(SkinEntry{std::move(name), std::move(bytes)});
    }
  }
  if (!haveSettings) throw ESkinDataError("Packed skin holds no Options.dat");
  return skin;
}

std::vector<uint8_t> Pack(const std::vector<SkinEntry>& entries) {
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  // Writes the low byte first, the counterpart of ReadInt32: 513 becomes 01 02 00 00. Larger
  // values than INT32_MAX are refused, since they would read back as negative.
  auto put32 = [&out](size_t value) {
    if (value > INT32_MAX) throw ESkinDataError("Packed skin entry is too large");
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  put32(entries.size());
  for (const SkinEntry& entry : entries) {
    put32(entry.name.size());
    out.insert(out.end(), entry.name.begin(), entry.name.end());
    put32(entry.bytes.size());
    // Room for the worst case, as compressed data can be longer than its source. compress2 then
    // replaces packedSize with the real length, and the second resize cuts off the rest, so the
    // next entry follows directly.
    uLongf packedSize = compressBound(static_cast<uLong>(entry.bytes.size()));
    size_t at = out.size();
    out.resize(at + packedSize);
    int rc = compress2(out.data() + at, &packedSize, entry.bytes.data(),
                       static_cast<uLong>(entry.bytes.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) ZlibFault(rc);
    out.resize(at + packedSize);
  }
  return out;
}

}  // namespace packedskin
