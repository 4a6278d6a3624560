/*
 * Keeps the open controllers and the instance id of the one that plays, -1 for none. Open and
 * Close follow device events while Sync polls for what they missed, and both ways of opening end
 * in OpenIfNew. Plain joysticks are remembered by id so that repeated polling passes over them.
 */
#include "game/platform/SdlControllers.h"

#include <algorithm>

namespace tessaril {

void SdlControllers::Open(int deviceIndex) {
  // Forgotten first, so that a joystick that has got a mapping since is asked about again.
  notControllers_.erase(SDL_JoystickGetDeviceInstanceID(deviceIndex));
  OpenIfNew(deviceIndex);
}

void SdlControllers::OpenIfNew(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || notControllers_.contains(id)) return;
  if (std::any_of(open_.begin(), open_.end(), [&](const Entry& e) { return e.id == id; })) return;
  if (SDL_IsGameController(deviceIndex) == SDL_FALSE) {
    notControllers_.insert(id);
    return;
  }
  sdl::ControllerPtr controller(SDL_GameControllerOpen(deviceIndex));
  // A failed opening is not remembered, so the next Sync tries again.
  if (!controller) return;
  open_.push_back({id, std::move(controller)});
  if (playing_ < 0) playing_ = id;
}

bool SdlControllers::Close(SDL_JoystickID id) {
  notControllers_.erase(id);
  const auto it =
      std::find_if(open_.begin(), open_.end(), [&](const Entry& e) { return e.id == id; });
  if (it == open_.end()) return false;
  open_.erase(it);
  if (playing_ != id) return false;
  // The next one to be used takes over; until then none plays.
  playing_ = -1;
  return true;
}

bool SdlControllers::Sync() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return false;
  bool playingGone = false;
  // Runs backwards because Close erases from open_: only entries already visited move. Close
  // stands first in the || so that it runs even when playingGone is already true.
  for (std::size_t i = open_.size(); i-- > 0;) {
    if (SDL_GameControllerGetAttached(open_[i].controller.get()) == SDL_FALSE)
      playingGone = Close(open_[i].id) || playingGone;
  }
  const int devices = SDL_NumJoysticks();
  std::set<SDL_JoystickID> present;
  for (int i = 0; i < devices; ++i) {
    present.insert(SDL_JoystickGetDeviceInstanceID(i));
    OpenIfNew(i);
  }
  // Ids of devices that have gone are dropped, which keeps the set from growing.
  std::erase_if(notControllers_, [&](SDL_JoystickID id) { return !present.contains(id); });
  return playingGone;
}

bool SdlControllers::TakeOver(SDL_JoystickID id) {
  if (id == playing_) return false;
  // Going from 2 to 3 returns true; going from -1 to 3 returns false, as nobody was replaced.
  const bool another = playing_ >= 0;
  playing_ = id;
  return another;
}

SDL_GameController* SdlControllers::Playing() const {
  for (const Entry& e : open_)
    if (e.id == playing_) return e.controller.get();
  return nullptr;
}

SDL_GameController* SdlControllers::RumbleTarget() const {
  SDL_GameController* playing = Playing();
  if (playing != nullptr && SDL_GameControllerHasRumble(playing) == SDL_TRUE) return playing;
  for (const Entry& e : open_)
    if (SDL_GameControllerHasRumble(e.controller.get()) == SDL_TRUE) return e.controller.get();
  return nullptr;
}

}  // namespace tessaril
