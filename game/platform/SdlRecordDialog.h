#pragma once
// The record-entry dialog as a small borderless window over the game: the stored
// background, the yellow name field with a caret, the two white labels and the OK box. Laid out
// for the 800 x 600 playfield, it is drawn at the playfield's scale in the game's window, so it
// keeps its share of the playfield on any screen. The
// rules (what a key or a click does) are the game's (RecordEntryForm); this class only shows the
// form and feeds it. Where there is one window only (the browser's canvas), the dialog is drawn
// inside the game's window instead, centred on the playfield at its scale and at the window's
// opacity, and the pointer's place in it is read from the game window's events.
#include <SDL.h>

#include <vector>

#include "game/drawing/FontLibrary.h"
#include "game/machine/Platform.h"
#include "game/platform/SdlHandles.h"
#include "game/platform/TextRenderer.h"
#include "game/platform/WindowScale.h"

namespace tessaril {

class SdlDisplay;

class SdlRecordDialog final : public RecordDialogView {
 public:
  static constexpr int kWidth = 232, kHeight = 77;
  static constexpr SDL_Rect kEdit{24, 16, 161, 19};
  static constexpr SDL_Rect kOkBox{184, 48, 34, 24};
  static constexpr SDL_Point kLabel1{32, 40};
  static constexpr SDL_Point kLabel2{80, 56};

  SdlRecordDialog(SdlDisplay& display, FontLibrary& fonts);
  ~SdlRecordDialog() override;
  SdlRecordDialog(const SdlRecordDialog&) = delete;
  SdlRecordDialog& operator=(const SdlRecordDialog&) = delete;

  // Shows the form's window, calls its FormActivate, and feeds it input until it is no longer
  // Visible. Meanwhile the game window keeps showing its last frame with the pause panel. A
  // request to quit closes the dialog and stays queued for the main loop.
  void RunModal(RecordEntryForm& form) override;
  // The dialog presses OK by itself this long after it opens (for the demo, where nobody is
  // there to type); 0, the default, waits for the player.
  void ConfirmAfter(int milliseconds) { confirmAfterMs_ = milliseconds; }

  // One SDL event for the open dialog; false when the dialog must close at once (a quit, or
  // the game window closed), the event to be left for the main loop.
  // Public, with Open/Paint/Close, so that tests can drive the dialog without a modal loop.
  bool Handle(const SDL_Event& event, RecordEntryForm& form);
  bool Open();
  void Paint(const RecordEntryForm& form);
  void Close();
  Uint32 WindowId() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }
  // Drawn inside the game's window rather than in a window of its own: the default where the
  // video driver has one window only (the browser's).
  void SetInsideGameWindow(bool inside) { inside_ = inside; }
  // Inside the game window: where the dialog is in a window of width x height pixels.
  SDL_Rect PlaceInside(int width, int height) const;
  // The scale the open dialog is drawn at: the playfield's in the game's window, at least 1.
  double Scale() const { return scale_.Factor(); }
  // The dialog's pixels as last painted; empty when closed.
  Bitmap ReadWindow();

 private:
  int confirmAfterMs_ = 0;
  void OnMouseMove(int x, int y, RecordEntryForm& form);
  // The pointer's place in the dialog's own pixels, for an event of that window; false when the
  // event is another window's or, inside the game window, outside the dialog.
  bool ToDialog(Uint32 windowId, int x, int y, SDL_Point& local) const;
  // Inside the game window: the still frame again with the dialog over it, when the dialog's
  // pixels changed; otherwise a wait, as the still frame's.
  void ShowInside();
  bool OpenWindow();
  bool OverLabel(int x, int y, const RecordEntryForm& form);
  // The dialog's scale in a window of width x height pixels.
  WindowScale ScaleIn(int width, int height) const;

  SdlDisplay& display_;
  bool inside_;
  WindowScale scale_;  // the open dialog's; its layout constants are at scale 1
  sdl::WindowPtr window_;
  sdl::SurfacePtr surface_;    // inside the game window: what the dialog's renderer draws on
  std::vector<Uint32> shown_;  // inside the game window: the pixels last shown
  sdl::RendererPtr renderer_;
  sdl::TexturePtr background_;
  TextRenderer text_;
  sdl::CursorPtr hand_;
  sdl::CursorPtr arrow_;
  bool overOk_ = false;
};

}  // namespace tessaril
