// The replay corpus: games of a random player, recorded on the real picture pack and levels, that
// every build of the game must play out to their recorded end, on every system. The core runs
// headless (a display that draws nothing, the tests' fakes for the rest of the machine) and as
// fast as it can: the replay's own clock drives it, never the machine's.
//
//   replay_corpus --play FOLDER [--data RUN_FOLDER]
//       plays out every *.rpl in FOLDER; prints each game's frames and what the corpus covers,
//       then "N passed, M failed"; exits 1 when any game diverged or ended early, or the
//       corpus no longer covers every level range, bonus and brick kind.
//   replay_corpus --record FOLDER COUNT [--data RUN_FOLDER]
//       records COUNT games into FOLDER (game-001.rpl, ...), seeds 1 to COUNT.
// RUN_FOLDER is the build's run folder (the pictures and the shipped levels); by default the
// one this program was built with.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/NullDisplay.h"
#include "formats/AtomicFile.h"
#include "formats/RecordsFile.h"
#include "formats/ReplayFile.h"
#include "game/shell/MainForm.h"
#include "game/shell/ReplayPlayer.h"
#include "game/shell/ReplayRecorder.h"
#include "tests/game/support/Events.h"
#include "tests/game/support/FakePlatform.h"
#include "tests/game/support/ForwardingHooks.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/TempFolder.h"

namespace tessaril::corpus {
namespace {

namespace fs = std::filesystem;
using testing::Click;
using testing::MouseAt;
using testing::Typed;

// What the corpus as a whole is to cover.
struct Coverage {
  std::set<int> levelRanges;  // 1: 1-10, 2: 11-19, 3: 20-24, 4: 25-30, 5: the secret level
  std::set<int> caught;       // bonus kinds caught, 1 .. 12
  std::set<int> bricksHit;    // brick kinds broken or cracked, 1 .. 9
  int livesLost = 0, gameOvers = 0, records = 0;
  std::int64_t frames = 0;

  static int RangeOf(std::int32_t level) {
    if (level == 100) return 5;
    return level <= 10 ? 1 : level <= 19 ? 2 : level <= 24 ? 3 : 4;
  }
  std::string Describe() const {
    const auto list = [](const std::set<int>& s) {
      std::string out;
      for (const int k : s) out += (out.empty() ? "" : ",") + std::to_string(k);
      return out;
    };
    return "level ranges " + list(levelRanges) + "; bonuses caught " + list(caught) +
           "; brick kinds hit " + list(bricksHit) + "; " + std::to_string(livesLost) +
           " lives lost, " + std::to_string(gameOvers) + " game overs, " + std::to_string(records) +
           " records; " + std::to_string(frames) + " frames";
  }
  bool Complete() const {
    return levelRanges.size() == 5 && caught.size() == 12 && bricksHit.size() == 9 &&
           livesLost > 0 && gameOvers > 0 && records > 0;
  }
};

// Watches every frame a replay's hooks see and forwards it to them.
class Watcher final : public testing::ForwardingHooks {
 public:
  Watcher(ReplayHooks& inner, Coverage& c) : ForwardingHooks(inner), c_(c) {}
  void AfterFrame(ReplayedGame& game) override {
    const GameState& s = game.State();
    if (s.GameMode != ModeMenu && s.LevelNo > 0)
      c_.levelRanges.insert(Coverage::RangeOf(s.LevelNo));
    if (s.GameMode != ModeMenu && level_ == s.LevelNo && s.Lives < lives_) ++c_.livesLost;
    std::map<const TSprite*, std::pair<int, double>> bonuses;
    std::map<const TSprite*, int> bricks;
    for (std::int32_t i = 0; i < game.Sprites().SpriteCount(); ++i) {
      const TSprite* sprite = &game.Sprites().SpriteAt(i);
      if (const auto* b = dynamic_cast<const TBonSprite*>(sprite))
        bonuses[sprite] = {b->Kind, b->Y + b->Height};
      if (const auto* brick = dynamic_cast<const TMonoSprite*>(sprite); brick && !brick->Deaded)
        bricks[sprite] = brick->Kind;
    }
    // A bonus gone since the last frame while level with the paddle was caught.
    for (const auto& [sprite, last] : bonuses_)
      if (!bonuses.count(sprite) && last.second >= s.PaddleY - 20 && last.second < s.PaddleY + 30)
        c_.caught.insert(last.first);
    // A brick gone, or of another kind now (an armoured one cracked), was hit; a new level's
    // field replaces every brick at once, and that is no hit.
    if (s.LevelNo == level_) {
      for (const auto& [sprite, kind] : bricks_) {
        const auto now = bricks.find(sprite);
        if (now == bricks.end() || now->second != kind) c_.bricksHit.insert(kind);
      }
    }
    bonuses_ = std::move(bonuses);
    bricks_ = std::move(bricks);
    level_ = s.LevelNo;
    lives_ = s.Lives;
    ForwardingHooks::AfterFrame(game);
  }
  void RecordPlaced(int place) override {
    ++c_.records;
    ForwardingHooks::RecordPlaced(place);
  }
  void EndOfPass(ReplayedGame& game) override {
    const GameState& s = game.State();
    if (s.GameMode == ModeMenu && s.Lives <= 0 && !over_) ++c_.gameOvers;
    over_ = s.GameMode == ModeMenu && s.Lives <= 0;
    ForwardingHooks::EndOfPass(game);
  }

