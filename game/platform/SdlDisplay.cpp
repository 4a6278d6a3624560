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

#include "game/drawing/Stretch.h"
#include "game/platform/Letterbox.h"
#include "game/platform/SurfaceView.h"
#include "game/platform/TurnedBlit.h"

namespace tessaril {
namespace {

constexpr SDL_Rect kPanelRect{16, 8, 89, 25};
constexpr std::uint32_t kPanelColour = 0xFF0000;  // red
constexpr int kPanelFontPixels = 16;
constexpr const char* kPanelText = "ПАУЗА...";
constexpr Uint64 kStillRepaintMs = 100;
constexpr Uint32 kStillWaitMs = 10;
constexpr SDL_Rect kField{0, 0, kPlayfieldWidth, kPlayfieldHeight};
// Damaged rectangles closer than this are drawn as one; beyond this many, or this share of
// the field, the frame is drawn whole.
constexpr int kMergeGap = 8;
constexpr std::size_t kMaxDamageRects = 12;
constexpr int kWholeFramePercent = 60;
// What was drawn again is compared with what was there in bands of this many rows, and only
// the parts that differ are presented, as up to about this many rectangles.
constexpr int kBandRows = 16;
// A damaged rectangle is drawn and compared in strips of whole bands that keep at most about
// this many pixels aside at once: keeping all of a large frame's damage cost about 1 MB.
constexpr int kSavedPixels = 64 * 1024;
constexpr std::size_t kMaxPresentRects = 64;
// drawn_ stops describing the back buffer after this many operations drawn on top without a
// fill (only tests draw like that).
constexpr std::size_t kMaxDrawnOps = 20000;
// How far ahead in the last frame's list an operation of this frame is looked for.
constexpr std::size_t kMatchAhead = 256;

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

// 256 units are a full turn; positive angles turn clockwise on the screen (y points down).
double Degrees(int angle) { return angle * 360.0 / 256.0; }

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b); }

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u{};
  SDL_UnionRect(&a, &b, &u);
  return u;
}

SDL_Rect Grown(const SDL_Rect& r, int by) {
  return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// The playfield part of r; w = 0 when none.
SDL_Rect InField(const SDL_Rect& r) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&r, &kField, &out)) return {0, 0, 0, 0};
  return out;
}

// Joins rectangles that overlap, or come closer than gap, until none do.
void Merge(std::vector<SDL_Rect>& rects, int gap) {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (Overlap(Grown(rects[i], gap), rects[j])) {
          rects[i] = Union(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
          break;
        }
  }
}

Bitmap ReadSurface(const SDL_Surface* s) {
  if (s == nullptr || s->format->BytesPerPixel != 4) return {};
  Bitmap out(s->w, s->h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) out.At(x, y) = row[x] & 0xFFFFFF;
  }
  return out;
}

// A window surface whose pixels the display can write as the back buffer's: 32 bits, red,
// green and blue in the same places.
bool SameChannels(const SDL_Surface& s) {
  return s.format->BytesPerPixel == 4 && s.format->Rmask == 0xFF0000 &&
         s.format->Gmask == 0x00FF00 && s.format->Bmask == 0x0000FF;
}

}  // namespace

SdlDisplay::SdlDisplay(FontLibrary& fonts) : text_(fonts) {}

SdlDisplay::~SdlDisplay() {
  if (const char* path = FrameLogPath(); path != nullptr && presents_ > 0) {
    const Uint64 ms =
        (SDL_GetPerformanceCounter() - firstPresent_) * 1000 / SDL_GetPerformanceFrequency();
    std::ofstream(path, std::ios::app) << "frames " << presents_ << " over-ms " << ms << "\n";
  }
  if (window_) SDL_DelEventWatch(&SdlDisplay::WatchWindow, this);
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

void SdlDisplay::SetPartialRedraw(bool on) {
  partial_ = on;
  presentAll_ = true;
}

// A window uncovered, resized or brought back shows what the X server kept of it, which may be
// nothing: the next present sends all of it.
int SdlDisplay::WatchWindow(void* self, SDL_Event* event) {
  auto* display = static_cast<SdlDisplay*>(self);
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == display->WindowId()) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        display->presentAll_ = true;
        break;
      default:
        break;
    }
  }
  return 1;
}

