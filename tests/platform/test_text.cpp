// The faces standing in for the original fonts, their coverage, and the glyph fallback.
#include <gtest/gtest.h>

#include "formats/Utf8.h"
#include "game/platform/FontLibrary.h"
#include "game/platform/TextRenderer.h"
#include "tests/platform/Headless.h"

namespace tessaril {
namespace {

// Every letter of the Russian alphabet, and the other characters of the game's own texts.
const char* const kGameCharacters =
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
    "0123456789 !.,:-ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

TEST(Fonts, NamesMapExplicitly) {
  EXPECT_EQ(FontLibrary::FaceFor("Comic Sans MS"), Face::Friendly);
  EXPECT_EQ(FontLibrary::FaceFor("MS Sans Serif"), Face::Plain);
  EXPECT_EQ(FontLibrary::FaceFor("Arial"), Face::Plain);
  EXPECT_EQ(FontLibrary::PixelsFromPoints(12), 16);
  EXPECT_EQ(FontLibrary::PixelsFromPoints(24), 32);
  EXPECT_EQ(FontLibrary::PixelsFromPoints(36), 48);
}

TEST(Fonts, BothFacesAreInstalledDistinctAndNotAliases) {
  FontLibrary fonts;
  const auto friendly = fonts.FileOf(Face::Friendly), plain = fonts.FileOf(Face::Plain);
  ASSERT_FALSE(friendly.empty());
  ASSERT_FALSE(plain.empty());
  EXPECT_NE(friendly, plain);
  // An exact family name only: a name fontconfig would alias to something finds nothing.
  EXPECT_TRUE(FontLibrary::FindFamily("Comic Sans MS", 80).empty());
  EXPECT_TRUE(FontLibrary::FindFamily("sans-serif", 80).empty());
}

TEST(Fonts, EachFaceCoversTheGameCharacters) {
  FontLibrary fonts;
  for (Face face : {Face::Friendly, Face::Plain}) {
    TTF_Font* font = fonts.Get(face, 16);
    ASSERT_NE(font, nullptr) << fonts.FileOf(face);
    for (const std::string& c : formats::SplitUtf8(kGameCharacters))
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, formats::DecodeUtf8Character(c)))
          << fonts.FileOf(face) << " lacks " << c;
  }
}

TEST(Fonts, GlyphsTheFriendlyFaceLacksComeFromTheFallback) {
  FontLibrary fonts;
  TTF_Font* friendly = fonts.Get(Face::Friendly, 32);
  TTF_Font* plain = fonts.Get(Face::Plain, 32);
  ASSERT_NE(friendly, nullptr);
  // A character of a player's name that the friendly face may lack but DejaVu Sans has.
  char32_t missing = 0;
  std::string missingText;
  for (const char* candidate : {"∑", "Ґ", "№", "€", "™"}) {
    const char32_t cp = formats::DecodeUtf8Character(candidate);
    if (!TTF_GlyphIsProvided32(friendly, cp) && TTF_GlyphIsProvided32(plain, cp)) {
      missing = cp;
      missingText = candidate;
      break;
    }
  }
  ASSERT_NE(missing, 0u) << "no test character found that only the fallback has";
  TextRenderer text(fonts);
  const sdl::SurfacePtr alone = text.Rasterise("AB", Face::Friendly, 32, 0xFFFFFF);
  const sdl::SurfacePtr mixed =
      text.Rasterise("A" + missingText + "B", Face::Friendly, 32, 0xFFFFFF);
  ASSERT_TRUE(alone);
  ASSERT_TRUE(mixed);
  // The missing character takes real room (a glyph, not an empty box of zero width).
  int fallbackWidth = 0;
  TTF_SizeUTF8(plain, missingText.c_str(), &fallbackWidth, nullptr);
  EXPECT_EQ(mixed->w, alone->w + fallbackWidth);
}

TEST(TextCache, AStringIsRasterisedOnceAndOldStringsLeaveABigCache) {
  FontLibrary fonts;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    TextRenderer text(fonts);
    text.SetRenderer(renderer);
    for (int i = 0; i < 10; ++i) text.Draw(0, 0, "  РЕКОРДЫ:", Face::Friendly, 16, 0xFFFFFF);
    EXPECT_EQ(text.CachedCount(), 1u);
    text.Draw(0, 0, "  РЕКОРДЫ:", Face::Friendly, 16, 0x000000);  // another colour, another entry
    EXPECT_EQ(text.CachedCount(), 2u);
    for (int i = 0; i < 400; ++i) text.Draw(0, 0, "FPS: " + std::to_string(i), Face::Plain, 16, 0);
    EXPECT_EQ(text.CachedCount(), 402u);
    for (int frame = 0; frame < 3; ++frame) {
      text.Draw(0, 0, "kept", Face::Plain, 16, 0);
      text.EndFrame();
    }
    EXPECT_EQ(text.CachedCount(), 1u);  // only the string still drawn every frame
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace tessaril
