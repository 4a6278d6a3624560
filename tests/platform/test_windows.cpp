// The loading window and the record-entry dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "formats/RecordsFile.h"
#include "game/assets/RecordEntry.h"
#include "game/engine/Random.h"
#include "game/platform/SdlAudio.h"
#include "game/platform/SdlClock.h"
#include "game/platform/SdlDisplay.h"
#include "game/platform/SdlEvents.h"
#include "game/platform/SdlForceFeedback.h"
#include "game/platform/SdlLoadingWindow.h"
#include "game/platform/SdlMessageBox.h"
#include "game/platform/SdlMusic.h"
#include "game/platform/SdlRecordDialog.h"
#include "game/platform/WindowScale.h"
#include "game/shell/MainForm.h"
#include "tests/platform/Headless.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempFolder.h"

namespace tessaril {
namespace {

namespace fs = std::filesystem;

// One progress reading and the width in pixels that the bar must be filled to for it.
struct FillCase {
  int value, maxValue, width;
};

TEST(LoadingWindow, BarFillIsProportionalAndClamped) {
  // The full bar is 279 pixels and the share is rounded down: 5 of 50 gives 27.9, so 27, and 25 of
  // 50 gives 139.5, so 139. 60 of 50 stops at the full width, -3 at nothing, and a maximum of 0
  // gives 0 instead of a division by zero.
  const FillCase cases[] = {{5, 50, 27}, {50, 50, 279}, {60, 50, 279},
                            {-3, 50, 0}, {7, 0, 0},     {25, 50, 139}};
  for (const FillCase& c : cases)
    EXPECT_EQ(SdlLoadingWindow::FillWidth(c.value, c.maxValue), c.width) << c.value;
}

TEST(LoadingWindow, ShowsTheTitleAndARedBarOnBlue) {
  SdlLoadingWindow window;
  // A title picture of one plain green, so that a pixel which is not green must belong to the bar.
  window.Show(Bitmap(320, 150, Rgb(0, 128, 0)));
  ASSERT_TRUE(window.Shown());
  window.SetProgress(25, 50);  // 139 of 279 pixels
  const Bitmap shown = window.ReadWindow();
  ASSERT_EQ(shown.Width, 320);
  EXPECT_EQ(shown.At(5, 5), Rgb(0, 128, 0));
  // The bar covers x from 20 to 298. At half way its first 139 pixels, 20 to 158, are red and the
  // rest, 159 to 298, blue. The checks sit on both sides of each boundary, so a bar shifted or
  // widened by one pixel fails.
  EXPECT_EQ(shown.At(20, 91), Rgb(255, 0, 0));
  EXPECT_EQ(shown.At(20 + 138, 118), Rgb(255, 0, 0));
  EXPECT_EQ(shown.At(20 + 139, 100), Rgb(0, 0, 255));
  EXPECT_EQ(shown.At(20 + 278, 118), Rgb(0, 0, 255));
  EXPECT_EQ(shown.At(20 + 279, 100), Rgb(0, 128, 0));
  EXPECT_EQ(shown.At(19, 100), Rgb(0, 128, 0));
  window.Close();
  EXPECT_FALSE(window.Shown());
}

// Laid out for the 800 x 600 playfield, the small windows are drawn at its scale: lengths by
// their edges, so that parts that meet still meet, never below the laid-out size.
TEST(WindowScale, LengthsAndRectanglesFollowTheScaleByTheirEdges) {
  struct Case {
    double factor;
    SDL_Rect laidOut, scaled;
  };
  const Case cases[] = {
      {1, {184, 48, 34, 24}, {184, 48, 34, 24}},
      {2, {184, 48, 34, 24}, {368, 96, 68, 48}},
      {1.8, {184, 48, 34, 24}, {331, 86, 61, 44}},  // edges 331.2-392.4, 86.4-129.6
      {1.8, {0, 0, 1, 1}, {0, 0, 2, 2}},
      {1.35, {1, 1, 1, 1}, {1, 1, 2, 2}},           // edges 1.35-2.7: a line stays a line
      {0.5, {20, 91, 279, 28}, {20, 91, 279, 28}},  // never smaller than laid out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    const WindowScale scale(c.factor);
    const SDL_Rect r = scale.Rect(c.laidOut);
    EXPECT_EQ((std::vector{r.x, r.y, r.w, r.h}),
              (std::vector{c.scaled.x, c.scaled.y, c.scaled.w, c.scaled.h}));
    // Rectangles side by side stay side by side.
    const SDL_Rect next = scale.Rect({c.laidOut.x + c.laidOut.w, c.laidOut.y, 5, 5});
    EXPECT_EQ(next.x, r.x + r.w);
    // Every pixel of the scaled rectangle is of the laid-out one.
    const SDL_Point first = scale.Unscale(r.x, r.y), last = scale.Unscale(r.x + r.w - 1, r.y);
    EXPECT_EQ(first.x, c.laidOut.x);
    EXPECT_EQ(last.x, c.laidOut.x + c.laidOut.w - 1);
  }
  EXPECT_EQ(WindowScale(1.8).Length(11), 20);
  EXPECT_EQ(WindowScale(1.8).Length(1), 2);
}

// At the playfield's scale, the loading window keeps its share of the screen: the title over
// the whole of it, the bar at its scaled place and its fill in proportion.
TEST(LoadingWindow, IsShownAtThePlayfieldsScale) {
  SdlLoadingWindow window([] { return 2.0; });
  window.Show(Bitmap(320, 150, Rgb(0, 128, 0)));
  ASSERT_TRUE(window.Shown());
  window.SetProgress(25, 50);  // 279 of 558 pixels
  const Bitmap shown = window.ReadWindow();
  ASSERT_EQ(shown.Width, 640);
  ASSERT_EQ(shown.Height, 300);
  EXPECT_EQ(shown.At(639, 299), Rgb(0, 128, 0));
  EXPECT_EQ(shown.At(40, 182), Rgb(255, 0, 0));
  EXPECT_EQ(shown.At(40 + 278, 182 + 55), Rgb(255, 0, 0));
  EXPECT_EQ(shown.At(40 + 279, 200), Rgb(0, 0, 255));
  EXPECT_EQ(shown.At(40 + 557, 182 + 55), Rgb(0, 0, 255));
  EXPECT_EQ(shown.At(40 + 558, 200), Rgb(0, 128, 0));
  EXPECT_EQ(shown.At(39, 200), Rgb(0, 128, 0));
  EXPECT_EQ(shown.At(100, 181), Rgb(0, 128, 0));
}

// A main form on the SDL parts, playing in a folder of its own.
class RecordDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.InitializeDisplay(false));
    form = std::make_unique<TMainForm>(platform, random, folder.Path());
    form->Game().SetScoreCaptionForTests("4321");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
  TForm2& Form2() { return form->Game().Form2(); }
  void Push(SDL_Event e) { SDL_PushEvent(&e); }
  void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    Push(e);
  }
  void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE,
               SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.keysym.scancode = scancode;
    Push(e);
  }
  SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = dialog.WindowId();
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }

  testing::TempFolder folder{"tessaril-dialog"};
  // The order of these members matters: they are built from top to bottom and destroyed in
  // reverse. The fonts must be there before the display and the dialog that take them, the audio
  // before the music that opens it, and the parts before the platform. The form uses them all and
  // goes first.
  FontLibrary fonts;
  SdlDisplay display{fonts};
  SdlAudio audio;
  SdlMusic music{audio.Open(), test::MusicEvent()};
  SdlForceFeedback forceFeedback;
  SdlControllers controllers;
  SdlEvents events{display, test::MusicEvent(), controllers};
  SdlClock clock;
  SdlLoadingWindow loadingWindow;
  SdlRecordDialog dialog{display, fonts};
  SdlMessageBox messages;
  Platform platform{display, audio,         music,  forceFeedback, events,
                    clock,   loadingWindow, dialog, messages};
  Pcg32Random random;
  std::unique_ptr<TMainForm> form;
};

