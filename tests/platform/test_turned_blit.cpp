// Turned pictures drawn by the display itself against SDL's software renderer turning the same
// texture: they must come out the same to the pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/drawing/TurnedBlit.h"
#include "game/platform/PictureTextures.h"
#include "game/platform/SdlHandles.h"
#include "game/platform/SurfaceView.h"

namespace tessaril {
namespace {

constexpr std::uint32_t kGrey = 0xFF323C46;
constexpr std::uint32_t kKey = 0x000000;

struct Case {
  int width, height;
  float centreX, centreY;  // as shares of the size
  float x, y;              // where the centre goes
  bool transparent;
  SDL_Rect clip;
};

// A picture whose every pixel differs from its neighbours, with key-coloured holes.
Bitmap Picture(int width, int height) {
  Bitmap picture(width, height);
  for (int i = 0; i < width * height; ++i)
    picture.Pixels[static_cast<std::size_t>(i)] =
        i % 7 == 3 ? kKey : ((static_cast<std::uint32_t>(i) * 2654435761u) & 0xFFFFFF) | 1;
  return picture;
}

sdl::SurfacePtr Canvas() {
  sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(s.get(), nullptr, kGrey);
  return s;
}

// The renderer's canvas and ours, cleared for every turn.
class Turns {
 public:
  Turns() : renderer_(SDL_CreateSoftwareRenderer(theirs_.get())) {}

  // How many pixels differ between the renderer's turn and ours; -1 if ours declined.
  int Differences(const Case& c, const Bitmap& picture, double degrees) {
    const float cx = c.centreX * c.width, cy = c.centreY * c.height;
    const float left = c.x - cx, top = c.y - cy;
    SDL_FillRect(theirs_.get(), nullptr, kGrey);
    SDL_FillRect(ours_.get(), nullptr, kGrey);

    sdl::TexturePtr texture = MakePictureTexture(renderer_.get(), picture, c.transparent, kKey);
    SDL_SetTextureBlendMode(texture.get(),
                            c.transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(renderer_.get(), &c.clip);
    const SDL_FRect dest{left, top, static_cast<float>(c.width), static_cast<float>(c.height)};
    const SDL_FPoint centre{cx, cy};
    SDL_RenderCopyExF(renderer_.get(), texture.get(), nullptr, &dest, degrees, &centre,
                      SDL_FLIP_NONE);
    SDL_RenderFlush(renderer_.get());

    const PictureView turned{picture.Pixels.data(), picture.Width, picture.Height, c.transparent,
                             kKey};
    if (!DrawTurned(ViewOf(*ours_), FromSdl(c.clip), turned, left, top, cx, cy, degrees)) return -1;

    int differences = 0;
    const auto* a = static_cast<const std::uint32_t*>(theirs_->pixels);
    const auto* b = static_cast<const std::uint32_t*>(ours_->pixels);
    for (int i = 0; i < 800 * 600; ++i) differences += a[i] != b[i];
    return differences;
  }

 private:
  sdl::SurfacePtr theirs_ = Canvas(), ours_ = Canvas();
  sdl::RendererPtr renderer_;
};

TEST(TurnedBlit, DrawsEveryTurnOfTheMenuPicturesAsTheRendererDoes) {
  const SDL_Rect all{0, 0, 800, 600};
  Turns turns;
  for (const Case& c : {Case{300, 57, 0.5f, 0.5f, 400, 300, true, all},
                        Case{200, 70, 0.5f, 0.5f, 400, 300, true, all}}) {
    const Bitmap picture = Picture(c.width, c.height);
    for (int angle = -256; angle < 256; ++angle) {
      SCOPED_TRACE(std::to_string(c.width) + " at angle " + std::to_string(angle));
      ASSERT_EQ(turns.Differences(c, picture, angle * 360.0 / 256.0), 0);
    }
  }
}

TEST(TurnedBlit, MatchesTheRendererForOtherSizesCentresPlacesAndClips) {
  const SDL_Rect all{0, 0, 800, 600};
  Turns turns;
  const Case cases[] = {
      {40, 40, 0.5f, 0.5f, 100, 100, false, all},
      {40, 20, 0.25f, 0.5f, 200, 300, true, all},
      {7, 3, 0.5f, 0.5f, 50.5f, 60.25f, true, all},
      {300, 57, 0.5f, 0.5f, 400, 300, true, SDL_Rect{380, 250, 60, 90}},  // a damaged part
      {200, 70, 0.5f, 0.5f, 790, 590, false, all},                        // past the edges
  };
  // Turns of the menu: 2 and -6 units a tick, far into a long run too.
  const int angles[] = {0,   1,   5,  63,  64,   100,        128,        191,
                        192, 250, -6, -64, -130, 2 * 999999, -6 * 999999};
  for (const Case& c : cases) {
    const Bitmap picture = Picture(c.width, c.height);
    for (const int angle : angles) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                   std::to_string(c.x) + "," + std::to_string(c.y) + " angle " +
                   std::to_string(angle));
      EXPECT_EQ(turns.Differences(c, picture, angle * 360.0 / 256.0), 0);
    }
  }
}

TEST(TurnedBlit, LeavesAPicturePlacedBeforeTheOriginToTheRenderer) {
  auto target = Canvas();
  const Bitmap picture = Picture(40, 40);
  const PictureView turned{picture.Pixels.data(), 40, 40, false, 0};
  EXPECT_FALSE(DrawTurned(ViewOf(*target), PixelRect{0, 0, 800, 600}, turned, -5, 10, 20, 20, 30));
  EXPECT_EQ(static_cast<const std::uint32_t*>(target->pixels)[10 * 800], kGrey);
}

}  // namespace
}  // namespace tessaril
