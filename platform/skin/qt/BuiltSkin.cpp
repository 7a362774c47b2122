/*
 * Parses the settings, pairs each image name they hold with a source entry, and adds up the pixels
 * the headers tell before anything large is decoded. The constructor fills images_ with copies of
 * the entries, and Image turns an entry into a QImage on first request, so the two share the
 * Pending state. The other look-ups read the parsed settings directly.
 */
#include "platform/skin/qt/BuiltSkin.h"

#include <QBuffer>
#include <QImageReader>
#include <charconv>
#include <cstdlib>

#include "platform/skin/SkinImageNames.h"
#include "platform/skin/SkinLimits.h"
#include "platform/system/Exceptions.h"

namespace {

const char* QtFormat(skinimages::Format format) {
  return format == skinimages::Format::kBitmap ? "BMP" : "PNG";
}

// A reader over the entry's bytes, which must outlive it.
struct EntryReader {
  // fromRawData wraps the entry's bytes without copying them. Members are destroyed in reverse
  // order, so the reader goes before the buffer it reads from; keep them declared in this order.
  explicit EntryReader(const SkinEntry& entry, skinimages::Format format)
      : bytes(QByteArray::fromRawData(reinterpret_cast<const char*>(entry.bytes.data()),
                                      static_cast<qsizetype>(entry.bytes.size()))) {
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer);
    reader.setFormat(QtFormat(format));
  }
  QByteArray bytes;
  QBuffer buffer;
  QImageReader reader;
};

// Adds an image's pixels to pixels; refuses the skin when they take its images beyond the limit.
void Count(const std::string& name, QSize size, int64_t& pixels) {
  // An unset QSize is -1 by -1 and is skipped; a null image is 0 by 0, which is valid and adds
  // nothing.
  if (!size.isValid()) return;
  // Widened before multiplying: 65536 by 65536 is 4294967296, which a 32-bit int cannot hold.
  pixels += int64_t{size.width()} * size.height();
  if (pixels > skinlimits::kImagePixels) {
    throw ESkinDataError("Skin image \"" + name + "\" of " + std::to_string(size.width()) +
                         " by " + std::to_string(size.height()) +
                         " pixels takes the skin beyond the limit of " +
                         std::to_string(skinlimits::kImagePixels) + " pixels");
  }
}

}  // namespace

BuiltSkin::BuiltSkin(const UnpackedSkin& source) : settings_(source.settings) {
  // Read before the loop, which compares each name with it to force the bitmap format whatever the
  // name's ending.
  masterName_ = settings_.ReadString(kGlobalSection, "MASTERBITMAP", "");
  const skinimages::EntryIndex entries = skinimages::IndexEntries(source.images);
  int64_t pixels = 0;
  for (const std::string& name : skinimages::Names(settings_)) {
    skinimages::Format format =
        name == masterName_ ? skinimages::Format::kBitmap : skinimages::FormatOf(name);
    if (format == skinimages::Format::kNone) continue;
    const SkinEntry* entry = skinimages::Find(entries, name);
    if (entry == nullptr || entry->bytes.size() > INT32_MAX) continue;
    // The header tells the size, so the pixels are counted now and decoded when first asked
    // for; an image whose header does not tell is decoded now to be counted.
    Pending pending{*entry, format, std::nullopt};
    EntryReader header(pending.entry, format);
    const QSize told = header.reader.size();
    if (told.isValid()) {
      Count(name, told, pixels);
    } else {
      // A failed read still fills the optional, with a null image, so Image does not try to decode
      // it again.
      pending.image = header.reader.read();
      Count(name, pending.image->size(), pixels);
      pending.entry.bytes = {};
    }
    images_.emplace(name, std::move(pending));
  }
}

bool BuiltSkin::SectionExists(std::string_view section) const {
  // Sections whose names differ only in letter case are one, named by its first header.
  const std::string* name = settings_.SectionName(section);
  // With "Button" as the first header, asking for "BUTTON" gives false.
  return name != nullptr && *name == section;
}

// Const to callers, yet it decodes into the mutable map. The pointer stays valid as long as this
// object: map nodes do not move and a decoded image is not replaced.
const QImage* BuiltSkin::Image(std::string_view name) const {
  auto it = images_.find(name);
  if (it == images_.end()) return nullptr;
  Pending& pending = it->second;
  if (!pending.image) {
    EntryReader decoder(pending.entry, pending.format);
    pending.image = decoder.reader.read();
    pending.entry.bytes = {};
  }
  return pending.image->isNull() ? nullptr : &*pending.image;
}

const QImage* BuiltSkin::MasterBitmap() const {
  return masterName_.empty() ? nullptr : Image(masterName_);
}

std::optional<SkinPicture> BuiltSkin::Picture(std::string_view section,
                                              std::string_view key) const {
  return SkinPicture::Parse(settings_.ReadString(section, key, ""));
}

// from_chars takes only a full stop as the decimal sign, whatever the locale, hence the swap of
// commas. The whole text must be a number: "6,40" becomes 6.4 and gives "6.4", while "6.4b" stops
// at the "b" and gives "0".
std::string BuiltSkin::Version() const {
  std::string text = settings_.ReadString(kGlobalSection, "VERSION", "");
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  double version = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) version = 0;
  char out[32];
  auto result = std::to_chars(out, out + sizeof out, version);
  return std::string(out, result.ptr);
}
