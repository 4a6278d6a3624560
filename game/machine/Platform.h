#pragma once
// The small interfaces through which the game core meets the machine. The SDL back end in
// game/platform implements them; tests use recording fakes. They name nothing of the game
// above the engine.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/engine/Bitmap.h"
#include "game/engine/ImageList.h"
#include "game/engine/Surface.h"
#include "game/machine/Clock.h"
#include "game/machine/RecordEntryForm.h"

namespace tessaril {

namespace formats {
struct PlayerSettings;
}

struct Rect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// A text style of the surface canvas. Size is in points at 96 dpi; Colour is 0x00RRGGBB.
struct FontSpec {
  std::string Name;
  int Size = 8;
  std::uint32_t Colour = 0;
  bool operator==(const FontSpec&) const = default;
};

// The display: the 800 x 600 back buffer, its drawing operations and presentation.
class Display : public Surface {
 public:
  // True only while the display is initialised and has a back buffer.
  virtual bool CanDraw() const = 0;
  // Brings up the display in full-screen or window mode; false if the mode cannot be set.
  // Leaving full screen restores the stored window placement, if one was stored.
  virtual bool InitializeDisplay(bool fullScreen) = 0;
  virtual void FinalizeDisplay() = 0;
  virtual void FillSurface(std::uint32_t colour) = 0;
  // Stretches the picture into dest and adds it weighted by alpha (<= 0 nothing, >= 255 full).
  virtual void DrawImageAdd(const PictureItem& item, Rect dest, int pattern, int alpha) = 0;
  // Scales to width x height, puts the point (centreX*width, centreY*height) at (x, y) and turns
  // by angle in 1/256 turns.
  virtual void DrawImageRotate(const PictureItem& item, int x, int y, int width, int height,
                               int pattern, double centreX, double centreY, int angle) = 0;
  // Scales to width x height at (x, y); destination row r shifted right by
  // round(amp * sin(2*pi*(ph + 256*r/len)/256)) pixels.
  virtual void DrawImageWave(const PictureItem& item, int x, int y, int width, int height,
                             int pattern, int amp, int len, int ph) = 0;
  // Text at (x, y) (top-left of the text), no background, in the given font. UTF-8.
  virtual void TextOut(int x, int y, std::string_view text, const FontSpec& font) = 0;
  // How wide TextOut would draw this text, in pixels; 0 while the display cannot draw.
  virtual int TextWidth(std::string_view text, const FontSpec& font) = 0;
  // Presents the back buffer (waits for the display refresh or paces the loop).
  virtual void Flip() = 0;
  // While on, a Flip that would have to wait for the display's refresh shows nothing and returns
  // at once, its drawing shown with the next Flip that is due: a replay played faster than the
  // display refreshes shows the frames it can. Off at first.
  virtual void SetFrameDropping(bool on) { (void)on; }
  // While the frame timer is stopped: shows the last presented frame again, with the pause
  // panel ("ПАУЗА...") over it when panelVisible.
  virtual void PresentStill(bool panelVisible) = 0;
  // Hides the mouse pointer over the display.
  virtual void HidePointer() = 0;
  // The main window's caption.
  virtual void SetCaption(std::string_view caption) = 0;
};

// A named sound of the wave list: a complete RIFF WAVE file in memory.
struct Wave {
  std::string Name;
  std::vector<std::uint8_t> Bytes;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Plays without waiting; several copies may sound at once. Silent without a sound device.
  virtual void PlayWave(const Wave& wave) = 0;
};

class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;
  // Opens the track; throws std::runtime_error naming the file and the reason on failure.
  virtual void Open(const std::filesystem::path& file) = 0;
  // Plays on from where it stopped. The platform goes round the track by itself, its beginning
  // straight after its end, and posts a MusicNotify event at each end; a Play then finds the
  // track playing already.
  virtual void Play() = 0;
  virtual void Stop() = 0;
};

