// SDL events of the main window as the core's input events.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/platform/SdlDisplay.h"
#include "game/platform/SdlEvents.h"
#include "tests/platform/Headless.h"

namespace tessaril {
namespace {

// Pushes hand-built SDL events through SDL's own queue and checks the InputEvents that come out. A
// test fills an SDL_Event, often with Key, Text or Motion, and hands it to Deliver, which polls
// until nothing is left. Window, key, text and mouse events carry the display's window ID, so
// SetUp must initialise the display before they are built. The queue is shared by the whole
// process, hence the flush before and after each test. The last two tests send renderer and window
// events the same way, then compare frames read back from the display.
class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.InitializeDisplay(false));
    // Whatever opening the window queued would otherwise come out of the first Deliver, mixed with
    // the event under test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  // Returns all that one SDL event gave: an empty vector when it was swallowed, several entries
  // when it was split, as text is.
  std::vector<InputEvent> Deliver(SDL_Event e) {
    SDL_PushEvent(&e);
    std::vector<InputEvent> out;
    InputEvent event;
    while (events.PollEvent(event)) out.push_back(event);
    return out;
  }
  SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = display.WindowId();
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
  }
  SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = display.WindowId();
    // Copying stops one byte short of the zeroed array, so the text stays terminated however long
    // the input; longer text is cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
  }
  SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = display.WindowId();
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }

  FontLibrary fonts;
  // Members are built in the order they are declared and destroyed in reverse: display takes
  // fonts, and events takes display and controllers, so events must stay last.
  SdlDisplay display{fonts};
  SdlControllers controllers;
  SdlEvents events{display, test::MusicEvent(), controllers};
};

// One row of the table. The type stands last because it has a default, which lets rows for a key
// going down leave it out.
struct KeyCase {
  SDL_Keycode key;
  Uint16 mod;
  Uint8 repeat;
  int expectedKey;  // 0: no event
  bool expectedAlt;
  Uint32 type = SDL_KEYDOWN;  // or SDL_KEYUP, the key coming up
};

TEST_F(EventsTest, KeysByVirtualCode) {
  const KeyCase cases[] = {
      {SDLK_ESCAPE, KMOD_NONE, 0, kKeyEscape, false},
      {SDLK_RETURN, KMOD_LALT, 0, kKeyEnter, true},
      {SDLK_RETURN, KMOD_RALT, 0, kKeyEnter, true},
      {SDLK_KP_ENTER, KMOD_NONE, 0, kKeyEnter, false},
      {SDLK_ESCAPE, KMOD_NONE, 1, 0, false},  // a held key does not repeat its command
      {SDLK_RETURN, KMOD_LALT, 1, 0, false},
      {SDLK_p, KMOD_NONE, 0, 0, false},  // characters come from text input
      {SDLK_LEFT, KMOD_NONE, 0, kKeyLeft, false},
      {SDLK_RIGHT, KMOD_LSHIFT, 0, kKeyRight, false},
      {SDLK_LEFT, KMOD_NONE, 1, 0, false},  // an arrow steers while held, not by its repeats
      {SDLK_RIGHT, KMOD_NONE, 1, 0, false},
      {SDLK_SPACE, KMOD_NONE, 0, kKeySpace, false},
      {SDLK_SPACE, KMOD_LSHIFT, 0, kKeySpace, false},
      {SDLK_SPACE, KMOD_NONE, 1, 0, false},
      {SDLK_SPACE, KMOD_LCTRL, 0, 0, false},  // the desktop's: input methods, window menus
      {SDLK_SPACE, KMOD_LALT, 0, 0, false},
      // The arrows coming up: the steering lets go of them, the replay viewer plays at its
      // speed again. No other key's release is said.
      {SDLK_LEFT, KMOD_NONE, 0, kKeyLeftReleased, false, SDL_KEYUP},
      {SDLK_RIGHT, KMOD_NONE, 0, kKeyRightReleased, false, SDL_KEYUP},
      {SDLK_SPACE, KMOD_NONE, 0, 0, false, SDL_KEYUP},
      {SDLK_ESCAPE, KMOD_NONE, 0, 0, false, SDL_KEYUP},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << SDL_GetKeyName(c.key) << (c.type == SDL_KEYUP ? " up" : ""));
    SDL_Event e = Key(c.key, c.mod, c.repeat);
    // Key builds a key-down only. A key-up uses the same member of the SDL_Event union, so the
    // fields already filled stay valid.
    e.type = c.type;
    const auto got = Deliver(e);
    if (c.expectedKey == 0) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    // Ends the test before got[0] could be read from an empty vector; the rows after it are then
    // not run.
    ASSERT_EQ(got.size(), 1u);
    // An arrow's release also arrives as KeyDown; only its code, such as kKeyLeftReleased, tells
    // it from a press.
    EXPECT_EQ(got[0].Type, EventType::KeyDown);
    EXPECT_EQ(got[0].Key, c.expectedKey);
    EXPECT_EQ(got[0].Alt, c.expectedAlt);
  }
}

