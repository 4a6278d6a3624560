// The state hash of the replays' checkpoints: every field of the state record counts but what
// follows the machine, and only the slots of the spark and blast tables in use.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "game/shell/StateHash.h"

namespace tessaril::testing {
namespace {

template <class T>
void Change(T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    value = !value;
  } else if constexpr (std::is_same_v<T, std::string>) {
    value += "x";
  } else {
    value += 1;
  }
}

GameState InPlay() {
  GameState s;
  s.BlastCount = 2;
  s.SparkAge[3] = 10;
  return s;
}

// Each field in turn, through the same list the hash goes by: a field of the record and not of
// the list does not build.
TEST(StateHash, EachFieldButTheMachinesCounts) {
  TSpriteEngine sprites;
  const std::uint64_t base = StateHash(InPlay(), sprites);
  int field = 0;
  const GameState fields = InPlay();
  VisitStateFields(fields, [&](StateField kind, const auto&) {
    GameState s = InPlay();
    int at = 0;
    VisitStateFields(s, [&](StateField, auto& value) {
      if (at++ != field) return;
      using Value = std::remove_cvref_t<decltype(value)>;
      if constexpr (requires { value.size(); } && !std::is_same_v<Value, std::string>) {
        Change(value[kind == StateField::Spark ? 3 : 1]);  // a slot in use
      } else {
        Change(value);
      }
    });
    const bool counts = StateHash(s, sprites) != base;
    EXPECT_EQ(counts, kind != StateField::Machine) << "field " << field;
    ++field;
  });
  EXPECT_EQ(field, 34);
}

TEST(StateHash, FreeSlotsOfTheTablesDoNotCount) {
  TSpriteEngine sprites;
  const std::uint64_t base = StateHash(InPlay(), sprites);
  const auto changed = [&](auto change) {
    GameState s = InPlay();
    change(s);
    return StateHash(s, sprites) != base;
  };
  EXPECT_FALSE(changed([](GameState& s) { s.SparkX[4] = 7; }));  // a free spark slot
  EXPECT_FALSE(changed([](GameState& s) { s.BlastY[3] = 7; }));  // past the blast count
  EXPECT_FALSE(changed([](GameState& s) { s.BlastX[0] = 7; }));  // never used
  EXPECT_TRUE(changed([](GameState& s) { s.SparkY[3] = 7; }));
  EXPECT_TRUE(changed([](GameState& s) { s.BlastX[2] = 7; }));
}

// The earlier versions' replays keep the hash they were recorded with, blind as it was to the
// menu's tick and the records' names.
TEST(StateHash, OlderVersionsKeepTheListedHash) {
  TSpriteEngine sprites;
  GameState s = InPlay();
  const std::uint64_t listed = ListedStateHash(s, sprites);
  s.MenuTick += 1;
  s.RecordNames[0] = "Вася";
  EXPECT_EQ(ListedStateHash(s, sprites), listed);
  EXPECT_EQ(StateHashOfVersion(5, s, sprites), listed);
  EXPECT_NE(StateHashOfVersion(6, s, sprites), StateHash(InPlay(), sprites));
  EXPECT_EQ(StateHashOfVersion(6, s, sprites), StateHash(s, sprites));
}

}  // namespace
}  // namespace tessaril::testing
