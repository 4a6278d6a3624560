/*
 * Checks the seeded random generator and the cosine lookup by calling them directly. The generator
 * tests go from exact values to properties: known output for one seed, equal sequences for equal
 * seeds, range limits, then rough uniformity. The seeds are fixed, so a statistical check gives
 * the same verdict on each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "game/engine/CosineTable.h"
#include "game/engine/Random.h"

namespace tessaril {
namespace {

// RandomReal is the raw 32-bit output scaled by 2^-32, so it shows the raw sequence exactly.
TEST(Pcg32Random, MatchesTheReferenceGenerator) {
  // The reference demo's first outputs for seed 42, stream 54.
  const std::array<std::uint32_t, 6> reference = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                  0x83d2f293, 0xbfa4784b, 0xcbed606e};
  Pcg32Random rng(42, 54);
  // Exact comparison of doubles is right here: 32 bits fit a double's significand, and scaling by
  // a power of two does not round.
  for (std::uint32_t value : reference) EXPECT_EQ(rng.RandomReal(), value * 0x1p-32);
}

TEST(Pcg32Random, SameSeedSameSequence) {
  Pcg32Random a(1234), b(1234), c(1235);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::int32_t va = a.Random(1000);
    EXPECT_EQ(va, b.Random(1000));
    differs = differs || va != c.Random(1000);
  }
  EXPECT_TRUE(differs);
  a.Seed(1234);
  b.Seed(1234);
  EXPECT_EQ(a.RandomReal(), b.RandomReal());
}

TEST(Pcg32Random, RandomStaysInRange) {
  Pcg32Random rng(99);
  for (std::int32_t n : {1, 2, 3, 7, 50, 1000, std::numeric_limits<std::int32_t>::max()}) {
    for (int i = 0; i < 2000; ++i) {
      const std::int32_t v = rng.Random(n);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
    }
  }
  // No value is both at least 0 and below a bound of zero or less; the expected answer is 0.
  EXPECT_EQ(rng.Random(0), 0);
  EXPECT_EQ(rng.Random(-5), 0);
  for (int i = 0; i < 10000; ++i) {
    const double r = rng.RandomReal();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

TEST(Pcg32Random, RoughlyUniform) {
  Pcg32Random rng(2024);
  constexpr int kDraws = 60000;
  std::array<int, 6> counts{};
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(rng.Random(6))];
  for (int c : counts) EXPECT_NEAR(c, kDraws / 6, kDraws / 6 / 20);  // within 5 %
  std::array<int, 10> deciles{};
  double sum = 0;
  for (int i = 0; i < kDraws; ++i) {
    const double r = rng.RandomReal();
    sum += r;
    // The index stays in bounds because r is below 1: the largest r, 1 - 2^-32, gives 9.99..., so
    // 9.
    ++deciles[static_cast<std::size_t>(r * 10)];
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
  for (int c : deciles) EXPECT_NEAR(c, kDraws / 10, kDraws / 10 / 10);
}

TEST(CosineTable, IndexTakenModulo256) {
  EXPECT_DOUBLE_EQ(CosineTable(0), 1.0);
  EXPECT_NEAR(CosineTable(64), 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(CosineTable(128), -1.0);
  EXPECT_DOUBLE_EQ(CosineTable(-1), CosineTable(255));
  EXPECT_DOUBLE_EQ(CosineTable(-256), 1.0);
  // -300 + 2 * 256 = 212.
  EXPECT_DOUBLE_EQ(CosineTable(-300), CosineTable(212));
  EXPECT_DOUBLE_EQ(CosineTable(256 * 1000 + 5), CosineTable(5));
  EXPECT_DOUBLE_EQ(CosineTable(std::numeric_limits<std::int32_t>::min()),
                   1.0);  // -2^31 = 0 mod 256
}

}  // namespace
}  // namespace tessaril
