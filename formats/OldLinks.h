#pragma once
// The links older versions left in the player's folder. Their launchers filled the folder with
// symbolic links to the installed pictures, music and levels, which dangled once the game was
// removed. Today's programs make none, and tidy a folder an older version made at their start.
#include <filesystem>

#include "formats/Folders.h"

namespace tessaril::formats {

// Whether a link in `folder` with this target leads into an installed data folder of the game:
// the present one (`data`), or any folder named share/tessaril (older versions) or
// share/games/tessaril (today's) under any prefix, judged by the target's path alone, so that
// a link whose target is gone counts too. Never a target inside `player`, the player's folder
// itself.
bool LeadsIntoGameData(const std::filesystem::path& folder, const std::filesystem::path& target,
                       const Folders& folders);

// Removes the symbolic links an older version made: those in the player's folder and in its
// levels/ whose target LeadsIntoGameData. Links the player made elsewhere stay, and so does
// every file and folder that is not a link. Nothing here fails the program: a link that cannot be
// removed stays.
void RemoveOldLinks(const Folders& folders);

}  // namespace tessaril::formats
