/*
 * Translates SDL's event queue into the game's own events, which wait in pending_ until PollEvent
 * hands them out one per call. Translate handles windows, mouse, keys and text, and passes
 * controller events to TranslateController. told_ mirrors the stick and d-pad state last reported
 * to the game; Stick, Button and Gone update it together with the event they append. CatchUp
 * compares it with the controller's real state once the queue is empty.
 */
#include "game/platform/SdlEvents.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "formats/Utf8.h"
#include "game/platform/SdlDisplay.h"

namespace tessaril {
namespace {

InputEvent Make(EventType type) {
  InputEvent event;
  event.Type = type;
  return event;
}

// A controller that does not play takes over with a button or a clear push of its stick; an
// idle one's stick drifts near the centre.
constexpr double kTakeOverPush = 0.5;

// The range of Sint16 is lopsided: -32768 / 32767 falls just below -1, hence the clamp. 16384
// gives about 0.5.
double Deflection(Sint16 value) { return std::clamp(value / 32767.0, -1.0, 1.0); }

// Buttons that give nullopt are ignored altogether, so pressing one does not make an idle
// controller take over either.
std::optional<ControllerButton> GameButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return ControllerButton::South;
    case SDL_CONTROLLER_BUTTON_START:
      return ControllerButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return ControllerButton::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return ControllerButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return ControllerButton::DpadRight;
    default:
      return std::nullopt;
  }
}

}  // namespace

SdlEvents::SdlEvents(SdlDisplay& display, Uint32 musicEventType, SdlControllers& controllers)
    : display_(display), musicEventType_(musicEventType), controllers_(controllers) {
  // Characters come from text input, so that keyboard layouts give what they show.
  SDL_StartTextInput();
}

// SDL events are read only until one of them yields something, and what it yields beyond the first
// event stays queued for later calls. Three characters typed in one SDL event are thus returned by
// three calls.
bool SdlEvents::PollEvent(InputEvent& event) {
  SDL_Event sdlEvent;
  while (pending_.empty() && SDL_PollEvent(&sdlEvent)) Translate(sdlEvent, pending_);
  // Only with the queue drained: the controller's current state can be ahead of events still
  // waiting, and would be reported before them. CatchUp brings told_ up to date, so the next call
  // finds no difference and polling comes to an end.
  if (pending_.empty()) CatchUp(pending_);
  if (pending_.empty()) return false;
  event = std::move(pending_.front());
  pending_.pop_front();
  return true;
}

