// Button4Click: the loading step. Fills the picture lists from the pack in the data folder while
// the loading window shows its bar, chooses the music, reads the records and creates the two
// sprites that live for the whole run.
#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

#include "game/assets/LoadingWindow.h"
#include "game/assets/PicturePrefetch.h"
#include "game/shell/Language.h"
#include "game/shell/Game.h"

namespace tessaril {

using catalogue::LoadStep;

void TGame::Button4Click() {
  // The pack's pictures are read on a thread of their own while the loading window waits.
  PicturePrefetch prefetch(folders_.Data, PackBudget::kMaxBytes);
  showLoadingWindow();
  resetForLoading();
  loadPictures(prefetch);
  enterMenu();
  openMusic();
  finishLoading();
}

// The main window waits off screen while the loading window shows.
void TGame::showLoadingWindow() {
  state_.BallCount = 0;
  form1_->Show();
  platform_.clock.Sleep(100);
}

void TGame::resetForLoading() {
  state_.DebugOverlay = false;
  state_.BallKind = 1;
  state_.ClearAllBricks = false;
  Randomize();
  state_.LifeLost = false;
  state_.PaddleSize = 3;
  platform_.display.HidePointer();
}

// Group by group, the bar moving after each. Animated bricks read their frames 1-2-3 from the
// pack, then frames 4 and 5 again from frames 2 and 1, so they play there and back.
void TGame::loadPictures(PicturePrefetch& prefetch) {
  const PictureLists lists = Lists();
  // The pictures are the game's alone: a player's folder holding pictures changes nothing.
  const std::filesystem::path& folder = folders_.Data;
  PackBudget budget;
  const auto load = [&](LoadStep step, int progress) {
    LoadPictures(lists, step, folder, budget, &prefetch);
    if (progress > 0) form1_->AddProgress(progress);
  };
  load(LoadStep::Menu, 0);
  load(LoadStep::Balls, 2);
  load(LoadStep::Bonuses, 1);
  load(LoadStep::Digits, 1);
  load(LoadStep::Paddles, 1);
  LoadBrickPictures(imageList_, false, 1, 1, folder, budget, &prefetch);
  form1_->AddProgress(5);
  LoadBrickPictures(imageList_, true, 1, catalogue::kBrickFileFrames, folder, budget, &prefetch);
  form1_->AddProgress(5);
  LoadBrickPictures(imageList_, true, catalogue::kBrickFileFrames + 1, catalogue::kBrickFrames,
                    folder, budget, &prefetch);
  form1_->AddProgress(5);
  load(LoadStep::Playfield, 5);
}

// The paddle's height comes from the window's design height (585 - 70 = 515): the display is
// not up yet.
void TGame::enterMenu() {
  state_.GameMode = ModeMenu;
  state_.PaddleY = Height() - 70;
  Randomize();
  state_.MusicOn = true;
  Button6Click();
}

// The music is optional: without a track the game is silent. A track that cannot be played
// costs the music, said in a line on stderr, never the game; the next one is tried instead. The
// player's own tracks come first, then the shipped ones.
void TGame::openMusic() {
  std::vector<std::filesystem::path> tracks =
      folders_.Player.empty() ? std::vector<std::filesystem::path>() : FindMusic(folders_.Player);
  if (folders_.Data != folders_.Player) {
    for (std::filesystem::path& track : FindMusic(folders_.Data))
      tracks.push_back(std::move(track));
  }
  if (tracks.empty()) state_.MusicOn = false;
  form1_->AddProgress(5);
  if (state_.MusicOn) {
    for (const std::filesystem::path& track : tracks) {
      try {
        platform_.music.Open(track);
        musicOpen_ = true;
        break;
      } catch (const std::exception& e) {
        std::cerr << "tessaril: " << TerminalErrorMessage(e.what()) << "\n";
      }
    }
    state_.MusicOn = musicOpen_;
  }
  form1_->AddProgress(10);
  // A colour table would matter only in 256-colour modes; the display runs at 32 bits.
  form1_->AddProgress(5);
}

void TGame::finishLoading() {
  CreateBackdropAndPaddle(*this);
  form1_->Close();
  if (state_.MusicOn) PlayMusic();
}

}  // namespace tessaril
