// The faces standing in for the original fonts, their coverage, and the glyph fallback.
#include <gtest/gtest.h>

#include <cmath>

#include "formats/Utf8.h"
#include "game/drawing/FontFiles.h"
#include "game/drawing/FontLibrary.h"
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
  EXPECT_TRUE(FindFontFile("Comic Sans MS", kPlainWeight).empty());
  EXPECT_TRUE(FindFontFile("sans-serif", kPlainWeight).empty());
}

TEST(Fonts, EachFaceCoversTheGameCharacters) {
  FontLibrary fonts;
  for (Face face : {Face::Friendly, Face::Plain}) {
    const Font* font = fonts.Get(face, 16);
    ASSERT_NE(font, nullptr) << fonts.FileOf(face);
    for (const std::string& c : formats::SplitUtf8(kGameCharacters))
      EXPECT_TRUE(font->HasGlyph(formats::DecodeUtf8Character(c)))
          << fonts.FileOf(face) << " lacks " << c;
  }
}

// The alpha of a pixel of a rasterised text.
int AlphaAt(const SDL_Surface& surface, int x, int y) {
  const auto* row = reinterpret_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
  return static_cast<int>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
}

TEST(Fonts, GlyphsTheFriendlyFaceLacksComeFromTheFallback) {
  FontLibrary fonts;
  const Font* friendly = fonts.Get(Face::Friendly, 32);
  const Font* plain = fonts.Get(Face::Plain, 32);
  ASSERT_NE(friendly, nullptr);
  ASSERT_NE(plain, nullptr);
  // A character of a player's name that the friendly face may lack but DejaVu Sans has.
  std::string missing;
  for (const char* candidate : {"∑", "Ґ", "№", "€", "™"}) {
    const char32_t cp = formats::DecodeUtf8Character(candidate);
    if (!friendly->HasGlyph(cp) && plain->HasGlyph(cp)) {
      missing = candidate;
      break;
    }
  }
  ASSERT_FALSE(missing.empty()) << "no test character found that only the fallback has";
  TextRenderer text(fonts);
  const sdl::SurfacePtr alone = text.Rasterise("AB", Face::Friendly, 32, 0xFFFFFF);
  const sdl::SurfacePtr mixed = text.Rasterise("A" + missing + "B", Face::Friendly, 32, 0xFFFFFF);
  ASSERT_TRUE(alone);
  ASSERT_TRUE(mixed);
  // The missing character takes real room (a glyph, not an empty box of zero width).
  const int fallbackWidth = text.Width(missing, Face::Plain, 32);
  EXPECT_GT(fallbackWidth, 0);
  EXPECT_EQ(mixed->w, alone->w + fallbackWidth);

  // And it is the plain face's own glyph, on the friendly face's baseline.
  const sdl::SurfacePtr own = text.Rasterise(missing, Face::Plain, 32, 0xFFFFFF);
  const sdl::SurfacePtr spaced = text.Rasterise(" " + missing + " ", Face::Friendly, 32, 0xFFFFFF);
  ASSERT_TRUE(own);
  ASSERT_TRUE(spaced);
  const int dx = text.Width(" ", Face::Friendly, 32);
  const int dy = friendly->Ascent() - plain->Ascent();
  int inked = 0;
  for (int y = 0; y < own->h; ++y)
    for (int x = 0; x < own->w; ++x) {
      const int alpha = AlphaAt(*own, x, y);
      if (alpha == 0) continue;
      ++inked;
      ASSERT_LT(y + dy, spaced->h);
      ASSERT_GE(y + dy, 0);
      EXPECT_EQ(AlphaAt(*spaced, x + dx, y + dy), alpha) << "at " << x << "," << y;
    }
  EXPECT_GT(inked, 20);
}

// Each face at sizes the game draws text in: the dialog's labels and the records table are 11
// and 16 pixels, the start hint 32.
class FontsAtGameSizes : public ::testing::Test {
 protected:
  struct FaceSize {
    Face face;
    int size;
  };
  static constexpr FaceSize kFaceSizes[] = {{Face::Friendly, 11}, {Face::Friendly, 16},
                                            {Face::Friendly, 32}, {Face::Plain, 11},
                                            {Face::Plain, 16},    {Face::Plain, 32}};
  FontLibrary fonts;
  TextRenderer text{fonts};
};

