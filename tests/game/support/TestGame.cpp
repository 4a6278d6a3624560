/*
 * Builds a throwaway game folder full of generated pictures, runs a real form over it on fake
 * platform pieces, and gives tests shortcuts for setting up a field and moving time. The pack has
 * to be on disk before the form is constructed, and start-up has to run before sprites are added,
 * since they look their pictures up in the form's image list. Files for levels and records go into
 * the same folder. Time moves only through the fake clock, which is advanced before the form runs.
 */
#include "tests/game/support/TestGame.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "formats/Catalogue.h"
#include "game/engine/Bitmap.h"

namespace tessaril::testing {
namespace fs = std::filesystem;

namespace {

// A filled rectangle; keyed pictures get a black (transparent) one-pixel border.
Bitmap Block(int w, int h, std::uint32_t colour, bool blackBorder) {
  Bitmap b(w, h, colour);
  if (blackBorder) {
    for (int x = 0; x < w; ++x) b.At(x, 0) = b.At(x, h - 1) = 0;
    for (int y = 0; y < h; ++y) b.At(0, y) = b.At(w - 1, y) = 0;
  }
  return b;
}

// Creates the parent folder first because a picture's relative path may name a subfolder; folders
// that already exist are left alone.
void Save(const fs::path& folder, const std::string& rel, const Bitmap& b) {
  fs::create_directories((folder / rel).parent_path());
  SaveBitmapFile(b, folder / rel);
}

// The small pack's picture for a file of the catalogue: plain blocks of the sizes the tests
// know, colours that tell them apart.
Bitmap MiniPicture(const catalogue::PackPicture& p) {
  // Brick pictures have no family, so they must return before Family is dereferenced below. An
  // animated brick's colour depends on kind and frame: kind 3, frame 2 gives (90, 40, 100).
  if (p.Family == nullptr) {
    if (!catalogue::BrickKindOf(p.BrickKind).Animated)
      return Block(50, 20, Rgb(150, 30, 30), false);
    return Block(50, 20, Rgb(30 * p.BrickKind, 20 * p.BrickFrame, 100), false);
  }
  const std::string_view file = p.Family->File;
  const int n = p.Number;
  if (file == "fon/lev") return Block(380, 70, Rgb(40, 40, 120), false);
  if (file == "fon/1") return Block(80, 60, Rgb(10, 10, 60), false);
  if (file == "fon/2") return Block(80, 60, Rgb(20, 20, 40), false);
  if (file == "mnu/1") return Block(300, 57, Rgb(200, 200, 0), true);
  if (file == "mnu/5") return Block(140, 140, Rgb(0, 200, 200), true);
  if (file == "mnu/6") return Block(200, 70, Rgb(200, 0, 200), true);
  if (file == "shar") {
    // A round-ish ball: corners transparent.
    Bitmap ball = Block(kBallSize, kBallSize, Rgb(200, 200, 220), false);
    ball.At(0, 0) = ball.At(kBallSize - 1, 0) = ball.At(0, kBallSize - 1) =
        ball.At(kBallSize - 1, kBallSize - 1) = 0;
    return ball;
  }
  // Numbers 13 and 14 must be tested before the general "bon" line, which would give them the
  // bonus size.
  if (file == "bon" && n == 13) return Block(kGunWidth, kGunHeight, Rgb(180, 180, 180), false);
  if (file == "bon" && n == 14) return Block(kBulletWidth, kBulletHeight, Rgb(255, 255, 0), false);
  if (file == "bon") return Block(kBonusWidth, kBonusHeight, Rgb(0, 180, 0), false);
  if (file == "fnt") return Block(18, 24, Rgb(255, 255, 255), false);
  // Picture numbers start at 1, so number 3 takes kPaddleWidths[2], 100 wide. A number outside 1
  // to 5 would read past the array.
  if (file == "pod") return Block(kPaddleWidths[n - 1], kPaddleHeight, Rgb(190, 190, 200), false);
  throw std::logic_error("the small pack has no picture for " + p.File);
}

}  // namespace

void WriteMiniAssetPack(const fs::path& f) {
  for (const catalogue::PackPicture& picture : catalogue::PackPictures())
    Save(f, picture.File, MiniPicture(picture));
}

// The comma expression writes the pack and then yields the folder path. It relies on folder, fake
// and random being declared before form in the class, as members are initialised in that order.
TestGame::TestGame(bool started)
    : form(fake.platform, random, (WriteMiniAssetPack(folder.Path()), folder.Path())) {
  if (started) form.Start();
}

// The record count comes first, then one number per line: a single record {0, 0, 2} becomes 1, 0,
// 0, 2. Binary mode keeps each "\r\n" as written on every platform.
void TestGame::WriteLevel(int number, const std::vector<std::array<int, 3>>& records) {
  fs::create_directories(folder.Path() / "levels");
  std::ofstream out(folder.Path() / "levels" / ("lev" + std::to_string(number) + ".lev"),
                    std::ios::binary);
  out << records.size() << "\r\n";
  for (const auto& r : records) out << r[0] << "\r\n" << r[1] << "\r\n" << r[2] << "\r\n";
}

void TestGame::WriteRecords(const std::string& bytes) {
  std::ofstream out(folder.Path() / "rec.zlv", std::ios::binary);
  out << bytes;
}

// A file that is absent reads as an empty string, just like an empty file.
std::string TestGame::ReadFile(const std::string& relative) const {
  std::ifstream in(folder.Path() / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The clock moves by the same lag that the timer handler is given, so both measures of time agree.
void TestGame::Frame(std::int32_t lagMs) {
  fake.clock.ms += static_cast<std::uint64_t>(lagMs);
  form.DXTimerTimer(lagMs);
}

void TestGame::Frames(int count, std::int32_t lagMs) {
  for (int i = 0; i < count; ++i) Frame(lagMs);
}

void TestGame::Pass(std::int32_t advanceMs) {
  fake.clock.ms += static_cast<std::uint64_t>(advanceMs);
  form.RunOnePass();
}

// Column 4, row 5 lands at (300, 160), and kind 5 shows "kirp51", its first frame.
TMonoSprite& TestGame::AddBrick(int column, int row, int kind) {
  auto& b = form.Game().Spawn<TMonoSprite>();
  b.Kind = kind;
  b.Frame = 1;
  b.Image = &form.Game().ImageList().Find("kirp" + std::to_string(kind) + "1");
  b.Width = b.Image->Width();
  b.Height = b.Image->Height();
  b.X = 100 + 50 * column;
  b.Y = 60 + 20 * row;
  b.SetZ(1);
  return b;
}

// A BallKind below 1 falls back to "shar1".
TsharSprite& TestGame::AddBall(double x, double y, double angle) {
  auto& b = form.Game().Spawn<TsharSprite>();
  b.Image =
      &form.Game().ImageList().Find("shar" + std::to_string(S().BallKind < 1 ? 1 : S().BallKind));
  b.Width = b.Image->Width();
  b.Height = b.Image->Height();
  b.X = x;
  b.Y = y;
  b.Angle = angle;
  b.SetZ(2);
  return b;
}

TBonSprite& TestGame::AddBonus(double x, double y, int kind, double fallSpeed) {
  auto& b = form.Game().Spawn<TBonSprite>();
  b.Kind = kind;
  b.FallSpeed = fallSpeed;
  b.Image = &form.Game().ImageList().Find("b" + std::to_string(kind));
  b.Width = b.Image->Width();
  b.Height = b.Image->Height();
  b.X = x;
  b.Y = y;
  b.SetZ(2);
  return b;
}

// The paddle is expected at list position 1; another sprite there makes the cast throw
// std::bad_cast.
TPlayerSprite& TestGame::Paddle() {
  return dynamic_cast<TPlayerSprite&>(form.Game().Sprites().SpriteAt(1));
}

}  // namespace tessaril::testing
