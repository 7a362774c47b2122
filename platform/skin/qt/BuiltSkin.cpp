#include "platform/skin/qt/BuiltSkin.h"

#include <QBuffer>
#include <QImageReader>
#include <charconv>
#include <cstdlib>

#include "platform/skin/SkinImageNames.h"
#include "platform/skin/SkinLimits.h"
#include "platform/system/Exceptions.h"

namespace {

// Decodes an image, adding its pixels to pixels. One whose size its header tells is refused
// before its pixels are decoded when they would take the skin's images beyond the limit.
QImage Decode(const std::string& name, const SkinEntry& entry, skinimages::Format format,
              int64_t& pixels) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(entry.bytes.data()),
                              static_cast<qsizetype>(entry.bytes.size()));
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format == skinimages::Format::kBitmap ? "BMP" : "PNG");
  auto count = [&](QSize size) {
    if (!size.isValid()) return;
    pixels += int64_t{size.width()} * size.height();
    if (pixels > skinlimits::kImagePixels) {
      throw ESkinDataError("Skin image \"" + name + "\" of " + std::to_string(size.width()) +
                           " by " + std::to_string(size.height()) +
                           " pixels takes the skin beyond the limit of " +
                           std::to_string(skinlimits::kImagePixels) + " pixels");
    }
  };
  const QSize told = reader.size();
  count(told);
  QImage image = reader.read();
  if (!told.isValid()) count(image.size());
  return image;
}

}  // namespace

BuiltSkin::BuiltSkin(const UnpackedSkin& source) : settings_(source.settings) {
  masterName_ = settings_.ReadString(kGlobalSection, "MASTERBITMAP", "");
  const skinimages::EntryIndex entries = skinimages::IndexEntries(source.images);
  int64_t pixels = 0;
  for (const std::string& name : skinimages::Names(settings_)) {
    skinimages::Format format =
        name == masterName_ ? skinimages::Format::kBitmap : skinimages::FormatOf(name);
    if (format == skinimages::Format::kNone) continue;
    const SkinEntry* entry = skinimages::Find(entries, name);
    if (entry == nullptr || entry->bytes.size() > INT32_MAX) continue;
    QImage image = Decode(name, *entry, format, pixels);
    if (!image.isNull()) images_.emplace(name, std::move(image));
  }
}

bool BuiltSkin::SectionExists(std::string_view section) const {
  // Sections whose names differ only in letter case are one, named by its first header.
  const std::string* name = settings_.SectionName(section);
  return name != nullptr && *name == section;
}

const QImage* BuiltSkin::Image(std::string_view name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : &it->second;
}

const QImage* BuiltSkin::MasterBitmap() const {
  return masterName_.empty() ? nullptr : Image(masterName_);
}

std::optional<SkinPicture> BuiltSkin::Picture(std::string_view section,
                                              std::string_view key) const {
  return SkinPicture::Parse(settings_.ReadString(section, key, ""));
}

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
