#pragma once
// The viewer of a replay played at its recorded speed: its keys (p pauses the playback, the
// right arrow held plays four times as fast, Esc or closing the window leaves; nothing else of
// theirs reaches the game) and the pacing by the recorded clock.
#include <cstdint>
#include <optional>

#include "game/machine/Platform.h"
#include "game/shell/ReplayHooks.h"

namespace tessaril {

class ReplayViewer {
 public:
  // The longest the viewer waits for one step of the recorded clock.
  static constexpr std::int64_t kLongestWaitMs = 1000;

  explicit ReplayViewer(Platform& machine) : machine_(machine) {}
  // The playback starts now, by the machine's clock.
  void Start() { lastReal_ = machine_.clock.Milliseconds(); }
  // The viewer's keys since the last look; leaving closes the game.
  void Input(ReplayedGame* game);
  // Waits on the machine's clock until the viewer's time reaches this recorded reading (ms).
  void Pace(std::int64_t recordedMs, ReplayedGame* game);

 private:
  Platform& machine_;
  // The last recorded reading, the recorded time since the first, the viewer's time (the
  // machine's, scaled by the speed) and the machine's last reading, in ms.
  std::optional<std::int64_t> lastPacedMs_;
  double targetMs_ = 0.0;
  double viewerMs_ = 0.0;
  std::uint64_t lastReal_ = 0;
  bool paused_ = false;
  bool fast_ = false;
};

}  // namespace tessaril
