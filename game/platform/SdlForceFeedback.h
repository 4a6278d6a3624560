#pragma once
// The joystick's short pulse "eff1": a 50 ms rumble on the game controller that plays (or,
// if it cannot rumble, another open one that can), else on the first haptic device. Without
// one every pulse is a harmless no-op, said once on stderr when a controller is plugged in.
#include <SDL.h>

#include "game/machine/Platform.h"
#include "game/platform/SdlControllers.h"

namespace tessaril {

class SdlForceFeedback final : public ForceFeedback {
 public:
  // controllers: the open game controllers; without them only haptic devices are used.
  explicit SdlForceFeedback(const SdlControllers* controllers = nullptr)
      : controllers_(controllers) {}
  ~SdlForceFeedback() override;
  SdlForceFeedback(const SdlForceFeedback&) = delete;
  SdlForceFeedback& operator=(const SdlForceFeedback&) = delete;

  void StartPulse() override;
  bool HasDevice() const { return Controller() != nullptr || haptic_ != nullptr; }

 private:
  SDL_GameController* Controller() const;
  // Looks for a haptic device when the number of them has changed since the last look.
  void FindHaptic();
  void CloseHaptic();

  const SdlControllers* controllers_;
  SDL_Haptic* haptic_ = nullptr;
  int hapticsSeen_ = -1;
  bool saidNone_ = false;
};

}  // namespace tessaril
