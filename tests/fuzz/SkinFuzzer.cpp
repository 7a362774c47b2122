// Fuzzes the skin readers with one input: as packed skin data, and as a settings text whose
// values are read in the skin's value notation and whose image names are looked up among the
// entries. Errors must be the layer's exceptions; any crash, leak, overflow or undefined
// behaviour is a finding. SkinBuildFuzzer.cpp goes on to build the skin.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/skin/MemIniFile.h"
#include "platform/skin/PackedSkin.h"
#include "platform/skin/SkinGradient.h"
#include "platform/skin/SkinImageNames.h"
#include "platform/skin/SkinPicture.h"
#include "platform/system/Exceptions.h"

namespace {

void ReadSettings(std::string_view text, const std::vector<SkinEntry>& images) {
  TMemIniFile settings(text);
  for (const std::string& section : settings.Sections()) {
    for (const std::string& key : settings.ReadSection(section)) {
      std::string value = settings.ReadString(section, key, "");
      (void)SkinPicture::Parse(value);
      (void)SkinGradient::Parse(value);
    }
  }
  const skinimages::EntryIndex index = skinimages::IndexEntries(images);
  for (const std::string& name : skinimages::Names(settings)) {
    // The index answers as the plain search does.
    if (skinimages::Find(index, name) != skinimages::Find(images, name)) __builtin_trap();
    (void)skinimages::FormatOf(name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  try {
    UnpackedSkin skin = packedskin::Unpack(bytes);
    ReadSettings(skin.settings, skin.images);
  } catch (const Exception&) {
    // Refused data: the expected outcome for most inputs.
  }
  ReadSettings(std::string_view(reinterpret_cast<const char*>(data), size), {});
  return 0;
}