TEST_F(EventsTest, TextInputGivesOneEventPerCharacter) {
  auto got = Deliver(Text("p"));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Type, EventType::TextInput);
  EXPECT_EQ(got[0].Text, "p");
  // In UTF-8 the first character takes two bytes, so splitting by bytes would give four events,
  // not three.
  got = Deliver(Text("з~-"));
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].Text, "з");
  EXPECT_EQ(got[1].Text, "~");
  EXPECT_EQ(got[2].Text, "-");
}

TEST_F(EventsTest, MouseArrivesInPlayfieldPixelsAtAnyWindowSize) {
  auto got = Deliver(Motion(400, 300));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Type, EventType::MouseMove);
  EXPECT_EQ(got[0].X, 400);
  EXPECT_EQ(got[0].Y, 300);

  SDL_SetWindowSize(display.Window(), 1600, 1000);  // 4:3 field of 1333 x 1000, bars of 133
  // The scale is 1000 / 600, about 1.667: (800 - 133) / 1.667 gives 400 and 500 / 1.667 gives 300.
  got = Deliver(Motion(800, 500));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].X, 400);
  EXPECT_EQ(got[0].Y, 300);
  // This point lies in the left bar, about 77 playfield pixels outside the field, so X is held at
  // 0; 999 / 1.667 is 599.4, the last row.
  got = Deliver(Motion(5, 999));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].X, 0);
  EXPECT_EQ(got[0].Y, 599);

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.windowID = display.WindowId();
  click.button.button = SDL_BUTTON_RIGHT;  // any button
  click.button.x = 800;
  click.button.y = 500;
  got = Deliver(click);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Type, EventType::MouseDown);
}

TEST_F(EventsTest, MouseOfAnotherWindowIsNotTheGames) {
  SDL_Event e = Motion(10, 10);
  e.motion.windowID = display.WindowId() + 100;
  EXPECT_TRUE(Deliver(e).empty());
}

TEST_F(EventsTest, MusicFocusAndQuit) {
  SDL_Event music{};
  // The fixture gave events this same number when it was built, so the notice is recognised by its
  // type alone.
  music.type = test::MusicEvent();
  auto got = Deliver(music);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Type, EventType::MusicNotify);

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = display.WindowId();
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  got = Deliver(focus);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Type, EventType::Activate);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  got = Deliver(quit);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Type, EventType::Quit);
}

}  // namespace
}  // namespace tessaril

namespace tessaril {
namespace {

// When the renderer loses its targets or its device, every texture is made again from the
// pictures, and the next frame draws as the one before did.
TEST_F(EventsTest, AfterARenderResetTheNextFrameDrawsAsBefore) {
  Bitmap picture(6, 4, Rgb(255, 0, 0));
  picture.At(0, 0) = Rgb(0, 0, 0);
  const PictureItem item = test::MakeItem(picture, true);
  const FontSpec font{"Comic Sans MS", 12, 0xFFFFFF};
  const auto drawFrame = [&] {
    display.FillSurface(Rgb(20, 30, 40));
    display.DrawImage(item, 10, 12, 0);
    display.DrawImageAdd(item, Rect{50, 60, 12, 8}, 0, 128);
    display.TextOut(100, 100, "Рекорды", font);
    return display.ReadBackBuffer();
  };
  // Both resets are compared with this one frame, so the second is also checked against what was
  // drawn before the first.
  const Bitmap before = drawFrame();
  for (const Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
    SDL_Event reset{};
    reset.type = type;
    // The reset is dealt with during polling and gives the game no event of its own.
    EXPECT_TRUE(Deliver(reset).empty());
    EXPECT_EQ(drawFrame().Pixels, before.Pixels) << type;
  }
}

// Minimised during play and restored: the display can draw again and draws the same frame.
TEST_F(EventsTest, MinimisedAndRestoredTheDisplayDrawsAgain) {
  const auto drawFrame = [&] {
    display.FillSurface(Rgb(70, 80, 90));
    return display.ReadBackBuffer();
  };
  const Bitmap before = drawFrame();
  // The order matters: CanDraw is asked only after the restore, and what the game is told on the
  // way is not checked.
  for (const Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = display.WindowId();
    e.window.event = what;
    Deliver(e);
  }
  EXPECT_TRUE(display.CanDraw());
  EXPECT_EQ(drawFrame().Pixels, before.Pixels);
}

}  // namespace
}  // namespace tessaril
