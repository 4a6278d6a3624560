// The player's settings file: whatever the bytes, the reader gives values in their ranges and
// at most one warning a line, each one line of printable text; and what a rewrite makes of the
// file reads back as the settings put in, whatever else the file holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/PlayerSettings.h"
#include "fuzz/FuzzCheck.h"

using namespace tessaril::formats;

namespace {

void CheckValues(const PlayerSettings& s) {
  FUZZ_CHECK(s.MusicVolume >= 0 && s.MusicVolume <= 100);
  FUZZ_CHECK(s.EffectsVolume >= 0 && s.EffectsVolume <= 100);
  if (s.Window) FUZZ_CHECK(s.Window->Width >= 1 && s.Window->Height >= 1);
}

// Every setting the other way round, the window moved, so that a rewrite has to change lines.
PlayerSettings Changed(const PlayerSettings& s) {
  PlayerSettings c;
  c.Music = !s.Music;
  c.MusicVolume = 100 - s.MusicVolume;
  c.Effects = !s.Effects;
  c.EffectsVolume = (s.EffectsVolume + 37) % 101;
  c.Rumble = !s.Rumble;
  c.Fullscreen = !s.Fullscreen;
  c.Window = s.Window ? std::nullopt : std::optional(WindowPlacement{-3, 4, 640, 480});
  c.Scale = s.Scale == Scaling::Whole ? Scaling::Smooth : Scaling::Whole;
  c.PauseOnFocusLoss = !s.PauseOnFocusLoss;
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LoadedSettings loaded = ReadPlayerSettings(bytes, "f");
  CheckValues(loaded.Settings);
  FUZZ_CHECK(loaded.Warnings.size() <= loaded.Document.Lines().size());
  for (const std::string& warning : loaded.Warnings) {
    FUZZ_CHECK(warning.starts_with("f:"));
    for (const char c : warning) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }

  // Written back unchanged, and with every value changed: it reads as what was put in.
  for (const PlayerSettings& settings : {loaded.Settings, Changed(loaded.Settings)}) {
    SettingsDocument document = loaded.Document;
    document.Set(settings);
    const std::string text = document.Text();
    FUZZ_CHECK(text.empty() || text.back() == '\n');
    LoadedSettings again = ReadPlayerSettings(text, "f");
    FUZZ_CHECK(again.Settings == settings);
    // A rewrite only ever takes problems away (bad values), never adds one.
    FUZZ_CHECK(again.Warnings.size() <= loaded.Warnings.size());
    // And from the second rewrite on, nothing is left to change.
    again.Document.Set(settings);
    const std::string second = again.Document.Text();
    LoadedSettings third = ReadPlayerSettings(second, "f");
    third.Document.Set(settings);
    FUZZ_CHECK(third.Document.Text() == second);
  }
  return 0;
}
