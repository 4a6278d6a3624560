#pragma once
// The desktop icons of the game, the level editor and the records reset tool, drawn like the rest
// of the pictures and written as PNG files for the hicolor icon theme.
#include <cstdint>
#include <vector>

#include "tools/assetgen/Pack.h"

namespace tessaril::assetgen {

// The sizes the hicolor theme looks in, pixels.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// Every icon file, by theme path: "48x48/apps/tessaril.png", "48x48/apps/tessaril-editor.png",
// "48x48/apps/tessaril-settings.png", for each size; and each program's Windows icon, all its
// sizes in one file: "windows/tessaril.ico", "windows/tessaril-editor.ico", ...
std::vector<PackFile> BuildIcons();

// A PNG file of an 8-bit RGBA picture: `rgba` holds width * height * 4 bytes, top row first,
// colours not premultiplied.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace tessaril::assetgen
