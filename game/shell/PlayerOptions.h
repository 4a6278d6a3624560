#pragma once
// The player's own options in a game: read at start, their levels given to the mixer, and every
// change the player makes (M, S, Alt+Enter) kept in the store as it is made; what could not be
// kept then is tried again at the end. Without a store the game keeps nothing.
#include <string>

#include "formats/PlayerSettings.h"
#include "game/machine/Platform.h"

namespace tessaril {

class PlayerOptions {
 public:
  // The options read at start; their levels go to the mixer at once.
  void Use(const formats::PlayerSettings& settings, SettingsStore* store, SoundLevels* levels);
  const formats::PlayerSettings& Settings() const { return settings_; }
  // A change the player made: the sound levels follow at once (if it changed them), and Keep
  // keeps it.
  void Change(const formats::PlayerSettings& settings);
  void Keep() { save(); }
  // What the game sets without keeping it (a replay, as its game had it).
  formats::PlayerSettings& Unkept() { return settings_; }
  // A change that could not be kept when it was made is tried once more.
  void KeepUnkept();

 private:
  void applySoundLevels();
  void save();

  formats::PlayerSettings settings_;
  formats::PlayerSettings saved_;  // as the store last kept them (or as read)
  SettingsStore* store_ = nullptr;
  SoundLevels* levels_ = nullptr;
  bool saidCannotSave_ = false;
};

}  // namespace tessaril
