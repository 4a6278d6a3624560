#include "game/platform/SdlRecordDialog.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "formats/Gettext.h"
#include "formats/Utf8.h"
#include "game/assets/RecordEntry.h"
#include "game/assets/StoredAssets.h"
#include "game/drawing/Letterbox.h"
#include "game/platform/PictureTextures.h"
#include "game/platform/SdlDisplay.h"
#include "game/platform/WindowScale.h"
#include "game/shell/Language.h"

namespace tessaril {
namespace {

constexpr float kOpacity = 200 / 255.0f;
constexpr int kSmallFontPixels = 11;  // "MS Sans Serif" 8 pt: the labels and the name field
constexpr int kOkFontPixels = 16;
constexpr const char* kLabel1Text = N_("Ваш результат:");
constexpr const char* kOkText = " OK ";
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kYellow = 0xFFFF00, kBlue = 0x0000FF;
constexpr std::uint32_t kPlainBackground = 0x181C3C;  // when no stored picture is available
constexpr std::uint32_t kSelection = 0x000080;  // the desktop's highlight behind selected text
constexpr Uint64 kCaretBlinkMs = 500;

// The browser's page has one canvas, the game window's.
#ifdef __EMSCRIPTEN__
constexpr bool kOneWindow = true;
#else
constexpr bool kOneWindow = false;
#endif
constexpr Uint32 kStillWaitMs = 10;

bool Inside(const SDL_Rect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Ctrl+<letter> shortcuts go by the letter on the key, or, in a layout without Latin letters
// (Russian: the key of A types "ф"), by the key in the place of the Latin letter, as desktop
// edit boxes take them.
bool IsLetterKey(const SDL_Keysym& key, SDL_Keycode letter, SDL_Scancode place) {
  if (key.sym == letter) return true;
  const bool latinOrSpecial = key.sym < 0x80 || (key.sym & SDLK_SCANCODE_MASK) != 0;
  return !latinOrSpecial && key.scancode == place;
}

void Fill(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t rgb) {
  SDL_SetRenderDrawColor(r, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                         static_cast<Uint8>(rgb), 255);
  SDL_RenderFillRect(r, &rect);
}

}  // namespace

SdlRecordDialog::SdlRecordDialog(SdlDisplay& display, FontLibrary& fonts)
    : display_(display), inside_(kOneWindow), text_(fonts) {}

WindowScale SdlRecordDialog::ScaleIn(int width, int height) const {
  const PixelRect fit = PlacePlayfield(display_.Scaling(), width, height);
  return WindowScale(static_cast<double>(fit.w) / kPlayfieldWidth);
}

SDL_Rect SdlRecordDialog::PlaceInside(int width, int height) const {
  const PixelRect fit = PlacePlayfield(display_.Scaling(), width, height);
  // The dialog keeps its share of the 800 x 600 playfield it was laid out for.
  const WindowScale scale = ScaleIn(width, height);
  const int w = scale.Length(kWidth), h = scale.Length(kHeight);
  return {fit.x + (fit.w - w) / 2, fit.y + (fit.h - h) / 2, w, h};
}

bool SdlRecordDialog::ToDialog(Uint32 windowId, int x, int y, SDL_Point& local) const {
  if (!inside_) {
    local = scale_.Unscale(x, y);
    return windowId == WindowId() && WindowId() != 0;
  }
  SDL_Window* game = display_.Window();
  if (game == nullptr || windowId != display_.WindowId() || !surface_) return false;
  int width = 0, height = 0;
  SDL_GetWindowSize(game, &width, &height);
  const SDL_Rect place = PlaceInside(width, height);
  if (!Inside(place, x, y) || place.w <= 0 || place.h <= 0) return false;
  local = ScaleIn(width, height).Unscale(x - place.x, y - place.y);
  return true;
}

SdlRecordDialog::~SdlRecordDialog() { Close(); }

bool SdlRecordDialog::Open() {
  Close();
  if (inside_) {
    if (display_.Window() == nullptr) {
      std::cerr << "tessaril: cannot show the record dialog: there is no game window\n";
      return false;
    }
    // Drawn at the size it is shown at, as large as the playfield's scale makes it.
    int width = 0, height = 0;
    if (SDL_Surface* out = SDL_GetWindowSurface(display_.Window())) {
      width = out->w;
      height = out->h;
    } else {
      SDL_GetWindowSize(display_.Window(), &width, &height);
    }
    scale_ = ScaleIn(width, height);
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, scale_.Length(kWidth), scale_.Length(kHeight),
                                                  32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
      std::cerr << "tessaril: cannot draw the record dialog: " << SDL_GetError() << "\n";
      surface_.reset();
      return false;
    }
  } else {
    scale_ = WindowScale(display_.PlayfieldScale());
    if (!OpenWindow()) return false;
  }
  text_.SetRenderer(renderer_.get());
  try {
    background_ = MakePictureTexture(renderer_.get(), StoredPicture("record"), false, 0);
    if (background_) SDL_SetTextureScaleMode(background_.get(), SDL_ScaleModeLinear);
  } catch (const std::exception&) {
    background_.reset();  // a plain background instead
  }
  hand_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
  arrow_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
  overOk_ = false;
  shown_.clear();
  if (window_) SDL_RaiseWindow(window_.get());
  return true;
}

bool SdlRecordDialog::OpenWindow() {
  // Centred over the game window (or the screen before there is one).
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (SDL_Window* game = display_.Window()) {
    int gx = 0, gy = 0, gw = 0, gh = 0;
    SDL_GetWindowPosition(game, &gx, &gy);
    SDL_GetWindowSize(game, &gw, &gh);
    x = gx + (gw - scale_.Length(kWidth)) / 2;
    y = gy + (gh - scale_.Length(kHeight)) / 2;
  }
  window_.reset(
      SDL_CreateWindow("Tessaril", x, y, scale_.Length(kWidth), scale_.Length(kHeight),
                       SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR));
  if (!window_) {
    std::cerr << "tessaril: cannot show the record dialog: " << SDL_GetError() << "\n";
    return false;
  }
  SDL_SetWindowOpacity(window_.get(), kOpacity);
  if (SDL_Window* game = display_.Window()) SDL_SetWindowModalFor(window_.get(), game);
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    std::cerr << "tessaril: cannot draw the record dialog: " << SDL_GetError() << "\n";
    window_.reset();
    return false;
  }
  return true;
}

