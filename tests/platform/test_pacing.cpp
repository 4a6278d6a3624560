// The frame pacer, on a counter of one tick per millisecond and a 50 Hz display (a refresh
// every 20 ticks).
#include <gtest/gtest.h>

#include "game/platform/FramePacer.h"

namespace tessaril {
namespace {

constexpr std::uint64_t kFrequency = 1000;
constexpr int kHz = 50;
constexpr std::uint64_t kPeriod = 20;

TEST(FramePacer, TheFirstFrameAndALateOneDoNotWait) {
  FramePacer pacer;
  EXPECT_EQ(pacer.TicksToWait(500, kFrequency, kHz, false), 0u);
  pacer.PresentBegins(500);
  EXPECT_EQ(pacer.TicksToWait(500 + kPeriod, kFrequency, kHz, false), 0u);
  EXPECT_EQ(pacer.TicksToWait(500 + 3 * kPeriod, kFrequency, kHz, false), 0u);
}

TEST(FramePacer, WithoutVsyncPresentsBeginOnePeriodApartHoweverLongThePresentTakes) {
  // The present took 8 ticks and the frame's drawing 5: the next present is due 20 ticks after
  // the last one began, not 20 ticks after it ended.
  for (const bool knownRate : {true, false}) {
    SCOPED_TRACE(knownRate);
    const int hz = knownRate ? kHz : 0;  // unknown: 60 Hz, 16 ticks
    const std::uint64_t period = knownRate ? kPeriod : kFrequency / 60;
    FramePacer pacer;
    std::uint64_t now = 1000;
    for (int frame = 0; frame < 10; ++frame) {
      const std::uint64_t began = now;
      pacer.PresentBegins(began);
      now += 8 + 5;
      now += pacer.TicksToWait(now, kFrequency, hz, false);
      EXPECT_EQ(now - began, period);
    }
  }
}

TEST(FramePacer, WithVsyncTheWaitEndsWellBeforeTheNextRefresh) {
  // The present blocks until the next refresh (a multiple of 20). Wherever in the period the
  // present began, a frame that draws in 2 ticks must be ready clearly before the refresh after
  // that one: a sleep wakes late by a little, and a display runs a little off its nominal rate.
  // A frame that arrives just after its refresh waits for the next one, and the loop then shows
  // only every second refresh.
  constexpr std::uint64_t kMargin = kPeriod / 4;
  for (std::uint64_t offset = 0; offset < kPeriod; ++offset) {
    SCOPED_TRACE(offset);
    FramePacer pacer;
    const std::uint64_t began = 1000 + offset;
    pacer.PresentBegins(began);
    const std::uint64_t refresh = (began / kPeriod + 1) * kPeriod;
    const std::uint64_t drawn = refresh + 2;
    const std::uint64_t ready = drawn + pacer.TicksToWait(drawn, kFrequency, kHz, true);
    EXPECT_LE(ready + kMargin, refresh + kPeriod);
  }
}

TEST(FramePacer, WithAVsyncThatDoesNotWaitTheLoopStillRests) {
  // A present that returns at once: the loop keeps below twice the refresh rate.
  FramePacer pacer;
  std::uint64_t now = 1000;
  const std::uint64_t start = now;
  for (int frame = 0; frame < 100; ++frame) {
    pacer.PresentBegins(now);
    now += 1;
    now += pacer.TicksToWait(now, kFrequency, kHz, true);
  }
  EXPECT_GE(now - start, 100 * kPeriod / 2);
}

}  // namespace
}  // namespace tessaril