 private:
  Coverage& c_;
  std::int32_t level_ = 0, lives_ = 0;
  bool over_ = false;
  std::map<const TSprite*, std::pair<int, double>> bonuses_;
  std::map<const TSprite*, int> bricks_;
};

// The game's folders: the run folder's pictures and levels, and a player's folder of its own.
formats::Folders FoldersIn(const fs::path& run, const fs::path& player) {
  return {run, player, {}};
}

// Plays one replay out; empty when it reached its recorded end.
std::string PlayOut(const formats::Replay& replay, const fs::path& run, Coverage& coverage,
                    std::int64_t& frames) {
  testing::TempFolder player("tessaril-corpus");
  bench::NullDisplay display;
  testing::FakeServices services;
  Platform machine = services.With(display);
  ReplayPlayer replayer(replay, machine, false);
  Watcher watcher(replayer, coverage);
  TMainForm form(replayer.Platform(), replayer.Random(), FoldersIn(run, player.Path()));
  form.UseRecords(&replayer.Records());
  form.UseReplay(&watcher);
  form.Start();
  replayer.Begin(form.Replayed());
  form.Run();
  frames = replayer.Frames();
  if (!replayer.Error().empty()) return replayer.Error();
  if (!replayer.Complete()) return "the playback did not reach the end";
  return {};
}

int Play(const fs::path& folder, const fs::path& run) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".rpl") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  Coverage coverage;
  int passed = 0, failed = 0;
  for (const fs::path& file : files) {
    std::int64_t frames = 0;
    std::string error;
    try {
      error = PlayOut(formats::ReadReplayFile(file), run, coverage, frames);
    } catch (const std::exception& e) {
      error = e.what();
    }
    coverage.frames += frames;
    const std::string name = formats::PathText(file.filename());
    if (error.empty()) {
      ++passed;
      std::cout << name << ": " << frames << " frames, played out\n";
    } else {
      ++failed;
      std::cout << name << ": FAILED: " << error << "\n";
    }
  }
  std::cout << "the corpus covers: " << coverage.Describe() << "\n";
  if (files.size() < 100) {
    std::cout << "FAILED: the corpus has " << files.size() << " games, fewer than 100\n";
    ++failed;
  }
  if (!coverage.Complete()) {
    std::cout << "FAILED: the corpus no longer covers every level range, bonus and brick kind\n";
    ++failed;
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}

// One game of the random player. The seed chooses how it gets where it plays: from level 1 as a
// player would (a record may come of it), or with the cheats, and then with the laser, the fire
// ball, a wider paddle or more balls now and then. It follows the lowest ball with an error of its
// own, goes for falling bonuses while the ball is high, clicks at random, and gives up at a pass of
// its own, losing what lives are left.
formats::Replay RecordOne(const fs::path& run, std::uint64_t seed) {
  testing::TempFolder player("tessaril-corpus");
  formats::RecordsTable table;
  table.Scores = {3000, 2000, 1000, 500, 100};
  table.Names = {"Аня", "Boris", "Вера", "Gleb", "Дима"};
  formats::WriteFileAtomically(player.Path() / "rec.zlv", formats::WriteRecords(table));
  bench::NullDisplay display;
  testing::FakeServices services;
  Platform machine = services.With(display);
  Pcg32Random chance(seed * 7919 + 1);
  ReplayRecorder recorder(machine, chance, player.Path());
  TMainForm form(recorder.Platform(), recorder.Random(), FoldersIn(run, player.Path()));
  form.UseReplay(&recorder);
  form.Start();
  services.recordDialog.script = [seed](TForm2& dialog) {
    dialog.Edit1 = seed % 2 == 0 ? "Случайный" : "Random";
    dialog.Button1Click();
  };

  Pcg32Random input(seed);
  // Where the game goes: four in ten from level 1 as a player would, the others with the cheats
  // to a later level (reached by clearing the ones before, each kept in the replay) or to the
  // secret level.
  const int plan = std::max(0, static_cast<int>(seed % 10) - 3);
  const int target[] = {
      1,   1 + input.Random(9), 11 + input.Random(9), 20 + input.Random(5), 25 + input.Random(6),
      100, 1 + input.Random(9)};
  const int level = target[plan];
  const int giveUp = 250 + input.Random(900);
  int lastX = -1;
  const auto pass = [&](std::int32_t ms) {
    services.clock.ms += static_cast<std::uint64_t>(ms);
    form.RunOnePass();
  };
  const auto push = [&](const InputEvent& e) { services.events.queue.push_back(e); };
  push(MouseAt(400));
  pass(16);
  push(Click());
  pass(16);
  if (plan != 0) push(Typed("0"));
  if (level == 100) push(Typed("-"));
  int clearing = level == 100 ? 0 : level - 1;
  for (int p = 1; p < 9000 && recorder.Recording(); ++p) {
    const GameState& s = form.Game().State();
    if (clearing > 0 && p % 20 == 0) {
      push(s.GameMode == ModeIntro ? Click() : Typed("9"));
      if (s.GameMode != ModeIntro) --clearing;
    }
    if (plan != 0 && clearing == 0 && input.Random(500) == 0) {
      static const char* const kCheats[] = {"7", "8", "=", "3", "6"};
      push(Typed(kCheats[input.Random(5)]));
    }
    const int w = testing::kPaddleWidths[std::clamp(s.PaddleSize, 1, 5) - 1];
    double targetX = -1, ballY = 0;
    for (std::int32_t i = 0; i < form.Game().Sprites().SpriteCount(); ++i) {
      auto* ball = dynamic_cast<TsharSprite*>(&form.Game().Sprites().SpriteAt(i));
      if (ball && !ball->Deaded && ball->Y > ballY) {
        ballY = ball->Y;
        targetX = ball->X + testing::kBallSize / 2.0;
      }
    }
    if (ballY < s.PaddleY - 250) {
      double bonusY = -1;
      for (std::int32_t i = 0; i < form.Game().Sprites().SpriteCount(); ++i) {
        auto* b = dynamic_cast<TBonSprite*>(&form.Game().Sprites().SpriteAt(i));
        if (b && !b->Deaded && b->Y > bonusY && b->Y < s.PaddleY) {
          bonusY = b->Y;
          targetX = b->X + testing::kBonusWidth / 2.0;
        }
      }
    }
    if (p > giveUp) targetX = ballY > 0 ? 800 - targetX : 400;
    // A game that will not end (a ball bouncing for ever where the paddle never is) is left with
    // Esc, alone in its pass: a click after it would start a game anew from the menu.
    if (p > giveUp + 4000) {
      push(testing::Key(kKeyEscape));
      pass(16);
      continue;
    }
    // The pointer moves every third pass, and only as far as matters: the files stay small.
    if (targetX >= 0 && p % 3 == 0) {
      const double offset = input.Random(w / 2 + 1) - w / 4;
      const int x =
          std::clamp(static_cast<int>((targetX - w / 2.0 + offset) * 800.0 / (800 - w)), 0, 800);
      if (std::abs(x - lastX) >= 4) push(MouseAt(lastX = x));
    }
    if (input.Random(60) == 0) push(Click());
    pass(14 + input.Random(6));
  }
  if (recorder.Recording())
    throw std::runtime_error("game " + std::to_string(seed) + " never ended");
  return recorder.LastGame().value();
}

int Record(const fs::path& folder, int count, const fs::path& run) {
  fs::create_directories(folder);
  std::size_t bytes = 0;
  std::int64_t frames = 0;
  for (int seed = 1; seed <= count; ++seed) {
    const formats::Replay replay = RecordOne(run, static_cast<std::uint64_t>(seed));
    const std::string file = formats::WriteReplay(replay);
    char name[32];
    std::snprintf(name, sizeof name, "game-%03d.rpl", seed);
    formats::WriteFileAtomically(folder / name, file, formats::Links::Replace);
    bytes += file.size();
    frames += replay.Frames;
    std::cout << name << ": " << replay.Frames << " frames, level " << replay.FinalLevel
              << ", score " << replay.FinalScore << ", " << file.size() << " bytes\n";
  }
  std::cout << count << " games, " << frames << " frames, " << bytes << " bytes\n";
  return 0;
}

}  // namespace
}  // namespace tessaril::corpus

int main(int argc, char* argv[]) {
  namespace fs = std::filesystem;
  const std::vector<std::string> args(argv + 1, argv + argc);
  fs::path run = TESSARIL_RUN_DIR;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data" && i + 1 < args.size()) {
      run = tessaril::formats::PathOf(args[++i]);
    } else {
      rest.push_back(args[i]);
    }
  }
  try {
    if (rest.size() == 2 && rest[0] == "--play")
      return tessaril::corpus::Play(tessaril::formats::PathOf(rest[1]), run);
    if (rest.size() == 3 && rest[0] == "--record")
      return tessaril::corpus::Record(tessaril::formats::PathOf(rest[1]), std::stoi(rest[2]), run);
  } catch (const std::exception& e) {
    std::cerr << "replay_corpus: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "usage: replay_corpus --play FOLDER [--data RUN_FOLDER]\n"
               "       replay_corpus --record FOLDER COUNT [--data RUN_FOLDER]\n";
  return 2;
}
