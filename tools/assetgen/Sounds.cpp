// The four stored sound effects, each exactly in the format the game's wave list expects.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/assetgen/Audio.h"

namespace tessaril::assetgen {

namespace {

// Synthesises four short mono sounds and returns the one asked for as a complete WAV file in
// memory. MakeSound looks up the format by name, runs the matching generator, and passes the
// result through Finish and then EncodeWave. Generators work in floating point at whatever
// loudness their layers add up to, so levelling must come before quantising. The noise sources are
// seeded with constants, and no state is shared between calls.
constexpr double kTau = 6.283185307179586;

// Writes the low byte first, as RIFF requires, whatever the byte order of the host.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 255));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 255));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Scales to the given peak and fades the last few milliseconds, so the sound ends on silence.
std::vector<float> Finish(std::vector<float> s, int rate, float peak) {
  float max = 0;
  for (float v : s) max = std::max(max, std::fabs(v));
  // An all-zero buffer gets gain 0 instead of a division by zero.
  const float gain = max > 0 ? peak / max : 0;
  // This is 5 ms: 55 samples at 11025 Hz, 110 at 22050 Hz. The final sample has left = 0 and so
  // becomes exactly zero.
  const std::size_t fade = std::min(s.size(), static_cast<std::size_t>(rate / 200));
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] *= gain;
    const std::size_t left = s.size() - 1 - i;
    if (left < fade) s[i] *= static_cast<float>(left) / static_cast<float>(fade);
  }
  if (!s.empty()) s.front() = 0;
  return s;
}

// A crisp brick break: a cracking noise burst, a thump, and glassy shards ringing out.
std::vector<float> Break(const SoundFormat& f) {
  std::vector<float> s(static_cast<std::size_t>(f.Samples));
  Rng rng(101);
  struct Shard {
    double freq, start, decay, amp;
  };
  const Shard shards[] = {{1760, 0.000, 0.09, 0.50}, {2637, 0.012, 0.07, 0.40},
                          {3520, 0.030, 0.05, 0.30}, {2093, 0.055, 0.10, 0.28},
                          {4186, 0.080, 0.04, 0.20}, {3136, 0.120, 0.08, 0.18},
                          {2349, 0.190, 0.12, 0.12}, {3951, 0.260, 0.06, 0.08}};
  float hp = 0, prev = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / f.Rate;
    const float n = rng.Signed();
    // Only changes in the noise get through; a constant input would die away by a factor of 0.6
    // per sample.
    hp = 0.6f * (hp + n - prev);  // a simple high-pass: the crack is bright
    prev = n;
    double v = hp * 0.9 * std::exp(-t / 0.028);
    // The phase is the integral of 90 + 60 e^(-30t), so the thump slides from 150 Hz down towards
    // 90 Hz.
    v += 0.7 * std::sin(kTau * (90 * t + 60 * (1 - std::exp(-t * 30)) / 30)) * std::exp(-t / 0.05);
    for (const Shard& sh : shards) {
      if (t < sh.start) continue;
      const double u = t - sh.start;
      const double env = std::min(1.0, u * 2000) * std::exp(-u / sh.decay);
      // Modulating at 2.7 times the shard's pitch adds partials at 1.7 and 3.7 times it, which no
      // harmonic series contains, hence the glassy ring.
      v += sh.amp * env * std::sin(kTau * sh.freq * u) *
           (1 + 0.4 * std::sin(kTau * 2.7 * sh.freq * u));
    }
    // A gentle tail of scattered crumbs.
    const float crumb = rng.Signed();
    // Both draws happen on every sample, even before 0.05 s. Making them conditional would shift
    // the random sequence and change all the noise after it.
    const bool crumbHere = rng.Signed() > 0.8f;
    if (t > 0.05 && crumbHere) v += 0.12 * crumb * std::exp(-(t - 0.05) / 0.12);
    s[i] = static_cast<float>(v);
  }
  return s;
}

// A metallic clank: the inharmonic modes of a struck bar.
std::vector<float> Clank(const SoundFormat& f) {
  std::vector<float> s(static_cast<std::size_t>(f.Samples));
  Rng rng(202);
  const double base = 620;
  const double ratios[] = {1.0, 2.756, 5.404, 8.933};
  const double amps[] = {1.0, 0.7, 0.45, 0.3};
  const double decays[] = {0.06, 0.045, 0.03, 0.02};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / f.Rate;
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      const double fr = base * ratios[k];
      // Modes at or above half the sample rate would fold back as false lower tones. At 11025 Hz
      // the fourth mode, 620 * 8.933 = 5538 Hz, is dropped for this reason.
      if (fr < f.Rate / 2) v += amps[k] * std::sin(kTau * fr * t) * std::exp(-t / decays[k]);
    }
    v += 0.8 * rng.Signed() * std::exp(-t / 0.004);  // the strike
    s[i] = static_cast<float>(v * std::min(1.0, t * 3000));
  }
  return s;
}

