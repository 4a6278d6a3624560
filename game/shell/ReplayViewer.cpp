#include "game/shell/ReplayViewer.h"

#include <algorithm>

namespace tessaril {

void ReplayViewer::Input(ReplayedGame* game) {
  InputEvent e;
  while (machine_.events.PollEvent(e)) {
    if (e.Type == EventType::Quit || (e.Type == EventType::KeyDown && e.Key == kKeyEscape)) {
      if (game) game->Close();
    } else if (e.Type == EventType::TextInput && e.Text == "p") {
      paused_ = !paused_;
    } else if (e.Type == EventType::KeyDown && (e.Key == kKeyRight || e.Key == kKeyRightReleased)) {
      fast_ = e.Key == kKeyRight;
    }
  }
}

// A step of the recorded clock counts for at most kLongestWaitMs: a stall in the recording (a
// record dialog waiting for its name, a machine asleep) is not sat through again, and no
// reading keeps the viewer waiting for longer.
void ReplayViewer::Pace(std::int64_t recordedMs, ReplayedGame* game) {
  if (lastPacedMs_) {
    // Any two readings: the step wraps rather than overflows.
    const auto step = static_cast<std::int64_t>(static_cast<std::uint64_t>(recordedMs) -
                                                static_cast<std::uint64_t>(*lastPacedMs_));
    targetMs_ += static_cast<double>(std::clamp<std::int64_t>(step, 0, kLongestWaitMs));
  }
  lastPacedMs_ = recordedMs;
  for (;;) {
    Input(game);
    if (game && game->Closed()) return;
    const std::uint64_t now = machine_.clock.Milliseconds();
    const double speed = fast_ ? 4.0 : 1.0;
    if (!paused_) viewerMs_ += static_cast<double>(now - lastReal_) * speed;
    lastReal_ = now;
    if (viewerMs_ >= targetMs_ && !paused_) return;
    if (paused_) machine_.display.PresentStill(true);
    // A viewer far behind (after a pause) does not race to catch up.
    if (!paused_ && targetMs_ - viewerMs_ > 1000.0) viewerMs_ = targetMs_ - 1000.0;
    machine_.clock.Sleep(paused_ ? 20 : 1);
  }
}

}  // namespace tessaril
