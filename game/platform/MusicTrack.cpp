#include "game/platform/MusicTrack.h"

#include <mpg123.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tessaril {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct StreamFree {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};
using AudioStreamPtr = std::unique_ptr<SDL_AudioStream, StreamFree>;

// How the source's samples come.
struct SourceFormat {
  SDL_AudioFormat format = 0;
  int channels = 0;
  int rate = 0;
  bool operator==(const SourceFormat&) const = default;
};

// The most bytes of the source decoded at a time.
constexpr std::size_t kBlockBytes = 8192;
// The rates a WAV track may have: from the lowest of telephone sound to the highest of studio
// sound. Far below, a few bytes of the file are seconds of the device's sound; far above, every
// callback reads and resamples many times its own length.
constexpr std::uint32_t kLowestRate = 8000;
constexpr std::uint32_t kHighestRate = 192000;
// The fewest frames of the source decoded at a time, so that a slow source is not read in
// crumbs.
constexpr std::size_t kLeastPieceFrames = 256;

// A source decoded block by block and converted to the mixer's format through an SDL_AudioStream
// as the mixer asks for samples.
class StreamedTrack : public MusicSource {
 public:
  std::size_t Read(std::span<std::int16_t> out) final {
    auto* bytes = reinterpret_cast<Uint8*>(out.data());
    const int wanted = static_cast<int>(out.size_bytes());
    int got = 0;
    while (got < wanted && stream_) {
      const int taken = SDL_AudioStreamGet(stream_.get(), bytes + got, wanted - got);
      if (taken < 0) break;
      got += taken;
      if (got == wanted) break;
      if (switching_) {
        // The samples of the old format are all out: the block of the new one goes in.
        switching_ = false;
        if (Start(next_)) Put();
        continue;
      }
      if (ended_) break;
      SourceFormat format = format_;
      if (!Decode(block_, format, PieceFrames(wanted - got))) {
        ended_ = true;
        // The frame of silence that flushes the resampler would be all there is of a track
        // without sound, which the mixer would then loop as a sound of a few samples.
        if (fed_) mix::EndConversion(stream_.get(), format_.format, format_.channels);
      } else if (format != format_) {
        next_ = format;
        switching_ = true;
        mix::EndConversion(stream_.get(), format_.format, format_.channels);
      } else {
        Put();
      }
    }
    return static_cast<std::size_t>(got) / sizeof(std::int16_t);
  }

  void Rewind() final {
    SeekToStart();
    ended_ = false;
    fed_ = false;
    switching_ = false;
    if (stream_ && format_ == first_)
      SDL_AudioStreamClear(stream_.get());
    else
      Start(first_);
  }

 protected:
  // Sets up the conversion from the source's format at its beginning; false, with SDL_GetError()
  // telling why, when SDL cannot convert from it.
  bool Begin(const SourceFormat& format) {
    first_ = format;
    return Start(format);
  }
  // The next block of the source's samples, at most `frames` frames of them, and their format
  // when it differs from the one passed in. False at the end of the track or on a read error.
  virtual bool Decode(std::vector<Uint8>& block, SourceFormat& format, std::size_t frames) = 0;
  virtual void SeekToStart() = 0;

 private:
  // The frames of the source to decode next for `bytes` more of the mixer's output. The
  // conversion resamples all it is given at once, inside the audio callback under the device's
  // lock, so it is given about what this callback needs and no more: at a low rate a whole
  // block would be many callbacks' worth of work (and memory) at once, for which the game's
  // thread, starting a sound, would wait.
  std::size_t PieceFrames(int bytes) const {
    constexpr int kOutFrameBytes = mix::kChannels * static_cast<int>(sizeof(std::int16_t));
    const auto outFrames =
        static_cast<std::uint64_t>((bytes + kOutFrameBytes - 1) / kOutFrameBytes);
    const std::uint64_t inFrames =
        (outFrames * static_cast<std::uint64_t>(format_.rate) + mix::kFrequency - 1) /
        mix::kFrequency;
    return std::max<std::size_t>(static_cast<std::size_t>(inFrames), kLeastPieceFrames);
  }
  bool Start(const SourceFormat& format) {
    format_ = format;
    stream_.reset(SDL_NewAudioStream(format.format, static_cast<Uint8>(format.channels),
                                     format.rate, mix::kFormat, mix::kChannels, mix::kFrequency));
    return stream_ != nullptr;
  }
  void Put() {
    if (block_.empty()) return;
    SDL_AudioStreamPut(stream_.get(), block_.data(), static_cast<int>(block_.size()));
    fed_ = true;
  }

