#pragma once
// A 32-bit picture in memory and the Windows bitmap (.bmp) files it is loaded from.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessaril {

// Pixels are 0x00RRGGBB, row-major, top row first.
struct Bitmap {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;

  Bitmap() = default;
  Bitmap(int width, int height, std::uint32_t fill = 0);
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
  std::uint32_t& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

constexpr std::uint32_t Rgb(int r, int g, int b) {
  return (static_cast<std::uint32_t>(r & 255) << 16) | (static_cast<std::uint32_t>(g & 255) << 8) |
         static_cast<std::uint32_t>(b & 255);
}

// Raised when a bitmap file cannot be read; the message names the file and the reason.
class BitmapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes an uncompressed Windows bitmap (1, 4, 8, 24 or 32 bits per pixel, bottom-up or
// top-down). Bounded: refuses pictures above 8192 x 8192. `name` is used in error messages.
Bitmap DecodeBitmap(std::span<const std::uint8_t> bytes, const std::string& name);
Bitmap LoadBitmapFile(const std::filesystem::path& path);

// Encodes as a 24-bit bottom-up Windows bitmap.
std::vector<std::uint8_t> EncodeBitmap(const Bitmap& bitmap);
void SaveBitmapFile(const Bitmap& bitmap, const std::filesystem::path& path);

}  // namespace tessaril
