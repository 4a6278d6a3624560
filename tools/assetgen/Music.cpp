// The music: an original chiptune loop in A minor for pulse lead, pulse arpeggio, triangle bass
// and noise drums. The track starts and ends on silence, so the game's restart at the end of the
// track does not click.
#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "tools/assetgen/Audio.h"

namespace tessaril::assetgen {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kRate = kMusicRate;
constexpr int kStep = kMusicStepSamples;

double NoteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// "A4", "G#5", "C5" to a MIDI note number.
int ParseNote(const std::string& name) {
  static const std::array<int, 7> offsets = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int pc = offsets[static_cast<std::size_t>(name[0] - 'A')];
  std::size_t i = 1;
  if (i < name.size() && name[i] == '#') {
    ++pc;
    ++i;
  }
  const int octave = name[i] - '0';
  return 12 * (octave + 1) + pc;
}

struct Note {
  int step;   // start, in sixteenth steps from the start of the track
  int steps;  // length
  int midi;
};

// Sixteen tokens a bar: a note name starts a note, "-" holds it, "." is a rest.
std::vector<Note> ParseLine(const std::vector<std::string>& bars, int firstBar) {
  std::vector<Note> notes;
  int step = firstBar * 16;
  for (const std::string& bar : bars) {
    std::istringstream in(bar);
    std::string token;
    while (in >> token) {
      if (token == "-") {
        if (!notes.empty() && notes.back().step + notes.back().steps == step) ++notes.back().steps;
      } else if (token != ".") {
        notes.push_back({step, 1, ParseNote(token)});
      }
      ++step;
    }
  }
  return notes;
}

// Band-limited step correction for the pulse waves (polyBLEP).
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double Pulse(double phase, double dt, double duty) {
  double v = phase < duty ? 1 : -1;
  v += Blep(phase, dt);
  double shifted = phase - duty;
  if (shifted < 0) shifted += 1;
  v -= Blep(shifted, dt);
  return v;
}

class Mixer {
 public:
  explicit Mixer(std::size_t length) : bus_(length, 0.0) {}
  std::vector<double>& Bus() { return bus_; }

  // A pulse voice with an envelope (attack, decay to sustain, release after the note) and a
  // delayed vibrato.
  void PulseNote(const Note& n, double duty, double volume, double release = 0.05,
                 double vibrato = 0.0, double decayTo = 0.65) {
    const double freq = NoteFrequency(n.midi);
    const std::size_t start = static_cast<std::size_t>(n.step) * kStep;
    const double held = n.steps * kStep / kRate;
    const auto length = static_cast<std::size_t>((held + release) * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < length && start + i < bus_.size(); ++i) {
      const double t = i / kRate;
      double env = std::min(1.0, t / 0.004);
      env *= decayTo + (1 - decayTo) * std::exp(-t / 0.08);
      if (t > held) env *= std::exp(-(t - held) / (release / 4));
      const double vib =
          vibrato * std::max(0.0, std::min(1.0, (t - 0.15) / 0.2)) * std::sin(kTau * 5.5 * t);
      const double f = freq * std::pow(2.0, vib / 12.0);
      const double dt = f / kRate;
      // Less the pulse's mean (2 duty - 1), so narrow pulses do not push the mix off centre.
      bus_[start + i] += volume * env * (Pulse(phase, dt, duty) - (2 * duty - 1));
      phase += dt;
      if (phase >= 1) phase -= 1;
    }
  }

  // Triangle bass, stepped to 16 levels like the old sound chips.
  void TriangleNote(const Note& n, double volume) {
    const double freq = NoteFrequency(n.midi);
    const std::size_t start = static_cast<std::size_t>(n.step) * kStep;
    const double held = n.steps * kStep / kRate * 0.85;
    const auto length = static_cast<std::size_t>((held + 0.02) * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < length && start + i < bus_.size(); ++i) {
      const double t = i / kRate;
      double env = std::min(1.0, t / 0.003);
      if (t > held) env *= std::exp(-(t - held) / 0.005);
      const double tri = 4 * std::fabs(phase - 0.5) - 1;
      bus_[start + i] += volume * env * std::round(tri * 7.5) / 7.5;
      phase += freq / kRate;
      if (phase >= 1) phase -= 1;
    }
  }