  SourceFormat first_;   // at the beginning of the track
  SourceFormat format_;  // of the samples going into stream_
  SourceFormat next_;    // of block_ while switching_
  AudioStreamPtr stream_;
  std::vector<Uint8> block_;
  bool ended_ = false;      // the source is out of samples; stream_ is flushed
  bool switching_ = false;  // the format changed: stream_ is flushed, block_ waits for a new one
  bool fed_ = false;        // samples went into stream_ since the beginning of the track
};

std::uint32_t Little32(const Uint8* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Little16(const Uint8* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// A RIFF WAVE file of uncompressed samples, read from its data chunk as it plays.
class WavTrack final : public StreamedTrack {
 public:
  // The file stands after the RIFF header ("RIFF", size, "WAVE").
  static std::unique_ptr<MusicSource> Open(FilePtr file, std::string& reason) {
    std::unique_ptr<WavTrack> track(new WavTrack(std::move(file)));
    if (!track->ReadHeader(reason)) return nullptr;
    if (!track->Begin(track->source_)) {
      reason = SDL_GetError();
      return nullptr;
    }
    return track;
  }

 private:
  explicit WavTrack(FilePtr file) : file_(std::move(file)) {}

  // Finds the format and the data chunks; other chunks are skipped.
  bool ReadHeader(std::string& reason) {
    std::FILE* f = file_.get();
    int tag = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    for (;;) {
      Uint8 chunk[8];
      if (std::fread(chunk, 1, sizeof chunk, f) != sizeof chunk) {
        reason = haveFormat ? "the WAV file has no sound data" : "the WAV file has no format";
        return false;
      }
      const std::uint32_t size = Little32(chunk + 4);
      if (std::memcmp(chunk, "fmt ", 4) == 0) {
        Uint8 fmt[40] = {};
        const std::size_t wanted = std::min<std::size_t>(size, sizeof fmt);
        if (size < 16 || std::fread(fmt, 1, wanted, f) != wanted) {
          reason = "the WAV file's format is cut short";
          return false;
        }
        tag = Little16(fmt);
        source_.channels = Little16(fmt + 2);
        rate = Little32(fmt + 4);
        bits = Little16(fmt + 14);
        // WAVE_FORMAT_EXTENSIBLE: the real encoding opens its sub-format's GUID.
        if (tag == 0xFFFE && wanted >= 26) tag = Little16(fmt + 24);
        haveFormat = true;
        if (std::fseek(f, static_cast<long>(size - wanted + (size & 1)), SEEK_CUR) != 0) break;
      } else if (std::memcmp(chunk, "data", 4) == 0) {
        if (!haveFormat) {
          reason = "the WAV file's sound data comes before its format";
          return false;
        }
        dataStart_ = std::ftell(f);
        dataBytes_ = size;
        left_ = size;
        break;
      } else if (std::fseek(f, static_cast<long>(size) + (size & 1), SEEK_CUR) != 0) {
        break;
      }
    }
    if (dataStart_ < 0) {
      reason = "the WAV file cannot be read";
      return false;
    }
    if (tag == 1 && bits == 8) {
      source_.format = AUDIO_S16SYS;  // widened as it is read
      widen8_ = true;
    } else if (tag == 1 && bits == 16) {
      source_.format = AUDIO_S16LSB;
    } else if (tag == 1 && bits == 24) {
      source_.format = AUDIO_S32LSB;  // widened as it is read
      packed24_ = true;
    } else if (tag == 1 && bits == 32) {
      source_.format = AUDIO_S32LSB;
    } else if (tag == 3 && bits == 32) {
      source_.format = AUDIO_F32LSB;
    } else {
      reason = "the WAV encoding " + std::to_string(tag) + " of " + std::to_string(bits) +
               " bits is not supported";
      return false;
    }
    if (source_.channels < 1 || source_.channels > 8) {
      reason = "the WAV file has " + std::to_string(source_.channels) + " channels";
      return false;
    }
    if (rate < kLowestRate || rate > kHighestRate) {
      reason = "the WAV file's rate of " + std::to_string(rate) + " Hz is outside " +
               std::to_string(kLowestRate) + " to " + std::to_string(kHighestRate) + " Hz";
      return false;
    }
    source_.rate = static_cast<int>(rate);
    frameBytes_ = static_cast<std::size_t>(source_.channels) * static_cast<std::size_t>(bits / 8);
    return true;
  }

  bool Decode(std::vector<Uint8>& block, SourceFormat&, std::size_t frames) override {
    const std::size_t most =
        std::min(kBlockBytes - kBlockBytes % frameBytes_, frames * frameBytes_);
    const std::size_t wanted = std::min<std::size_t>(left_, most);
    block.resize(wanted);
    std::size_t got = wanted > 0 ? std::fread(block.data(), 1, wanted, file_.get()) : 0;
    got -= got % frameBytes_;
    // A file shorter than its header says ends where it ends.
    left_ = got < wanted ? 0 : left_ - static_cast<std::uint32_t>(got);
    block.resize(got);
    if (widen8_) mix::WidenU8(block);
    if (packed24_) {
      // 24-bit samples become the top three bytes of 32-bit ones, from the back so that the
      // block can grow in place.
      const std::size_t samples = got / 3;
      block.resize(samples * 4);
      for (std::size_t i = samples; i-- > 0;) {
        const Uint8 b0 = block[3 * i], b1 = block[3 * i + 1], b2 = block[3 * i + 2];
        block[4 * i] = 0;
        block[4 * i + 1] = b0;
        block[4 * i + 2] = b1;
        block[4 * i + 3] = b2;
      }
    }
    return got > 0;
  }

  void SeekToStart() override {
    std::clearerr(file_.get());
    left_ = std::fseek(file_.get(), dataStart_, SEEK_SET) == 0 ? dataBytes_ : 0;
  }

  FilePtr file_;
  SourceFormat source_;
  long dataStart_ = -1;
  std::uint32_t dataBytes_ = 0;
  std::uint32_t left_ = 0;  // bytes of the data chunk not read yet
  std::size_t frameBytes_ = 1;
  bool widen8_ = false;
  bool packed24_ = false;
};

// An MP3 file decoded by libmpg123, which reads it through the FILE* it was opened as.
class Mp3Track final : public StreamedTrack {
 public:
  static std::unique_ptr<MusicSource> Open(FilePtr file, std::string& reason) {
    // Needed by libmpg123 before 1.27, harmless after.
    static const int ready = mpg123_init();
    if (ready != MPG123_OK) {
      reason = mpg123_plain_strerror(ready);
      return nullptr;
    }
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (handle == nullptr) {
      reason = mpg123_plain_strerror(error);
      return nullptr;
    }
    std::unique_ptr<Mp3Track> track(new Mp3Track(std::move(file), handle));
    // Decoded at the file's own rate and channels, 16-bit; SDL converts the rest.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(handle);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
      mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_replace_reader_handle(handle, &ReadFile, &SeekFile, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle, track->file_.get()) != MPG123_OK) {
      reason = mpg123_strerror(handle);
      return nullptr;
    }
    track->opened_ = true;
    // Reads up to the first frame: a file without MPEG audio fails here, not in the callback.
    const int found = mpg123_getformat(handle, &rate, &channels, &encoding);
    if (found != MPG123_OK) {
      reason = found == MPG123_DONE || found == MPG123_NEED_MORE ? "no MPEG audio in the file"
                                                                 : mpg123_strerror(handle);
      return nullptr;
    }
    if (!track->Begin({AUDIO_S16SYS, channels, static_cast<int>(rate)})) {
      reason = SDL_GetError();
      return nullptr;
    }
    return track;
  }

  ~Mp3Track() override {
    if (opened_) mpg123_close(handle_);
    mpg123_delete(handle_);
  }
  Mp3Track(const Mp3Track&) = delete;
  Mp3Track& operator=(const Mp3Track&) = delete;

 private:
  Mp3Track(FilePtr file, mpg123_handle* handle) : file_(std::move(file)), handle_(handle) {}

  static mpg123_ssize_t ReadFile(void* file, void* buffer, std::size_t bytes) {
    auto* f = static_cast<std::FILE*>(file);
    const std::size_t got = std::fread(buffer, 1, bytes, f);
    if (got == 0 && std::ferror(f)) return -1;
    return static_cast<mpg123_ssize_t>(got);
  }
  static off_t SeekFile(void* file, off_t offset, int whence) {
    auto* f = static_cast<std::FILE*>(file);
    if (std::fseek(f, static_cast<long>(offset), whence) != 0) return -1;
    return static_cast<off_t>(std::ftell(f));
  }

  bool Decode(std::vector<Uint8>& block, SourceFormat& format, std::size_t frames) override {
    // Room for the frames in stereo, the widest an MP3 file gives, so that the block holds whole
    // frames even when the format changes under it.
    block.resize(std::min(kBlockBytes, frames * 2 * sizeof(std::int16_t)));
    // A change of format gives no samples; a few calls in a row without any end the track
    // rather than spin on a broken file.
    for (int attempt = 0; attempt < 4; ++attempt) {
      std::size_t done = 0;
      const int result = mpg123_read(handle_, block.data(), block.size(), &done);
      if (result == MPG123_NEW_FORMAT) {
        long rate = 0;
        int channels = 0, encoding = 0;
        mpg123_getformat(handle_, &rate, &channels, &encoding);
        format = {AUDIO_S16SYS, channels, static_cast<int>(rate)};
      }
      if (done > 0) {
        block.resize(done);
        return true;
      }
      if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    }
    block.clear();
    return false;
  }

  // Opened anew rather than sought: a fresh decoder gives the beginning of a well-formed file
  // exactly as the first time, without what the last frames left in its state. (Some broken
  // frames libmpg123 decodes from memory the file never filled, and those may differ.)
  void SeekToStart() override {
    if (opened_) mpg123_close(handle_);
    std::rewind(file_.get());
    opened_ = mpg123_open_handle(handle_, file_.get()) == MPG123_OK;
  }

  FilePtr file_;
  mpg123_handle* handle_;
  bool opened_ = false;
};

}  // namespace

std::unique_ptr<MusicSource> OpenMusicTrack(std::FILE* file, const std::filesystem::path& name,
                                            std::string& reason) {
  FilePtr owned(file);
  Uint8 head[12];
  if (std::fread(head, 1, sizeof head, file) == sizeof head && std::memcmp(head, "RIFF", 4) == 0 &&
      std::memcmp(head + 8, "WAVE", 4) == 0)
    return WavTrack::Open(std::move(owned), reason);
  const std::u8string suffix = name.extension().u8string();
  std::string extension(suffix.begin(), suffix.end());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".wav") {
    reason = "not a WAV file (it does not begin with a RIFF WAVE header)";
    return nullptr;
  }
  std::rewind(file);
  return Mp3Track::Open(std::move(owned), reason);
}

}  // namespace tessaril
