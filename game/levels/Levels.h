#pragma once
// The game's procedures around levels: a new game, loading a level, serving a ball. The main
// form's Button3Click, Button2Click and Button1Click call them.
#include <filesystem>

#include "game/actors/World.h"

namespace tessaril {

// New game: resets the counters of a game and loads level 1 (through world.Button2Click).
// The caller serves.
void NewGame(World& world);

// Removes the bricks, resets the level state and places the bricks of the level file. A file
// that cannot be read is an empty level, which the next ball step completes at once.
void LoadLevel(World& world, const std::filesystem::path& levelFile);

// Removes every ball, resets the ball state and puts a fresh ball on the paddle.
void Serve(World& world);

// "levels/lev<N>.lev", relative to the game's folder.
std::filesystem::path LevelFileOf(std::int32_t levelNo);

}  // namespace tessaril
