#pragma once
// A replay's hooks that hand every call on to other hooks (the replay player's, as a rule), for a
// test that watches some of them: it overrides those and calls these at their end.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "game/shell/ReplayHooks.h"

namespace tessaril::testing {

class ForwardingHooks : public ReplayHooks {
 public:
  explicit ForwardingHooks(ReplayHooks& inner) : inner_(inner) {}
  void GameStarting(ReplayedGame& game, const GameStart& start, bool byClick) override {
    inner_.GameStarting(game, start, byClick);
  }
  formats::LevelReadResult ReadLevel(const std::filesystem::path& name,
                                     const std::filesystem::path& full) override {
    return inner_.ReadLevel(name, full);
  }
  std::int32_t FrameLag(std::int32_t lag) override { return inner_.FrameLag(lag); }
  void AfterFrame(ReplayedGame& game) override { inner_.AfterFrame(game); }
  std::string RecordsRead(std::string bytes) override {
    return inner_.RecordsRead(std::move(bytes));
  }
  void RecordPlaced(int place) override { inner_.RecordPlaced(place); }
  void EndOfPass(ReplayedGame& game) override { inner_.EndOfPass(game); }
  void RunEnded(ReplayedGame& game) override { inner_.RunEnded(game); }

 private:
  ReplayHooks& inner_;
};

}  // namespace tessaril::testing
