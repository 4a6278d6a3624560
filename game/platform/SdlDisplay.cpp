#include "game/platform/SdlDisplay.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <vector>

#include "game/platform/Letterbox.h"

namespace tessaril {
namespace {

constexpr SDL_Rect kPanelRect{16, 8, 89, 25};
constexpr std::uint32_t kPanelColour = 0xFF0000;  // red
constexpr int kPanelFontPixels = 16;
constexpr const char* kPanelText = "ПАУЗА...";
constexpr Uint64 kStillRepaintMs = 100;
constexpr Uint32 kStillWaitMs = 10;

void SetDrawColour(SDL_Renderer* r, std::uint32_t rgb) {
  SDL_SetRenderDrawColor(r, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                         static_cast<Uint8>(rgb), 255);
}

// With TESSARIL_LOG_FRAMES=path, the moment the first frame is presented is appended to that file
// (wall clock in microseconds, and milliseconds since the process started), and at the end how
// many frames were presented in how long, for measuring the game from outside.
const char* FrameLogPath() {
  const char* path = std::getenv("TESSARIL_LOG_FRAMES");
  return path != nullptr && *path != '\0' ? path : nullptr;
}

void LogFirstFrame() {
  const char* path = FrameLogPath();
  if (path == nullptr) return;
  timespec wall{}, boot{};
  clock_gettime(CLOCK_REALTIME, &wall);
  clock_gettime(CLOCK_BOOTTIME, &boot);
  // The process's start, in clock ticks since boot, is the 22nd field of /proc/self/stat (the
  // 20th after the command name, which may hold spaces).
  std::ifstream statFile("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  long long sinceStartMs = -1;
  if (const auto close = stat.rfind(')'); close != std::string::npos) {
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    if (fields && !field.empty()) {
      const long long ticks = std::atoll(field.c_str());
      const long long bootMs = boot.tv_sec * 1000LL + boot.tv_nsec / 1000000;
      sinceStartMs = bootMs - ticks * 1000 / sysconf(_SC_CLK_TCK);
    }
  }
  std::ofstream out(path, std::ios::app);
  out << "first-frame wall-us " << wall.tv_sec * 1000000LL + wall.tv_nsec / 1000
      << " since-start-ms " << sinceStartMs << "\n";
}

}  // namespace

SdlDisplay::SdlDisplay(FontLibrary& fonts) : text_(fonts) {}

SdlDisplay::~SdlDisplay() {
  if (const char* path = FrameLogPath(); path != nullptr && presents_ > 0) {
    const Uint64 ms =
        (SDL_GetPerformanceCounter() - firstPresent_) * 1000 / SDL_GetPerformanceFrequency();
    std::ofstream(path, std::ios::app) << "frames " << presents_ << " over-ms " << ms << "\n";
  }
  // The caches hold textures of the renderer: empty them while it still exists.
  text_.Clear();
  pictures_.Clear();
}

int SdlDisplay::SurfaceWidth() const { return kPlayfieldWidth; }
int SdlDisplay::SurfaceHeight() const { return kPlayfieldHeight; }

bool SdlDisplay::CanDraw() const { return initialised_ && Ready(); }

Uint32 SdlDisplay::WindowId() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }

bool SdlDisplay::FullScreen() const {
  return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlDisplay::CreateWindowAndRenderer(bool fullScreen) {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_.reset(SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 kPlayfieldWidth, kPlayfieldHeight, flags));
  if (!window_) {
    std::cerr << "tessaril: cannot open the game window: " << SDL_GetError() << "\n";
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), kPlayfieldWidth / 4, kPlayfieldHeight / 4);
  renderer_.reset(SDL_CreateRenderer(
      window_.get(), -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) {
    renderer_.reset(
        SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
  }
  if (!renderer_) {
    std::cerr << "tessaril: cannot draw in the game window: " << SDL_GetError() << "\n";
    window_.reset();
    return false;
  }
  SDL_RendererInfo info{};
  // SDL's software renderer takes the vsync flag but does not wait for the refresh: the pacer
  // must then pace a full period, or the loop runs at twice the refresh rate.
  vsync_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  pictures_.SetRenderer(renderer_.get());
  text_.SetRenderer(renderer_.get());
  return true;
}

bool SdlDisplay::SwitchMode(bool fullScreen) {
  SDL_Window* w = window_.get();
  if (fullScreen == FullScreen()) return true;
  if (fullScreen) {
    SDL_Rect placement{};
    SDL_GetWindowPosition(w, &placement.x, &placement.y);
    SDL_GetWindowSize(w, &placement.w, &placement.h);
    storedPlacement_ = placement;
    if (SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      std::cerr << "tessaril: cannot switch to full screen: " << SDL_GetError() << "\n";
      return false;
    }
  } else {
    if (SDL_SetWindowFullscreen(w, 0) != 0) {
      std::cerr << "tessaril: cannot switch to a window: " << SDL_GetError() << "\n";
      return false;
    }
    // The first time out of full screen there is no stored placement: the window keeps the
    // one it has.
    if (storedPlacement_) {
      SDL_SetWindowSize(w, storedPlacement_->w, storedPlacement_->h);
      SDL_SetWindowPosition(w, storedPlacement_->x, storedPlacement_->y);
    }
  }
  return true;
}

bool SdlDisplay::EnsureBackBuffer() {
  if (backBuffer_) return true;
  backBuffer_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, kPlayfieldWidth, kPlayfieldHeight));
  if (!backBuffer_) {
    std::cerr << "tessaril: cannot create the back buffer: " << SDL_GetError() << "\n";
    return false;
  }
  // Scaled up to the window smoothly; pictures inside it are drawn pixel for pixel.
  SDL_SetTextureScaleMode(backBuffer_.get(), SDL_ScaleModeLinear);
  SDL_SetRenderTarget(renderer_.get(), backBuffer_.get());
  SetDrawColour(renderer_.get(), 0);
  SDL_RenderClear(renderer_.get());
  return true;
}

