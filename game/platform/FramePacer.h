#pragma once
// How long the main loop waits before presenting a frame, so that frames follow one another
// near the display's refresh rate instead of as fast as a core can draw them.
//
// The wait runs from the moment the previous present began, so the present's own time counts
// towards the frame: a present that takes 7 ms still gives 60 frames a second at 60 Hz, not 42.
// Where the present itself waits for the refresh (vsync), that wait does the pacing: a loop that
// also slept a whole refresh period would often wake just after a refresh, miss it and wait for
// the next one, halving the rate. The pacer then only keeps the loop below twice the refresh
// rate, for drivers that promise vsync and do not wait.
#include <cstdint>

namespace tessaril {

class FramePacer {
 public:
  // Whole milliseconds to sleep at counter value now before the next present begins, rounded to
  // the nearest; frequency is counter ticks per second, refreshHz the display's refresh rate
  // (60 when it is not known, 0).
  std::uint32_t MillisecondsToWait(std::uint64_t now, std::uint64_t frequency, int refreshHz,
                                   bool vsync);
  // The present begins at counter value now.
  void PresentBegins(std::uint64_t now);

 private:
  std::uint64_t period_ = 0;  // counter ticks from one present to the next
  std::uint64_t last_ = 0;    // when the last present was due (or began, when it came late)
  bool presented_ = false;
};

}  // namespace tessaril
