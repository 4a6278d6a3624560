/*
 * Folds the game state and the sprites into one 64-bit number, by which two plays can be compared.
 * Both hashes feed an Fnv the state's values first and the sprites last; one walks the fields
 * through VisitStateFields, the other names them one by one, and StateHashOfVersion picks between
 * them. The result depends on the order of the values as well as on the values, so moving, adding
 * or dropping one gives other numbers than those already recorded in replays.
 */
#include "game/shell/StateHash.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <type_traits>

#include "formats/ReplayFile.h"

namespace tessaril {
namespace {

// FNV-1a over 64-bit words, low byte first.
class Fnv {
 public:
  void Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (v >> (8 * i)) & 0xFF;
      hash_ *= 0x100000001b3ULL;
    }
  }
  void Int(std::int64_t v) { Add(static_cast<std::uint64_t>(v)); }
  // Compares bits, not values: 0.0 and -0.0 hash differently.
  void Real(double v) { Add(std::bit_cast<std::uint64_t>(v)); }
  // The length goes in first, so that neighbouring strings cannot run together: "ab", "c" and "a",
  // "bc" feed different words.
  void Text(const std::string& v) {
    Int(static_cast<std::int64_t>(v.size()));
    for (const char c : v) Int(static_cast<unsigned char>(c));
  }
  template <class T>
  void Field(const T& v) {
    if constexpr (std::is_same_v<T, double>) {
      Real(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
      Text(v);
    } else {
      static_assert(std::is_integral_v<T>, "a field of a kind the hash does not know");
      Int(static_cast<std::int64_t>(v));
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

void AddSprites(Fnv& h, const TSpriteEngine& engine) {
  h.Int(engine.SpriteCount());
  for (std::int32_t i = 0; i < engine.SpriteCount(); ++i) {
    const TSprite& sprite = engine.SpriteAt(i);
    h.Real(sprite.X);
    h.Real(sprite.Y);
    h.Int(sprite.Width);
    h.Int(sprite.Height);
    h.Int(sprite.Z());
    h.Int(sprite.Deaded);
  }
}

}  // namespace

std::uint64_t StateHash(const GameState& s, const TSpriteEngine& sprites) {
  Fnv h;
  // Slots 1 to blasts are hashed: a BlastCount of 3 takes slots 1, 2 and 3, and one of 0 or less
  // takes none.
  const std::int32_t blasts = std::clamp(s.BlastCount, 0, kBlastSlots - 1);
  VisitStateFields(s, [&](StateField kind, const auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    // A run-time test: a machine field still compiles through h.Field() below, so its type has to
    // be one the hash knows.
    if (kind == StateField::Machine) return;
    if constexpr (IsArray<Field>::value) {
      for (std::size_t i = 0; i < field.size(); ++i) {
        // A spark of age 0 is skipped in every spark array, so that leftovers in its slot cannot
        // tell two plays apart.
        if (kind == StateField::Spark && s.SparkAge[i] == 0) continue;
        if (kind == StateField::Blast && (i < 1 || i > static_cast<std::size_t>(blasts))) continue;
        h.Field(field[i]);
      }
    } else {
      h.Field(field);
    }
  });
  AddSprites(h, sprites);
  return h.Value();
}

std::uint64_t ListedStateHash(const GameState& s, const TSpriteEngine& sprites) {
  Fnv h;
  for (const std::int64_t v :
       {std::int64_t{s.GameMode}, std::int64_t{s.Score}, std::int64_t{s.Lives},
        std::int64_t{s.LevelNo}, std::int64_t{s.BricksCleared}, std::int64_t{s.LevelGoal},
        std::int64_t{s.BallCount}, std::int64_t{s.PaddleSize}, std::int64_t{s.BallKind},
        std::int64_t{s.BallX}, std::int64_t{s.BallY}, std::int64_t{s.BlastCount},
        std::int64_t{s.ClearField}, std::int64_t{s.LifeLost}, std::int64_t{s.FireBall},
        std::int64_t{s.ClearAllBricks}, std::int64_t{s.LaserArmed}, std::int64_t{s.ShotReady},
        std::int64_t{s.CheatUsed}})
    h.Int(v);
  h.Real(s.PaddleX);
  h.Real(s.PaddleY);
  h.Real(s.BallSpeed);
  // Unlike in StateHash, sparks of age 0 count here too.
  for (int i = 0; i < kSparkCount; ++i) {
    h.Int(s.SparkX[i]);
    h.Int(s.SparkY[i]);
    h.Int(s.SparkAge[i]);
  }
  for (const std::int32_t score : s.RecordScores) h.Int(score);
  AddSprites(h, sprites);
  return h.Value();
}

std::uint64_t StateHashOfVersion(int version, const GameState& state,
                                 const TSpriteEngine& sprites) {
  return version >= formats::kWholeStateReplayVersion ? StateHash(state, sprites)
                                                      : ListedStateHash(state, sprites);
}

}  // namespace tessaril
