#pragma once
// Test support: SDL started once for the whole test program on the dummy video and audio
// drivers, and small helpers for pictures and pixels.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/engine/Bitmap.h"
#include "game/engine/ImageList.h"

namespace tessaril::test {

// The SDL user event the music's end hook posts in this test program.
Uint32 MusicEvent();

// A picture item holding the given picture.
PictureItem MakeItem(const Bitmap& picture, bool transparent, std::uint32_t key = 0);

// A complete RIFF WAVE file: 8-bit mono PCM, a sine tone of the given length.
std::vector<std::uint8_t> MakeWave(int sampleRate, int samples);

// Bounding box of the pixels that differ from background; w = 0 when there are none.
SDL_Rect BoundsOfNot(const Bitmap& bitmap, std::uint32_t background);

// Where a test may write pictures for a person to look at: $TESSARIL_SHOTS, or empty.
std::string ShotsFolder();

}  // namespace tessaril::test
