#include "game/platform/SdlRecordDialog.h"

#include <iostream>
#include <stdexcept>

#include "formats/Gettext.h"
#include "formats/Utf8.h"
#include "game/assets/RecordEntry.h"
#include "game/assets/StoredAssets.h"
#include "game/platform/PictureTextures.h"
#include "game/platform/SdlDisplay.h"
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
    : display_(display), text_(fonts) {}

SdlRecordDialog::~SdlRecordDialog() { Close(); }

bool SdlRecordDialog::Open() {
  Close();
  // Centred over the game window (or the screen before there is one).
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (SDL_Window* game = display_.Window()) {
    int gx = 0, gy = 0, gw = 0, gh = 0;
    SDL_GetWindowPosition(game, &gx, &gy);
    SDL_GetWindowSize(game, &gw, &gh);
    x = gx + (gw - kWidth) / 2;
    y = gy + (gh - kHeight) / 2;
  }
  window_.reset(
      SDL_CreateWindow("Tessaril", x, y, kWidth, kHeight,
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
  text_.SetRenderer(renderer_.get());
  try {
    background_ = MakePictureTexture(renderer_.get(), StoredPicture("record"), false, 0);
  } catch (const std::exception&) {
    background_.reset();  // a plain background instead
  }
  hand_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
  arrow_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
  overOk_ = false;
  SDL_RaiseWindow(window_.get());
  return true;
}

void SdlRecordDialog::Close() {
  text_.Clear();
  text_.SetRenderer(nullptr);
  background_.reset();
  renderer_.reset();
  window_.reset();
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
    case SDL_MOUSEMOTION:
      if (e.motion.windowID == id) OnMouseMove(e.motion.x, e.motion.y, form);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT &&
          Inside(kOkBox, e.button.x, e.button.y))
        form.Button1Click();
      break;
    default:
      break;
  }
  return true;
}

void SdlRecordDialog::Paint(const RecordEntryForm& form) {
  if (!renderer_) return;
  SDL_Renderer* r = renderer_.get();
  const SDL_Rect all{0, 0, kWidth, kHeight};
  if (background_) {
    SDL_RenderCopy(r, background_.get(), nullptr, &all);
  } else {
    Fill(r, all, kPlainBackground);
  }
  // The name field: flat, yellow, black text, a blinking caret after the text. Selected text
  // is white on the desktop's selection blue.
  Fill(r, kEdit, kYellow);
  SDL_RenderSetClipRect(r, &kEdit);
  const SDL_Point lineSize = text_.Measure("Ag", Face::Plain, kSmallFontPixels);
  const int textX = kEdit.x + 2;
  const int textY = kEdit.y + (kEdit.h - lineSize.y) / 2;
  const int textWidth = text_.Measure(form.Edit1, Face::Plain, kSmallFontPixels).x;
  const bool selected = form.Edit1Selected && !form.Edit1.empty();
  if (selected) Fill(r, {textX, textY, textWidth, lineSize.y}, kSelection);
  text_.Draw(textX, textY, form.Edit1, Face::Plain, kSmallFontPixels, selected ? kWhite : kBlack);
  if ((SDL_GetTicks64() / kCaretBlinkMs) % 2 == 0) {
    Fill(r, {textX + textWidth, textY, 1, lineSize.y}, kBlack);
  }
  SDL_RenderSetClipRect(r, nullptr);

  text_.Draw(kLabel1.x, kLabel1.y, gettext(kLabel1Text), Face::Plain, kSmallFontPixels, kWhite);
  text_.Draw(kLabel2.x, kLabel2.y, form.Label2, Face::Plain, kSmallFontPixels, kWhite);

  // The OK box: yellow while the pointer was last over it, blue once it moved over the picture.
  Fill(r, kOkBox, form.OkHighlighted ? kYellow : kBlue);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderDrawRect(r, &kOkBox);
  const SDL_Point okSize = text_.Measure(kOkText, Face::Plain, kOkFontPixels);
  text_.Draw(kOkBox.x + (kOkBox.w - okSize.x) / 2, kOkBox.y + (kOkBox.h - okSize.y) / 2, kOkText,
             Face::Plain, kOkFontPixels, kBlack);
  SDL_RenderPresent(r);
  text_.EndFrame();
}

Bitmap SdlRecordDialog::ReadWindow() { return ReadRenderTarget(renderer_.get()); }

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
    display_.PresentStill(true);  // also paces this loop
  }
}

}  // namespace tessaril