bool SdlDisplay::CreateWindowAndBackBuffer(bool fullScreen) {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_.reset(SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 kPlayfieldWidth, kPlayfieldHeight, flags));
  if (!window_) {
    std::cerr << "tessaril: cannot open the game window: " << SDL_GetError() << "\n";
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), kPlayfieldWidth / 4, kPlayfieldHeight / 4);
  back_.reset(SDL_CreateRGBSurfaceWithFormat(0, kPlayfieldWidth, kPlayfieldHeight, 32,
                                             SDL_PIXELFORMAT_ARGB8888));
  if (back_) renderer_.reset(SDL_CreateSoftwareRenderer(back_.get()));
  if (!renderer_) {
    std::cerr << "tessaril: cannot create the back buffer: " << SDL_GetError() << "\n";
    back_.reset();
    window_.reset();
    return false;
  }
  SDL_FillRect(back_.get(), nullptr, SDL_MapRGBA(back_->format, 0, 0, 0, 255));
  drawn_.clear();
  drawnKnown_ = true;
  pictures_.SetRenderer(renderer_.get());
  text_.SetRenderer(renderer_.get());
  SDL_AddEventWatch(&SdlDisplay::WatchWindow, this);
  return true;
}

bool SdlDisplay::SwitchMode(bool fullScreen) {
  SDL_Window* w = window_.get();
  if (fullScreen == FullScreen()) return true;
  presentAll_ = true;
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

bool SdlDisplay::InitializeDisplay(bool fullScreen) {
  initialised_ = false;
  if (!window_) {
    if (!CreateWindowAndBackBuffer(fullScreen)) return false;
  } else if (!SwitchMode(fullScreen)) {
    return false;
  }
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  presentAll_ = true;
  initialised_ = true;
  return true;
}

void SdlDisplay::FinalizeDisplay() { initialised_ = false; }

// ---- recording ----

bool SdlDisplay::DrawOp::operator==(const DrawOp& o) const {
  return kind == o.kind && item == o.item && version == o.version && pixels == o.pixels &&
         pictureWidth == o.pictureWidth && pictureHeight == o.pictureHeight &&
         transparent == o.transparent && keyColour == o.keyColour && colour == o.colour &&
         std::equal(std::begin(v), std::end(v), std::begin(o.v)) && centreX == o.centreX &&
         centreY == o.centreY && text == o.text;
}

bool SdlDisplay::SetPicture(DrawOp& op, const PictureItem& item, bool withTexture) {
  op.item = &item;
  op.version = item.Version();
  op.pixels = item.Picture().Pixels.data();
  op.pictureWidth = item.Width();
  op.pictureHeight = item.Height();
  op.transparent = item.Transparent();
  op.keyColour = item.KeyColour();
  if (!withTexture) return true;
  op.texture = pictures_.Get(item);
  return op.texture != nullptr;
}

void SdlDisplay::Record(DrawOp op) {
  op.bounds = InField(op.bounds);
  if (op.kind == OpKind::Fill) {
    // Everything recorded before is covered: a new frame starts here.
    pending_.clear();
    pendingIsFrame_ = true;
  } else if (op.bounds.w <= 0 || op.bounds.h <= 0) {
    return;  // off the field: changes nothing
  }
  pending_.push_back(std::move(op));
}

void SdlDisplay::FillSurface(std::uint32_t colour) {
  if (!Ready()) return;
  DrawOp op;
  op.kind = OpKind::Fill;
  op.colour = colour & 0xFFFFFF;
  op.bounds = kField;
  Record(std::move(op));
}

void SdlDisplay::DrawImage(const PictureItem& item, int x, int y, int /*pattern*/) {
  if (!Ready() || item.Width() <= 0 || item.Height() <= 0) return;
  DrawOp op;
  op.kind = OpKind::Image;
  // Drawn straight from the picture's own pixels: no texture, so no second copy of it.
  SetPicture(op, item, /*withTexture=*/false);
  op.v[0] = x;
  op.v[1] = y;
  op.bounds = {x, y, item.Width(), item.Height()};
  Record(std::move(op));
}

void SdlDisplay::DrawImageAdd(const PictureItem& item, Rect dest, int /*pattern*/, int alpha) {
  if (!Ready() || alpha <= 0 || dest.Width <= 0 || dest.Height <= 0) return;
  if (item.Width() <= 0 || item.Height() <= 0) return;
  DrawOp op;
  op.kind = OpKind::Add;
  if (!SetPicture(op, item)) return;
  op.v[0] = dest.Left;
  op.v[1] = dest.Top;
  op.v[2] = dest.Width;
  op.v[3] = dest.Height;
  op.v[4] = std::min(alpha, 255);
  op.bounds = {dest.Left, dest.Top, dest.Width, dest.Height};
  op.whole = dest.Width != item.Width() || dest.Height != item.Height();
  Record(std::move(op));
}

void SdlDisplay::DrawImageRotate(const PictureItem& item, int x, int y, int width, int height,
                                 int /*pattern*/, double centreX, double centreY, int angle) {
  if (!Ready() || width <= 0 || height <= 0 || item.Width() <= 0 || item.Height() <= 0) return;
  DrawOp op;
  op.kind = OpKind::Rotate;
  // A picture turned at its own size is drawn from its own pixels; only a scaled one needs the
  // renderer, and a texture.
  const bool own = width == item.Width() && height == item.Height() && x - centreX * width >= 0 &&
                   y - centreY * height >= 0;
  if (!SetPicture(op, item, /*withTexture=*/!own)) return;
  op.v[0] = x;
  op.v[1] = y;
  op.v[2] = width;
  op.v[3] = height;
  op.v[4] = angle;
  op.centreX = centreX;
  op.centreY = centreY;
  // The turned rectangle's corners about (x, y), with room for rounding.
  const double radians = angle * 2 * std::numbers::pi / 256;
  const double c = std::cos(radians), s = std::sin(radians);
  double left = x, right = x, top = y, bottom = y;
  for (const double cornerX : {-centreX * width, (1 - centreX) * width})
    for (const double cornerY : {-centreY * height, (1 - centreY) * height}) {
      const double px = x + cornerX * c - cornerY * s, py = y + cornerX * s + cornerY * c;
      left = std::min(left, px);
      right = std::max(right, px);
      top = std::min(top, py);
      bottom = std::max(bottom, py);
    }
  const int l = static_cast<int>(std::floor(left)) - 2, t = static_cast<int>(std::floor(top)) - 2;
  op.bounds = {l, t, static_cast<int>(std::ceil(right)) + 2 - l,
               static_cast<int>(std::ceil(bottom)) + 2 - t};
  op.whole = true;
  Record(std::move(op));
}

void SdlDisplay::DrawImageWave(const PictureItem& item, int x, int y, int width, int height,
                               int /*pattern*/, int amp, int len, int ph) {
  if (!Ready() || width <= 0 || height <= 0 || item.Width() <= 0 || item.Height() <= 0) return;
  DrawOp op;
  op.kind = OpKind::Wave;
  // Rows at the picture's own width are copied from its pixels; only a stretched wave needs the
  // renderer.
  if (!SetPicture(op, item, /*withTexture=*/width != item.Width())) return;
  op.v[0] = x;
  op.v[1] = y;
  op.v[2] = width;
  op.v[3] = height;
  op.v[4] = amp;
  op.v[5] = len;
  op.v[6] = ph;
  const int reach = std::abs(amp) + 1;
  op.bounds = {x - reach, y, width + 2 * reach, height};
  op.whole = width != item.Width();
  Record(std::move(op));
}

void SdlDisplay::TextOut(int x, int y, std::string_view text, const FontSpec& font) {
  if (!Ready() || text.empty()) return;
  DrawOp op;
  op.kind = OpKind::Text;
  op.text = std::string(text);
  op.colour = font.Colour & 0xFFFFFF;
  op.v[0] = x;
  op.v[1] = y;
  op.v[2] = static_cast<int>(FontLibrary::FaceFor(font.Name));
  op.v[3] = FontLibrary::PixelsFromPoints(font.Size);
  const SDL_Point size = text_.Measure(text, static_cast<Face>(op.v[2]), op.v[3], op.colour);
  op.bounds = {x, y, size.x, size.y};
  Record(std::move(op));
}

int SdlDisplay::TextWidth(std::string_view text, const FontSpec& font) {
  if (!Ready()) return 0;
  return text_
      .Measure(text, FontLibrary::FaceFor(font.Name), FontLibrary::PixelsFromPoints(font.Size),
               font.Colour)
      .x;
}

// ---- drawing ----

void SdlDisplay::Execute(const DrawOp& op) {
  SDL_Renderer* r = renderer_.get();
  if (op.kind == OpKind::Fill) {
    // A fill, not a clear: a clear would ignore the clip rectangle.
    SetDrawColour(r, op.colour);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(r, nullptr);
    return;
  }
  if (op.kind == OpKind::Text) {
    text_.Draw(op.v[0], op.v[1], op.text, static_cast<Face>(op.v[2]), op.v[3], op.colour);
    return;
  }
  SDL_Texture* texture = op.texture.get();
  if (texture == nullptr) {
    // Drawn from the picture's own pixels, straight into the back buffer: what the renderer
    // still holds goes first.
    SDL_RenderFlush(r);
    if (op.kind == OpKind::Image) BlitPicture(op);
    if (op.kind == OpKind::Rotate) TurnPicture(op);
    if (op.kind == OpKind::Wave) WavePicture(op);
    return;
  }
  const SDL_BlendMode blend = op.transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  switch (op.kind) {
    case OpKind::Add: {
      // Added as source * alpha / 255 (a key-colour pixel has alpha 0 and adds nothing),
      // saturating at white.
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
      SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(op.v[4]));
      const SDL_Rect rect{op.v[0], op.v[1], op.v[2], op.v[3]};
      SDL_RenderCopy(r, texture, nullptr, &rect);
      SDL_SetTextureAlphaMod(texture, 255);
      break;
    }
    case OpKind::Rotate: {
      SDL_SetTextureBlendMode(texture, blend);
      SDL_SetTextureAlphaMod(texture, 255);
      const int width = op.v[2], height = op.v[3];
      const SDL_FPoint centre{static_cast<float>(op.centreX * width),
                              static_cast<float>(op.centreY * height)};
      const SDL_FRect dest{static_cast<float>(op.v[0]) - centre.x,
                           static_cast<float>(op.v[1]) - centre.y, static_cast<float>(width),
                           static_cast<float>(height)};
      SDL_RenderCopyExF(r, texture, nullptr, &dest, Degrees(op.v[4]), &centre, SDL_FLIP_NONE);
      break;
    }
    case OpKind::Wave: {
      SDL_SetTextureBlendMode(texture, blend);
      SDL_SetTextureAlphaMod(texture, 255);
      const int x = op.v[0], y = op.v[1], width = op.v[2], height = op.v[3];
      for (int row = 0; row < height; ++row) {
        const SDL_Rect source{0, WaveSourceRow(op, row), op.pictureWidth, 1};
        const SDL_Rect dest{x + WaveShift(op, row), y + row, width, 1};
        SDL_RenderCopy(r, texture, &source, &dest);
      }
      break;
    }
    default:
      break;
  }
}