void SdlRecordDialog::Close() {
  text_.Clear();
  text_.SetRenderer(nullptr);
  background_.reset();
  renderer_.reset();
  window_.reset();
  // Drawn inside the game window, the dialog goes with the next frame presented whole.
  if (surface_) display_.PresentAllNext();
  surface_.reset();
  shown_.clear();
  if (hand_ || arrow_) SDL_SetCursor(SDL_GetDefaultCursor());
  hand_.reset();
  arrow_.reset();
}

bool SdlRecordDialog::OverLabel(int x, int y, const RecordEntryForm& form) {
  const SDL_Point l1 = text_.Measure(gettext(kLabel1Text), Face::Plain, kSmallFontPixels);
  const SDL_Point l2 = text_.Measure(form.Label2, Face::Plain, kSmallFontPixels);
  return Inside({kLabel1.x, kLabel1.y, l1.x, l1.y}, x, y) ||
         Inside({kLabel2.x, kLabel2.y, l2.x, l2.y}, x, y);
}

void SdlRecordDialog::OnMouseMove(int x, int y, RecordEntryForm& form) {
  const bool overOk = Inside(kOkBox, x, y);
  if (overOk != overOk_ && hand_ && arrow_) SDL_SetCursor(overOk ? hand_.get() : arrow_.get());
  overOk_ = overOk;
  // The picture lies under the name field and the labels: only its bare parts are its own.
  if (overOk) {
    form.StaticText1MouseMove();
  } else if (!Inside(kEdit, x, y) && !OverLabel(x, y, form)) {
    form.Image1MouseMove();
  }
}

