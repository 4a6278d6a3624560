#pragma once
// A Windows icon file (.ico) that holds the same pictures as the desktop icons, each stored as
// the PNG file it already is (Windows reads PNG pictures in icons since Vista), for the
// programs' resources and the installer.
#include <cstdint>
#include <vector>

namespace tessaril::assetgen {

struct IconPicture {
  int Size = 0;                   // width and height, 1 to 256 pixels
  std::vector<std::uint8_t> Png;  // the picture's PNG file
};

// The .ico file of the pictures, in the order given.
std::vector<std::uint8_t> EncodeIco(const std::vector<IconPicture>& pictures);

}  // namespace tessaril::assetgen