void SdlEvents::Translate(const SDL_Event& e, std::deque<InputEvent>& out) {
  // Mouse and window events of other windows (the loading window) are not the game's.
  const auto mainWindow = [&](Uint32 windowId) {
    // An id of 0 means that SDL names no window for the event; it is taken as the game's.
    return windowId == 0 || windowId == display_.WindowId();
  };
  // A mouse event at a window point, in playfield pixels.
  const auto mouseAt = [&](EventType type, int x, int y) {
    InputEvent event = Make(type);
    const SDL_Point p = display_.WindowToPlayfield(x, y);
    event.X = p.x;
    event.Y = p.y;
    return event;
  };
  // This type is known only at run time, so it cannot be a case label below.
  if (e.type == musicEventType_) {
    out.push_back(Make(EventType::MusicNotify));
    return;
  }
  switch (e.type) {
    case SDL_QUIT:
      out.push_back(Make(EventType::Quit));
      break;
    case SDL_WINDOWEVENT:
      if (!mainWindow(e.window.windowID)) break;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back(Make(EventType::Activate));
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back(Make(EventType::FocusLost));
      // SDL adds its own SDL_QUIT only when the last window closes, so closing the main window has
      // to count as quitting by itself.
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(Make(EventType::Quit));
      break;
    case SDL_MOUSEMOTION:
      if (mainWindow(e.motion.windowID))
        out.push_back(mouseAt(EventType::MouseMove, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      // The button is not looked at: each one gives the same MouseDown.
      if (mainWindow(e.button.windowID))
        out.push_back(mouseAt(EventType::MouseDown, e.button.x, e.button.y));
      break;
    case SDL_KEYDOWN: {
      // A held key does not repeat its command: holding Esc must not leave the game and then
      // close the program, nor Alt+Enter flip the display back and forth.
      if (e.key.repeat != 0) break;
      InputEvent event = Make(EventType::KeyDown);
      const SDL_Keycode key = e.key.keysym.sym;
      const SDL_Scancode place = e.key.keysym.scancode;
      const Uint16 mod = e.key.keysym.mod;
      if (key == SDLK_ESCAPE) {
        event.Key = kKeyEscape;
      } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        event.Key = kKeyEnter;
      } else if (key == SDLK_LEFT || key == SDLK_RIGHT) {
        event.Key = key == SDLK_LEFT ? kKeyLeft : kKeyRight;
      } else if (key == SDLK_SPACE && (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
        event.Key = kKeySpace;
      } else if (key == SDLK_F11) {
        event.Key = kKeyF11;
      } else if ((place == SDL_SCANCODE_M || place == SDL_SCANCODE_S) &&
                 (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
        // By the key's place, not its character: a Russian layout types 'ь' and 'ы' there.
        event.Key = place == SDL_SCANCODE_M ? kKeyM : kKeyS;
      } else {
        // Other keys give no KeyDown; the characters they type arrive through SDL_TEXTINPUT.
        break;
      }
      event.Alt = (mod & KMOD_ALT) != 0;
      out.push_back(event);
      break;
    }
    case SDL_KEYUP:
      // Only the arrows report being let go, and they do so as a KeyDown with a key code of its
      // own, so the receiver has to tell the codes apart and not the event type.
      if (e.key.keysym.sym == SDLK_LEFT || e.key.keysym.sym == SDLK_RIGHT) {
        InputEvent event = Make(EventType::KeyDown);
        event.Key = e.key.keysym.sym == SDLK_LEFT ? kKeyLeftReleased : kKeyRightReleased;
        out.push_back(event);
      }
      break;
    case SDL_TEXTINPUT:
      for (std::string& character : formats::SplitUtf8(e.text.text)) {
        InputEvent event = Make(EventType::TextInput);
        event.Text = std::move(character);
        out.push_back(std::move(event));
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      TranslateController(e, out);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The game gets no event for this; the display makes its textures again by itself.
      display_.ResetTextures();
      break;
    default:
      break;
  }
}

void SdlEvents::TranslateController(const SDL_Event& e, std::deque<InputEvent>& out) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      controllers_.Open(e.cdevice.which);  // a device index
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controllers_.Close(e.cdevice.which)) Gone(out);  // an instance id
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Only the left stick's sideways push steers; the paddle has no other direction.
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) break;
      if (!controllers_.Plays(e.caxis.which)) {
        // A value of 10000 is a push of about 0.31 and is ignored, while 20000, about 0.61, takes
        // over. The controller that already plays has no such threshold.
        if (std::abs(Deflection(e.caxis.value)) < kTakeOverPush) break;
        // Gone comes before the new controller's push: it resets told_ and makes the game let go,
        // which in the other order would wipe out the push just reported.
        if (controllers_.TakeOver(e.caxis.which)) Gone(out);
      }
      Stick(e.caxis.value, out);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::optional<ControllerButton> button = GameButton(e.cbutton.button);
      if (!button) break;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (!controllers_.Plays(e.cbutton.which)) {
        // Only a press takes over; the release of a button on an idle controller means nothing to
        // the game.
        if (!down) break;
        if (controllers_.TakeOver(e.cbutton.which)) Gone(out);
      }
      Button(*button, down, out);
      break;
    }
    default:
      break;
  }
}

void SdlEvents::CatchUp(std::deque<InputEvent>& out) {
  // Sync comes first because it may change which controller plays. After Gone told_ is at rest, so
  // a new controller's stick held at 12000 differs from 0 and is reported below.
  if (controllers_.Sync()) Gone(out);
  SDL_GameController* playing = controllers_.Playing();
  if (playing == nullptr) return;
  const Sint16 stick = SDL_GameControllerGetAxis(playing, SDL_CONTROLLER_AXIS_LEFTX);
  // Only states that last can be set right this way; a missed press of South, Start or Back is not
  // made up for.
  if (stick != told_.stick) Stick(stick, out);
  const bool left = SDL_GameControllerGetButton(playing, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
  if (left != told_.left) Button(ControllerButton::DpadLeft, left, out);
  const bool right = SDL_GameControllerGetButton(playing, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
  if (right != told_.right) Button(ControllerButton::DpadRight, right, out);
}

void SdlEvents::Stick(Sint16 value, std::deque<InputEvent>& out) {
  told_.stick = value;
  InputEvent event = Make(EventType::ControllerStick);
  event.Stick = Deflection(value);
  out.push_back(event);
}

void SdlEvents::Button(ControllerButton button, bool down, std::deque<InputEvent>& out) {
  // The other buttons are not kept in told_, as CatchUp does not compare them.
  if (button == ControllerButton::DpadLeft) told_.left = down;
  if (button == ControllerButton::DpadRight) told_.right = down;
  InputEvent event = Make(down ? EventType::ControllerButtonDown : EventType::ControllerButtonUp);
  event.Button = button;
  out.push_back(event);
}

void SdlEvents::Gone(std::deque<InputEvent>& out) {
  told_ = Told{};
  out.push_back(Make(EventType::ControllerGone));
}

}  // namespace tessaril
