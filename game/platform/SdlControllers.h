#pragma once
// The game controllers that are plugged in, each opened as it arrives and closed as it goes,
// and which of them plays: the first one plugged in, until another is used. Input and the
// force-feedback pulses belong to the one that plays.
#include <SDL.h>

#include <set>
#include <vector>

#include "game/platform/SdlHandles.h"

namespace tessaril {

class SdlControllers {
 public:
  SdlControllers() = default;
  SdlControllers(const SdlControllers&) = delete;
  SdlControllers& operator=(const SdlControllers&) = delete;

  // Opens the game controller at this device index (SDL says it was added, or a joystick got
  // a controller mapping), unless it is open already. It plays when none does.
  void Open(int deviceIndex);
  // Closes it; true when it was the one that played.
  bool Close(SDL_JoystickID id);
  // Brings the list in line with the devices SDL knows, for when device events were missed
  // (another window's event loop took them). True when the one that played has gone.
  bool Sync();

  bool Plays(SDL_JoystickID id) const { return id == playing_ && id >= 0; }
  // Makes it the one that plays; true when another one played until now.
  bool TakeOver(SDL_JoystickID id);
  // The one that plays, or nullptr.
  SDL_GameController* Playing() const;
  // Where a pulse goes: the one that plays if it can rumble, else any other open one that can.
  SDL_GameController* RumbleTarget() const;
  std::size_t Count() const { return open_.size(); }

 private:
  struct Entry {
    SDL_JoystickID id;
    sdl::ControllerPtr controller;
  };
  // Opens a device not seen before; a plain joystick is only asked about once.
  void OpenIfNew(int deviceIndex);

  std::vector<Entry> open_;
  std::set<SDL_JoystickID> notControllers_;  // plain joysticks seen, not to be asked again
  SDL_JoystickID playing_ = -1;
};

}  // namespace tessaril
