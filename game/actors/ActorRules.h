#pragma once
// Small helpers shared by the five actors and the level procedures.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "game/shell/GameState.h"

namespace tessaril::actors {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kHalfPi = 1.5707963267948966;

// Pascal's Trunc into a 32-bit integer. Saturates instead of overflowing, so a position that
// ran far off the field can never become undefined behaviour.
inline std::int32_t TruncInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  if (value <= lo) return std::numeric_limits<std::int32_t>::min();
  if (value >= hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// Rounded to nearest, ties to even (the default rounding mode), saturated like TruncInt.
inline std::int32_t RoundInt(double value) { return TruncInt(std::nearbyint(value)); }

// "shar" + 1, "kirp" + 2 + 3: a picture name built from a prefix and decimal numbers.
inline std::string PictureName(std::string_view prefix, std::int32_t a) {
  return std::string(prefix) + std::to_string(a);
}
inline std::string PictureName(std::string_view prefix, std::int32_t a, std::int32_t b) {
  return std::string(prefix) + std::to_string(a) + std::to_string(b);
}

// Every bounce and every contact of a ball: +0.01 while below 6.0, so the speed may end up to
// 0.01 above the cap and then stays there.
inline void SpeedUp(GameState& state) {
  if (state.BallSpeed < 6.0) state.BallSpeed += 0.01;
}

}  // namespace tessaril::actors
