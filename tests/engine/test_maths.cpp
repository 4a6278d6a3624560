// The game's own sine, cosine and power give the same bits on every system the game is built
// for: these values were taken from them once, and a build whose maths round differently (a C
// library's, or a compiler that fuses or folds their arithmetic) fails here. Every value is the
// exact bit pattern of a double.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <numbers>

#include "game/engine/CosineTable.h"
#include "game/engine/Maths.h"

namespace tessaril::testing {
namespace {

double D(std::uint64_t bits) { return std::bit_cast<double>(bits); }
std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(PortableMaths, SineAndCosineGiveTheirRecordedBits) {
  const struct {
    std::uint64_t x, sin, cos;
  } cases[] = {
      {0x0000000000000000ULL, 0x0000000000000000ULL, 0x3ff0000000000000ULL},  // 0
      {0x8000000000000000ULL, 0x8000000000000000ULL, 0x3ff0000000000000ULL},  // -0
      {0x01a56e1fc2f8f359ULL, 0x01a56e1fc2f8f359ULL, 0x3ff0000000000000ULL},  // 1e-300
      {0x3fe0000000000000ULL, 0x3fdeaee8744b05f0ULL, 0x3fec1528065b7d50ULL},  // 0.5
      {0x3ff921fb54442d18ULL, 0x3ff0000000000000ULL, 0x3c91a62633145c07ULL},  // pi/2
      {0x400921fb54442d18ULL, 0x3ca1a62633145c07ULL, 0xbff0000000000000ULL},  // pi
      {0x401921fb54442d18ULL, 0xbcb1a62633145c07ULL, 0x3ff0000000000000ULL},  // 2 pi
      {0xc002d97c7f3321d2ULL, 0xbfe6a09e667f3bcdULL, 0xbfe6a09e667f3bccULL},  // -3 pi/4
      {0x401d000000000000ULL, 0x3fea56adb62a27b9ULL, 0x3fe22c6f50dc3fbeULL},  // 7.25
      {0x412e848000000000ULL, 0xbfd6664b2568d867ULL, 0x3fedf9df9906d32cULL},  // 1e6
      {0x4480f0cf064dd592ULL, 0xbfeb453ab76bf397ULL, 0x3fe0be2cef01c8f4ULL},  // 1e22
      {0xbf50624dd2f1a9fcULL, 0xbf50624da5218a62ULL, 0x3feffffef390876cULL},  // -0.001
      // Angles where glibc (on a processor with FMA) rounds both the other way.
      {0x3fdfe81cb46bacf7ULL, 0x3fde99efa4751c86ULL, 0x3fec1adffb862cc1ULL},  // 0.498542
      {0x3fe8060999dcb578ULL, 0x3fe5d466997eed6aULL, 0x3fe765e0d1081d5aULL},  // 0.750737
      {0x3fea80cd855970b4ULL, 0x3fe7934cca5353d4ULL, 0x3fe5a350d15e7dc2ULL},  // 0.828223
      {0x40027c4b90214ad3ULL, 0x3fe7a21dbf4b9862ULL, 0xbfe593211df4d02eULL},  // 2.310691
  };
  const RulesMaths& maths = PortableMaths();
  for (const auto& c : cases) {
    SCOPED_TRACE(D(c.x));
    EXPECT_EQ(Bits(maths.Sin(D(c.x))), c.sin);
    EXPECT_EQ(Bits(maths.Cos(D(c.x))), c.cos);
  }
}

TEST(PortableMaths, PowerGivesItsRecordedBits) {
  const struct {
    std::uint64_t base, exponent, result;
  } cases[] = {
      {0x0000000000000000ULL, 0x3ff8000000000000ULL, 0x0000000000000000ULL},  // 0 ^ 1.5
      {0x3ff0000000000000ULL, 0x3ff8000000000000ULL, 0x3ff0000000000000ULL},  // 1 ^ 1.5
      {0x3fe0000000000000ULL, 0x3ff8000000000000ULL, 0x3fd6a09e667f3bcdULL},  // 0.5 ^ 1.5
      {0x3fd0000000000000ULL, 0x3ff8000000000000ULL, 0x3fc0000000000000ULL},  // 0.25 ^ 1.5
      {0x3fbf9add3739635fULL, 0x3ff8000000000000ULL, 0x3fa635ae0255b2b9ULL},  // 0.123456789 ^ 1.5
      {0x3fef9add3c0e56b8ULL, 0x3ff8000000000000ULL, 0x3fef68c3f6de4810ULL},  // 0.987654321 ^ 1.5
      {0x3fd5555555555555ULL, 0x3ff8000000000000ULL, 0x3fc8a2345cc04425ULL},  // 1/3 ^ 1.5
      {0x3fb999999999999aULL, 0x3ff8000000000000ULL, 0x3fa030dc4ea03a73ULL},  // 0.1 ^ 1.5
      {0x3fe6666666666666ULL, 0x3ff8000000000000ULL, 0x3fe2bdbe460916e0ULL},  // 0.7 ^ 1.5
      {0x4000000000000000ULL, 0x3fe0000000000000ULL, 0x3ff6a09e667f3bcdULL},  // 2 ^ 0.5
      {0x4024000000000000ULL, 0xc000000000000000ULL, 0x3f847ae147ae147bULL},  // 10 ^ -2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(D(c.base));
    EXPECT_EQ(Bits(PortableMaths().Pow(D(c.base), D(c.exponent))), c.result);
  }
}

// The menu's cosine table, all 256 entries at once (FNV-1a over their bits), and a few by value.
TEST(PortableMaths, CosineTableGivesItsRecordedBits) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (int i = 0; i < 256; ++i) {
    const std::uint64_t bits = Bits(CosineTable(i));
    for (int k = 0; k < 8; ++k) {
      hash ^= (bits >> (8 * k)) & 0xFF;
      hash *= 0x100000001b3ULL;
    }
  }
  EXPECT_EQ(hash, 0xc193168f9b032fe5ULL);
  EXPECT_EQ(CosineTable(0), 1.0);
  EXPECT_EQ(Bits(CosineTable(64)), Bits(PortableMaths().Cos(std::numbers::pi / 2)));
  EXPECT_EQ(CosineTable(-1), CosineTable(255));
  EXPECT_EQ(CosineTable(300), CosineTable(44));
}

}  // namespace
}  // namespace tessaril::testing
