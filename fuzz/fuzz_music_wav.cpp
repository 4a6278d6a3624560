// The WAV music reader: any bytes in a file named .wav either open as a track or are refused
// with a reason; an open track streams whole frames of the mixer's format, ends, and after a
// rewind streams the same samples again.
#include <cstddef>
#include <cstdint>

#include "fuzz/MusicFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaril::fuzz::PlayTrack(data, size, "fuzz.wav", tessaril::fuzz::Repeat::Samples);
  return 0;
}