// A short wall tick: a falling blip.
std::vector<float> Tick(const SoundFormat& f) {
  std::vector<float> s(static_cast<std::size_t>(f.Samples));
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / f.Rate;
    const double freq = 950 + 700 * std::exp(-t / 0.012);
    // Phase is summed in cycles because the pitch moves from 1650 Hz towards 950 Hz; multiplying
    // the current frequency by t would bend the sweep.
    phase += freq / f.Rate;
    const double env = std::min(1.0, t * 4000) * std::exp(-t / 0.014);
    s[i] = static_cast<float>(env * (std::sin(kTau * phase) + 0.25 * std::sin(2 * kTau * phase)));
  }
  return s;
}

// A laser zap: a fast downward sweep of a buzzy tone, with a quieter echo.
std::vector<float> Zap(const SoundFormat& f) {
  std::vector<float> s(static_cast<std::size_t>(f.Samples));
  // A pure function of time, so the echoes can replay it at a delay. It expects t >= 0: below zero
  // the attack ramp turns negative and the decay grows, which is why the loop checks t before each
  // echo.
  auto voice = [&](double t) {
    // Phase of the sweep f(t) = 160 + 2300 e^(-t/0.09), integrated.
    const double phase = 160 * t + 2300 * 0.09 * (1 - std::exp(-t / 0.09));
    const double x = std::sin(kTau * phase);
    // tanh flattens the sine towards a square wave, giving odd harmonics; the second term adds an
    // even one.
    const double buzz = std::tanh(3.0 * x) * 0.8 + 0.2 * std::sin(kTau * 2 * phase);
    const double tremolo = 0.75 + 0.25 * std::sin(kTau * 38 * t);
    return buzz * tremolo * std::min(1.0, t * 800) * std::exp(-t / 0.16);
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / f.Rate;
    double v = voice(t);
    if (t > 0.11) v += 0.35 * voice(t - 0.11);
    if (t > 0.22) v += 0.12 * voice(t - 0.22);
    s[i] = static_cast<float>(v);
  }
  return s;
}

}  // namespace

std::vector<std::uint8_t> EncodeWave(const std::vector<float>& samples, int rate, int bits) {
  if (bits != 8 && bits != 16) throw std::invalid_argument("EncodeWave: 8 or 16 bits only");
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(bits / 8);
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * blockAlign);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataSize + 1);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes, so 44 header bytes count as 36. It includes
  // the pad byte, while the data chunk's size below does not.
  PutU32(out, 36 + dataSize + (dataSize & 1));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<std::uint32_t>(rate));
  PutU32(out, static_cast<std::uint32_t>(rate) * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, static_cast<std::uint32_t>(bits));
  PutTag(out, "data");
  PutU32(out, dataSize);
  for (float v : samples) {
    const float c = std::clamp(v, -1.0f, 1.0f);
    if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128, so -1 to 1 maps to 1 to 255; a peak of
      // 0.85 gives 108 + 128 = 236.
      out.push_back(static_cast<std::uint8_t>(std::lround(c * 127.0f) + 128));
    } else {
      const auto x = static_cast<std::int16_t>(std::lround(c * 32767.0f));
      PutU16(out, static_cast<std::uint16_t>(x));
    }
  }
  if (dataSize & 1) out.push_back(0);  // chunks are padded to an even length
  return out;
}

// Values are rate, bits and sample count; "snd" lasts 6018 / 11025, about 0.55 s. An unknown name
// throws.
SoundFormat FormatOf(std::string_view name) {
  if (name == "snd") return {11025, 16, 6018};
  if (name == "morf") return {11025, 8, 1086};
  if (name == "pop") return {11025, 8, 640};
  if (name == "las") return {22050, 8, 16542};
  throw std::out_of_range("no stored sound '" + std::string(name) + "'");
}

// The last branch needs no name check because FormatOf has already thrown for unknown names. A new
// sound needs an entry there and a branch here, or it would come out as Zap.
std::vector<std::uint8_t> MakeSound(std::string_view name) {
  const SoundFormat f = FormatOf(name);
  std::vector<float> s;
  if (name == "snd")
    s = Break(f);
  else if (name == "morf")
    s = Clank(f);
  else if (name == "pop")
    s = Tick(f);
  else
    s = Zap(f);
  return EncodeWave(Finish(std::move(s), f.Rate, 0.85f), f.Rate, f.Bits);
}

}  // namespace tessaril::assetgen