  void Kick(int step, double volume) {
    const std::size_t start = static_cast<std::size_t>(step) * kStep;
    double phase = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.2 * kRate) && start + i < bus_.size();
         ++i) {
      const double t = i / kRate;
      phase += (45 + 120 * std::exp(-t * 32)) / kRate;
      bus_[start + i] +=
          volume * std::sin(kTau * phase) * std::exp(-t * 16) * std::min(1.0, t / 0.001);
    }
  }

  void Noise(int step, double volume, double decayRate, double brightness, double tone,
             std::uint64_t seed) {
    const std::size_t start = static_cast<std::size_t>(step) * kStep;
    Rng rng(seed);
    double prev = 0, hp = 0;
    const auto length = static_cast<std::size_t>(6.0 / decayRate * kRate);
    for (std::size_t i = 0; i < length && start + i < bus_.size(); ++i) {
      const double t = i / kRate;
      const double n = rng.Signed();
      hp = brightness * (hp + n - prev);
      prev = n;
      double v = hp + (tone > 0 ? 0.6 * std::sin(kTau * tone * t) * std::exp(-t * 30) : 0);
      bus_[start + i] += volume * v * std::exp(-t * decayRate) * std::min(1.0, t / 0.0008);
    }
  }

 private:
  std::vector<double> bus_;
};

struct Chord {
  int root;                  // MIDI note of the root in octave 3
  std::array<int, 3> tones;  // semitones above the root
};

Chord ChordNamed(const std::string& name) {
  const int root = ParseNote(name.substr(0, name[1] == '#' ? 2 : 1) + "3");
  const bool minor = name.back() == 'm';
  return {root, {0, minor ? 3 : 4, 7}};
}

// The diatonic third below a melody note in A minor (G# counts as G).
int ThirdBelow(int midi) {
  static const std::array<int, 7> scale = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int pc = midi % 12;
  if (pc == 8) pc = 7;
  std::size_t index = 0;
  while (index < scale.size() && scale[index] != pc) ++index;
  if (index == scale.size()) return midi - 3;
  const int target = scale[(index + 5) % 7];
  int below = midi - 1;
  while (below % 12 != target) --below;
  return below;
}

}  // namespace

