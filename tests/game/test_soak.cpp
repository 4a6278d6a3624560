// The soak: the whole core, no SDL, for many frames of random lag and random player input, with
// the demo's player taking turns, checking after every frame what must always hold. A seed
// reproduces any failure:
//   TESSARIL_SOAK_FRAMES=1000000 TESSARIL_SOAK_SEED=42 test_game --gtest_filter='Soak.*'
// `make soak` runs the long one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "tests/game/support/TestGame.h"

namespace tessaril::testing {
namespace {

namespace fs = std::filesystem;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

bool Finite(double v) { return std::isfinite(v); }

class Soak {
 public:
  explicit Soak(std::uint64_t seed) : seed_(seed) {
    input_.Seed(seed);
    fs::create_directories(g_.folder.Path() / "levels");
    for (const auto& level : fs::directory_iterator(TESSARIL_LEVEL_DIR))
      if (level.path().extension() == ".lev")
        fs::copy_file(level.path(), g_.folder.Path() / "levels" / level.path().filename());
    // Now and then the record dialog is closed instead of answered.
    g_.fake.recordDialog.script = [this](TForm2& form) {
      if (input_.Random(4) != 0) form.Button1Click();
    };
  }

  // What the run went through, so a soak that passes shows it played.
  std::string Summary() const {
    std::ostringstream out;
    out << "frames in play " << inPlay_ << ", games started " << games_ << ", highest level "
        << highestLevel_ << ", record dialogs " << g_.fake.recordDialog.runs << ", most sprites "
        << mostSprites_ << ", bricks cleared " << bricks_;
    return out.str();
  }

  // Runs frames until count, or the first broken rule; returns "" or what broke.
  std::string Run(std::uint64_t count) {
    for (frame_ = 0; frame_ < count; ++frame_) {
      if (frame_ % 3000 == 0) ChooseSegment();
      const std::int32_t lag =
          demo_ && fastFrames_ ? 10 + input_.Random(7) : 1 + input_.Random(250);
      if (!demo_) SendRandomInput();
      RememberBalls();
      const std::int32_t modeBefore = g_.S().GameMode;
      const std::int32_t clearedBefore = g_.S().BricksCleared;
      g_.Pass(lag);
      Count(modeBefore, clearedBefore);
      if (std::string broken = Check(lag); !broken.empty()) return Where() + broken;
    }
    return "";
  }

 private:
  std::string Where() const {
    std::ostringstream s;
    s << "seed " << seed_ << ", frame " << frame_ << " (" << (demo_ ? "demo" : "random input")
      << "): ";
    return s.str();
  }

  // Segments of 3000 frames: the demo at 60-odd frames a second, the demo on random lag, or a
  // random player.
  void ChooseSegment() {
    const std::int32_t kind = input_.Random(3);
    if (kind < 2) {
      if (!g_.form.DemoRunning()) g_.form.StartDemo(input_.Random(1 << 30));
      demo_ = true;
      fastFrames_ = kind == 0;
    } else {
      demo_ = false;
    }
    if (!g_.form.Game().DXTimer().Enabled()) g_.form.FormKeyPress("p");  // a paused game plays on
  }

  void Count(std::int32_t modeBefore, std::int32_t clearedBefore) {
    const GameState& s = g_.S();
    if (s.GameMode == ModeInPlay) ++inPlay_;
    if (modeBefore == ModeMenu && s.GameMode != ModeMenu) ++games_;
    if (s.LevelNo != 100) highestLevel_ = std::max(highestLevel_, s.LevelNo);
    if (s.BricksCleared > clearedBefore) bricks_ += s.BricksCleared - clearedBefore;
    mostSprites_ = std::max(mostSprites_, g_.form.Game().Sprites().SpriteCount());
  }

  void SendRandomInput() {
    QueueEvents& events = g_.fake.events;
    InputEvent e;
    const std::int32_t r = input_.Random(1000);
    if (r < 300) {
      e.Type = EventType::MouseMove;
      e.X = input_.Random(801);
    } else if (r < 320) {
      e.Type = EventType::MouseDown;
    } else if (r < 330) {
      static const char* const kCharacters[] = {"p", "-", "_", "`", "~", "0", "1", "2", "3",
                                                "4", "5", "6", "7", "8", "9", "x", "P", "ж"};
      e.Type = EventType::TextInput;
      e.Text = kCharacters[input_.Random(static_cast<std::int32_t>(std::size(kCharacters)))];
    } else if (r < 332) {
      // Escape quits on the menu, which ends a run; elsewhere it leaves the game.
      if (g_.S().GameMode == ModeMenu) return;
      e.Type = EventType::KeyDown;
      e.Key = kKeyEscape;
    } else if (r < 333) {
      e.Type = EventType::KeyDown;
      e.Key = kKeyEnter;
      e.Alt = true;
    } else if (r == 999 && input_.Random(20) == 0) {
      e.Type = EventType::TextInput;  // an extra ball, rarely: each one stays until served
      e.Text = "=";
    } else {
      return;
    }
    events.queue.push_back(e);
  }

  struct Seen {
    double X, Y;
  };

