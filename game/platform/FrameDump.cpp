/*
 * Reads a frame number and a path from the environment, counts flips up to that number, and writes
 * that one surface out as RGB bytes.
 */
#include "game/platform/FrameDump.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

namespace tessaril {

std::unique_ptr<FrameDump> FrameDump::FromEnvironment() {
  const char* value = std::getenv("TESSARIL_DUMP_FRAME");
  if (value == nullptr || *value == '\0') return nullptr;
  const std::string text(value);
  const auto colon = text.find(':');
  char* end = nullptr;
  const unsigned long long frame = std::strtoull(text.c_str(), &end, 10);
  // The number must end exactly at the first colon: "12:a:b" gives frame 12 and path "a:b", while
  // "12x:a" is refused. Zero is refused because flips count from 1, which also catches ":a".
  if (colon == std::string::npos || end != text.c_str() + colon || frame == 0 ||
      colon + 1 == text.size()) {
    std::cerr << "tessaril: TESSARIL_DUMP_FRAME wants N:path, not '" << text << "'\n";
    return nullptr;
  }
  return std::make_unique<FrameDump>(frame, text.substr(colon + 1));
}

void FrameDump::Flipped(const SDL_Surface& back) {
  if (++flips_ != frame_) return;
  std::vector<char> rgb;
  rgb.reserve(static_cast<std::size_t>(back.w) * back.h * 3);
  for (int y = 0; y < back.h; ++y) {
    // Rows are stepped by pitch, in bytes, because it may exceed the width's own bytes. Reading
    // Uint32 requires a surface of 32 bits per pixel.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(back.pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * back.pitch);
    for (int x = 0; x < back.w; ++x) {
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(row[x], back.format, &r, &g, &b);
      rgb.insert(rgb.end(), {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)});
    }
  }
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out << "P6\n" << back.w << " " << back.h << "\n255\n";
  out.write(rgb.data(), static_cast<std::streamsize>(rgb.size()));
  if (!out) std::cerr << "tessaril: cannot write the frame to '" << path_ << "'\n";
}

}  // namespace tessaril
