#pragma once
// The fonts live in the drawing layer (game/drawing/FontLibrary.h); this name is kept for the
// files of the back end that include it from here.
#include "game/drawing/FontLibrary.h"