// The keys are queued before RunModal, because it does not return until the dialog ends. Backspace
// must take the whole last letter, "к", which is two bytes in UTF-8.
TEST_F(RecordDialogTest, TypedNameAndEnterWriteTheRecordAndClose) {
  PushText("PLAYЖук");  // in place of the selected "PLAYER"
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_RETURN);
  Form2().Visible = true;
  dialog.RunModal(Form2());
  EXPECT_FALSE(Form2().Visible);
  EXPECT_EQ(Form2().Label2, "4321");  // FormActivate ran when shown
  EXPECT_EQ(Form2().Edit1, "PLAYЖу");
  EXPECT_EQ(dialog.WindowId(), 0u);  // its window is gone
  std::ifstream file(folder / "rec.zlv", std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  // The name is kept in the single-byte Windows-1251 code: Ж is C6 and у is F3. Four Latin
  // letters, these two bytes, the score's four digits and two line ends of two bytes each make the
  // 14 bytes compared.
  EXPECT_EQ(content.str().substr(0, 14),
            "PLAY\xC6\xF3\r\n"
            "4321\r\n");
}

// The name field opens with the last name selected, as a desktop edit box takes the focus:
// typing or pasting replaces it, Backspace or Delete removes it, and Ctrl+A selects it again.
TEST_F(RecordDialogTest, TheNameOpensSelectedSoWhatIsTypedReplacesIt) {
  // The input is a function and not a ready list of events, so that its events and clipboard text
  // are set up when its own case runs, after the queue has been flushed.
  struct Case {
    const char* what;
    std::string before;  // the name kept from the last entry
    std::function<void()> input;
    std::string name;  // the name written
  };
  const auto ctrl = [this](SDL_Keycode key, SDL_Scancode place) {
    PushKey(key, KMOD_LCTRL, place);
  };
  // In the full-name case the old name already has the 15 letters the field holds. Twenty z's come
  // out as 15, which shows that the selection is removed before the limit is applied; otherwise
  // none would fit.
  const std::vector<Case> cases = {
      {"typing", "PLAYER", [&] { PushText("Анна Smit"); }, "Анна Smit"},
      {"a full name", "ABCDEFGHIJKLMNO", [&] { PushText("zzzzzzzzzzzzzzzzzzzz"); },
       std::string(15, 'z')},
      {"Backspace", "PLAYER",
       [&] {
         PushKey(SDLK_BACKSPACE);
         PushText("Zoe");
       },
       "Zoe"},
      {"Delete", "PLAYER",
       [&] {
         PushKey(SDLK_DELETE);
         PushText("Zoe");
       },
       "Zoe"},
      {"Ctrl+V", "PLAYER",
       [&] {
         // The line break must not get into the name: the records file keeps one value to a line,
         // so a break inside a name would shift the values after it.
         SDL_SetClipboardText("Вера\r\n");
         ctrl(SDLK_v, SDL_SCANCODE_V);
       },
       "Вера"},
      {"Shift+Insert", "PLAYER",
       [&] {
         SDL_SetClipboardText("Вера");
         PushKey(SDLK_INSERT, KMOD_LSHIFT);
       },
       "Вера"},
      {"Ctrl+A", "PLAYER",
       [&] {
         PushText("Ann");
         ctrl(SDLK_a, SDL_SCANCODE_A);
         PushText("Bob");
       },
       "Bob"},
      // The Russian layout's key of A types "ф".
      {"Ctrl+A on a Russian layout", "PLAYER",
       [&] {
         PushText("Ann");
         // 0x0444 is the code of "ф", so the key code alone does not say A here. The shortcut has
         // to be recognised by the physical key.
         ctrl(0x0444, SDL_SCANCODE_A);
         PushText("Bob");
       },
       "Bob"},
      // Once typed into, the field has no selection: Backspace takes one character.
      {"typed, then Backspace", "PLAYER",
       [&] {
         PushText("Анна");
         PushKey(SDLK_BACKSPACE);
         PushText("ы");
       },
       "Анны"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the old file, a case that writes nothing cannot pass on the name an earlier case
    // left.
    fs::remove(folder / "rec.zlv");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Form2().Edit1 = c.before;
    c.input();
    PushKey(SDLK_RETURN);
    Form2().Visible = true;
    dialog.RunModal(Form2());
    EXPECT_EQ(Form2().Edit1, c.name);
    std::ifstream file(folder / "rec.zlv", std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    // ReadRecords gives the name back in UTF-8, so it can be compared with what was typed although
    // the file's bytes differ.
    EXPECT_EQ(formats::ReadRecords(content.str()).Names[0], c.name);
  }

  // The selection shows, white on the desktop's selection blue, until it is typed over.
  const auto selectionPixels = [this] {
    dialog.Paint(Form2());
    const Bitmap shown = dialog.ReadWindow();
    int count = 0;
    const SDL_Rect edit = SdlRecordDialog::kEdit;
    for (int y = edit.y; y < edit.y + edit.h; ++y)
      for (int x = edit.x; x < edit.x + edit.w; ++x) count += shown.At(x, y) == Rgb(0, 0, 128);
    return count;
  };
  ASSERT_TRUE(dialog.Open());
  Form2().Edit1 = "PLAYER";
  // Called by hand because the form is not shown through RunModal here; this is the step that
  // selects the name.
  Form2().FormActivate();
  EXPECT_GT(selectionPixels(), 100);
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::strcpy(typed.text.text, "A");
  dialog.Handle(typed, Form2());
  EXPECT_EQ(selectionPixels(), 0);
  dialog.Close();
}

// A request to quit during the dialog must end the whole game, so the dialog gives way without
// saving and leaves the event for the main loop. PeepEvents takes it off the queue here and so
// proves it was still there.
TEST_F(RecordDialogTest, QuitClosesTheDialogAndStaysQueued) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Form2().Visible = true;
  dialog.RunModal(Form2());
  EXPECT_EQ(dialog.WindowId(), 0u);
  EXPECT_FALSE(fs::exists(folder / "rec.zlv"));
  SDL_Event next{};
  ASSERT_EQ(SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT), 1);
}