bool SdlDisplay::InitializeDisplay(bool fullScreen) {
  initialised_ = false;
  if (!window_) {
    if (!CreateWindowAndRenderer(fullScreen)) return false;
  } else if (!SwitchMode(fullScreen)) {
    return false;
  }
  if (!EnsureBackBuffer()) return false;
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  initialised_ = true;
  return true;
}

void SdlDisplay::FinalizeDisplay() { initialised_ = false; }

void SdlDisplay::FillSurface(std::uint32_t colour) {
  if (!Ready()) return;
  SetDrawColour(renderer_.get(), colour);
  SDL_RenderClear(renderer_.get());
}

void SdlDisplay::DrawImage(const PictureItem& item, int x, int y, int /*pattern*/) {
  if (!Ready()) return;
  SDL_Texture* texture = pictures_.Get(item);
  if (texture == nullptr) return;
  SDL_SetTextureBlendMode(texture, item.Transparent() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(texture, 255);
  const SDL_Rect dest{x, y, item.Width(), item.Height()};
  SDL_RenderCopy(renderer_.get(), texture, nullptr, &dest);
}

void SdlDisplay::DrawImageAdd(const PictureItem& item, Rect dest, int /*pattern*/, int alpha) {
  if (!Ready() || alpha <= 0 || dest.Width <= 0 || dest.Height <= 0) return;
  SDL_Texture* texture = pictures_.Get(item);
  if (texture == nullptr) return;
  // Added as source * alpha / 255 (a key-colour pixel has alpha 0 and adds nothing),
  // saturating at white.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::min(alpha, 255)));
  const SDL_Rect rect{dest.Left, dest.Top, dest.Width, dest.Height};
  SDL_RenderCopy(renderer_.get(), texture, nullptr, &rect);
  SDL_SetTextureAlphaMod(texture, 255);
}

void SdlDisplay::DrawImageRotate(const PictureItem& item, int x, int y, int width, int height,
                                 int /*pattern*/, double centreX, double centreY, int angle) {
  if (!Ready() || width <= 0 || height <= 0) return;
  SDL_Texture* texture = pictures_.Get(item);
  if (texture == nullptr) return;
  SDL_SetTextureBlendMode(texture, item.Transparent() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(texture, 255);
  const SDL_FPoint centre{static_cast<float>(centreX * width),
                          static_cast<float>(centreY * height)};
  const SDL_FRect dest{static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y,
                       static_cast<float>(width), static_cast<float>(height)};
  // 256 units are a full turn; positive angles turn clockwise on the screen (y points down).
  const double degrees = angle * 360.0 / 256.0;
  SDL_RenderCopyExF(renderer_.get(), texture, nullptr, &dest, degrees, &centre, SDL_FLIP_NONE);
}

void SdlDisplay::DrawImageWave(const PictureItem& item, int x, int y, int width, int height,
                               int /*pattern*/, int amp, int len, int ph) {
  if (!Ready() || width <= 0 || height <= 0 || item.Height() <= 0) return;
  SDL_Texture* texture = pictures_.Get(item);
  if (texture == nullptr) return;
  SDL_SetTextureBlendMode(texture, item.Transparent() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(texture, 255);
  for (int r = 0; r < height; ++r) {
    // A zero wave length would divide by zero: such a wave has no shift.
    const double phase = len != 0 ? ph + 256.0 * r / len : ph;
    const int shift =
        len != 0 ? static_cast<int>(std::lround(amp * std::sin(2 * std::numbers::pi * phase / 256)))
                 : 0;
    // One source row per destination row.
    const SDL_Rect source{0, static_cast<int>(static_cast<long long>(r) * item.Height() / height),
                          item.Width(), 1};
    const SDL_Rect dest{x + shift, y + r, width, 1};
    SDL_RenderCopy(renderer_.get(), texture, &source, &dest);
  }
}

void SdlDisplay::TextOut(int x, int y, std::string_view text, const FontSpec& font) {
  if (!Ready()) return;
  text_.Draw(x, y, text, FontLibrary::FaceFor(font.Name), FontLibrary::PixelsFromPoints(font.Size),
             font.Colour);
}

SDL_Texture* SdlDisplay::PausePanel() {
  if (panel_) return panel_.get();
  panel_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_TARGET, kPanelRect.w, kPanelRect.h));
  if (!panel_) return nullptr;
  SDL_SetTextureScaleMode(panel_.get(), SDL_ScaleModeLinear);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
  SDL_SetRenderTarget(renderer_.get(), panel_.get());
  SetDrawColour(renderer_.get(), kPanelColour);
  SDL_RenderClear(renderer_.get());
  text_.Draw(0, 0, kPanelText, Face::Plain, kPanelFontPixels, 0x000000);
  SDL_SetRenderTarget(renderer_.get(), previous);
  return panel_.get();
}

void SdlDisplay::WaitForNextFrame() {
  if (!pacing_) return;
  // A refresh rate of 0 (not known) leaves the pacer its default.
  SDL_DisplayMode mode{};
  const int hz = SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 ? mode.refresh_rate : 0;
  const Uint32 waitMs = pacer_.MillisecondsToWait(SDL_GetPerformanceCounter(),
                                                  SDL_GetPerformanceFrequency(), hz, vsync_);
  if (waitMs > 0) SDL_Delay(waitMs);
}

void SdlDisplay::Present(bool panelVisible) {
  WaitForNextFrame();
  SDL_Renderer* r = renderer_.get();
  SDL_Texture* panel = panelVisible ? PausePanel() : nullptr;
  SDL_SetRenderTarget(r, nullptr);
  int outWidth = 0, outHeight = 0;
  SDL_GetRendererOutputSize(r, &outWidth, &outHeight);
  const SDL_Rect fit = FitPlayfield(outWidth, outHeight);
  // Only letterbox bars need clearing: the playfield covers the rest.
  if (fit.w != outWidth || fit.h != outHeight) {
    SetDrawColour(r, 0);
    SDL_RenderClear(r);
  }
  SDL_SetTextureBlendMode(backBuffer_.get(), SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, backBuffer_.get(), nullptr, &fit);
  if (panel != nullptr) {
    const SDL_Rect at = PlayfieldToOutput(fit, kPanelRect);
    SDL_SetTextureBlendMode(panel, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, panel, nullptr, &at);
  }
  pacer_.PresentBegins(SDL_GetPerformanceCounter());
  SDL_RenderPresent(r);
  if (presents_++ == 0) {
    firstPresent_ = SDL_GetPerformanceCounter();
    LogFirstFrame();
  }
  SDL_SetRenderTarget(r, backBuffer_.get());
}

void SdlDisplay::Flip() {
  if (!Ready()) return;
  Present(false);
  lastWasStill_ = false;
  text_.EndFrame();
}

void SdlDisplay::PresentStill(bool panelVisible) {
  // The caller loops on this while the game stands still: it must wait, never spin.
  if (!Ready()) {
    SDL_Delay(kStillWaitMs);
    return;
  }
  const Uint64 sinceMs =
      (SDL_GetPerformanceCounter() - lastStill_) * 1000 / SDL_GetPerformanceFrequency();
  if (lastWasStill_ && lastPanel_ == panelVisible && sinceMs < kStillRepaintMs) {
    SDL_Delay(kStillWaitMs);
    return;
  }
  Present(panelVisible);
  lastStill_ = SDL_GetPerformanceCounter();
  lastWasStill_ = true;
  lastPanel_ = panelVisible;
}

void SdlDisplay::HidePointer() { SDL_ShowCursor(SDL_DISABLE); }

void SdlDisplay::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  if (window_) SDL_SetWindowTitle(window_.get(), caption_.c_str());
}

