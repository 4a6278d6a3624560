#include "game/platform/SdlPresenter.h"

#include "game/drawing/DrawList.h"
#include "game/drawing/Letterbox.h"
#include "game/drawing/Stretch.h"
#include "game/platform/SurfaceView.h"
#include "game/platform/TextRenderer.h"
#include "game/shell/Language.h"

namespace tessaril {
namespace {

constexpr PixelRect kPanelRect{16, 8, 89, 25};
constexpr std::uint32_t kPanelColour = 0xFF0000;  // red
constexpr int kPanelFontPixels = 16;
constexpr const char* kPanelText = N_("ПАУЗА...");
// Beyond this many changed rectangles, those close together are presented as one.
constexpr std::size_t kMaxPresentRects = 64;

// A window surface whose pixels can be written as the back buffer's: 32 bits, red, green and
// blue in the same places.
bool SameChannels(const SDL_Surface& s) {
  return s.format->BytesPerPixel == 4 && s.format->Rmask == 0xFF0000 &&
         s.format->Gmask == 0x00FF00 && s.format->Bmask == 0x0000FF;
}

}  // namespace

void SdlPresenter::Present(SDL_Window* window, SDL_Surface& back, std::vector<PixelRect>& changed,
                           bool panelVisible, bool repaint, bool partial) {
  SDL_Surface* out = SDL_GetWindowSurface(window);
  if (out == nullptr) return;
  Draw(*out, back, changed, panelVisible, partial);
  if (repaint) parts_.assign(1, SDL_Rect{0, 0, out->w, out->h});
  if (!parts_.empty())
    SDL_UpdateWindowSurfaceRects(window, parts_.data(), static_cast<int>(parts_.size()));
}

const std::vector<SDL_Rect>& SdlPresenter::Draw(SDL_Surface& window, SDL_Surface& back,
                                                std::vector<PixelRect>& changed, bool panelVisible,
                                                bool partial) {
  parts_.clear();
  // A surface of other channels (the browser's canvas) gets the frame stretched into one of
  // ours first, kept from frame to frame, and SDL converts over what was drawn into it.
  const bool direct = SameChannels(window);
  bool stagingNew = false;
  SDL_Surface* out = direct ? &window : Staging(window.w, window.h, stagingNew);
  if (out == nullptr) return parts_;
  const PixelView from = ViewOf(back), onto = ViewOf(*out);
  const PixelRect fit = PlacePlayfield(scaling_, out->w, out->h);
  // Sharp and whole multiples take the nearest pixel; whole falls back to sharp's fit on a
  // surface too small for 1x.
  const bool nearest = scaling_ != formats::Scaling::Smooth;
  const auto bounds = nearest ? &NearestStretchedBounds : &StretchedBounds;
  const bool all = presentAll_ || !partial || &window != shownSurface_ || window.w != shownWidth_ ||
                   window.h != shownHeight_ || stagingNew;
  if (all) {
    // Only letterbox bars need clearing: the playfield covers the rest.
    if (fit.w != out->w || fit.h != out->h) SDL_FillRect(out, nullptr, 0);
    frameStretch_.Stretch(from, onto, fit, fit, nearest);
    parts_.push_back({0, 0, out->w, out->h});
  } else {
    if (panelVisible != shownPanel_) changed.push_back(kPanelRect);
    Merge(changed, changed.size() > kMaxPresentRects ? kMergeGap : 0);
    for (const PixelRect& rect : changed) {
      const PixelRect part = bounds(kPlayfieldWidth, kPlayfieldHeight, fit, rect);
      if (part.Empty()) continue;
      frameStretch_.Stretch(from, onto, fit, part, nearest);
      parts_.push_back(ToSdl(part));
    }
  }
  changed.clear();
  if (panelVisible) {
    if (SDL_Surface* panel = PausePanel()) {
      const PixelRect at = PlayfieldToOutput(fit, kPanelRect);
      panelStretch_.Stretch(ViewOf(*panel), onto, at, at, nearest);
      if (!all) parts_.push_back(ToSdl(at));
    }
  }
  if (!direct) {
    for (SDL_Rect part : parts_) {
      SDL_Rect onto = part;
      SDL_BlitSurface(out, &part, &window, &onto);
    }
  }
  presentAll_ = false;
  shownSurface_ = &window;
  shownWidth_ = window.w;
  shownHeight_ = window.h;
  shownPanel_ = panelVisible;
  return parts_;
}

void SdlPresenter::SetScaling(formats::Scaling scaling) {
  if (scaling == scaling_) return;
  scaling_ = scaling;
  presentAll_ = true;
}

void SdlPresenter::Reset() {
  panel_.reset();
  presentAll_ = true;
}

SDL_Surface* SdlPresenter::PausePanel() {
  if (panel_) return panel_.get();
  sdl::SurfacePtr panel(
      SDL_CreateRGBSurfaceWithFormat(0, kPanelRect.w, kPanelRect.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!panel) return nullptr;
  // Drawn as the back buffer is: red, and the text blended onto it.
  sdl::RendererPtr r(SDL_CreateSoftwareRenderer(panel.get()));
  if (!r) return nullptr;
  SDL_SetRenderDrawColor(r.get(), static_cast<Uint8>(kPanelColour >> 16),
                         static_cast<Uint8>(kPanelColour >> 8), static_cast<Uint8>(kPanelColour),
                         255);
  SDL_RenderClear(r.get());
  if (sdl::SurfacePtr text =
          RasteriseToSurface(fonts_, gettext(kPanelText), Face::Plain, kPanelFontPixels, 0)) {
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

SDL_Surface* SdlPresenter::Staging(int width, int height, bool& made) {
  made = !staging_ || staging_->w != width || staging_->h != height;
  if (made) {
    staging_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (staging_) SDL_SetSurfaceBlendMode(staging_.get(), SDL_BLENDMODE_NONE);
  }
  return staging_.get();
}

}  // namespace tessaril
