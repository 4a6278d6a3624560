#include "game/engine/Random.h"

namespace tessaril {

void Pcg32Random::Seed(std::uint64_t seed) {
  // The reference seeding of PCG32: advance from zero, add the seed, advance again.
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

std::uint32_t Pcg32Random::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::int32_t Pcg32Random::Random(std::int32_t n) {
  if (n <= 0) return 0;
  // Reject the few low values that would make some results more likely than others.
  const auto bound = static_cast<std::uint32_t>(n);
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint32_t r = Next();
    if (r >= threshold) return static_cast<std::int32_t>(r % bound);
  }
}

double Pcg32Random::RandomReal() { return Next() * 0x1p-32; }

}  // namespace tessaril
