#pragma once
// Where the two faces' files are: one file per system, chosen by the build. On Linux fontconfig
// finds the installed families (FontFilesFontconfig.cpp); on Windows, which has neither family,
// the game ships the two files in its data folder's fonts/ (FontFilesShipped.cpp).
#include <filesystem>
#include <string_view>

namespace tessaril {

// The families the game draws its texts in, and the weights it asks for (fontconfig's scale:
// 80 regular, 200 bold).
inline constexpr const char* kFriendlyFamily = "Eurofurence";
inline constexpr int kFriendlyWeight = 200;
inline constexpr const char* kPlainFamily = "DejaVu Sans";
inline constexpr int kPlainWeight = 80;

// The font file of the first face of this exact family (case ignored) whose weight is closest
// to `weight`, upright and of normal width; empty when the family is not there.
std::filesystem::path FindFontFile(std::string_view family, int weight);

}  // namespace tessaril
