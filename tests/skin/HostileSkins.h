// Skin folders that a careful user or an attacker might leave in the user's data folder: zlib
// bombs, oversized and sparse files, images that decode to too many pixels, many image names.
// Shared by the test that reads each through the real skin choice and by the benchmark that
// starts the program with each. Each is small on the disk: bombs are a few MiB of stream, and
// large files are sparse.
#pragma once

#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hostileskins {

inline const std::string kSkinName = "Sapphire (internal)";

// One zlib stream that inflates to size zero bytes. Deflated in blocks of a MiB ended by full
// flushes, so that every block after the first comes out the same and is repeated rather than
// compressed again: a stream for gigabytes is made in milliseconds.
inline std::string ZlibZeros(uint64_t size) {
  constexpr size_t kBlock = size_t{1} << 20;
  static const std::vector<Bytef> zeros(kBlock, 0);
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  std::string out;
  auto run = [&](size_t count, int flush) {
    z.next_in = const_cast<Bytef*>(zeros.data());
    z.avail_in = static_cast<uInt>(count);
    int rc;
    do {
      Bytef buffer[65536];
      z.next_out = buffer;
      z.avail_out = sizeof buffer;
      rc = deflate(&z, flush);
      out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - z.avail_out);
    } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
  };
  const uint64_t blocks = size / kBlock;
  const size_t rest = static_cast<size_t>(size % kBlock);
  uLong check = adler32(0, nullptr, 0);
  const uLong blockCheck = adler32(1, zeros.data(), static_cast<uInt>(kBlock));
  for (uint64_t i = 0; i < blocks; ++i) {
    if (i < 2) {
      size_t mark = out.size();
      run(kBlock, Z_FULL_FLUSH);
      if (i == 1) {
        const std::string repeat = out.substr(mark);
        for (uint64_t k = 2; k < blocks; ++k) out += repeat;
      }
    }
    check = adler32_combine(check, blockCheck, static_cast<z_off_t>(kBlock));
  }
  run(rest, Z_FINISH);
  deflateEnd(&z);
  check = adler32_combine(check, adler32(1, zeros.data(), static_cast<uInt>(rest)),
                          static_cast<z_off_t>(rest));
  // zlib's check value covers the blocks it saw; the stream's must cover all of them.
  for (int i = 0; i < 4; ++i) out[out.size() - 4 + i] = static_cast<char>(check >> (24 - 8 * i));
  return out;
}

inline std::string Int32(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

inline std::string Deflated(const std::string& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size,
            reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 9);
  out.resize(size);
  return out;
}

// An entry of a packed skin as it lies in the container: its name, the unpacked size it
// states and its zlib stream.
struct PackedEntry {
  std::string name;
  uint32_t statedSize;
  std::string stream;
};

inline PackedEntry Entry(const std::string& name, const std::string& content) {
  return {name, static_cast<uint32_t>(content.size()), Deflated(content)};
}

inline PackedEntry ZeroEntry(const std::string& name, uint32_t size) {
  return {name, size, ZlibZeros(size)};
}

inline std::string Packed(const std::vector<PackedEntry>& entries) {
  std::string bytes = "ASzf" + Int32(static_cast<uint32_t>(entries.size()));
  for (const PackedEntry& e : entries) {
    bytes += Int32(static_cast<uint32_t>(e.name.size())) + e.name + Int32(e.statedSize) + e.stream;
  }
  return bytes;
}

