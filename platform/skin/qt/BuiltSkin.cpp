#include "platform/skin/qt/BuiltSkin.h"

#include <charconv>
#include <cstdlib>

#include "platform/skin/SkinImageNames.h"

namespace {

QImage Decode(const SkinEntry& entry, skinimages::Format format) {
  QImage image;
  const char* qtFormat = format == skinimages::Format::kBitmap ? "BMP" : "PNG";
  if (!image.loadFromData(entry.bytes.data(), static_cast<int>(entry.bytes.size()), qtFormat)) {
    return {};
  }
  return image;
}

}  // namespace

BuiltSkin::BuiltSkin(const UnpackedSkin& source) : settings_(source.settings) {
  for (std::string& section : settings_.Sections()) sections_.insert(std::move(section));
  masterName_ = settings_.ReadString(kGlobalSection, "MASTERBITMAP", "");
  for (const std::string& name : skinimages::Names(settings_)) {
    skinimages::Format format =
        name == masterName_ ? skinimages::Format::kBitmap : skinimages::FormatOf(name);
    if (format == skinimages::Format::kNone) continue;
    const SkinEntry* entry = skinimages::Find(source.images, name);
    if (entry == nullptr || entry->bytes.size() > INT32_MAX) continue;
    images_.emplace(name, Pending{*entry, format, std::nullopt});
  }
}

bool BuiltSkin::SectionExists(std::string_view section) const {
  return sections_.find(section) != sections_.end();
}

const QImage* BuiltSkin::Image(std::string_view name) const {
  auto it = images_.find(name);
  if (it == images_.end()) return nullptr;
  Pending& pending = it->second;
  if (!pending.image) {
    pending.image = Decode(pending.entry, pending.format);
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
