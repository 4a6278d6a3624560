#pragma once
// The game state that replay checkpoints compare: two plays that agree here agree on what
// follows.
#include <cstdint>

#include "game/actors/GameState.h"
#include "game/engine/Sprite.h"

namespace tessaril {

// Every field of the state record as VisitStateFields lists it (doubles by their bits, the
// machine's fields left out), and every sprite's place, size, depth and death. Replays from
// version 6 on.
std::uint64_t StateHash(const GameState& state, const TSpriteEngine& sprites);

// The hash replays of versions 1 to 5 were recorded with, which lists the state's playing
// fields by hand; kept as it was, so that they keep playing.
std::uint64_t ListedStateHash(const GameState& state, const TSpriteEngine& sprites);

// The hash a replay of this format version checks.
std::uint64_t StateHashOfVersion(int version, const GameState& state, const TSpriteEngine& sprites);

}  // namespace tessaril
