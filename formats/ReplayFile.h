#pragma once
// A replay: everything that came into one game from outside the core, in the order the core
// asked for it, so that the game can be played out again exactly. The file is binary:
//   "TSRPLAY\x1a", the format version (one byte), the content, its CRC-32 (4 bytes, little end).
// Numbers in the content are LEB128 varints, signed ones zig-zagged, clock readings as deltas
// from the previous reading of the same clock. See HACKING.md, "Replay files".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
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
//   5: a frame after a stall is taken as at most kMaxFrameLagMs, live and so in the file.
//   6: the checkpoints hash the whole game state (every field of the state record, spark and
//      blast tables as far as they are in use), and the menu's tick at the start is kept.
inline constexpr std::uint8_t kReplayVersion = 6;
inline constexpr std::uint8_t kOldestReplayVersion = 1;
inline constexpr std::uint8_t kPortableMathsReplayVersion = 2;
inline constexpr std::uint8_t kRecordsReadReplayVersion = 3;
inline constexpr std::uint8_t kKeyboardPaddleReplayVersion = 4;
inline constexpr std::uint8_t kStallCapReplayVersion = 5;
inline constexpr std::uint8_t kWholeStateReplayVersion = 6;
inline constexpr std::string_view kReplayMagic{"TSRPLAY\x1a", 8};

// The longest frame a game takes from version 5 on: a longer one (the machine slept, the window
// was dragged for minutes) is a stall, which the game sits out rather than leaps over.
inline constexpr std::int32_t kMaxFrameLagMs = 1000;
// The longest frame an earlier version's replay is played with: those games took any stall as
// one frame, and a day is beyond any that still ended in a kept replay.
inline constexpr std::int32_t kMaxOldFrameLagMs = 24 * 60 * 60 * 1000;
// The largest replay file read: at about 55 KB a minute of play at 60 frames a second (HACKING.md,
// "Replay files"), twenty hours, or five at 240; a longer game is not kept.
inline constexpr std::size_t kMaxReplayBytes = 64u << 20;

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

struct ReplayItem;

// The items of a replay, kept encoded as the file holds them (version 3's encoding, which reads
// every version) and decoded one at a time as they are gone through: a long game costs the bytes
// of its file, not a record for each item.
class ReplayItems {
 public:
  class const_iterator;
  void push_back(const ReplayItem& item);
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const_iterator begin() const;
  const_iterator end() const;
  // The encoded items.
  const std::string& Bytes() const { return bytes_; }
  bool operator==(const ReplayItems&) const = default;

 private:
  friend struct ReplayItemsAccess;  // the reader and the writer of the file
  std::string bytes_;
  std::size_t count_ = 0;
  std::int64_t lastMs_ = 0, lastCounter_ = 0;  // the readings the next ones are encoded from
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
  // Version 6: the menu's animation tick, which the menu's frames before the click moved on.
  std::int32_t MenuTick = 1;

  std::vector<ReplayLevel> Levels;
  ReplayItems Items;

  // How it ended.
  std::int32_t FinalScore = 0, FinalLives = 0, FinalLevel = 0;
  std::int64_t Frames = 0;
  std::string RecordsAtEnd;

  bool operator==(const Replay&) const = default;
};

// In replay.Version; throws std::invalid_argument for a version outside those read, or for an
// older version given what only version 3 holds.
std::string WriteReplay(const Replay& replay);
// Throws ReplayReadError with the reason alone. Besides a damaged file it refuses what no
// recorder ever wrote, so that nothing a file holds costs more than the game it claims to be:
// a frame's lag outside 1 .. kMaxFrameLagMs (kMaxOldFrameLagMs before version 5), a pointer or
// a paddle beyond kMaxPointer, a stick beyond full, more random draws or levels than a game
// takes, a level or records file larger than the game reads.
Replay ReadReplay(std::string_view bytes);
// Throws ReplayReadError naming the file and the reason: "'x.rpl': truncated", "'x.rpl': larger
// than a replay can be (64 MB)", "'x.rpl': not enough memory to read it".
Replay ReadReplayFile(const std::filesystem::path& file);

// Goes through encoded items one at a time. An iterator of ReplayItems is one of these.
class ReplayItems::const_iterator {
 public:
  using value_type = ReplayItem;
  using difference_type = std::ptrdiff_t;
  using reference = const ReplayItem&;
  using pointer = const ReplayItem*;
  using iterator_category = std::input_iterator_tag;
  const_iterator() = default;
  const ReplayItem& operator*() const { return item_; }
  const ReplayItem* operator->() const { return &item_; }
  const_iterator& operator++();
  void operator++(int) { ++*this; }
  bool operator==(const const_iterator& other) const { return left_ == other.left_; }

 private:
  friend class ReplayItems;
  const_iterator(std::string_view bytes, std::size_t count);
  void Decode();
  std::string_view bytes_;
  std::size_t at_ = 0, left_ = 0;
  std::int64_t lastMs_ = 0, lastCounter_ = 0;
  ReplayItem item_;
};

// The pointer's and the paddle's farthest place a replay may hold, in playfield pixels either
// way: the game takes the pointer from its window clamped to the playfield, and any earlier
// window's coordinates stay far inside.
inline constexpr std::int32_t kMaxPointer = 1 << 20;

// The CRC-32 of zlib and PNG (reflected, polynomial 0xEDB88320).
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace tessaril::formats
