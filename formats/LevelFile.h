#pragma once
// Level files: N, then N records of column, row and kind, one decimal number a line, CR LF.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaril::formats {

inline constexpr int kFirstColumn = -2;
inline constexpr int kLastColumn = 13;
inline constexpr int kFirstRow = 0;
inline constexpr int kLastRow = 15;
inline constexpr int kMaxKind = 9;
// Records kept from one file. The editor writes at most 256; the cap keeps a file that claims
// two billion records from costing two billion bricks.
inline constexpr int kMaxRecords = 4096;
// Bytes of a level file read; the rest of a longer file is not looked at.
inline constexpr std::size_t kMaxLevelFileBytes = 16u << 20;

struct LevelRecord {
  std::int32_t Column = 0;
  std::int32_t Row = 0;
  std::int32_t Kind = 0;
  bool operator==(const LevelRecord&) const = default;
};

struct LevelReadError {
  int Line = 0;      // line of the offending value, 1-based
  std::string Text;  // the offending value as read (at most 32 bytes), converted to UTF-8
};

struct LevelReadResult {
  bool Opened = true;              // false when the file could not be opened
  bool Missing = false;            // not opened because there is no such file
  std::string OpenError;           // the reason, when not opened
  bool Cut = false;                // longer than kMaxLevelFileBytes, of which only those were read
  std::int32_t DeclaredCount = 0;  // N as read (0 for a missing file)
  // Records in file order, values missing at the end of the file read as 0. Records whose
  // column, row or kind (0 .. 9) lie outside the grid are left out and counted in Skipped, as
  // are records present in the file beyond the first kMaxRecords kept. Reading ends after N
  // records, or once kMaxRecords are kept and the input is exhausted, or at a non-number.
  std::vector<LevelRecord> Records;
  std::int32_t Skipped = 0;
  std::optional<LevelReadError> Error;  // the first value that is not a number, if any
};

// A value that is not a number ends the reading and is reported in Error; the game ignores the
// report and plays the records before it, the editor shows it.
LevelReadResult ReadLevel(std::string_view data);
// Reads at most the first kMaxLevelFileBytes of the file (an editor-made level is under 3 KiB).
LevelReadResult ReadLevelFile(const std::filesystem::path& file);
// The same, and `bytes` gets what was read of the file (at most kMaxLevelFileBytes; empty when it
// could not be read): a replay keeps them.
LevelReadResult ReadLevelFile(const std::filesystem::path& file, std::string& bytes);
// A level from what was read of its file, as ReadLevelFile reads it.
LevelReadResult ReadLevelBytes(std::string_view bytes);

// The editor's grid of kinds: columns -2 .. 13, rows 0 .. 15, 0 = empty.
class LevelGrid {
 public:
  std::uint8_t At(int column, int row) const;
  void Set(int column, int row, std::uint8_t kind);  // ignored outside the grid
  void Clear();
  int BrickCount() const;
  static bool Contains(int column, int row);

 private:
  std::array<std::uint8_t, 16 * 16> cells_{};
};

// The file the editor writes for this grid: column-major order, CR LF, shortest decimals.
std::string WriteLevel(const LevelGrid& grid);

}  // namespace tessaril::formats
