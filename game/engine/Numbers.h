#pragma once
// Pascal's Trunc and Round into 32-bit integers, as the game's rules use them.
#include <cmath>
#include <cstdint>
#include <limits>

namespace tessaril {

// Truncation toward zero. Saturates instead of overflowing, so a position that ran far off the
// field can never become undefined behaviour; NaN reads as 0.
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

}  // namespace tessaril
