// Button4Click: the loading step. Fills the picture lists from the bitmap files beside the game,
// chooses the music, reads the records and creates the two sprites that live for the whole run.
#include <filesystem>
#include <system_error>

#include "game/actors/TPlayerSprite.h"
#include "game/assets/LoadingWindow.h"
#include "game/engine/Bitmap.h"
#include "game/shell/MainForm.h"

namespace tessaril {
namespace fs = std::filesystem;

namespace {

void Load(TDXImageList& list, std::string_view item, const fs::path& file) {
  list.Find(item).SetPicture(LoadBitmapFile(file));
}

}  // namespace

void TMainForm::Button4Click() {
  GameState& s = State;
  const auto file = [this](const std::string& folder, const std::string& name) {
    return PathOf(fs::path(folder) / (name + ".bmp"));
  };

  // 1. The main window waits off screen while the loading window shows.
  s.BallCount = 0;
  Form1->Show();
  Platform_.clock.Sleep(100);

  // 2.
  s.DebugOverlay = false;
  s.BallKind = 1;
  s.ClearAllBricks = false;
  Randomize();
  s.LifeLost = false;
  s.PaddleSize = 3;
  Platform_.display.HidePointer();

  // 3.
  Load(ImageList, "Panel1", file("fon", "lev"));
  Load(Menulist, "background", file("fon", "1"));
  Load(Menulist, "m1", file("mnu", "1"));
  Load(Menulist, "m6", file("mnu", "6"));
  Load(Menulist, "m5", file("mnu", "5"));

  // 4 .. 7. Balls, bonuses and laser pictures, digits, paddles.
  for (int n = 1; n <= 4; ++n)
    Load(ImageList, "shar" + std::to_string(n), file("shar", std::to_string(n)));
  Form1->AddProgress(2);
  for (int n = 1; n <= 14; ++n)
    Load(ImageList, "b" + std::to_string(n), file("bon", std::to_string(n)));
  Form1->AddProgress(1);
  for (int n = 0; n <= 9; ++n)
    Load(FontList1, "i" + std::to_string(n), file("fnt", std::to_string(n)));
  Form1->AddProgress(1);
  for (int n = 1; n <= 5; ++n)
    Load(ImageList, "pod" + std::to_string(n), file("pod", std::to_string(n)));
  Form1->AddProgress(1);

  // 8 .. 10. Bricks: one frame for kinds 1, 4, 5; frames 1-2-3 from files and 4, 5 repeating
  // file frames 2 and 1, so animated bricks play 1-2-3-2-1.
  for (const char* k : {"11", "41", "51"})
    Load(ImageList, std::string("kirp") + k, file("kirp", k));
  Form1->AddProgress(5);
  static constexpr int kAnimated[] = {2, 3, 6, 7, 8, 9};
  for (int k : kAnimated)
    for (int f = 1; f <= 3; ++f) {
      const std::string kf = std::to_string(k) + std::to_string(f);
      Load(ImageList, "kirp" + kf, file("kirp", kf));
    }
  Form1->AddProgress(5);
  for (int k : kAnimated)
    for (int f = 4; f <= 5; ++f)
      Load(ImageList, "kirp" + std::to_string(k) + std::to_string(f),
           file("kirp", std::to_string(k) + std::to_string(6 - f)));
  Form1->AddProgress(5);

  // 11. The paddle's height comes from the window's design height (585 - 70 = 515).
  s.GameMode = ModeMenu;
  s.PaddleY = Height() - 70;
  Load(ImageList, "background", file("fon", "2"));
  Form1->AddProgress(5);

  // 12.
  Randomize();
  s.MusicOn = true;
  Button6Click();

  // 13, 14. The music is optional: MP3 first, then WAV, else silence. Only a file counts: a
  // folder of that name, or a path that cannot be looked at, is no track.
  const auto isFile = [](const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
  };
  fs::path music;
  if (isFile(PathOf(fs::path("music") / "music.mp3"))) {
    music = PathOf(fs::path("music") / "music.mp3");
  } else if (isFile(PathOf(fs::path("music") / "music.wav"))) {
    music = PathOf(fs::path("music") / "music.wav");
  } else {
    s.MusicOn = false;
  }
  Form1->AddProgress(5);
  if (s.MusicOn) {
    Platform_.music.Open(music);
    MusicOpen = true;
  }
  Form1->AddProgress(10);

  // 15. A colour table matters only in 256-colour modes; the display runs at 32 bits.
  Form1->AddProgress(5);

  // 16. The backdrop and the paddle: sprites 0 and 1 for the whole run.
  auto& backdrop = DXSpriteEngine.Create<TBackgroundSprite>();
  backdrop.Image = &ImageList.Find("background");
  backdrop.Tile = true;
  backdrop.Width = backdrop.Image->Width();
  backdrop.Height = backdrop.Image->Height();
  backdrop.SetZ(-2);
  backdrop.Collisioned = false;

  auto& paddle = DXSpriteEngine.Create<TPlayerSprite>();
  const PictureItem& pod1 = ImageList.Find("pod1");
  paddle.Image = &pod1;
  paddle.SetZ(2);
  paddle.Y = s.PaddleY;
  paddle.Width = pod1.Width();
  paddle.Height = pod1.Height();
  paddle.PixelCheck = true;

  // 17.
  Form1->Close();
  if (s.MusicOn) PlayMusic();
}

}  // namespace tessaril