TEST_F(RecordDialogTest, ClosingTheGameWindowEndsTheDialogAndStaysQueued) {
  ASSERT_TRUE(dialog.Open());
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = display.WindowId();
  Form2().Visible = true;
  // The two closes differ in the window id alone. For the game's window Handle returns false, for
  // the dialog's own it returns true and hides the form.
  EXPECT_FALSE(dialog.Handle(close, Form2()));
  close.window.windowID = dialog.WindowId();  // the dialog's own window: hidden, unsaved
  EXPECT_TRUE(dialog.Handle(close, Form2()));
  EXPECT_FALSE(Form2().Visible);
  EXPECT_FALSE(fs::exists(folder / "rec.zlv"));
  dialog.Close();
}

TEST_F(RecordDialogTest, PointerColoursTheOkBoxAndAClickRunsOk) {
  ASSERT_TRUE(dialog.Open());
  TForm2& f = Form2();
  f.Visible = true;
  // Set to true beforehand, so that the false after the first motion can come from nothing but
  // that motion.
  f.OkHighlighted = true;
  dialog.Handle(Motion(5, 5), f);  // the bare picture: blue
  EXPECT_FALSE(f.OkHighlighted);
  dialog.Paint(f);
  EXPECT_EQ(dialog.ReadWindow().At(200, 52), Rgb(0, 0, 255));
  dialog.Handle(Motion(200, 60), f);  // the OK box: yellow
  EXPECT_TRUE(f.OkHighlighted);
  dialog.Handle(Motion(30, 20), f);  // the name field is not the picture: no change
  EXPECT_TRUE(f.OkHighlighted);
  dialog.Paint(f);
  const Bitmap shown = dialog.ReadWindow();
  EXPECT_EQ(shown.At(200, 52), Rgb(255, 255, 0));
  EXPECT_EQ(shown.At(184, 48), Rgb(0, 0, 0));  // the box's border
  // The OK box starts at 184,48 and is 34 by 24 pixels, so its last corner is at 217,71. The click
  // below, at 190,50, lies inside it.
  EXPECT_EQ(shown.At(184 + 33, 48 + 23), Rgb(0, 0, 0));
  EXPECT_EQ(shown.At(24 + 150, 16 + 9), Rgb(255, 255, 0));  // the name field

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.windowID = dialog.WindowId();
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 190;
  click.button.y = 50;
  // A form shown by hand has not been activated yet. Activation puts the score into Label2, so it
  // must come before the click that saves the record.
  f.FormActivate();
  dialog.Handle(click, f);
  EXPECT_FALSE(f.Visible);
  EXPECT_TRUE(fs::exists(folder / "rec.zlv"));
  dialog.Close();
}

