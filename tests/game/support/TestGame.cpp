#include "tests/game/support/TestGame.h"

#include <fstream>
#include <random>
#include <sstream>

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

void Save(const fs::path& folder, const std::string& rel, const Bitmap& b) {
  fs::create_directories((folder / rel).parent_path());
  SaveBitmapFile(b, folder / rel);
}

}  // namespace

void WriteMiniAssetPack(const fs::path& f) {
  Save(f, "fon/lev.bmp", Block(380, 70, Rgb(40, 40, 120), false));
  Save(f, "fon/1.bmp", Block(80, 60, Rgb(10, 10, 60), false));
  Save(f, "fon/2.bmp", Block(80, 60, Rgb(20, 20, 40), false));
  Save(f, "mnu/1.bmp", Block(300, 57, Rgb(200, 200, 0), true));
  Save(f, "mnu/5.bmp", Block(140, 140, Rgb(0, 200, 200), true));
  Save(f, "mnu/6.bmp", Block(200, 70, Rgb(200, 0, 200), true));
  for (int n = 1; n <= 4; ++n) {
    // A round-ish ball: corners transparent.
    Bitmap ball = Block(kBallSize, kBallSize, Rgb(200, 200, 220), false);
    ball.At(0, 0) = ball.At(kBallSize - 1, 0) = ball.At(0, kBallSize - 1) =
        ball.At(kBallSize - 1, kBallSize - 1) = 0;
    Save(f, "shar/" + std::to_string(n) + ".bmp", ball);
  }
  for (int n = 1; n <= 12; ++n)
    Save(f, "bon/" + std::to_string(n) + ".bmp",
         Block(kBonusWidth, kBonusHeight, Rgb(0, 180, 0), false));
  Save(f, "bon/13.bmp", Block(kGunWidth, kGunHeight, Rgb(180, 180, 180), false));
  Save(f, "bon/14.bmp", Block(kBulletWidth, kBulletHeight, Rgb(255, 255, 0), false));
  for (int n = 0; n <= 9; ++n)
    Save(f, "fnt/" + std::to_string(n) + ".bmp", Block(18, 24, Rgb(255, 255, 255), false));
  for (int n = 1; n <= 5; ++n)
    Save(f, "pod/" + std::to_string(n) + ".bmp",
         Block(kPaddleWidths[n - 1], kPaddleHeight, Rgb(190, 190, 200), false));
  for (const char* k : {"11", "41", "51"})
    Save(f, std::string("kirp/") + k + ".bmp", Block(50, 20, Rgb(150, 30, 30), false));
  for (int k : {2, 3, 6, 7, 8, 9})
    for (int fr = 1; fr <= 3; ++fr)
      Save(f, "kirp/" + std::to_string(k) + std::to_string(fr) + ".bmp",
           Block(50, 20, Rgb(30 * k, 20 * fr, 100), false));
}

TestGame::TestGame(bool started)
    : form(fake.platform, random, (WriteMiniAssetPack(folder.Path()), folder.Path())) {
  if (started) form.Start();
}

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

std::string TestGame::ReadFile(const std::string& relative) const {
  std::ifstream in(folder.Path() / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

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

TMonoSprite& TestGame::AddBrick(int column, int row, int kind) {
  auto& b = form.DXSpriteEngine.Create<TMonoSprite>();
  b.Kind = kind;
  b.Frame = 1;
  b.Image = &form.ImageList.Find("kirp" + std::to_string(kind) + "1");
  b.Width = b.Image->Width();
  b.Height = b.Image->Height();
  b.X = 100 + 50 * column;
  b.Y = 60 + 20 * row;
  b.SetZ(1);
  return b;
}

TsharSprite& TestGame::AddBall(double x, double y, double angle) {
  auto& b = form.DXSpriteEngine.Create<TsharSprite>();
  b.Image = &form.ImageList.Find("shar" + std::to_string(S().BallKind < 1 ? 1 : S().BallKind));
  b.Width = b.Image->Width();
  b.Height = b.Image->Height();
  b.X = x;
  b.Y = y;
  b.Angle = angle;
  b.SetZ(2);
  return b;
}

TBonSprite& TestGame::AddBonus(double x, double y, int kind, double fallSpeed) {
  auto& b = form.DXSpriteEngine.Create<TBonSprite>();
  b.Kind = kind;
  b.FallSpeed = fallSpeed;
  b.Image = &form.ImageList.Find("b" + std::to_string(kind));
  b.Width = b.Image->Width();
  b.Height = b.Image->Height();
  b.X = x;
  b.Y = y;
  b.SetZ(2);
  return b;
}

TPlayerSprite& TestGame::Paddle() {
  return dynamic_cast<TPlayerSprite&>(form.DXSpriteEngine.SpriteAt(1));
}

}  // namespace tessaril::testing