  void RememberBalls() {
    before_.clear();
    for (TsharSprite* ball : g_.Live<TsharSprite>()) before_[ball] = {ball->X, ball->Y};
    paddleX_ = g_.S().PaddleX;
  }

  std::string Check(std::int32_t lag) {
    const GameState& s = g_.S();
    TSpriteEngine& engine = g_.form.Game().Sprites();
    if (!g_.fake.messages.errors.empty()) return "reported: " + g_.fake.messages.errors.front();
    if (g_.form.Closed()) return "the game closed";
    switch (s.GameMode) {
      case ModeInPlay:
      case ModeIntro:
      case ModeMenu:
      case ModeHeld:
      case ModeClearing:
        break;
      default:
        return "GameMode " + std::to_string(s.GameMode);
    }
    // Bounded: a level's bricks, balls, bonuses and shots; "-" pressed again and again while
    // paused piles up bricks marked dead until the game goes on and sweeps them.
    if (engine.SpriteCount() > 5000) return "sprites " + std::to_string(engine.SpriteCount());
    if (s.GameMode == ModeMenu && !s.ClearField) {
      // Only the backdrop and the paddle live on the menu, but for what the rules leave there
      // until the next serve, unseen: balls the extra-ball cheat made on the menu, and the
      // laser's guns and bullets of a game that ended armed (nothing moves on the menu).
      for (std::int32_t i = 2; i < engine.SpriteCount(); ++i) {
        TSprite& sprite = engine.SpriteAt(i);
        if (dynamic_cast<TsharSprite*>(&sprite) == nullptr &&
            dynamic_cast<TPulSprite*>(&sprite) == nullptr)
          return "a brick or a bonus lives on the menu";
      }
    }
    if (s.BallCount < 0 || s.BallCount > 500) return "BallCount " + std::to_string(s.BallCount);
    if (s.Lives < -1 || s.Lives > 100000) return "Lives " + std::to_string(s.Lives);
    if (s.BlastCount < 0 || s.BlastCount >= kBlastSlots)
      return "BlastCount " + std::to_string(s.BlastCount);
    for (int i = 0; i < kSparkCount; ++i) {
      if (s.SparkAge[i] < 0 || s.SparkAge[i] > 126) return "spark age";
      if (s.SparkAge[i] != 0 && (std::abs(s.SparkX[i]) > 5000 || std::abs(s.SparkY[i]) > 5000))
        return "spark position";
    }
    if (!Finite(s.PaddleX) || !Finite(s.BallSpeed) || s.PaddleX < 0 || s.PaddleX > 800)
      return "paddle or speed";
    for (TsharSprite* ball : g_.Live<TsharSprite>())
      if (!Finite(ball->X) || !Finite(ball->Y) || !Finite(ball->Angle)) return "NaN in a ball";
    if (demo_ && fastFrames_ && lag <= 16) return CheckNothingPassedThePaddle();
    return "";
  }

  // A ball that was above the paddle before the frame and below it after, over the paddle's
  // middle both times (where it cannot have slipped past an end), went through it.
  std::string CheckNothingPassedThePaddle() {
    const GameState& s = g_.S();
    if (s.GameMode != ModeInPlay) return "";
    const double width =
        g_.form.Game().ImageList().Find("pod" + std::to_string(s.PaddleSize)).Width();
    const auto overMiddle = [&](double x, double paddleX) {
      return paddleX + 20 < x + kBallSize / 2.0 && x + kBallSize / 2.0 < paddleX + width - 20;
    };
    for (TsharSprite* ball : g_.All<TsharSprite>()) {
      const auto it = before_.find(ball);
      if (it == before_.end()) continue;
      const Seen was = it->second;
      const bool crossed = was.Y + kBallSize <= s.PaddleY && ball->Y >= s.PaddleY + kPaddleHeight;
      if (crossed && overMiddle(was.X, paddleX_) && overMiddle(ball->X, s.PaddleX))
        return "a ball went through the paddle's middle";
    }
    return "";
  }

  std::uint64_t seed_;
  TestGame g_;
  Pcg32Random input_;
  bool demo_ = false;
  bool fastFrames_ = false;
  std::uint64_t frame_ = 0;
  std::map<TsharSprite*, Seen> before_;
  double paddleX_ = 0;
  std::uint64_t inPlay_ = 0, games_ = 0, bricks_ = 0;
  std::int32_t highestLevel_ = 0, mostSprites_ = 0;
};

TEST(Soak, RandomPlayAndTheDemoKeepEveryRule) {
  const std::uint64_t frames = FromEnvironment("TESSARIL_SOAK_FRAMES", 30000);
  const std::uint64_t seed = FromEnvironment("TESSARIL_SOAK_SEED", 20261216);
  Soak soak(seed);
  const std::string broken = soak.Run(frames);
  EXPECT_EQ(broken, "") << "reproduce with TESSARIL_SOAK_SEED=" << seed
                        << " TESSARIL_SOAK_FRAMES=" << frames;
  std::cout << "[ soak ] " << frames << " frames, seed " << seed << ": " << soak.Summary() << "\n";
}

}  // namespace
}  // namespace tessaril::testing
