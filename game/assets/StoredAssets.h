#pragma once
// Pictures and sounds stored in the game binary (made by the asset generator at build time).
#include <string_view>

#include "game/engine/Bitmap.h"
#include "game/machine/Platform.h"

namespace tessaril {

// "eff1" (2 x 2 red), "m2" (135 x 30), "m3" (160 x 33), "m4" (161 x 30),
// "loading" (320 x 150, the loading window's title picture),
// "record" (232 x 77, the record dialog's background). Throws std::out_of_range otherwise.
// In the player's language (PictureSet.h): the pictures with words have a version per
// language, and any other is the Russian one.
Bitmap StoredPicture(std::string_view name);
// The same in the language set `set` ("en"; "" is Russian).
Bitmap StoredPicture(std::string_view name, std::string_view set);
// "snd", "morf", "pop", "las": complete RIFF WAVE files. Throws std::out_of_range otherwise.
Wave StoredWave(std::string_view name);

}  // namespace tessaril
