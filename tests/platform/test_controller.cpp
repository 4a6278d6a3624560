// Game controllers through SDL's virtual joysticks: plugged in and out, their stick and buttons
// as the core's events, and the pulses on the one that plays.
#include <gtest/gtest.h>

#include <vector>

#include "game/platform/SdlControllers.h"
#include "game/platform/SdlDisplay.h"
#include "game/platform/SdlEvents.h"
#include "game/platform/SdlForceFeedback.h"
#include "game/shell/MainForm.h"
#include "tests/game/support/FakePlatform.h"
#include "tests/platform/Headless.h"

namespace tessaril {
namespace {

#if SDL_VERSION_ATLEAST(2, 24, 0)

// A virtual game controller with every standard button and axis, SDL's own mapping, and a
// rumble motor that counts the pulses it is asked for (unless it is made without one).
class VirtualController {
 public:
  explicit VirtualController(bool rumbles = true) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Tessaril test pad";
    desc.userdata = this;
    if (rumbles) {
      desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
        if (low != 0 || high != 0) ++static_cast<VirtualController*>(self)->pulses;
        return 0;
      };
    }
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return;
    id_ = SDL_JoystickGetDeviceInstanceID(index);
    joystick_ = SDL_JoystickOpen(index);
  }
  ~VirtualController() { Unplug(); }
  VirtualController(const VirtualController&) = delete;
  VirtualController& operator=(const VirtualController&) = delete;

  bool Attached() const { return joystick_ != nullptr; }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Unplug() {
    if (joystick_ == nullptr) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
  }

  int pulses = 0;

 private:
  SDL_JoystickID id_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class ControllerEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL hears joysticks only while one of its windows has the keyboard, which a window of
    // the dummy driver never gets.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_TRUE(display.InitializeDisplay(false));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
  }

  std::vector<InputEvent> Drain() {
    std::vector<InputEvent> out;
    InputEvent event;
    while (events.PollEvent(event)) out.push_back(event);
    return out;
  }
  // Another window's event loop takes everything SDL has.
  void TakenElsewhere() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  FontLibrary fonts;
  SdlDisplay display{fonts};
  SdlControllers controllers;
  SdlEvents events{display, test::MusicEvent(), controllers};
};

#define PLUG_IN(pad)                                                                \
  if (!(pad).Attached()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError(); \
  static_cast<void>(0)

TEST_F(ControllerEvents, PluggedInItIsOpenedAndItsStickComesAsSidewaysPush) {
  VirtualController pad;
  PLUG_IN(pad);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(controllers.Count(), 1u);

  struct Case {
    Sint16 value;
    double stick;
  };
  for (const Case c : {Case{32767, 1.0}, Case{-32768, -1.0}, Case{16384, 0.5}, Case{0, 0.0}}) {
    SCOPED_TRACE(c.value);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, c.value);
    const auto got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Type, EventType::ControllerStick);
    EXPECT_NEAR(got[0].Stick, c.stick, 1e-4);
  }
  // The paddle has no other direction.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ControllerEvents, TheButtonsTheGameUses) {
  VirtualController pad;
  PLUG_IN(pad);
  Drain();
  struct Case {
    SDL_GameControllerButton sdl;
    ControllerButton game;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, ControllerButton::South},
      {SDL_CONTROLLER_BUTTON_START, ControllerButton::Start},
      {SDL_CONTROLLER_BUTTON_BACK, ControllerButton::Back},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerButton::DpadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerButton::DpadRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.sdl));
    pad.Button(c.sdl, true);
    auto got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Type, EventType::ControllerButtonDown);
    EXPECT_EQ(got[0].Button, c.game);
    pad.Button(c.sdl, false);
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Type, EventType::ControllerButtonUp);
    EXPECT_EQ(got[0].Button, c.game);
  }
  for (const auto other : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_DPAD_UP}) {
    pad.Button(other, true);
    EXPECT_TRUE(Drain().empty()) << SDL_GameControllerGetStringForButton(other);
  }
}

TEST_F(ControllerEvents, UnpluggingTheOneThatPlaysLetsGoOfIt) {
  VirtualController pad;
  PLUG_IN(pad);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Drain();
  pad.Unplug();
  const auto got = Drain();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().Type, EventType::ControllerGone);
  EXPECT_EQ(controllers.Count(), 0u);
  EXPECT_TRUE(Drain().empty());
}

