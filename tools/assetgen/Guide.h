#pragma once
// Pictures for the player's guide in the README: each bonus, the laser gun, each ball and one
// frame of each brick kind, as small PNG files.
#include <vector>

#include "tools/assetgen/Pack.h"

namespace tessaril::assetgen {

// The pictures are shown at this many times their size in the game, pixels repeated.
inline constexpr int kGuideScale = 2;

// "bonus1.png" .. "bonus12.png", "laser.png", "ball1.png" .. "ball4.png" and "brick1.png" ..
// "brick9.png"; what the game keys out is transparent.
std::vector<PackFile> BuildGuidePictures();

}  // namespace tessaril::assetgen
