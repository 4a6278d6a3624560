#pragma once
// A replay: everything that came into one game from outside the core, in the order the core
// asked for it, so that the game can be played out again exactly. The file is binary:
//   "TSRPLAY\x1a", the format version (one byte), the content, its CRC-32 (4 bytes, little end).
// Numbers in the content are LEB128 varints, signed ones zig-zagged, clock readings as deltas
// from the previous reading of the same clock. See HACKING.md, "Replay files".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessaril::formats {

// The version written, and the oldest still read: every version ever written plays out as it
// was made.
//   1: the first.
//   2: played with the game's own sine, cosine and power (version 1 with the C library's); the
//      file itself is as version 1's.
//   3: the records file as the game read it at each reading during the game (item 8), the
//      score a record dialog entered, and a test play's level and start.
//   4: the keyboard's paddle: the arrows steer and the space bar clicks (the arrows' presses
//      that earlier versions hold did nothing, and do nothing when they play).
inline constexpr std::uint8_t kReplayVersion = 4;
inline constexpr std::uint8_t kOldestReplayVersion = 1;
inline constexpr std::uint8_t kPortableMathsReplayVersion = 2;
inline constexpr std::uint8_t kRecordsReadReplayVersion = 3;
inline constexpr std::uint8_t kKeyboardPaddleReplayVersion = 4;
inline constexpr std::string_view kReplayMagic{"TSRPLAY\x1a", 8};

// Why a replay cannot be read: "truncated", "not a replay file", "format version 7, this game
// reads versions 1 to 3", "checksum mismatch", ...
class ReplayReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One thing the core took in, in the order it took it.
enum class ReplayItemKind : std::uint8_t {
  Event = 1,         // an input event polled (the fields below)
  NoEvent = 2,       // the poll that found no more events this pass
  Milliseconds = 3,  // a reading of the millisecond clock (Value)
  Counter = 4,       // a reading of the performance counter (Value, which reseeds the random)
  Frame = 5,         // a frame ran with this lag in ms (Value)
  Checkpoint = 6,    // the game state's hash (Hash) after frame Value
  Dialog = 7,        // the record dialog closed: Text the name, Flag whether OK went through;
                     // from version 3, Value the score it entered
  Records = 8,       // version 3: the records file read, its bytes in Text (empty if none)
};

struct ReplayItem {
  ReplayItemKind Kind = ReplayItemKind::NoEvent;
  std::int64_t Value = 0;
  std::uint64_t Hash = 0;
  // Event: the core's event type and fields as numbers (the format knows nothing of them).
  std::uint8_t EventType = 0;
  std::int32_t X = 0, Y = 0, Key = 0;
  std::uint8_t Button = 0;
  bool Flag = false;  // Event: Alt held; Dialog: confirmed
  double Stick = 0.0;
  std::string Text;
  bool operator==(const ReplayItem&) const = default;
};

// A level file as the game read it. Missing: it could not be read (an empty level).
struct ReplayLevel {
  std::string Name;  // as the game asked for it, relative to its folder: "levels/lev3.lev"
  bool Missing = false;
  std::string Bytes;
  bool operator==(const ReplayLevel&) const = default;
};

struct Replay {
  // The format version it was read from, or is to be written in.
  std::uint8_t Version = kReplayVersion;
  // What the game was before the click that started it.
  std::uint64_t RandomSeed = 0;           // the generator's last seed
  std::vector<std::int32_t> RandomCalls;  // its draws since: n of Random(n), -1 RandomReal
  double PaddleX = 0.0;                   // the pointer's last place on the menu
  std::optional<double> ControllerX;      // the controller's pointer, when it had one
  bool DebugOverlay = false;
  bool PauseOnFocusLoss = false;
  std::string RecordsAtStart;  // the records file's bytes (empty if none)
  // Version 3: a test play's own first level (--level), as the game named it, empty for the
  // menu's levels; and whether the game began with a click on the menu (the first item) or, a
  // test play's first game, by itself.
  std::string FirstLevel;
  bool StartedByClick = true;

  std::vector<ReplayLevel> Levels;
  std::vector<ReplayItem> Items;

  // How it ended.
  std::int32_t FinalScore = 0, FinalLives = 0, FinalLevel = 0;
  std::int64_t Frames = 0;
  std::string RecordsAtEnd;

  bool operator==(const Replay&) const = default;
};

// In replay.Version; throws std::invalid_argument for a version outside those read, or for an
// older version given what only version 3 holds.
std::string WriteReplay(const Replay& replay);
// Throws ReplayReadError with the reason alone.
Replay ReadReplay(std::string_view bytes);
// Throws ReplayReadError naming the file and the reason: "'x.rpl': truncated".
Replay ReadReplayFile(const std::filesystem::path& file);

// The CRC-32 of zlib and PNG (reflected, polynomial 0xEDB88320).
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace tessaril::formats
