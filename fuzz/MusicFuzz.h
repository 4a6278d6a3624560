#pragma once
// Plays fuzz input as a music track the way the mixer does: opened from a file, read in pieces of
// an odd size until it ends, rewound, and read again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "game/platform/Mixer.h"
#include "game/platform/MusicTrack.h"

namespace tessaril::fuzz {

// The samples of one time through, read as the device asks (1021 frames at a time).
inline std::vector<std::int16_t> ReadThrough(MusicSource& track) {
  // More than any input the fuzzer makes can hold at the lowest rate: a track that never ends
  // is a fault.
  constexpr std::size_t kMost = std::size_t{1} << 26;
  std::vector<std::int16_t> all, piece(1021 * mix::kChannels);
  for (;;) {
    const std::size_t got = track.Read(piece);
    FUZZ_CHECK(got <= piece.size());
    FUZZ_CHECK(got % mix::kChannels == 0);
    all.insert(all.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
    FUZZ_CHECK(all.size() < kMost);
    if (got < piece.size()) break;
  }
  // At the end it stays at the end.
  FUZZ_CHECK(track.Read(piece) == 0);
  return all;
}

// What the second time through must repeat: the samples themselves, or only how many there
// are. libmpg123 decodes some broken frames from its own memory that the file never filled
// (valgrind: "depends on uninitialised value(s)" in the samples it returns), so after a rewind
// such a frame may sound different; where the frames begin and end comes from the file alone.
enum class Repeat { Samples, Length };

inline void PlayTrack(const std::uint8_t* data, std::size_t size, const char* name,
                      Repeat repeat) {
  // The reader takes a FILE*; the input is one in memory (a zero-length one is an empty file).
  static std::uint8_t none = 0;
  std::FILE* file =
      size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb") : fmemopen(&none, 1, "r");
  if (file == nullptr) return;
  if (size == 0) std::fgetc(file);  // at its end
  std::string reason;
  const auto track = OpenMusicTrack(file, name, reason);
  if (!track) {
    FUZZ_CHECK(!reason.empty());
    return;
  }
  const std::vector<std::int16_t> first = ReadThrough(*track);
  track->Rewind();
  const std::vector<std::int16_t> again = ReadThrough(*track);
  if (repeat == Repeat::Samples) {
    FUZZ_CHECK(again == first);
  } else {
    FUZZ_CHECK(again.size() == first.size());
  }
}

}  // namespace tessaril::fuzz