// A PNG file of width by height transparent black pixels (8-bit RGBA).
inline std::string PngOfZeros(uint32_t width, uint32_t height) {
  auto big = [](uint32_t value) {
    std::string bytes;
    for (int i = 3; i >= 0; --i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
  };
  auto chunk = [&big](const std::string& type, const std::string& data) {
    std::string body = type + data;
    uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return big(static_cast<uint32_t>(data.size())) + body + big(static_cast<uint32_t>(crc));
  };
  std::string header = big(width) + big(height) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
         chunk("IDAT", ZlibZeros(uint64_t{height} * (1 + uint64_t{width} * 4))) + chunk("IEND", "");
}

// A file below the skin folder: its first bytes, and its size when it is larger (the rest a
// hole, so it takes no room on the disk).
struct File {
  std::string path;
  std::string bytes;
  uint64_t size = 0;
};

struct HostileSkin {
  const char* name;
  std::vector<File> files;
  // The cause of the read error, "<skins>" standing for the skin folder's full path; empty
  // when the skin is read and used.
  std::string cause;
};

inline std::string TooLarge(const std::string& what, uint64_t size, uint64_t limit) {
  return what + " of " + std::to_string(size) + " bytes is larger than the limit of " +
         std::to_string(limit) + " bytes";
}

inline std::vector<HostileSkin> HostileSkins() {
  constexpr uint64_t kGiB = uint64_t{1} << 30;
  const std::string packed = kSkinName + ".asz";
  const std::string folder = kSkinName + "/";
  const std::string settings = "[GLOBALINFO]\r\nVERSION=6.4\r\nMASTERBITMAP=MASTER.BMP\r\n";
  std::vector<HostileSkin> skins;

  skins.push_back({"packed settings that inflate to 1 GiB",
                   {{packed, Packed({ZeroEntry("Options.dat", 1 << 30)})}},
                   "Packed skin entry \"Options.dat\" of 1073741824 bytes is larger than the "
                   "limit of 4194304 bytes"});
  skins.push_back(
      {"packed image that inflates to 1 GiB",
       {{packed, Packed({Entry("Options.dat", settings), ZeroEntry("Master.bmp", 1 << 30)})}},
       "Packed skin of " + std::to_string(settings.size() + kGiB) +
           " bytes or more unpacked is larger than the limit of 33554432 bytes"});

  std::vector<PackedEntry> bombs(12, ZeroEntry("Options.dat", 0x7FFFFFFF));
  for (size_t i = 1; i < bombs.size(); ++i) bombs[i].name = "Bomb" + std::to_string(i) + ".bmp";
  std::string twelve = Packed(bombs);
  skins.push_back({"twelve entries that inflate to 2 GiB each",
                   {{packed, twelve}},
                   TooLarge("Skin file \"<skins>/" + packed + "\"", twelve.size(), 16 << 20)});

  std::vector<PackedEntry> many = {Entry("Options.dat", settings)};
  for (int i = 1; i <= 11; ++i)
    many.push_back(ZeroEntry("Pad" + std::to_string(i) + ".bmp", 3 << 20));
  skins.push_back({"entries of 3 MiB that add up to more than 32 MiB",
                   {{packed, Packed(many)}},
                   "Packed skin of " + std::to_string(settings.size() + (uint64_t{33} << 20)) +
                       " bytes or more unpacked is larger than the limit of 33554432 bytes"});

  skins.push_back({"packed skin of 100,000 entries",
                   {{packed, "ASzf" + Int32(100000)}},
                   "Packed skin of 100000 entries has more than the limit of 4096"});
  skins.push_back({"sparse packed file of 4 GiB",
                   {{packed, "ASzf" + Int32(1), 4 * kGiB}},
                   TooLarge("Skin file \"<skins>/" + packed + "\"", 4 * kGiB, 16 << 20)});
  skins.push_back({"sparse file of 4 GiB without the magic",
                   {{packed, "", 4 * kGiB}},
                   "Loaded data is not a packed skin file"});
  skins.push_back({"sparse Options.dat of 4 GiB",
                   {{folder + "Options.dat", settings, 4 * kGiB}},
                   TooLarge("Skin file \"<skins>/" + folder + "Options.dat\"", 4 * kGiB, 4 << 20)});
  skins.push_back({"sparse Master.bmp of 4 GiB",
                   {{folder + "Options.dat", settings}, {folder + "Master.bmp", "BM", 4 * kGiB}},
                   TooLarge("Skin file \"<skins>/" + folder + "Master.bmp\"", 4 * kGiB, 16 << 20)});

  const std::string png = PngOfZeros(3000, 3000);
  skins.push_back(
      {"two PNG images of 3000 by 3000 pixels",
       {{packed, Packed({Entry("Options.dat",
                               "[A]\r\nGLOW0=!BIG1.PNG!1!0!4\r\n"
                               "[B]\r\nGLOW0=!BIG2.PNG!1!0!4\r\n"),
                         Entry("Big1.png", png), Entry("Big2.png", png)})}},
       "Skin image \"BIG2.PNG\" of 3000 by 3000 pixels takes the skin beyond the limit of "
       "16777216 pixels"});

  HostileSkin images{
      "4,097 image files",
      {},
      "Skin folder \"<skins>/" + kSkinName + "\" has more images than the limit of 4096"};
  std::string imageNames = "[IMAGES]\r\n";
  for (int i = 0; i <= 4096; ++i) {
    imageNames += "K" + std::to_string(i) + "=!I" + std::to_string(i) + ".PNG!1!0!4\r\n";
    images.files.push_back({folder + "I" + std::to_string(i) + ".png", "x"});
  }
  images.files.push_back({folder + "Options.dat", imageNames});
  skins.push_back(std::move(images));

  std::string sections = settings;
  for (int i = 0; sections.size() + 16 < (4 << 20); ++i) {
    sections += "[S" + std::to_string(i) + "]\r\n";
  }
  skins.push_back(
      {"Options.dat of 4 MiB, a section a line", {{folder + "Options.dat", sections}}, ""});

  std::string names = settings + "[NAMES]\r\n";
  for (int i = 0; i < 100000; ++i) {
    names += "K" + std::to_string(i) + "=!IMAGE" + std::to_string(i) + ".PNG!1!0!4\r\n";
  }
  skins.push_back({"100,000 image names in Options.dat", {{folder + "Options.dat", names}}, ""});
  return skins;
}

// Writes the skin's files below skinFolder.
inline void WriteHostileSkin(const std::string& skinFolder, const HostileSkin& skin) {
  for (const File& file : skin.files) {
    const std::filesystem::path path = skinFolder + "/" + file.path;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file.bytes;
    if (file.size > file.bytes.size() &&
        truncate(path.c_str(), static_cast<off_t>(file.size)) != 0) {
      throw std::runtime_error("cannot make " + path.string() + " sparse");
    }
  }
}

}  // namespace hostileskins
