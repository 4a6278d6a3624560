// The floor: the least work that puts the game's busiest kind of picture on the game's output,
// written without any of the game's code. Every frame it clears an 800 x 600 playfield, puts a
// full-field background on it, 256 bricks (50 x 20, some with a key colour), 8 balls (key
// colour) and 50 additive 2 x 2 sparks, and presents it stretched smoothly to the whole window
// (full screen on the desktop, letterboxed), 60 frames a second.
//
// The cheapest path found: plain SDL surfaces, no renderer. Pictures are blitted with SDL's
// run-length key-colour blits, the playfield is stretched straight into the window's own
// surface, and the window surface goes to the X server as shared memory (SDL's framebuffer
// "acceleration", which would send it through an OpenGL texture, is off).
//
// TESSARIL_LOG_FRAMES=path appends the time of the first presented frame, as the game does.
// It runs until it is asked to quit (SIGTERM or closing the window).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr int kFieldW = 800, kFieldH = 600;
constexpr int kBricks = 256, kBalls = 8, kSparks = 50;
constexpr Uint32 kKey = 0x000000;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr NewSurface(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888));
}

Uint32* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// A smooth full-field picture.
SurfacePtr MakeBackground() {
  SurfacePtr s = NewSurface(kFieldW, kFieldH);
  for (int y = 0; y < kFieldH; ++y) {
    Uint32* row = Row(s.get(), y);
    for (int x = 0; x < kFieldW; ++x) {
      const Uint32 r = 40 + 60 * x / kFieldW, g = 30 + 50 * y / kFieldH,
                   b = 90 + static_cast<Uint32>(40 * std::sin((x + y) / 37.0));
      row[x] = (r << 16) | (g << 8) | b;
    }
  }
  return s;
}

// A bevelled brick; every other kind has key-coloured corners, as the game's see-through bricks.
SurfacePtr MakeBrick(int kind) {
  SurfacePtr s = NewSurface(50, 20);
  const bool keyed = kind % 2 == 0;
  for (int y = 0; y < 20; ++y) {
    Uint32* row = Row(s.get(), y);
    for (int x = 0; x < 50; ++x) {
      const bool edge = x < 2 || y < 2 || x > 47 || y > 17;
      const Uint32 base = 0x204080u * static_cast<Uint32>(kind + 1) & 0xFFFFFF;
      row[x] = edge ? 0xE0E0E0 : base | 0x101010;
      if (keyed && (x + y < 3 || (49 - x) + (19 - y) < 3)) row[x] = kKey;
    }
  }
  SDL_SetColorKey(s.get(), keyed ? SDL_TRUE : SDL_FALSE, kKey);
  SDL_SetSurfaceRLE(s.get(), 1);
  return s;
}

SurfacePtr MakeBall() {
  SurfacePtr s = NewSurface(16, 16);
  for (int y = 0; y < 16; ++y) {
    Uint32* row = Row(s.get(), y);
    for (int x = 0; x < 16; ++x) {
      const double d = std::hypot(x - 7.5, y - 7.5);
      const Uint32 v = static_cast<Uint32>(std::max(0.0, 255 - 20 * d));
      row[x] = d < 7.5 ? (v << 16) | (v << 8) | 0xFF : kKey;
    }
  }
  SDL_SetColorKey(s.get(), SDL_TRUE, kKey);
  SDL_SetSurfaceRLE(s.get(), 1);
  return s;
}

SurfacePtr MakeSpark() {
  SurfacePtr s = NewSurface(2, 2);
  SDL_FillRect(s.get(), nullptr, 0xFFC040);
  SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_ADD);
  return s;
}

SDL_Rect Fit(int w, int h) {
  SDL_Rect r{0, 0, w, h};
  if (static_cast<long>(w) * kFieldH > static_cast<long>(h) * kFieldW) {
    r.w = h * kFieldW / kFieldH;
    r.x = (w - r.w) / 2;
  } else {
    r.h = w * kFieldH / kFieldW;
    r.y = (h - r.h) / 2;
  }
  return r;
}

const char* FrameLogPath() {
  const char* path = std::getenv("TESSARIL_LOG_FRAMES");
  return path != nullptr && *path != '\0' ? path : nullptr;
}

void LogFirstFrame() {
  if (FrameLogPath() == nullptr) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::ofstream(FrameLogPath(), std::ios::app)
      << "first-frame wall-us " << now.tv_sec * 1000000LL + now.tv_nsec / 1000 << "\n";
}

void LogFrames(Uint64 frames, Uint64 firstCounter) {
  if (FrameLogPath() == nullptr || frames == 0) return;
  const Uint64 ms =
      (SDL_GetPerformanceCounter() - firstCounter) * 1000 / SDL_GetPerformanceFrequency();
  std::ofstream(FrameLogPath(), std::ios::app) << "frames " << frames << " over-ms " << ms << "\n";
}

}  // namespace

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kFieldW, kFieldH, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (window == nullptr) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_ShowCursor(SDL_DISABLE);

  SurfacePtr field = NewSurface(kFieldW, kFieldH);
  SurfacePtr background = MakeBackground();
  std::vector<SurfacePtr> bricks;
  for (int k = 0; k < 9; ++k) bricks.push_back(MakeBrick(k));
  SurfacePtr ball = MakeBall();
  SurfacePtr spark = MakeSpark();

  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 period = frequency / 60;
  Uint64 due = SDL_GetPerformanceCounter();
  Uint64 presents = 0, firstPresent = 0;
  for (Uint32 frame = 0;; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) {
        LogFrames(presents, firstPresent);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 0;
      }

    SDL_FillRect(field.get(), nullptr, 0);
    SDL_BlitSurface(background.get(), nullptr, field.get(), nullptr);
    for (int i = 0; i < kBricks; ++i) {
      SDL_Rect at{(i % 16) * 50, 60 + (i / 16) * 20, 50, 20};
      SDL_BlitSurface(bricks[static_cast<std::size_t>(i % 9)].get(), nullptr, field.get(), &at);
    }
    for (int i = 0; i < kBalls; ++i) {
      const double t = frame * 0.02 + i;
      SDL_Rect at{static_cast<int>(392 + 380 * std::sin(t * 1.3)),
                  static_cast<int>(292 + 280 * std::cos(t * 0.9)), 16, 16};
      SDL_BlitSurface(ball.get(), nullptr, field.get(), &at);
    }
    for (int i = 0; i < kSparks; ++i) {
      const int age = static_cast<int>((frame * 5 + static_cast<Uint32>(i) * 7) % 128);
      SDL_SetSurfaceAlphaMod(spark.get(), static_cast<Uint8>(255 - 2 * age));
      SDL_Rect at{16 * i, 450 - age, 2, 2};
      SDL_BlitSurface(spark.get(), nullptr, field.get(), &at);
    }

    // The window surface is the window's size; it is fetched again in case that changed.
    SDL_Surface* out = SDL_GetWindowSurface(window);
    if (out != nullptr) {
      const SDL_Rect fit = Fit(out->w, out->h);
      if (fit.w != out->w || fit.h != out->h) SDL_FillRect(out, nullptr, 0);
      SDL_Rect dest = fit;
      SDL_SoftStretchLinear(field.get(), nullptr, out, &dest);
      SDL_UpdateWindowSurface(window);
      if (presents++ == 0) {
        firstPresent = SDL_GetPerformanceCounter();
        LogFirstFrame();
      }
    }

    // 60 frames a second, on a schedule of whole-frame periods.
    due += period;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < due) {
      SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    } else if (now - due > period) {
      due = now;
    }
  }
}
