#include "tools/assetgen/WindowsIcon.h"

#include <stdexcept>

namespace tessaril::assetgen {

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeIco(const std::vector<IconPicture>& pictures) {
  // The header (reserved, type 1 = icon, count), one 16-byte entry per picture, then the
  // pictures themselves; every number little-endian.
  std::vector<std::uint8_t> ico;
  PutU16(ico, 0);
  PutU16(ico, 1);
  PutU16(ico, static_cast<std::uint32_t>(pictures.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
  for (const IconPicture& picture : pictures) {
    if (picture.Size < 1 || picture.Size > 256)
      throw std::runtime_error("EncodeIco: an icon picture is 1 to 256 pixels wide");
    const auto side = static_cast<std::uint8_t>(picture.Size & 0xFF);  // 256 is written as 0
    ico.insert(ico.end(), {side, side, 0, 0});                         // no palette, reserved
    PutU16(ico, 1);                                                    // colour planes
    PutU16(ico, 32);                                                   // bits per pixel
    PutU32(ico, static_cast<std::uint32_t>(picture.Png.size()));
    PutU32(ico, offset);
    offset += static_cast<std::uint32_t>(picture.Png.size());
  }
  for (const IconPicture& picture : pictures)
    ico.insert(ico.end(), picture.Png.begin(), picture.Png.end());
  return ico;
}

}  // namespace tessaril::assetgen
