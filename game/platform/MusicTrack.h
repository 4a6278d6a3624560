#pragma once
// Music tracks streamed from their file into the mixer's format: WAV (PCM of 8, 16, 24 or 32
// bits, or 32-bit float, at 8000 to 192000 Hz) read piece by piece, MP3 decoded frame by frame by
// libmpg123. Each time the mixer asks, only about as much of the file is decoded and resampled
// as it asked for, so only a block or two of the track is in memory at a time, however long it
// is, and the audio callback's work follows the device's buffer, whatever the file's rate.
//
// The track is read on the audio thread, in the callback, from a file already open. That is on
// purpose: the file is a regular file (the caller refuses anything else), so a read is a copy
// from the page cache that the kernel's read-ahead keeps filled, of a few kilobytes every 23 ms.
// A ring buffer filled by a thread of our own would only matter for a cold disk, and a late read
// there costs a moment of music, never a frame of the game, which runs on the main thread.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "game/platform/Mixer.h"

namespace tessaril {

// Opens the track in `file`, whose name is `name`, for streaming. The kind is told by the
// content: a RIFF WAVE header is a WAV file; anything else is read as MP3, except in a file named
// .wav, which is refused as not a WAV file. Takes the file and closes it with the track. nullptr
// when it cannot be played, with `reason` telling why (the file is closed then too).
std::unique_ptr<MusicSource> OpenMusicTrack(std::FILE* file, const std::filesystem::path& name,
                                            std::string& reason);

}  // namespace tessaril