// A picture at its own size is copied from the core's pixels: the key colour left out when
// transparent, every other pixel opaque, as its texture would draw it.
void SdlDisplay::BlitPicture(const DrawOp& op) {
  SDL_Surface* source = pictureSurfaces_.Get(op.pixels, op.pictureWidth, op.pictureHeight,
                                             op.transparent, op.keyColour);
  if (source == nullptr) return;
  // The blit keeps to the renderer's clip.
  SDL_SetClipRect(back_.get(), clip_ ? &*clip_ : nullptr);
  SDL_Rect dest{op.v[0], op.v[1], op.pictureWidth, op.pictureHeight};
  SDL_BlitSurface(source, nullptr, back_.get(), &dest);
}

// Each row of the picture, key colour left out when transparent, moved sideways by the wave.
void SdlDisplay::WavePicture(const DrawOp& op) {
  SDL_Rect area = kField;
  if (clip_) SDL_IntersectRect(&area, &*clip_, &area);
  const auto* pixels = static_cast<const std::uint32_t*>(op.pixels);
  const std::uint32_t key = op.keyColour & 0xFFFFFF;
  const int x = op.v[0], y = op.v[1], height = op.v[3];
  for (int row = std::max(0, area.y - y); row < height && y + row < area.y + area.h; ++row) {
    const std::uint32_t* from =
        pixels + static_cast<std::size_t>(WaveSourceRow(op, row)) * op.pictureWidth;
    const int left = x + WaveShift(op, row);
    const int first = std::max(0, area.x - left);
    const int last = std::min(op.pictureWidth, area.x + area.w - left);
    std::uint32_t* to = BackRow(y + row) + left;
    for (int i = first; i < last; ++i) {
      const std::uint32_t pixel = from[i] & 0xFFFFFF;
      if (!op.transparent || pixel != key) to[i] = 0xFF000000u | pixel;
    }
  }
}

