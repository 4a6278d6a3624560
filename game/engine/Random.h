#pragma once
// The game's one pseudo-random generator, reseeded from the clock by the game's rules.
#include <cstdint>

namespace tessaril {

class RandomGenerator {
 public:
  virtual ~RandomGenerator() = default;
  virtual void Seed(std::uint64_t seed) = 0;
  // Uniform integer 0 <= value < n; 0 when n <= 0.
  virtual std::int32_t Random(std::int32_t n) = 0;
  // Uniform real in [0, 1).
  virtual double RandomReal() = 0;
};

// PCG32: small, fast, the same sequence on every platform for the same seed.
class Pcg32Random final : public RandomGenerator {
 public:
  explicit Pcg32Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
  // A generator on one of PCG32's independent streams (the reference generator's "initseq").
  Pcg32Random(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1u) | 1u) {
    Seed(seed);
  }
  // Restarts the sequence; the stream is kept.
  void Seed(std::uint64_t seed) override;
  std::int32_t Random(std::int32_t n) override;
  double RandomReal() override;

 private:
  std::uint32_t Next();
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0xda3e39cb94b95bdbULL;  // the reference generator's default stream
};

}  // namespace tessaril
