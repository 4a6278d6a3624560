// The MP3 music path: any bytes that are not a RIFF WAVE file, in a file named .mp3, go to
// libmpg123 through the game's MP3 track, which reads them as it plays; they either open as a
// track or are refused with a reason, and an open track streams whole frames, ends, and after a
// rewind streams as many samples again (the same ones for a well-formed file, which
// Mp3Track.DecodesTheToneAndRewinds holds; see MusicFuzz.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/MusicFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaril::fuzz::PlayTrack(data, size, "fuzz.mp3", tessaril::fuzz::Repeat::Length);
  return 0;
}