// A zero wave length would divide by zero: such a wave has no shift.
int SdlDisplay::WaveShift(const DrawOp& op, int row) {
  const int amp = op.v[4], len = op.v[5], ph = op.v[6];
  if (len == 0) return 0;
  const double phase = ph + 256.0 * row / len;
  return static_cast<int>(std::lround(amp * std::sin(2 * std::numbers::pi * phase / 256)));
}

void SdlDisplay::TurnPicture(const DrawOp& op) {
  const int width = op.v[2], height = op.v[3];
  const float centreX = static_cast<float>(op.centreX * width);
  const float centreY = static_cast<float>(op.centreY * height);
  const TurnedPicture picture{static_cast<const std::uint32_t*>(op.pixels), op.pictureWidth,
                              op.pictureHeight, op.transparent, op.keyColour};
  DrawTurned(*back_, clip_.value_or(kField), picture, static_cast<float>(op.v[0]) - centreX,
             static_cast<float>(op.v[1]) - centreY, centreX, centreY, Degrees(op.v[4]));
}

void SdlDisplay::Damage(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after,
                        std::vector<SDL_Rect>& rects) {
  // Operations of `after` found in `before` in the same order draw the same pixels where no
  // other operation changed: matched greedily, each at the first equal one after the last
  // match, looked for a little way ahead only (frames mostly repeat the last one's list with a
  // few operations changed, added or gone).
  std::vector<bool>& kept = damageKept_;
  kept.assign(before.size(), false);
  std::size_t next = 0;  // the first place of `before` still open
  for (const DrawOp& op : after) {
    const std::size_t end = std::min(before.size(), next + kMatchAhead);
    std::size_t place = next;
    while (place < end && !(before[place] == op)) ++place;
    if (place < end) {
      kept[place] = true;
      next = place + 1;
    } else {
      rects.push_back(op.bounds);
    }
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!kept[i]) rects.push_back(before[i].bounds);
}