// The record dialog runs its own event loop: what it took is made good afterwards.
TEST_F(ControllerEvents, WhatAnotherLoopTookIsCaughtUp) {
  VirtualController pad;
  PLUG_IN(pad);
  TakenElsewhere();  // the plug-in itself
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  TakenElsewhere();
  auto got = Drain();
  EXPECT_EQ(controllers.Count(), 1u);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Type, EventType::ControllerStick);
  EXPECT_EQ(got[0].Stick, 1.0);
  EXPECT_EQ(got[1].Type, EventType::ControllerButtonDown);
  EXPECT_EQ(got[1].Button, ControllerButton::DpadRight);
  EXPECT_TRUE(Drain().empty());

  pad.Unplug();
  TakenElsewhere();
  got = Drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Type, EventType::ControllerGone);
  EXPECT_EQ(controllers.Count(), 0u);
}

TEST_F(ControllerEvents, TheFirstPlaysUntilAnotherIsUsedAndPulsesFollow) {
  SdlForceFeedback feedback(&controllers);
  VirtualController first, second;
  PLUG_IN(first);
  PLUG_IN(second);
  Drain();
  feedback.StartPulse();
  EXPECT_EQ(first.pulses, 1);
  EXPECT_EQ(second.pulses, 0);

  // An idle stick's drift does not take over; a clear push or a button does.
  second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 10000);
  EXPECT_TRUE(Drain().empty());
  second.Button(SDL_CONTROLLER_BUTTON_A, true);
  auto got = Drain();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].Type, EventType::ControllerGone);  // the first one's push is let go
  EXPECT_EQ(got[1].Type, EventType::ControllerButtonDown);
  EXPECT_EQ(got[1].Button, ControllerButton::South);
  EXPECT_EQ(got[2].Type, EventType::ControllerStick);  // where its stick already is
  feedback.StartPulse();
  EXPECT_EQ(first.pulses, 1);
  EXPECT_EQ(second.pulses, 1);

  // The one that no longer plays is not heard, bar a clear push.
  first.Axis(SDL_CONTROLLER_AXIS_LEFTX, 5000);
  EXPECT_TRUE(Drain().empty());
  first.Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  got = Drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Type, EventType::ControllerGone);
  EXPECT_EQ(got[1].Type, EventType::ControllerStick);
  EXPECT_LT(got[1].Stick, -0.9);

  // Unplugging the one that does not play changes nothing.
  second.Unplug();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(controllers.Count(), 1u);
}

// Pulses with nowhere to go say so once, and only when a controller is there to wonder about:
// with none plugged in there is nothing to miss.
TEST_F(ControllerEvents, APadThatCannotRumbleIsSaidOnceAndNoPadIsNotSaid) {
  SdlForceFeedback feedback(&controllers);
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) feedback.StartPulse();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  VirtualController pad(false);
  PLUG_IN(pad);
  Drain();
  ASSERT_EQ(controllers.Count(), 1u);
  ASSERT_FALSE(feedback.HasDevice());
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) feedback.StartPulse();
  pad.Unplug();
  Drain();
  VirtualController another(false);
  PLUG_IN(another);
  Drain();
  feedback.StartPulse();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "tessaril: the game controller cannot rumble; pulses are skipped\n");
  EXPECT_EQ(pad.pulses + another.pulses, 0);
}

// The whole way from the pad to the paddle: the game's own pack and levels, the real event
// source and force feedback, the clock in the test's hands.
TEST_F(ControllerEvents, TheRealCorePlaysWithAVirtualPad) {
  testing::FakeServices services;
  SdlForceFeedback feedback(&controllers);
  Platform platform{display,          services.audio, services.music,         feedback,
                    events,           services.clock, services.loadingWindow, services.recordDialog,
                    services.messages};
  Pcg32Random random;
  TMainForm form{platform, random, TESSARIL_RUN_DIR};
  form.Start();
  VirtualController pad;
  PLUG_IN(pad);
  const auto pass = [&] {
    services.clock.ms += 10;
    form.RunOnePass();
  };
  pass();
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);  // a new game, the ball launched
  pass();
  ASSERT_EQ(form.Game().State().GameMode, ModeInPlay);
  ASSERT_TRUE(services.messages.errors.empty()) << services.messages.errors.front();

  const double start = form.Game().State().PaddleX;
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  for (int i = 0; i < 10; ++i) pass();
  const double moved = form.Game().State().PaddleX;
  EXPECT_GT(moved, start + 50);  // 100 ms at full push: 114 pointer pixels

  form.Game().State().LaserArmed = form.Game().State().ShotReady = true;
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  pass();
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pass();
  EXPECT_EQ(pad.pulses, 1) << "the laser's pulse on the pad";

  pad.Unplug();
  pass();
  const double left = form.Game().State().PaddleX;
  for (int i = 0; i < 10; ++i) pass();
  EXPECT_EQ(form.Game().State().PaddleX, left);
  EXPECT_TRUE(services.messages.errors.empty());
}

#else

TEST(ControllerEvents, NeedsVirtualJoysticks) {
  GTEST_SKIP() << "SDL before 2.24 has no virtual game controllers";
}

#endif

}  // namespace
}  // namespace tessaril
