/*
 * Passes each draw on to the wrapped generator and logs its argument; seeding empties the log,
 * which thus starts at the last seed.
 */
#include "game/shell/TracedRandom.h"

namespace tessaril {

void TracedRandom::Seed(std::uint64_t seed) {
  inner_.Seed(seed);
  seed_ = seed;
  draws_.clear();
}

std::int32_t TracedRandom::Random(std::int32_t n) {
  draws_.push_back(n < 0 ? 0 : n);  // every n <= 0 draws alike
  return inner_.Random(n);
}

double TracedRandom::RandomReal() {
  draws_.push_back(kRealDraw);
  return inner_.RandomReal();
}

}  // namespace tessaril