void SdlDisplay::Flush() {
  if (pending_.empty() || !Ready()) return;
  // The frame's lists live on from frame to frame, so that drawing a frame allocates nothing.
  std::vector<SDL_Rect>& rects = flushRects_;
  rects.clear();
  if (pendingIsFrame_) {
    if (partial_ && drawnKnown_) {
      Damage(drawn_, pending_, rects);
    } else {
      rects.push_back(kField);
    }
  } else {
    // Drawn on top of what is there.
    for (const DrawOp& op : pending_) rects.push_back(op.bounds);
  }
  rects.erase(std::remove_if(rects.begin(), rects.end(),
                             [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }),
              rects.end());
  // Rectangles that cut through an operation drawn whole grow to take all of it in.
  for (int round = 0; round < 8; ++round) {
    Merge(rects, kMergeGap);
    bool grown = false;
    for (SDL_Rect& rect : rects)
      for (const DrawOp& op : pending_)
        if (op.whole && Overlap(rect, op.bounds) && !Contains(rect, op.bounds)) {
          rect = Union(rect, op.bounds);
          grown = true;
        }
    if (!grown) break;
  }
  long long area = 0;
  for (const SDL_Rect& rect : rects) area += static_cast<long long>(rect.w) * rect.h;
  if (rects.size() > kMaxDamageRects ||
      area * 100 > static_cast<long long>(kPlayfieldWidth) * kPlayfieldHeight * kWholeFramePercent)
    rects = {kField};

  // A frame drawn whole is presented whole. Otherwise each rectangle is drawn again strip by
  // strip, with the strip's pixels from before kept aside to tell which of them really changed.
  const bool compare = rects.size() != 1 || !Contains(rects.front(), kField);
  if (compare) {
    for (const SDL_Rect& rect : rects) {
      const int stripRows = std::max(kBandRows, kSavedPixels / rect.w / kBandRows * kBandRows);
      for (int top = rect.y; top < rect.y + rect.h; top += stripRows) {
        const SDL_Rect strip{rect.x, top, rect.w, std::min(stripRows, rect.y + rect.h - top)};
        DrawAndCompare(strip);
      }
    }
    SetClip(nullptr);
  } else {
    for (const DrawOp& op : pending_) Execute(op);
    SDL_RenderFlush(renderer_.get());
    unpresented_.push_back(kField);
  }

  // Drawn: the operations keep no textures alive any longer.
  for (DrawOp& op : pending_) op.texture.reset();
  if (pendingIsFrame_) {
    std::swap(drawn_, pending_);  // the old list's room is used for the next frame
    drawnKnown_ = true;
  } else if (drawn_.size() + pending_.size() > kMaxDrawnOps) {
    drawn_.clear();
    drawnKnown_ = false;
  } else {
    drawn_.insert(drawn_.end(), std::make_move_iterator(pending_.begin()),
                  std::make_move_iterator(pending_.end()));
  }
  pending_.clear();
  pendingIsFrame_ = false;
}

