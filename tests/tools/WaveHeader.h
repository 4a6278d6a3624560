/*
 * Turns the raw bytes of a WAVE file into a WaveHeader, or into nullopt with the reason in words.
 * ReadWaveHeader checks the signature and the size field first, then steps from chunk to chunk,
 * and Le decodes the numbers it meets. Tests also call Le directly to read samples, starting at
 * DataOffset.
 */
#pragma once
// Reads the header of a RIFF WAVE file, for the tests of the generated sounds and music.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaril::testing {

struct WaveHeader {
  std::uint32_t Format = 0;  // 1 = PCM
  std::uint32_t Channels = 0;
  std::uint32_t Rate = 0;
  std::uint32_t ByteRate = 0;
  std::uint32_t BlockAlign = 0;
  std::uint32_t Bits = 0;
  std::size_t DataOffset = 0;
  std::size_t DataSize = 0;
};

// Reads from the last byte down, so the bytes 44 AC 00 00 give 0xAC44 = 44100. There is no range
// check here: the caller must make sure that all the bytes exist.
inline std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// Walks the chunks; nullopt (with `why` set) if the file is not a well-formed WAVE file.
inline std::optional<WaveHeader> ReadWaveHeader(const std::vector<std::uint8_t>& b,
                                                std::string& why) {
  auto tag = [&](std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
  if (b.size() < 12 || tag(0) != "RIFF" || tag(8) != "WAVE") {
    why = "no RIFF/WAVE signature";
    return std::nullopt;
  }
  // The size field leaves out the first 8 bytes, its own included. Bytes added after the last
  // chunk are caught here too.
  if (Le(b, 4, 4) + 8 != b.size()) {
    why = "RIFF size " + std::to_string(Le(b, 4, 4)) + " does not match the file size";
    return std::nullopt;
  }
  WaveHeader h;
  bool fmt = false, data = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = tag(at);
    const std::size_t size = Le(b, at + 4, 4);
    if (at + 8 + size > b.size()) {
      why = "chunk '" + id + "' runs past the end";
      return std::nullopt;
    }
    if (id == "fmt ") {
      // Bits, the last field read, ends 16 bytes into the chunk body.
      if (size < 16) {
        why = "short fmt chunk";
        return std::nullopt;
      }
      h.Format = Le(b, at + 8, 2);
      h.Channels = Le(b, at + 10, 2);
      h.Rate = Le(b, at + 12, 4);
      h.ByteRate = Le(b, at + 16, 4);
      h.BlockAlign = Le(b, at + 20, 2);
      h.Bits = Le(b, at + 22, 2);
      fmt = true;
    } else if (id == "data") {
      h.DataOffset = at + 8;
      h.DataSize = size;
      data = true;
    }
    // Chunks start at even offsets: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  if (!fmt || !data) {
    why = "missing fmt or data chunk";
    return std::nullopt;
  }
  return h;
}

}  // namespace tessaril::testing
