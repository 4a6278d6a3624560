/*
 * Plays a short rumble on whichever device can give one. StartPulse asks for a game controller
 * each time and turns to a haptic device only when there is none; that device stays open between
 * pulses and is closed by the destructor.
 */
#include "game/platform/SdlForceFeedback.h"

#include <iostream>

namespace tessaril {
namespace {

constexpr Uint32 kPulseMs = 50;

}  // namespace

SdlForceFeedback::~SdlForceFeedback() { CloseHaptic(); }

void SdlForceFeedback::CloseHaptic() {
  if (haptic_ != nullptr) SDL_HapticClose(haptic_);
  haptic_ = nullptr;
}

SDL_GameController* SdlForceFeedback::Controller() const {
  return controllers_ != nullptr ? controllers_->RumbleTarget() : nullptr;
}

void SdlForceFeedback::FindHaptic() {
  if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) return;
  const int haptics = SDL_NumHaptics();
  // Devices are opened again only when their number changes, not at every pulse. The initial -1
  // lets the first look through even with 0 devices.
  if (haptics == hapticsSeen_) return;
  hapticsSeen_ = haptics;
  CloseHaptic();
  for (int i = 0; i < haptics && haptic_ == nullptr; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic != nullptr && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
        SDL_HapticRumbleInit(haptic) == 0) {
      // Keeping the device ends the loop; one that opens but cannot rumble is closed.
      haptic_ = haptic;
    } else if (haptic != nullptr) {
      SDL_HapticClose(haptic);
    }
  }
}

void SdlForceFeedback::StartPulse() {
  if (SDL_GameController* controller = Controller()) {
    SDL_GameControllerRumble(controller, 0xFFFF, 0xFFFF, kPulseMs);
    return;
  }
  FindHaptic();
  if (haptic_ != nullptr) {
    SDL_HapticRumblePlay(haptic_, 1.0f, kPulseMs);
  } else if (!saidNone_ && controllers_ != nullptr && controllers_->Count() > 0) {
    // Without a controller there is nothing to miss; one that cannot rumble may puzzle.
    saidNone_ = true;
    std::cerr << "tessaril: the game controller cannot rumble; pulses are skipped\n";
  }
}

}  // namespace tessaril