std::vector<std::uint8_t> MakeMusic() {
  // One chord a bar: intro, A, B, A again, bridge, outro.
  const std::vector<std::string> chords = {
      "Am", "F", "C",  "G",                        // intro
      "Am", "F", "C",  "G",  "Am", "F", "C", "G",  // A
      "F",  "G", "Am", "Am", "F",  "G", "E", "E",  // B
      "Am", "F", "C",  "G",  "Am", "F", "C", "G",  // A again, with harmony
      "Am", "F", "Dm", "E",                        // bridge
      "Am", "F", "G",  "Am"};                      // outro
  const std::vector<std::string> tuneA = {
      "E5 - - . A4 - C5 - E5 - D5 - C5 - B4 -", "A4 - - - - - . . F4 - A4 - C5 - A4 -",
      "G4 - - . C5 - E5 - G5 - - - E5 - C5 -",  "D5 - - - B4 - G4 - B4 - D5 - G5 - F5 -",
      "E5 - - . A4 - C5 - E5 - A5 - G5 - E5 -", "F5 - - - E5 - C5 - A4 - - - C5 - F5 -",
      "E5 - - - G5 - E5 - C5 - - - D5 - E5 -",  "D5 - - - - - - - B4 - - . G4 - - ."};
  const std::vector<std::string> tuneB = {
      "C5 - . C5 . C5 A4 - F5 - - . E5 - C5 -", "D5 - . D5 . D5 B4 - G5 - - . F5 - D5 -",
      "E5 - - - - - C5 - A4 - C5 - E5 - A5 -",  "G5 - - - E5 - - - . . . . . . . .",
      "A5 - - . G5 - F5 - E5 - - . C5 - A4 -",  "B4 - - . D5 - G5 - F5 - E5 - D5 - B4 -",
      "G#4 - - - B4 - - - E5 - - - G#5 - - -",  "B5 - - - - - - - A5 - - . G#5 - - ."};
  const std::vector<std::string> bridge = {
      "A5 - - - - - - - E5 - - - - - - -", "F5 - - - - - - - C5 - - - - - - -",
      "D5 - - - - - - - F5 - - - - - - -", "E5 - - - - - - - G#5 - - - B5 - - -"};
  const std::vector<std::string> outro = {tuneA[0], tuneA[1], "D5 - - - B4 - - - D5 - - - G5 - - -",
                                          "E5 - - - - - - - A4 - - - - - . ."};

  Mixer lead(kMusicSamples), backing(kMusicSamples);
  for (const Note& n : ParseLine(tuneA, 4)) lead.PulseNote(n, 0.25, 0.30, 0.05, 0.25);
  for (const Note& n : ParseLine(tuneB, 12)) lead.PulseNote(n, 0.25, 0.30, 0.05, 0.25);
  for (const Note& n : ParseLine(tuneA, 20)) {
    lead.PulseNote(n, 0.5, 0.27, 0.05, 0.3);
    backing.PulseNote({n.step, n.steps, ThirdBelow(n.midi)}, 0.125, 0.12, 0.05, 0.2);
  }
  for (const Note& n : ParseLine(bridge, 28)) lead.PulseNote(n, 0.5, 0.22, 0.2, 0.35, 0.5);
  for (const Note& n : ParseLine(outro, 32)) lead.PulseNote(n, 0.25, 0.30, 0.05, 0.25);

  const int bars = static_cast<int>(chords.size());
  for (int bar = 0; bar < bars; ++bar) {
    const Chord chord = ChordNamed(chords[static_cast<std::size_t>(bar)]);
    const bool last = bar == bars - 1;
    const bool bridgeBar = bar >= 28 && bar < 32;
    const int first = bar * 16;
    // Arpeggio: the chord tones rising over two octaves, one a step.
    const std::array<int, 8> pattern = {0, 1, 2, 3, 4, 5, 4, 3};
    for (int s = 0; s < 16; ++s) {
      if (last && s >= 12) break;
      const int k = pattern[static_cast<std::size_t>(s % 8)];
      const int midi =
          chord.root + 12 + chord.tones[static_cast<std::size_t>(k % 3)] + 12 * (k / 3);
      backing.PulseNote({first + s, 1, midi}, 0.125, bridgeBar ? 0.11 : 0.075, 0.03, 0, 0.2);
    }
    // Bass: root and octave in eighths; a walk-up on the last eighth of every second bar.
    for (int s = 0; s < 16; s += 2) {
      if (last && s >= 10) break;
      int midi = chord.root - 12 + ((s / 2) % 2 == 1 ? 12 : 0);
      if (s == 14 && bar % 2 == 1) midi = chord.root - 12 + 7;
      if (bridgeBar && s % 4 != 0) continue;
      backing.TriangleNote({first + s, bridgeBar ? 4 : 2, midi}, 0.42);
    }
    // Drums: hats alone in the first bars, then the full beat; the last bar ends with a fill
    // and a breath before the loop starts again.
    const bool full = bar >= 2 && !bridgeBar;
    for (int s = 0; s < 16; ++s) {
      if (last && s >= 14) break;
      const auto seed = static_cast<std::uint64_t>(first + s);
      if (last && s >= 8) {
        backing.Noise(first + s, 0.22, 22, 0.5, 190, seed);  // snare fill
        continue;
      }
      if (s % 2 == 0 && !(bridgeBar && s % 4 != 0))
        backing.Noise(first + s, 0.09, 90, 0.95, 0, seed);
      if (s == 14 && full) backing.Noise(first + s, 0.06, 14, 0.95, 0, seed + 1);  // open hat
      if (full || (bridgeBar && s == 0)) {
        if (s == 0 || s == 8 || (s == 10 && bar % 2 == 1)) backing.Kick(first + s, 0.7);
      }
      if (full && (s == 4 || s == 12)) backing.Noise(first + s, 0.24, 22, 0.5, 190, seed + 2);
    }
  }

  // The lead gets an echo three steps later; the echo does not wrap, it fades with the track.
  std::vector<double>& leadBus = lead.Bus();
  std::vector<double> mix(kMusicSamples, 0.0);
  const std::size_t delay = 3 * kStep;
  std::vector<double> echo(kMusicSamples, 0.0);
  for (std::size_t i = 0; i < echo.size(); ++i)
    echo[i] = leadBus[i] + (i >= delay ? 0.32 * echo[i - delay] : 0.0);
  double lp = 0, lastIn = 0, blocked = 0;
  for (std::size_t i = 0; i < mix.size(); ++i) {
    const double wet = (i >= delay ? echo[i - delay] : 0.0) * 0.28;
    const double v = leadBus[i] + wet + backing.Bus()[i];
    blocked = v - lastIn + 0.999 * blocked;  // DC blocker
    lastIn = v;
    lp += 0.55 * (blocked - lp);  // gentle low-pass: takes the edge off the pulses
    mix[i] = lp;
  }

  // Normalise, soft-limit, and make sure the track starts and ends exactly on silence.
  double peak = 0;
  for (double v : mix) peak = std::max(peak, std::fabs(v));
  std::vector<float> out(mix.size());
  const std::size_t fadeIn = 64, fadeOut = static_cast<std::size_t>(0.05 * kRate);
  for (std::size_t i = 0; i < mix.size(); ++i) {
    double v = std::tanh(1.2 * mix[i] / peak) / std::tanh(1.2) * 0.89;
    if (i < fadeIn) v *= static_cast<double>(i) / fadeIn;
    const std::size_t left = mix.size() - 1 - i;
    if (left < fadeOut) v *= static_cast<double>(left) / fadeOut;
    out[i] = static_cast<float>(v);
  }
  return EncodeWave(out, kMusicRate, 16);
}

}  // namespace tessaril::assetgen
