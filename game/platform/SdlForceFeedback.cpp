#include "game/platform/SdlForceFeedback.h"

#include <iostream>

namespace tessaril {
namespace {

constexpr Uint32 kPulseMs = 50;

}  // namespace

SdlForceFeedback::~SdlForceFeedback() { CloseDevice(); }

void SdlForceFeedback::CloseDevice() {
  if (haptic_ != nullptr) SDL_HapticClose(haptic_);
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  haptic_ = nullptr;
  controller_ = nullptr;
}

void SdlForceFeedback::FindDevice() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_WasInit(SDL_INIT_HAPTIC) == 0) return;
  const int joysticks = SDL_WasInit(SDL_INIT_JOYSTICK) != 0 ? SDL_NumJoysticks() : 0;
  const int haptics = SDL_WasInit(SDL_INIT_HAPTIC) != 0 ? SDL_NumHaptics() : 0;
  const int seen = joysticks * 1000 + haptics;
  if (seen == joysticksSeen_) return;
  joysticksSeen_ = seen;
  CloseDevice();
  for (int i = 0; i < joysticks && controller_ == nullptr; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (controller != nullptr && SDL_GameControllerHasRumble(controller)) {
      controller_ = controller;
    } else if (controller != nullptr) {
      SDL_GameControllerClose(controller);
    }
  }
  for (int i = 0; i < haptics && controller_ == nullptr && haptic_ == nullptr; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic != nullptr && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
        SDL_HapticRumbleInit(haptic) == 0) {
      haptic_ = haptic;
    } else if (haptic != nullptr) {
      SDL_HapticClose(haptic);
    }
  }
}

void SdlForceFeedback::StartPulse() {
  FindDevice();
  if (controller_ != nullptr) {
    SDL_GameControllerRumble(controller_, 0xFFFF, 0xFFFF, kPulseMs);
  } else if (haptic_ != nullptr) {
    SDL_HapticRumblePlay(haptic_, 1.0f, kPulseMs);
  } else if (!saidNone_) {
    saidNone_ = true;
    std::cerr << "tessaril: no force-feedback device; pulses are skipped\n";
  }
}

}  // namespace tessaril