// The dialog is drawn at the playfield's scale, on the desktop as a window of its own and in the
// browser inside the game's: over a game window of 1600 x 1200 it is twice its laid-out size, its
// parts drawn at that size, the name rendered at the doubled font size (not doubled pixels), and
// the pointer read at that scale.
TEST_F(RecordDialogTest, ItIsDrawnAtThePlayfieldsScale) {
  SDL_SetWindowSize(display.Window(), 1600, 1200);
  for (const bool inside : {false, true}) {
    SCOPED_TRACE(inside ? "inside the game window" : "a window of its own");
    fs::remove(folder / "rec.zlv");
    dialog.SetInsideGameWindow(inside);
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(dialog.WindowId() != 0, !inside);
    EXPECT_EQ(dialog.Scale(), 2.0);
    TForm2& f = Form2();
    f.FormActivate();
    f.Visible = true;
    f.Edit1 = "Жук";
    f.Edit1Selected = false;
    f.OkHighlighted = false;
    dialog.Paint(f);
    const Bitmap shown = dialog.ReadWindow();
    ASSERT_EQ(shown.Width, 464);
    ASSERT_EQ(shown.Height, 154);
    // The OK box at (368, 96), 68 x 48: blue, with a border two pixels thick.
    EXPECT_EQ(shown.At(400, 104), Rgb(0, 0, 255));
    for (const int inset : {0, 1}) {
      EXPECT_EQ(shown.At(368 + inset, 96 + inset), Rgb(0, 0, 0));
      EXPECT_EQ(shown.At(368 + 67 - inset, 96 + 47 - inset), Rgb(0, 0, 0));
    }
    EXPECT_EQ(shown.At(368 + 2, 96 + 2), Rgb(0, 0, 255));
    EXPECT_EQ(shown.At(48 + 300, 32 + 19), Rgb(255, 255, 0));  // the name field at (48, 32)
    // The name's ink, left of where the caret may be: as tall as a 22-pixel font's capitals and
    // descender, and smoothed at that size (a doubled 11-pixel name is made of 2 x 2 blocks).
    int inkRows = 0, unevenBlocks = 0;
    for (int y = 32; y < 32 + 38; y += 1) {
      bool ink = false;
      for (int x = 52; x < 52 + 30; ++x) ink |= (shown.At(x, y) & 0xFF0000) < 0x400000;
      inkRows += ink;
    }
    for (int y = 32; y < 32 + 38; y += 2)
      for (int x = 52; x < 52 + 30; x += 2)
        unevenBlocks += shown.At(x, y) != shown.At(x + 1, y) ||
                        shown.At(x, y) != shown.At(x, y + 1) ||
                        shown.At(x, y) != shown.At(x + 1, y + 1);
    EXPECT_GE(inkRows, 18);
    EXPECT_GE(unevenBlocks, 20);

    // A click where the OK box is laid out lands in the name field at this scale; one in the
    // scaled box runs OK.
    const SDL_Rect place = dialog.PlaceInside(1600, 1200);
    const auto click = [&](int x, int y) {
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.windowID = inside ? display.WindowId() : dialog.WindowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x + (inside ? place.x : 0);
      e.button.y = y + (inside ? place.y : 0);
      dialog.Handle(e, f);
    };
    click(190, 50);
    EXPECT_TRUE(f.Visible);
    click(380, 100);
    EXPECT_FALSE(f.Visible);
    EXPECT_TRUE(fs::exists(folder / "rec.zlv"));
    dialog.Close();
  }
}

