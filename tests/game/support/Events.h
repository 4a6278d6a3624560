/*
 * Builders that each return one InputEvent with its Type and the fields that go with it, the rest
 * left at the struct's defaults. A test appends the result to QueueEvents::queue, and the game
 * takes it out through PollEvent.
 */
#pragma once
// The player's input as the platform hands it to the core, for tests that drive the main loop.
#include "game/machine/Platform.h"

namespace tessaril::testing {

// The height is fixed at 300, half the fake display's 600, so a test chooses only x.
inline InputEvent Mouse(EventType type, int x) {
  InputEvent e;
  e.Type = type;
  e.X = x;
  e.Y = 300;
  return e;
}
inline InputEvent MouseAt(int x) { return Mouse(EventType::MouseMove, x); }
// The press carries x = 0, not the place of an earlier MouseAt.
inline InputEvent Click() { return Mouse(EventType::MouseDown, 0); }

inline InputEvent Key(int key) {
  InputEvent e;
  e.Type = EventType::KeyDown;
  e.Key = key;
  return e;
}

inline InputEvent Typed(const char* character) {
  InputEvent e;
  e.Type = EventType::TextInput;
  e.Text = character;
  return e;
}

inline InputEvent FocusLost() {
  InputEvent e;
  e.Type = EventType::FocusLost;
  return e;
}

inline InputEvent Stick(double deflection) {
  InputEvent e;
  e.Type = EventType::ControllerStick;
  e.Stick = deflection;
  return e;
}

// A release is the same event built with `down` false.
inline InputEvent Button(ControllerButton button, bool down = true) {
  InputEvent e;
  e.Type = down ? EventType::ControllerButtonDown : EventType::ControllerButtonUp;
  e.Button = button;
  return e;
}

inline InputEvent Gone() {
  InputEvent e;
  e.Type = EventType::ControllerGone;
  return e;
}

}  // namespace tessaril::testing