bool SdlRecordDialog::Handle(const SDL_Event& e, RecordEntryForm& form) {
  const Uint32 id = WindowId();
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      // The dialog is modal: a click on the full-screen game window brings that window to the
      // front, over the dialog, which must come back on top of it.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && e.window.windowID != id && window_) {
        SDL_RaiseWindow(window_.get());
        break;
      }
      if (e.window.event != SDL_WINDOWEVENT_CLOSE) break;
      // Closing the game window is a request to quit; closing the dialog's own window hides
      // the form without saving, as closing a form does.
      if (e.window.windowID != id) return e.window.windowID != display_.WindowId();
      form.Visible = false;
      break;
    case SDL_TEXTINPUT:
      // The dialog is modal: typing goes to its name field whichever window has the focus.
      for (const std::string& character : formats::SplitUtf8(e.text.text))
        form.Edit1KeyPress(character);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = e.key.keysym.sym;
      const Uint16 mod = e.key.keysym.mod;
      const bool ctrl = (mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) == 0;
      if (key == SDLK_BACKSPACE) form.Edit1KeyDown(RecordEntryForm::kBackspace);
      if (key == SDLK_DELETE) form.Edit1KeyDown(RecordEntryForm::kDelete);
      if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && e.key.repeat == 0)
        form.Edit1KeyDown(kKeyEnter);
      if (ctrl && IsLetterKey(e.key.keysym, SDLK_a, SDL_SCANCODE_A)) form.Edit1SelectAll();
      const bool paste = (ctrl && IsLetterKey(e.key.keysym, SDLK_v, SDL_SCANCODE_V)) ||
                         (key == SDLK_INSERT && (mod & KMOD_SHIFT) != 0 && !ctrl);
      if (paste && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        if (text != nullptr) form.Edit1Paste(text);
        SDL_free(text);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      SDL_Point at{};
      if (ToDialog(e.motion.windowID, e.motion.x, e.motion.y, at)) OnMouseMove(at.x, at.y, form);
      break;
    }
    case SDL_MOUSEBUTTONDOWN: {
      SDL_Point at{};
      if (ToDialog(e.button.windowID, e.button.x, e.button.y, at) &&
          e.button.button == SDL_BUTTON_LEFT && Inside(kOkBox, at.x, at.y))
        form.Button1Click();
      break;
    }
    default:
      break;
  }
  return true;
}

void SdlRecordDialog::Paint(const RecordEntryForm& form) {
  if (!renderer_) return;
  SDL_Renderer* r = renderer_.get();
  // Laid out in the 232 x 77 window's pixels, drawn at the dialog's scale: the texts rendered
  // at the scaled size, the picture stretched smoothly under them.
  const WindowScale& at = scale_;
  const int smallFont = at.Length(kSmallFontPixels), okFont = at.Length(kOkFontPixels);
  const int line = at.Length(1);
  const SDL_Rect all = at.Rect({0, 0, kWidth, kHeight});
  if (background_) {
    SDL_RenderCopy(r, background_.get(), nullptr, &all);
  } else {
    Fill(r, all, kPlainBackground);
  }
  // The name field: flat, yellow, black text, a blinking caret after the text. Selected text
  // is white on the desktop's selection blue.
  const SDL_Rect edit = at.Rect(kEdit);
  Fill(r, edit, kYellow);
  SDL_RenderSetClipRect(r, &edit);
  const SDL_Point lineSize = text_.Measure("Ag", Face::Plain, smallFont);
  const int textX = edit.x + at.Length(2);
  const int textY = edit.y + (edit.h - lineSize.y) / 2;
  const int textWidth = text_.Measure(form.Edit1, Face::Plain, smallFont).x;
  const bool selected = form.Edit1Selected && !form.Edit1.empty();
  if (selected) Fill(r, {textX, textY, textWidth, lineSize.y}, kSelection);
  text_.Draw(textX, textY, form.Edit1, Face::Plain, smallFont, selected ? kWhite : kBlack);
  if ((SDL_GetTicks64() / kCaretBlinkMs) % 2 == 0) {
    Fill(r, {textX + textWidth, textY, line, lineSize.y}, kBlack);
  }
  SDL_RenderSetClipRect(r, nullptr);

  const SDL_Point label1 = at.Point(kLabel1), label2 = at.Point(kLabel2);
  text_.Draw(label1.x, label1.y, gettext(kLabel1Text), Face::Plain, smallFont, kWhite);
  text_.Draw(label2.x, label2.y, form.Label2, Face::Plain, smallFont, kWhite);

  // The OK box: yellow while the pointer was last over it, blue once it moved over the picture;
  // a black single-line border, as thick as the scale makes a line.
  const SDL_Rect ok = at.Rect(kOkBox);
  Fill(r, ok, form.OkHighlighted ? kYellow : kBlue);
  Fill(r, {ok.x, ok.y, ok.w, line}, kBlack);
  Fill(r, {ok.x, ok.y + ok.h - line, ok.w, line}, kBlack);
  Fill(r, {ok.x, ok.y, line, ok.h}, kBlack);
  Fill(r, {ok.x + ok.w - line, ok.y, line, ok.h}, kBlack);
  const SDL_Point okSize = text_.Measure(kOkText, Face::Plain, okFont);
  text_.Draw(ok.x + (ok.w - okSize.x) / 2, ok.y + (ok.h - okSize.y) / 2, kOkText, Face::Plain,
             okFont, kBlack);
  SDL_RenderPresent(r);
  text_.EndFrame();
}