// The renderer and the display's own drawing keep to the same clip; none outside a flush.
void SdlDisplay::SetClip(const SDL_Rect* rect) {
  SDL_RenderSetClipRect(renderer_.get(), rect);
  clip_ = rect != nullptr ? std::optional<SDL_Rect>(*rect) : std::nullopt;
}

// Draws the frame's operations again inside one strip, and marks for presenting, per band of
// rows, the span of columns that now differ from what was there.
void SdlDisplay::DrawAndCompare(const SDL_Rect& strip) {
  saved_.clear();
  for (int y = strip.y; y < strip.y + strip.h; ++y)
    saved_.insert(saved_.end(), BackRow(y) + strip.x, BackRow(y) + strip.x + strip.w);

  SetClip(&strip);
  for (const DrawOp& op : pending_)
    if (Overlap(strip, op.bounds)) Execute(op);
  SDL_RenderFlush(renderer_.get());

  const std::uint32_t* was = saved_.data();
  for (int band = strip.y; band < strip.y + strip.h; band += kBandRows) {
    const int end = std::min(band + kBandRows, strip.y + strip.h);
    int left = strip.w, right = -1, top = end, bottom = band;
    for (int y = band; y < end; ++y, was += strip.w) {
      const std::uint32_t* now = BackRow(y) + strip.x;
      if (std::equal(now, now + strip.w, was)) continue;
      int a = 0, b = strip.w - 1;
      while (now[a] == was[a]) ++a;
      while (now[b] == was[b]) --b;
      left = std::min(left, a);
      right = std::max(right, b);
      top = std::min(top, y);
      bottom = y + 1;
    }
    if (right >= 0) unpresented_.push_back({strip.x + left, top, right - left + 1, bottom - top});
  }
}

std::uint32_t* SdlDisplay::BackRow(int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(back_->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * back_->pitch);
}

// ---- presenting ----

