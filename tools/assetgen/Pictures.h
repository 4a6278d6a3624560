#pragma once
// Every picture of the asset pack and every stored picture, each drawn from code.
#include "game/engine/Bitmap.h"
#include "tools/assetgen/Words.h"

namespace tessaril::assetgen {

// Sizes the game relies on.
inline constexpr int kBrickWidth = 50, kBrickHeight = 20;
inline constexpr int kBallSize = 10;
inline constexpr int kPaddleHeight = 14;
inline constexpr int kPaddleWidths[5] = {60, 80, 100, 120, 140};
inline constexpr int kBonusWidth = 36, kBonusHeight = 16;
inline constexpr int kDigitWidth = 18, kDigitHeight = 24;

// Bricks: kind 1..9; frame 1..3 for the animated kinds 2, 3, 6..9 (1 for the others).
// Kinds 1, 3, 4, 5 are opaque; the others are keyed on black.
Bitmap DrawBrick(int kind, int frame);

// Balls "shar1".."shar4", keyed on black.
Bitmap DrawBall(int kind);
// Paddles "pod1".."pod5", keyed on black.
Bitmap DrawPaddle(int size);
// Falling bonuses "b1".."b12", the laser gun "b13" and the shot "b14", keyed on black.
Bitmap DrawBonus(int kind);
// Score digits "i0".."i9", keyed on black.
Bitmap DrawDigit(int digit);

// "Panel1": the level intro banner, opaque.
Bitmap DrawLevelBanner();
// The menu backdrop (800 x 600, opaque) and the playfield backdrop tile (opaque).
Bitmap DrawMenuBackground();
Bitmap DrawPlayfield();
// Menu pictures, keyed on black: "m1" the title lettering, "m5" the emblem, "m6" the halo.
Bitmap DrawTitle();
Bitmap DrawEmblem();
Bitmap DrawHalo();

// Stored pictures.
Bitmap DrawSpark();  // "eff1"
// The ones with words write them in the language of `words`.
Bitmap DrawCaption(int n, const Words& words);    // "m2", "m3", "m4" for n = 2, 3, 4
Bitmap DrawLoadingTitle(const Words& words);      // "loading"
Bitmap DrawRecordBackground(const Words& words);  // "record"

}  // namespace tessaril::assetgen
