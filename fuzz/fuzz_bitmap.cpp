// Bitmap files: any bytes either decode to a picture of sane size or raise BitmapError; a
// decoded picture survives encoding and decoding unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/FuzzCheck.h"
#include "game/engine/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaril::Bitmap picture;
  try {
    picture = tessaril::DecodeBitmap(std::span<const std::uint8_t>(data, size), "fuzz.bmp");
  } catch (const tessaril::BitmapError&) {
    return 0;
  }
  FUZZ_CHECK(picture.Width >= 0 && picture.Height >= 0);
  FUZZ_CHECK(picture.Width <= 8192 && picture.Height <= 8192);
  FUZZ_CHECK(picture.Pixels.size() ==
             static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
  for (const std::uint32_t pixel : picture.Pixels) FUZZ_CHECK((pixel >> 24) == 0);

  if (picture.Pixels.size() <= (1u << 16)) {
    const std::vector<std::uint8_t> encoded = tessaril::EncodeBitmap(picture);
    const tessaril::Bitmap again = tessaril::DecodeBitmap(encoded, "again.bmp");
    FUZZ_CHECK(again.Width == picture.Width && again.Height == picture.Height);
    FUZZ_CHECK(again.Pixels == picture.Pixels);
  }
  return 0;
}
