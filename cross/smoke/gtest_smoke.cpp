// A cross-built GoogleTest binary: a test that passes, and one that fails, run on its own to see
// that a failure's exit status comes through Wine.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

TEST(Smoke, ThreadsOfThePosixModelRun) {
  std::mutex mutex;
  int count = 0;
  std::thread other([&] {
    std::lock_guard lock(mutex);
    ++count;
  });
  other.join();
  EXPECT_EQ(count, 1);
}

TEST(Smoke, FailsWhenRun) { FAIL() << "meant to fail"; }