// While the dialog is up, what the player does in the game's window is the dialog's or nothing:
// after it, no paddle move, no click, no p, M, S or Esc of the game's is left for the game, and
// the letters went into the name.
TEST_F(RecordDialogTest, NoInputReachesTheGameWhileItIsUp) {
  const Uint32 game = display.WindowId();
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = game;
  move.motion.x = 700;
  move.motion.y = 300;
  Push(move);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.windowID = game;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 400;
  click.button.y = 300;
  Push(click);
  PushKey(SDLK_p, KMOD_NONE, SDL_SCANCODE_P);
  PushText("p");
  PushKey(SDLK_m, KMOD_NONE, SDL_SCANCODE_M);
  PushText("M");
  PushKey(SDLK_s, KMOD_NONE, SDL_SCANCODE_S);
  PushText("S");
  PushKey(SDLK_ESCAPE, KMOD_NONE, SDL_SCANCODE_ESCAPE);
  PushKey(SDLK_RETURN);
  Form2().Visible = true;
  dialog.RunModal(Form2());
  EXPECT_EQ(Form2().Edit1, "pMS");
  InputEvent left;
  std::vector<EventType> reached;
  while (events.PollEvent(left)) {
    if (left.Type == EventType::MouseMove || left.Type == EventType::MouseDown ||
        left.Type == EventType::KeyDown || left.Type == EventType::TextInput)
      reached.push_back(left.Type);
  }
  EXPECT_TRUE(reached.empty()) << reached.size() << " of the game's events came after the dialog";
}

