#pragma once
// Fuzzed replays mostly with their checksum made right, so that the fuzzer reaches what the
// content holds instead of stopping at the mismatch; one in four (by its length) keeps the
// checksum it came with, so that a damaged file is fuzzed too.
#include <cstdint>
#include <string>

#include "formats/ReplayFile.h"

namespace tessaril::fuzz {

inline std::string WithChecksumRepaired(std::string bytes) {
  const std::size_t header = formats::kReplayMagic.size() + 1;
  if (bytes.size() < header + 4 || bytes.size() % 4 == 0) return bytes;
  const std::size_t end = bytes.size() - 4;
  const std::uint32_t crc = formats::Crc32(std::string_view(bytes).substr(header, end - header));
  for (int i = 0; i < 4; ++i) bytes[end + i] = static_cast<char>(crc >> (8 * i));
  return bytes;
}

}  // namespace tessaril::fuzz