// The player's sound levels, as the machine's mixer applies them: a volume of 0 .. 100 per cent
// of the full amplitude, and on or off.
class SoundLevels {
 public:
  virtual ~SoundLevels() = default;
  virtual void SetMusicLevel(int volume, bool on) = 0;
  virtual void SetEffectsLevel(int volume, bool on) = 0;
};

// Where the player's settings are kept from one run to the next.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Keeps these settings; an empty string on success, else a message naming where and why not.
  // A store whose file could not be read at the start keeps nothing this run, said then, and
  // gives an empty string.
  virtual std::string Save(const formats::PlayerSettings& settings) = 0;
};

class ForceFeedback {
 public:
  virtual ~ForceFeedback() = default;
  // Starts the short periodic pulse "eff1"; does nothing without a force-feedback device.
  virtual void StartPulse() = 0;
};

enum class EventType {
  MouseMove,
  MouseDown,
  KeyDown,
  TextInput,
  MusicNotify,
  Activate,
  FocusLost,  // the main window lost the keyboard's focus to another window
  Quit,
  ControllerStick,       // the playing controller's left stick moved sideways
  ControllerButtonDown,  // one of its buttons the game uses went down
  ControllerButtonUp,    // ... or up
  ControllerGone,        // it was unplugged or another took over: its stick and d-pad let go
};

// The game controller buttons the game uses.
enum class ControllerButton { South, Start, Back, DpadLeft, DpadRight };

// Virtual key codes the game uses. M and S are the keys at those places on the keyboard,
// whatever character the layout gives them (a Russian one types 'ь' and 'ы' there).
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyM = 0x4D;    // the music on or off
inline constexpr int kKeyS = 0x53;    // the sound effects on or off
inline constexpr int kKeyF11 = 0x7A;  // full screen or a window, as Alt+Enter
// The arrows going down and coming up: held, they steer the paddle, and a replay's viewer
// holds the right one to play faster. A key that repeats while held is not sent again.
inline constexpr int kKeyLeft = 0x25;
inline constexpr int kKeyRight = 0x27;
inline constexpr int kKeyLeftReleased = 0x125;
inline constexpr int kKeyRightReleased = 0x127;
// The space bar, without Ctrl, Alt or the system key: the keyboard's mouse button.
inline constexpr int kKeySpace = 0x20;

struct InputEvent {
  EventType Type = EventType::Quit;
  int X = 0, Y = 0;  // playfield pixels, for mouse events
  int Key = 0;       // virtual key code, for KeyDown
  bool Alt = false;  // Alt held, for KeyDown
  std::string Text;  // one character, UTF-8, for TextInput
  // ControllerStick: the horizontal deflection, -1 (full left) .. 1 (full right).
  double Stick = 0.0;
  ControllerButton Button = ControllerButton::South;  // ControllerButtonDown / Up
};

class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual bool PollEvent(InputEvent& event) = 0;
};

// The borderless loading window with its title picture and bar.
class LoadingWindowView {
 public:
  virtual ~LoadingWindowView() = default;
  virtual void Show(const Bitmap& title) = 0;
  // Repaints at once.
  virtual void SetProgress(int value, int maxValue) = 0;
  virtual void Close() = 0;
};

// Runs the record-entry dialog modally: shows the form's window over the game, feeds it typed
// text, Enter and clicks, and returns when the form has closed.
class RecordDialogView {
 public:
  virtual ~RecordDialogView() = default;
  virtual void RunModal(RecordEntryForm& form) = 0;
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void ShowError(std::string_view title, std::string_view text) = 0;
};

// Everything the core needs of the machine, bundled.
struct Platform {
  Display& display;
  AudioOutput& audio;
  MusicPlayer& music;
  ForceFeedback& forceFeedback;
  EventSource& events;
  Clock& clock;
  LoadingWindowView& loadingWindow;
  RecordDialogView& recordDialog;
  MessageBox& messages;
};

}  // namespace tessaril