TEST_F(FontsAtGameSizes, TheTextBoxIsTheFaceLineAndThePenTravel) {
  for (const auto [face, size] : kFaceSizes) {
    const Font* font = fonts.Get(face, size);
    ASSERT_NE(font, nullptr);
    for (const char* sample : {"x", "Ag", "  РЕКОРДЫ:", "Ваш результат: 7"}) {
      const sdl::SurfacePtr surface = text.Rasterise(sample, face, size, 0);
      ASSERT_TRUE(surface) << sample;
      EXPECT_EQ(surface->w, text.Width(sample, face, size)) << sample << " at " << size;
      EXPECT_EQ(surface->h, font->Height()) << sample << " at " << size;
    }
    // The baseline lies at the ascent: a flat-bottomed letter ends on it, a descender goes on.
    const auto lowestInk = [](const SDL_Surface& s) {
      for (int y = s.h - 1; y >= 0; --y)
        for (int x = 0; x < s.w; ++x)
          if (AlphaAt(s, x, y) > 128) return y;
      return -1;
    };
    const sdl::SurfacePtr flat = text.Rasterise("x", face, size, 0);
    const sdl::SurfacePtr low = text.Rasterise("g", face, size, 0);
    EXPECT_EQ(lowestInk(*flat), font->Ascent() - 1) << "size " << size;
    EXPECT_GT(lowestInk(*low), font->Ascent()) << "size " << size;
    EXPECT_LT(font->Ascent(), font->Height());
  }
}

TEST_F(FontsAtGameSizes, KernedPairsSitCloser) {
  for (const auto [face, size] : kFaceSizes) {
    const Font* font = fonts.Get(face, size);
    ASSERT_NE(font, nullptr);
    // A pair the face kerns by a pixel or more at this size (kerning is in 64ths of a pixel).
    std::string pair;
    int kerning = 0;
    for (const char* candidate : {"AV", "VA", "AY", "AT", "To", "Ta", "Yo", "LT"}) {
      kerning = font->Kerning(font->GlyphOf(static_cast<unsigned char>(candidate[0])),
                              font->GlyphOf(static_cast<unsigned char>(candidate[1])));
      if (kerning <= -64) {
        pair = candidate;
        break;
      }
    }
    ASSERT_FALSE(pair.empty()) << fonts.FileOf(face) << " at " << size
                               << " kerns none of the usual pairs: no kerning table?";
    const int apart =
        text.Width(pair.substr(0, 1), face, size) + text.Width(pair.substr(1), face, size);
    const int closer = static_cast<int>(std::floor(kerning / 64.0));
    EXPECT_EQ(text.Width(pair, face, size), apart + closer) << pair << " at " << size;
    const sdl::SurfacePtr kerned = text.Rasterise(pair, face, size, 0);
    ASSERT_TRUE(kerned);
    EXPECT_EQ(kerned->w, apart + closer) << pair << " at " << size;
  }
}

TEST(Fonts, TheSurfaceIsTheColourWithCoverageAsAlpha) {
  FontLibrary fonts;
  TextRenderer text(fonts);
  constexpr std::uint32_t kColour = 0x12AB34;
  for (Face face : {Face::Friendly, Face::Plain}) {
    const sdl::SurfacePtr surface = text.Rasterise("  I  ", face, 48, kColour);
    ASSERT_TRUE(surface);
    ASSERT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    // Nothing but the I: the spaces either side and the room below the baseline stay clear.
    const int left = text.Width("  ", face, 48), right = text.Width("  I", face, 48);
    const int baseline = fonts.Get(face, 48)->Ascent();
    int solid = 0;
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < surface->w; ++x) {
        const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
        if (x < left || x >= right || y >= baseline) {
          ASSERT_EQ(pixel >> 24, 0u) << "ink outside the glyph at " << x << "," << y;
        }
        if (pixel >> 24 == 255) {
          ++solid;
          ASSERT_EQ(pixel & 0xFFFFFF, kColour) << "at " << x << "," << y;
        }
      }
    }
    EXPECT_GT(solid, 30);  // the stem is solid, at least a pixel wide all the way down
  }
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