// Where there is one window (the browser's canvas), the dialog is drawn inside the game's, on
// the playfield at its scale and at its opacity over the still frame, and its pointer is read
// from the game window's events.
TEST_F(RecordDialogTest, InsideTheGameWindowItSitsOnThePlayfieldAtItsScale) {
  dialog.SetInsideGameWindow(true);
  // 1600 x 1200 doubles the playfield; 1600 x 900 fits it at 1.5 with bars at the sides.
  const SDL_Rect doubled = dialog.PlaceInside(1600, 1200);
  EXPECT_EQ(doubled.w, 464);
  EXPECT_EQ(doubled.h, 154);
  EXPECT_EQ(doubled.x, (1600 - 464) / 2);
  EXPECT_EQ(doubled.y, (1200 - 154) / 2);
  const SDL_Rect wide = dialog.PlaceInside(1600, 900);
  EXPECT_EQ(wide.w, 348);
  EXPECT_EQ(wide.x, (1600 - 348) / 2);

  ASSERT_TRUE(dialog.Open());
  EXPECT_EQ(dialog.WindowId(), 0u);  // no window of its own
  TForm2& f = Form2();
  f.FormActivate();
  f.Visible = true;
  int width = 0, height = 0;
  SDL_GetWindowSize(display.Window(), &width, &height);
  const SDL_Rect place = dialog.PlaceInside(width, height);
  const auto at = [&](int x, int y, Uint32 window) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = place.x + x * place.w / SdlRecordDialog::kWidth;
    e.button.y = place.y + y * place.h / SdlRecordDialog::kHeight;
    return e;
  };
  // Off the dialog, and in the OK box's place but of no window of the game's: nothing.
  SDL_Event outside = at(0, 0, display.WindowId());
  outside.button.x = place.x - 2;
  dialog.Handle(outside, f);
  dialog.Handle(at(190, 50, display.WindowId() + 1), f);
  EXPECT_TRUE(f.Visible);
  dialog.Handle(at(190, 50, display.WindowId()), f);  // the OK box: OK
  EXPECT_FALSE(f.Visible);
  EXPECT_TRUE(fs::exists(folder / "rec.zlv"));
  dialog.Close();

  // Shown by its own loop: the name field's yellow at the dialog's opacity over the still frame.
  display.PresentStillWhole(false);
  const Bitmap before = display.ReadWindow();
  const int fieldX = place.x + 100 * place.w / SdlRecordDialog::kWidth;
  const int fieldY = place.y + 18 * place.h / SdlRecordDialog::kHeight;
  dialog.ConfirmAfter(100);
  f.Visible = true;
  dialog.RunModal(f);
  const Bitmap after = display.ReadWindow();
  const std::uint32_t under = before.At(fieldX, fieldY), over = after.At(fieldX, fieldY);
  const auto blend = [](std::uint32_t dialogChannel, std::uint32_t gameChannel) {
    return (dialogChannel * 200 + gameChannel * 55) / 255;
  };
  EXPECT_NEAR((over >> 16) & 0xFF, blend(255, (under >> 16) & 0xFF), 2);
  EXPECT_NEAR(over & 0xFF, blend(0, under & 0xFF), 2);
  EXPECT_EQ(dialog.WindowId(), 0u);
}

