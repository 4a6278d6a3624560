#include "game/platform/SdlEvents.h"

#include "formats/Utf8.h"
#include "game/platform/SdlDisplay.h"

namespace tessaril {
namespace {

InputEvent Make(EventType type) {
  InputEvent event;
  event.Type = type;
  return event;
}

}  // namespace

SdlEvents::SdlEvents(SdlDisplay& display, Uint32 musicEventType)
    : display_(display), musicEventType_(musicEventType) {
  // Characters come from text input, so that keyboard layouts give what they show.
  SDL_StartTextInput();
}

bool SdlEvents::PollEvent(InputEvent& event) {
  SDL_Event sdlEvent;
  while (pending_.empty() && SDL_PollEvent(&sdlEvent)) Translate(sdlEvent, pending_);
  if (pending_.empty()) return false;
  event = std::move(pending_.front());
  pending_.pop_front();
  return true;
}

void SdlEvents::Translate(const SDL_Event& e, std::deque<InputEvent>& out) {
  // Mouse and window events of other windows (the loading window) are not the game's.
  const auto mainWindow = [&](Uint32 windowId) {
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
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(Make(EventType::Quit));
      break;
    case SDL_MOUSEMOTION:
      if (mainWindow(e.motion.windowID))
        out.push_back(mouseAt(EventType::MouseMove, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (mainWindow(e.button.windowID))
        out.push_back(mouseAt(EventType::MouseDown, e.button.x, e.button.y));
      break;
    case SDL_KEYDOWN: {
      // A held key does not repeat its command: holding Esc must not leave the game and then
      // close the program, nor Alt+Enter flip the display back and forth.
      if (e.key.repeat != 0) break;
      InputEvent event = Make(EventType::KeyDown);
      const SDL_Keycode key = e.key.keysym.sym;
      if (key == SDLK_ESCAPE) {
        event.Key = kKeyEscape;
      } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        event.Key = kKeyEnter;
      } else {
        break;
      }
      event.Alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      out.push_back(event);
      break;
    }
    case SDL_TEXTINPUT:
      for (std::string& character : formats::SplitUtf8(e.text.text)) {
        InputEvent event = Make(EventType::TextInput);
        event.Text = std::move(character);
        out.push_back(std::move(event));
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      display_.ResetTextures();
      break;
    default:
      break;
  }
}

}  // namespace tessaril