Bitmap SdlRecordDialog::ReadWindow() { return ReadRenderTarget(renderer_.get()); }

void SdlRecordDialog::ShowInside() {
  SDL_Window* game = display_.Window();
  SDL_Surface* out = game ? SDL_GetWindowSurface(game) : nullptr;
  if (out == nullptr || !surface_) {
    SDL_Delay(kStillWaitMs);
    return;
  }
  // The caret blinks twice a second: most passes have nothing new to show.
  const auto* pixels = static_cast<const Uint32*>(surface_->pixels);
  const std::size_t count = static_cast<std::size_t>(surface_->pitch / 4) * surface_->h;
  if (shown_.size() == count && std::equal(shown_.begin(), shown_.end(), pixels)) {
    SDL_Delay(kStillWaitMs);
    return;
  }
  shown_.assign(pixels, pixels + count);
  // The still frame whole under it, so that the dialog's opacity is over the game, never over
  // its own last picture.
  display_.PresentStillWhole(true);
  out = SDL_GetWindowSurface(game);
  if (out == nullptr) return;
  SDL_Rect place = PlaceInside(out->w, out->h);
  SDL_SetSurfaceBlendMode(surface_.get(), SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(surface_.get(), static_cast<Uint8>(kOpacity * 255 + 0.5f));
  SDL_BlitScaled(surface_.get(), nullptr, out, &place);
  SDL_UpdateWindowSurfaceRects(game, &place, 1);
}

void SdlRecordDialog::RunModal(RecordEntryForm& form) {
  if (!Open()) {
    // Without its window the dialog cannot be answered: it closes unanswered rather than
    // leaving the game frozen behind it.
    form.Visible = false;
    return;
  }
  struct Closer {
    SdlRecordDialog& dialog;
    int pointer;
    ~Closer() {
      dialog.Close();
      SDL_ShowCursor(pointer);
      // The keyboard goes back to the game, as the activation of the main form does.
      if (SDL_Window* game = dialog.display_.Window()) SDL_RaiseWindow(game);
    }
  } closer{*this, SDL_ShowCursor(SDL_QUERY)};
  SDL_ShowCursor(SDL_ENABLE);

  form.FormActivate();
  const Uint64 opened = SDL_GetTicks64();
  while (form.Visible) {
    if (confirmAfterMs_ > 0 && SDL_GetTicks64() - opened >= static_cast<Uint64>(confirmAfterMs_)) {
      form.Button1Click();
      // A write that failed has said so; the dialog closes unanswered rather than ask again.
      form.Visible = false;
      break;
    }
    SDL_Event event;
    while (form.Visible && SDL_PollEvent(&event)) {
      if (!Handle(event, form)) {
        SDL_PushEvent(&event);  // the main loop sees the quit after the dialog
        return;
      }
    }
    if (!form.Visible) break;
    Paint(form);
    // Both also pace this loop.
    if (inside_) {
      ShowInside();
    } else {
      display_.PresentStill(true);
    }
  }
}

}  // namespace tessaril