// Named pipes where the records file and a level should be: the game reads them as it reads
// files it cannot open (empty records, an empty level) instead of waiting for a writer for ever,
// and a new record replaces the pipe with a records file.
TEST_F(RecordDialogTest, NamedPipesForTheRecordsAndALevelReadAsUnreadableFiles) {
  TESSARIL_NEEDS(NamedPipe);
  const fs::path records = folder / "rec.zlv", level = folder / "levels" / "lev1.lev";
  fs::create_directories(level.parent_path());
  ASSERT_TRUE(testing::MakeNamedPipe(records));
  ASSERT_TRUE(testing::MakeNamedPipe(level));
  testing::PipeWatchdog recordsWatch(records), levelWatch(level);
  form->Game().State().RecordScores[0] = 77;
  form->Button6Click();
  form->Game().State().LevelNo = 1;
  form->Button2Click();
  PushKey(SDLK_RETURN);
  Form2().Visible = true;
  dialog.RunModal(Form2());
  EXPECT_FALSE(recordsWatch.Stop()) << "the game waited for a writer on rec.zlv";
  EXPECT_FALSE(levelWatch.Stop()) << "the game waited for a writer on lev1.lev";
  EXPECT_EQ(form->Game().State().RecordScores[0], 0);
  EXPECT_EQ(form->Game().State().LevelGoal, 0);
  EXPECT_FALSE(Form2().Visible);
  EXPECT_TRUE(fs::is_regular_file(records));
  std::ifstream file(records, std::ios::binary);
  std::string first;
  std::getline(file, first);
  EXPECT_EQ(first, "PLAYER\r");
}

TEST(MessageBoxHeadless, WritesTheErrorToStderrWithoutWaiting) {
  SdlMessageBox box;
  ::testing::internal::CaptureStderr();
  // The title and the text come out on one line, joined by a colon and a space. The call must
  // return by itself, since nobody is there to press a button.
  box.ShowError("Tessaril", "Cannot open 'fon\\1.bmp'");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Tessaril: Cannot open 'fon\\1.bmp'\n");
}

}  // namespace
}  // namespace tessaril
