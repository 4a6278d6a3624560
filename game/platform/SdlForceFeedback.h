#pragma once
// The joystick's short pulse "eff1": a 50 ms rumble on the first game controller that can
// rumble, else on the first haptic device. Without one every pulse is a harmless no-op, said
// once on stderr.
#include <SDL.h>

#include "game/engine/Platform.h"

namespace tessaril {

class SdlForceFeedback final : public ForceFeedback {
 public:
  SdlForceFeedback() = default;
  ~SdlForceFeedback() override;
  SdlForceFeedback(const SdlForceFeedback&) = delete;
  SdlForceFeedback& operator=(const SdlForceFeedback&) = delete;

  void StartPulse() override;
  bool HasDevice() const { return controller_ != nullptr || haptic_ != nullptr; }

 private:
  // Looks for a device when the number of joysticks has changed since the last look.
  void FindDevice();
  void CloseDevice();

  SDL_GameController* controller_ = nullptr;
  SDL_Haptic* haptic_ = nullptr;
  int joysticksSeen_ = -1;
  bool saidNone_ = false;
};

}  // namespace tessaril