SDL_Point SdlDisplay::WindowToPlayfield(int x, int y) const {
  int width = kPlayfieldWidth, height = kPlayfieldHeight;
  if (window_) SDL_GetWindowSize(window_.get(), &width, &height);
  return OutputToPlayfield(FitPlayfield(width, height), x, y);
}

Bitmap SdlDisplay::ReadPixels(SDL_Texture* target, int width, int height) {
  if (!Ready() || width <= 0 || height <= 0) return {};
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
  SDL_SetRenderTarget(renderer_.get(), target);
  Bitmap out(width, height);
  const int result = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          out.Pixels.data(), width * 4);
  SDL_SetRenderTarget(renderer_.get(), previous);
  if (result != 0) return {};
  for (std::uint32_t& p : out.Pixels) p &= 0xFFFFFF;
  return out;
}

Bitmap SdlDisplay::ReadBackBuffer() {
  return ReadPixels(backBuffer_.get(), kPlayfieldWidth, kPlayfieldHeight);
}

Bitmap SdlDisplay::ReadWindow() {
  if (!Ready()) return {};
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  return ReadPixels(nullptr, width, height);
}

void SdlDisplay::ResetTextures() {
  pictures_.Clear();
  text_.Clear();
  panel_.reset();
  backBuffer_.reset();
  if (renderer_) EnsureBackBuffer();
}

}  // namespace tessaril
