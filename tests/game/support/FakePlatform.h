#pragma once
// Recording fakes of every platform interface, so the core runs in a test without SDL.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/PlayerSettings.h"
#include "game/assets/RecordEntry.h"
#include "game/engine/Random.h"
#include "game/machine/Platform.h"

namespace tessaril::testing {

// One drawing operation as the frame loop asked for it.
struct DrawCall {
  std::string Op;    // "Fill", "Image", "Add", "Rotate", "Wave", "Text", "Flip"
  std::string Name;  // picture item name, or the text for "Text"
  int X = 0, Y = 0, W = 0, H = 0;
  int Alpha = 0;                        // "Add"; the colour for "Fill"; the amplitude for "Wave"
  int Angle = 0;                        // "Rotate"; the phase for "Wave"
  int Pattern = 0;                      // picture pattern of every picture operation
  int Length = 0;                       // "Wave": the wave length in rows
  double CentreX = 0.0, CentreY = 0.0;  // "Rotate"
  FontSpec Font;                        // "Text"
};

// One line per call, every field the call carries: the text of a golden frame.
std::string Describe(const DrawCall& call);
std::string Describe(const std::vector<DrawCall>& calls);

class RecordingDisplay : public Display {
 public:
  int SurfaceWidth() const override { return 800; }
  int SurfaceHeight() const override { return 600; }
  void DrawImage(const PictureItem& item, int x, int y, int pattern) override;
  bool CanDraw() const override { return initialised && canDraw; }
  bool InitializeDisplay(bool fullScreen) override;
  void FinalizeDisplay() override { initialised = false; }
  void FillSurface(std::uint32_t colour) override;
  void DrawImageAdd(const PictureItem& item, Rect dest, int pattern, int alpha) override;
  void DrawImageRotate(const PictureItem& item, int x, int y, int width, int height, int pattern,
                       double centreX, double centreY, int angle) override;
  void DrawImageWave(const PictureItem& item, int x, int y, int width, int height, int pattern,
                     int amp, int len, int ph) override;
  void TextOut(int x, int y, std::string_view text, const FontSpec& font) override;
  // Every character kTextAdvance wide, whatever the font.
  int TextWidth(std::string_view text, const FontSpec& font) override;
  static constexpr int kTextAdvance = 8;
  void Flip() override;
  void PresentStill(bool panelVisible) override { stills.push_back(panelVisible); }
  void HidePointer() override { pointerHidden = true; }
  void SetCaption(std::string_view text) override { caption = std::string(text); }

  // Calls since the last Flip (the frame being drawn), and all calls of the last whole frame.
  std::vector<DrawCall> current;
  std::vector<DrawCall> lastFrame;
  int flips = 0;
  bool initialised = false;
  bool canDraw = true;  // set false to make CanDraw fail while initialised
  bool failInitialize = false;
  bool fullScreen = false;
  std::vector<bool> initModes;  // fullScreen argument of every InitializeDisplay
  std::vector<bool> stills;
  bool pointerHidden = false;
  std::string caption;

  // Calls of the last frame with this op (and name, if given).
  std::vector<DrawCall> Find(const std::string& op, const std::string& name = "") const;
  std::vector<std::string> Texts() const;  // texts of the last frame, in order
};

class FakeAudio : public AudioOutput {
 public:
  void PlayWave(const Wave& wave) override { played.push_back(wave.Name); }
  int Count(const std::string& name) const;
  std::vector<std::string> played;
};

class FakeMusic : public MusicPlayer {
 public:
  void Open(const std::filesystem::path& file) override;
  void Play() override {
    ++plays;
    playing = true;
  }
  void Stop() override {
    ++stops;
    playing = false;
  }
  std::filesystem::path opened;
  bool failOpen = false;
  int plays = 0, stops = 0;
  bool playing = false;
};

class FakeForceFeedback : public ForceFeedback {
 public:
  void StartPulse() override { ++pulses; }
  int pulses = 0;
};

class FakeSoundLevels : public SoundLevels {
 public:
  void SetMusicLevel(int volume, bool on) override {
    musicVolume = volume;
    musicOn = on;
  }
  void SetEffectsLevel(int volume, bool on) override {
    effectsVolume = volume;
    effectsOn = on;
  }
  int musicVolume = -1, effectsVolume = -1;  // -1: never set
  bool musicOn = false, effectsOn = false;
};

// Keeps the last settings saved; while failWith is set every save fails with that message.
class FakeSettingsStore : public SettingsStore {
 public:
  std::string Save(const formats::PlayerSettings& settings) override {
    ++saves;
    if (!failWith.empty()) return failWith;
    saved = settings;
    return "";
  }
  std::optional<formats::PlayerSettings> saved;
  int saves = 0;
  std::string failWith;
};

class QueueEvents : public EventSource {
 public:
  bool PollEvent(InputEvent& event) override;
  std::deque<InputEvent> queue;
};

// Milliseconds move only when the test says so; the performance counter moves on every read,
// as a real one would between two reseeds.
class FakeClock : public Clock {
 public:
  std::uint64_t Milliseconds() override { return ms; }
  std::uint64_t PerformanceCounter() override { return ++counter; }
  void Sleep(int milliseconds) override { ms += static_cast<std::uint64_t>(milliseconds); }
  std::uint64_t ms = 1000;
  std::uint64_t counter = 0;
};

class FakeLoadingWindow : public LoadingWindowView {
 public:
  void Show(const Bitmap& title) override;
  void SetProgress(int value, int maxValue) override;
  void Close() override {
    open = false;
    ++closes;
  }
  bool open = false;
  int shows = 0, closes = 0;
  int titleWidth = 0, titleHeight = 0;
  std::vector<int> progress;  // every value shown
};

// Runs a script against the dialog's form; by default it confirms the name as it stands.
class ScriptedRecordDialog : public RecordDialogView {
 public:
  void RunModal(RecordEntryForm& form) override;
  std::function<void(TForm2&)> script;
  int runs = 0;
};

class FakeMessageBox : public MessageBox {
 public:
  void ShowError(std::string_view title, std::string_view text) override {
    errors.push_back(std::string(title) + ": " + std::string(text));
  }
  std::vector<std::string> errors;
};

// Pcg32 by default; values queued by the test come out first, one per call.
class ScriptedRandom : public RandomGenerator {
 public:
  void Seed(std::uint64_t seed) override {
    pcg_.Seed(seed);
    ++seeds;
  }
  std::int32_t Random(std::int32_t n) override;
  double RandomReal() override;
  std::deque<std::int32_t> ints;
  std::deque<double> reals;
  int seeds = 0;

 private:
  Pcg32Random pcg_;
};

// Every fake but the display, for tests and benchmarks that bring a display of their own.
struct FakeServices {
  FakeAudio audio;
  FakeMusic music;
  FakeForceFeedback forceFeedback;
  QueueEvents events;
  FakeClock clock;
  FakeLoadingWindow loadingWindow;
  ScriptedRecordDialog recordDialog;
  FakeMessageBox messages;
  // Not part of Platform: a game gets them through TMainForm::UsePlayerSettings.
  FakeSoundLevels soundLevels;
  FakeSettingsStore settingsStore;

  Platform With(Display& display) {
    return Platform{display, audio,         music,        forceFeedback, events,
                    clock,   loadingWindow, recordDialog, messages};
  }
};

struct FakePlatform : FakeServices {
  RecordingDisplay display;
  Platform platform = With(display);
};

}  // namespace tessaril::testing
