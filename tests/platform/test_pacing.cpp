// The frame pacer, on a counter of one tick per microsecond.
#include <gtest/gtest.h>

#include "game/platform/FramePacer.h"

namespace tessaril {
namespace {

constexpr std::uint64_t kMicro = 1'000'000;
constexpr std::uint64_t kMs = 1000;  // counter ticks in a millisecond

// Sleeps as the display does: whole milliseconds.
std::uint64_t Sleep(FramePacer& pacer, std::uint64_t now, int hz, bool vsync) {
  return now + kMs * pacer.MillisecondsToWait(now, kMicro, hz, vsync);
}

TEST(FramePacer, TheFirstFrameAndALateOneDoNotWait) {
  FramePacer pacer;
  EXPECT_EQ(pacer.MillisecondsToWait(500 * kMs, kMicro, 50, false), 0u);
  pacer.PresentBegins(500 * kMs);
  EXPECT_EQ(pacer.MillisecondsToWait(520 * kMs, kMicro, 50, false), 0u);
  EXPECT_EQ(pacer.MillisecondsToWait(560 * kMs, kMicro, 50, false), 0u);
  EXPECT_EQ(pacer.MillisecondsToWait(507 * kMs, kMicro, 50, false), 13u);
}

TEST(FramePacer, WithoutVsyncPresentsBeginOnePeriodApartHoweverLongThePresentTakes) {
  // 50 Hz (a 20 ms period): the present took 8 ms and the frame's drawing 5 ms. The next
  // present is due 20 ms after the last one began, not 20 ms after it ended.
  FramePacer pacer;
  std::uint64_t now = 1000 * kMs;
  for (int frame = 0; frame < 10; ++frame) {
    const std::uint64_t began = now;
    pacer.PresentBegins(began);
    now += 8 * kMs + 5 * kMs;
    now = Sleep(pacer, now, 50, false);
    EXPECT_EQ(now - began, 20 * kMs);
  }
}

TEST(FramePacer, ALoopThatSleepsWholeMillisecondsKeepsTheRefreshRate) {
  // At 60 Hz (16.67 ms) whole-millisecond sleeps cannot hit the period; rounded down they would
  // give 62 or more frames a second. Over one second the count stays at 60, give or take one,
  // whatever the frame's own time.
  for (const std::uint64_t busy : {0ull, 3000ull, 5300ull, 7700ull, 12'450ull}) {
    for (const int hz : {60, 0, 75}) {
      SCOPED_TRACE(testing::Message() << busy << " us busy, " << hz << " Hz");
      const int expected = hz == 0 ? 60 : hz;
      FramePacer pacer;
      std::uint64_t now = 0;
      int frames = 0;
      while (now < kMicro) {
        pacer.PresentBegins(now);
        ++frames;
        now += busy;
        now = Sleep(pacer, now, hz, false);
      }
      EXPECT_NEAR(frames, expected, 1);
    }
  }
}

TEST(FramePacer, WithVsyncTheWaitEndsWellBeforeTheNextRefresh) {
  // 50 Hz. The present blocks until the next refresh (a multiple of 20 ms). Wherever in the
  // period the present began, a frame that draws in 2 ms must be ready clearly before the refresh
  // after that one: a sleep wakes late by a little, and a display runs a little off its nominal
  // rate. A frame that arrives just after its refresh waits for the next one, and the loop then
  // shows only every second refresh.
  constexpr std::uint64_t kPeriod = 20 * kMs;
  for (std::uint64_t offset = 0; offset < kPeriod; offset += kMs / 2) {
    SCOPED_TRACE(offset);
    FramePacer pacer;
    const std::uint64_t began = 1000 * kMs + offset;
    pacer.MillisecondsToWait(began, kMicro, 50, true);
    pacer.PresentBegins(began);
    const std::uint64_t refresh = (began / kPeriod + 1) * kPeriod;
    const std::uint64_t ready = Sleep(pacer, refresh + 2 * kMs, 50, true);
    EXPECT_LE(ready + kPeriod / 4, refresh + kPeriod);
  }
}

TEST(FramePacer, WithAVsyncThatDoesNotWaitTheLoopStillRests) {
  // A present that returns at once, 1 ms of drawing: the loop keeps below twice the refresh
  // rate of 50 Hz.
  FramePacer pacer;
  std::uint64_t now = 0;
  int frames = 0;
  while (now < kMicro) {
    pacer.PresentBegins(now);
    ++frames;
    now += kMs;
    now = Sleep(pacer, now, 50, true);
  }
  EXPECT_LE(frames, 101);
}

}  // namespace
}  // namespace tessaril
