// makeskin: writes the built-in skin "Sapphire (internal)" at build time.
//
//   makeskin <settings source> <output folder> <packed file name>
//
// The settings source is the text of "Options.dat" (any line ends); it is written with CR LF
// and must be printable ASCII. The pictures are painted from it (the master bitmap's pieces
// where its values address them), each entry is checked against its fixed name, size and
// byte count, and the eleven entries are written to the output folder both as files and
// packed into one file. Output is the same for the same source and zlib. Any failure prints
// the cause and exits 1, leaving no output file half written.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/skin/MemIniFile.h"
#include "platform/skin/PackedSkin.h"
#include "tools/makeskin/Canvas.h"
#include "tools/makeskin/ImageFiles.h"
#include "tools/makeskin/MasterBitmap.h"
#include "tools/makeskin/Palette.h"
#include "tools/makeskin/Pictures.h"

namespace {

std::string ReadSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string text;
  for (size_t i = 0; i < source.size(); ++i) {
    char c = source[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < source.size() && source[i + 1] == '\n') ++i;
      text += "\r\n";
    } else if (c < 0x20 || c > 0x7E) {
      throw std::runtime_error(path + ": byte " + std::to_string(i) + " is not printable ASCII");
    } else {
      text += c;
    }
  }
  if (!text.empty() && text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
  return text;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    throw std::runtime_error("cannot rename " + temporary + " to " + path);
  }
}

struct ImageEntry {
  const char* name;
  int width;
  int height;
  bool bitmap;
  size_t bytes;
};

// The images in container order, as the built-in data holds them.
constexpr ImageEntry kImages[] = {
    {"ButtonHuge.bmp", 288, 192, true, 165944}, {"Corner.bmp", 160, 300, true, 144056},
    {"Master.bmp", 561, 71, true, 119620},      {"GlowBtn.PNG", 46, 38, false, 4062},
    {"GlowClose.PNG", 63, 38, false, 5076},     {"GlowH.png", 108, 108, false, 6368},
    {"GlowMax.PNG", 46, 38, false, 4960},       {"GlowMin.png", 46, 38, false, 5003},
    {"GlowNorm.png", 46, 38, false, 2381},      {"XBorder.png", 668, 284, false, 19578},
};

Canvas PaintImage(const std::string& name, const TMemIniFile& settings) {
  const Rgba sky = Rgb(100, 205, 250);
  if (name == "ButtonHuge.bmp") return pictures::ButtonHuge();
  if (name == "Corner.bmp") return pictures::Corner();
  if (name == "Master.bmp") return PaintMasterBitmap(settings);
  if (name == "GlowBtn.PNG") return pictures::Glow(46, 38, 10, sky, 0.85f, 4);
  if (name == "GlowClose.PNG") return pictures::Glow(63, 38, 10, Rgb(255, 96, 70), 0.9f, 4);
  if (name == "GlowH.png") return pictures::Glow(108, 108, 30, sky, 0.8f, 8);
  if (name == "GlowMax.PNG") return pictures::Glow(46, 38, 10, sky, 0.9f, 4);
  if (name == "GlowMin.png") return pictures::Glow(46, 38, 10, sky, 0.85f, 4);
  if (name == "GlowNorm.png") return pictures::Glow(46, 38, 10, sky, 0.8f, 4);
  if (name == "XBorder.png") return pictures::ExtendedBorder();
  throw std::runtime_error("no picture for " + name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: makeskin <settings source> <output folder> <packed file>\n");
    return 1;
  }
  try {
    const std::string folder = argv[2];
    std::string text = ReadSettings(argv[1]);
    TMemIniFile settings(text);

    std::vector<SkinEntry> entries;
    entries.push_back(SkinEntry{packedskin::kSettingsName, {text.begin(), text.end()}});
    for (const ImageEntry& image : kImages) {
      Canvas canvas = PaintImage(image.name, settings);
      if (canvas.Width() != image.width || canvas.Height() != image.height) {
        throw std::runtime_error(std::string(image.name) + " painted at the wrong size");
      }
      entries.push_back(SkinEntry{image.name, image.bitmap
                                                  ? imagefiles::Bmp24(canvas, image.bytes)
                                                  : imagefiles::PngRgba(canvas, image.bytes)});
    }
    for (const SkinEntry& entry : entries) WriteFile(folder + "/" + entry.name, entry.bytes);
    WriteFile(folder + "/" + argv[3], packedskin::Pack(entries));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "makeskin: %s\n", e.what());
    return 1;
  }
  return 0;
}
