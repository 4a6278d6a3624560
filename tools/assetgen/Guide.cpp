/*
 * Turns drawn bitmaps into named PNG files held in memory. BuildGuidePictures draws each picture,
 * Png enlarges it and turns its pixels into RGBA bytes, and EncodePng packs them. Which pixels
 * become transparent is decided by the catalogue: a family's row gives the key colour for bonuses
 * and balls, while each brick kind carries its own flag.
 */
#include "tools/assetgen/Guide.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "formats/Catalogue.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Pictures.h"

namespace tessaril::assetgen {

namespace {

// The catalogue row of a playfield family, for its transparency and key colour.
const catalogue::PictureFamily& Family(std::string_view name) {
  for (const catalogue::PictureFamily& family : catalogue::kPictures)
    if (family.List == catalogue::PictureList::Playfield && family.Name == name) return family;
  // A missing row stops the build here, so callers can use the returned reference without a check.
  throw std::logic_error("no playfield picture family '" + std::string(name) + "'");
}

// The picture blown up by kGuideScale, each pixel a block of equal ones; the key colour, when
// there is one, becomes transparent, as the game draws it.
PackFile Png(std::string name, const Bitmap& picture, std::optional<std::uint32_t> key) {
  const int width = picture.Width * kGuideScale, height = picture.Height * kGuideScale;
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Integer division repeats the source pixels: at scale 2, output columns 6 and 7 both read
      // source column 3.
      const std::uint32_t pixel = picture.At(x / kGuideScale, y / kGuideScale);
      const bool clear = key && pixel == *key;
      rgba.insert(rgba.end(),
                  {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                   static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(clear ? 0 : 255)});
    }
  return {std::move(name), EncodePng(width, height, rgba)};
}

// KeyColour counts only when the row is marked transparent; otherwise Png gets no key and every
// pixel stays opaque.
std::optional<std::uint32_t> KeyOf(const catalogue::PictureFamily& family) {
  if (!family.Transparent) return std::nullopt;
  return family.KeyColour;
}

}  // namespace

std::vector<PackFile> BuildGuidePictures() {
  std::vector<PackFile> files;
  const catalogue::PictureFamily& bonuses = Family("b");
  for (int kind = 1; kind <= 12; ++kind)
    files.push_back(Png("bonus" + std::to_string(kind) + ".png", DrawBonus(kind), KeyOf(bonuses)));
  // The laser gun is picture 13 of the same drawing routine, so it shares the bonuses' key.
  files.push_back(Png("laser.png", DrawBonus(13), KeyOf(bonuses)));
  const catalogue::PictureFamily& balls = Family("shar");
  for (int kind = balls.First; kind < balls.First + balls.Count; ++kind)
    files.push_back(Png("ball" + std::to_string(kind) + ".png", DrawBall(kind), KeyOf(balls)));
  for (const catalogue::BrickKind& brick : catalogue::kBrickKinds) {
    // Bricks are keyed per kind: black is cut out of a transparent kind but stays solid black in
    // the others.
    const std::optional<std::uint32_t> key =
        brick.Transparent ? std::optional<std::uint32_t>(catalogue::kBlack) : std::nullopt;
    files.push_back(
        Png("brick" + std::to_string(brick.Kind) + ".png", DrawBrick(brick.Kind, 1), key));
  }
  return files;
}

}  // namespace tessaril::assetgen
