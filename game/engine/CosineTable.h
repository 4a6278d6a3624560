#pragma once
#include <cstdint>
#include <numbers>

#include "game/engine/Maths.h"

namespace tessaril {

// cos(2*pi*i/256), the index taken modulo 256 (negative indices too).
inline double CosineTable(std::int32_t i) {
  const std::int32_t m = ((i % 256) + 256) % 256;
  return PortableMaths().Cos(2.0 * std::numbers::pi * m / 256.0);
}

}  // namespace tessaril
