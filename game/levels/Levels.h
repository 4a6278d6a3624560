#pragma once
// The game's procedures around levels: a new game, loading a level, serving a ball. The main
// form's Button3Click, Button2Click and Button1Click call them.
#include <filesystem>
#include <optional>
#include <string>

#include "formats/LevelFile.h"
#include "game/actors/World.h"

namespace tessaril {

// New game: resets the counters of a game and loads level 1 (through world.Button2Click).
// The caller serves.
void NewGame(World& world);

// Removes the bricks, resets the level state and places the bricks of the level as read (from
// its file, or from a replay). A file that could not be read is an empty level, which the next
// ball step completes at once. Returns, in English, what keeps a file that is there from being a
// level (LevelFault).
std::optional<std::string> LoadLevel(World& world, const formats::LevelReadResult& level);

// Why a level file read so is no level, for the designer who made it: it cannot be read, or a
// value that must be a number is not. Nothing for a level, for an empty one ("0"), and for a
// missing file, which the rules play as an empty level. The reader's leniency stays silent:
// records outside the grid, a file that ends early, text after a number.
std::optional<std::string> LevelFault(const formats::LevelReadResult& level);

// Removes every ball, resets the ball state and puts a fresh ball on the paddle.
void Serve(World& world);

// "levels/lev<N>.lev", relative to the game's folder.
std::filesystem::path LevelFileOf(std::int32_t levelNo);

}  // namespace tessaril