SDL_Surface* SdlDisplay::PausePanel() {
  if (panel_) return panel_.get();
  sdl::SurfacePtr panel(
      SDL_CreateRGBSurfaceWithFormat(0, kPanelRect.w, kPanelRect.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!panel) return nullptr;
  // Drawn as the back buffer is: red, and the text blended onto it.
  sdl::RendererPtr r(SDL_CreateSoftwareRenderer(panel.get()));
  if (!r) return nullptr;
  SetDrawColour(r.get(), kPanelColour);
  SDL_RenderClear(r.get());
  if (sdl::SurfacePtr text = text_.Rasterise(kPanelText, Face::Plain, kPanelFontPixels, 0)) {
    sdl::TexturePtr texture(SDL_CreateTextureFromSurface(r.get(), text.get()));
    if (texture) {
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      const SDL_Rect at{0, 0, text->w, text->h};
      SDL_RenderCopy(r.get(), texture.get(), nullptr, &at);
    }
  }
  SDL_RenderFlush(r.get());
  panel_ = std::move(panel);
  return panel_.get();
}

void SdlDisplay::WaitForNextFrame() {
  if (!pacing_) return;
  // A refresh rate of 0 (not known) leaves the pacer its default.
  SDL_DisplayMode mode{};
  const int hz = SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 ? mode.refresh_rate : 0;
  const Uint32 waitMs = pacer_.MillisecondsToWait(SDL_GetPerformanceCounter(),
                                                  SDL_GetPerformanceFrequency(), hz, false);
  if (waitMs > 0) SDL_Delay(waitMs);
}

// A window surface of other channels than the back buffer's: the frame is stretched into a
// 32-bit surface of the window's size first, and SDL converts that onto the window.
SDL_Surface* SdlDisplay::Staging(int width, int height) {
  if (!staging_ || staging_->w != width || staging_->h != height) {
    staging_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (staging_) SDL_SetSurfaceBlendMode(staging_.get(), SDL_BLENDMODE_NONE);
  }
  return staging_.get();
}

// Stretches what changed of the back buffer onto the window's surface and sends those parts to
// the screen; repaint sends all of the surface again as it is.
void SdlDisplay::Present(bool panelVisible, bool repaint) {
  Flush();
  WaitForNextFrame();
  pacer_.PresentBegins(SDL_GetPerformanceCounter());
  SDL_Surface* window = SDL_GetWindowSurface(window_.get());
  if (window == nullptr) return;
  const bool direct = SameChannels(*window);
  SDL_Surface* out = direct ? window : Staging(window->w, window->h);
  if (out == nullptr) return;
  const PixelView back = ViewOf(*back_), onto = ViewOf(*out);
  const PixelRect fit = FromSdl(FitPlayfield(out->w, out->h));
  const SDL_Rect whole{0, 0, out->w, out->h};
  const bool all = presentAll_ || !partial_ || window != shownSurface_ ||
                   window->w != shownWidth_ || window->h != shownHeight_ || !direct;
  std::vector<SDL_Rect>& parts = presentParts_;  // of the window
  parts.clear();
  if (all) {
    // Only letterbox bars need clearing: the playfield covers the rest.
    if (fit.w != out->w || fit.h != out->h) SDL_FillRect(out, nullptr, 0);
    StretchLinearPart(back, onto, fit, fit);
    parts.push_back(whole);
  } else {
    if (panelVisible != shownPanel_) unpresented_.push_back(kPanelRect);
    Merge(unpresented_, unpresented_.size() > kMaxPresentRects ? kMergeGap : 0);
    for (const SDL_Rect& changed : unpresented_) {
      const PixelRect part =
          StretchedBounds(kPlayfieldWidth, kPlayfieldHeight, fit, FromSdl(changed));
      if (part.Empty()) continue;
      StretchLinearPart(back, onto, fit, part);
      parts.push_back(ToSdl(part));
    }
  }
  unpresented_.clear();
  if (panelVisible) {
    if (SDL_Surface* panel = PausePanel()) {
      const SDL_Rect at = PlayfieldToOutput(ToSdl(fit), kPanelRect);
      StretchLinearPart(ViewOf(*panel), onto, FromSdl(at), FromSdl(at));
      if (!all) parts.push_back(at);
    }
  }
  if (!direct) SDL_BlitSurface(out, nullptr, window, nullptr);
  if (repaint) parts = {whole};
  if (!parts.empty())
    SDL_UpdateWindowSurfaceRects(window_.get(), parts.data(), static_cast<int>(parts.size()));
  presentAll_ = false;
  shownSurface_ = window;
  shownWidth_ = window->w;
  shownHeight_ = window->h;
  shownPanel_ = panelVisible;
  if (presents_++ == 0) {
    firstPresent_ = SDL_GetPerformanceCounter();
    LogFirstFrame();
  }
}

void SdlDisplay::Flip() {
  if (!Ready()) return;
  Present(false, false);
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
  // The still frame is on the window's surface already: shown again, it is only sent again.
  Present(panelVisible, /*repaint=*/lastWasStill_ && lastPanel_ == panelVisible);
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

Bitmap SdlDisplay::ReadBackBuffer() {
  if (!Ready()) return {};
  Flush();
  return ReadSurface(back_.get());
}

Bitmap SdlDisplay::ReadWindow() {
  if (!Ready()) return {};
  return ReadSurface(SDL_GetWindowSurface(window_.get()));
}

void SdlDisplay::ResetTextures() {
  pictures_.Clear();
  pictureSurfaces_.Clear();
  text_.Clear();
  panel_.reset();
  // What the back buffer shows stays, but is drawn again from scratch next time.
  drawnKnown_ = false;
  presentAll_ = true;
}

}  // namespace tessaril
