#pragma once
// The random generator the core sees while a game is recorded.
#include <cstdint>
#include <vector>

#include "game/engine/Random.h"

namespace tessaril {

// A RandomReal among the traced draws; the others are the n of Random(n).
inline constexpr std::int32_t kRealDraw = -1;

// The random generator seen by the core, remembering the last seed and the draws since, so a
// replay can set a fresh generator to the same point.
class TracedRandom final : public RandomGenerator {
 public:
  explicit TracedRandom(RandomGenerator& inner) : inner_(inner) {}
  void Seed(std::uint64_t seed) override;
  std::int32_t Random(std::int32_t n) override;
  double RandomReal() override;
  std::uint64_t LastSeed() const { return seed_; }
  const std::vector<std::int32_t>& Draws() const { return draws_; }

 private:
  RandomGenerator& inner_;
  std::uint64_t seed_ = 0x853c49e6748fea9bULL;  // Pcg32Random's own first seed
  std::vector<std::int32_t> draws_;
};

}  // namespace tessaril
