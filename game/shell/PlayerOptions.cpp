#include "game/shell/PlayerOptions.h"

#include <iostream>

namespace tessaril {

void PlayerOptions::Use(const formats::PlayerSettings& settings, SettingsStore* store,
                        SoundLevels* levels) {
  settings_ = settings;
  saved_ = settings;
  store_ = store;
  levels_ = levels;
  applySoundLevels();
}

void PlayerOptions::Change(const formats::PlayerSettings& settings) {
  const bool sound = settings.Music != settings_.Music || settings.Effects != settings_.Effects ||
                     settings.MusicVolume != settings_.MusicVolume ||
                     settings.EffectsVolume != settings_.EffectsVolume;
  settings_ = settings;
  if (sound) applySoundLevels();
}

void PlayerOptions::KeepUnkept() {
  if (settings_ != saved_) save();
}

void PlayerOptions::applySoundLevels() {
  if (levels_ == nullptr) return;
  levels_->SetMusicLevel(settings_.MusicVolume, settings_.Music);
  levels_->SetEffectsLevel(settings_.EffectsVolume, settings_.Effects);
}

// A store that cannot keep the settings costs nothing but their keeping: the game goes on with
// them in memory, and says so once, not at every change.
void PlayerOptions::save() {
  if (store_ == nullptr) return;
  const std::string error = store_->Save(settings_);
  if (error.empty()) {
    saved_ = settings_;
  } else if (!saidCannotSave_) {
    saidCannotSave_ = true;
    std::cerr << "tessaril: " << error << "; the settings hold for this run only\n";
  }
}

}  // namespace tessaril
