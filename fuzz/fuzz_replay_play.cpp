// A fuzzed replay played out on the tests' small picture pack, as the game's tests play one: it
// plays, diverges or is refused, within a bound on frames, and nothing else happens (under the
// sanitizers and the fuzzer's memory limit, no undefined behaviour, no runaway allocation, no
// frame that takes seconds). Most inputs get their checksum made right first (ReplayChecksum.h).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/ReplayFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ReplayChecksum.h"
#include "game/shell/MainForm.h"
#include "game/shell/ReplayFiles.h"
#include "game/shell/ReplayPlayer.h"
#include "game/shell/ReplayRecorder.h"
#include "tests/game/support/FakePlatform.h"
#include "tests/game/support/TestGame.h"

namespace {

namespace fs = std::filesystem;

// Ten seconds of play: past the serve, the first bricks and bonuses, and short enough that an
// input plays in well under the fuzzer's per-input timeout on a busy machine under the
// sanitizers (3000 frames of a seed took over 10 s there). A longer replay is cut there.
constexpr std::int64_t kMaxFrames = 600;
constexpr int kMaxPasses = 4 * kMaxFrames;

// The small pack, written once into the temporary folder and kept there for every later run
// (libFuzzer ends a run without the program's exit): written under a name of its own first, so
// that runs side by side never read half a picture.
const fs::path& GameFolder() {
  static const fs::path folder = [] {
    const fs::path pack = fs::temp_directory_path() / "tessaril-fuzz-play-pack";
    if (fs::exists(pack / "shar")) return pack;
    const fs::path mine = pack.string() + "-" + std::to_string(::getpid());
    fs::create_directories(mine);
    tessaril::testing::WriteMiniAssetPack(mine);
    std::error_code taken;
    fs::rename(mine, pack, taken);
    if (taken) fs::remove_all(mine, taken);  // another run's is there now
    return pack;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaril;
  formats::Replay replay;
  try {
    replay = formats::ReadReplay(
        fuzz::WithChecksumRepaired(std::string(reinterpret_cast<const char*>(data), size)));
  } catch (const formats::ReplayReadError&) {
    return 0;
  }
  testing::FakePlatform fake;
  ReplayPlayer player(std::move(replay), fake.platform, false);
  TMainForm form(player.Platform(), player.Random(), GameFolder());
  form.UseRecords(&player.Records());
  form.UseReplay(&player);
  form.Start();
  player.Begin(form.Replayed());
  for (int pass = 0; pass < kMaxPasses && !form.Closed() && player.Frames() < kMaxFrames; ++pass)
    form.RunOnePass();
  FUZZ_CHECK(player.Frames() <= kMaxFrames + 1);
  // Nothing of a playback goes to the disk: the game folder holds the pictures alone.
  FUZZ_CHECK(!fs::exists(GameFolder() / "replays") && !fs::exists(GameFolder() / "rec.zlv"));
  return 0;
}
