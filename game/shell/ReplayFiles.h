#pragma once
// Where a recorded game's replay is kept: replays/last in the player's folder, and beside the
// record it set (replays/rec1 .. rec5, which move and drop with their places).
#include <filesystem>
#include <string>

#include "formats/RecordReplays.h"
#include "formats/ReplayFile.h"

namespace tessaril {

using formats::LastReplayFile;
using formats::RecordReplayFile;

// Writes the replay's file bytes as replays/last under folder and, when its game set a record
// in the records file, beside that record, wherever other games have moved it since (the
// records below it moved down with their replays when it was entered). Throws what the writes
// throw.
void KeepReplayFiles(const std::filesystem::path& folder, const std::filesystem::path& records,
                     const formats::Replay& replay, const std::string& bytes, bool setARecord);

}  // namespace tessaril
