#pragma once
// The records file "rec.zlv": ten CR LF lines, name and score for places 1 to 5, names in
// Windows-1251.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tessaril::formats {

inline constexpr int kPlaces = 5;
inline constexpr std::size_t kMaxNameLength = 15;  // characters the entry dialog accepts

struct RecordsTable {
  std::array<std::string, kPlaces> Names{};  // UTF-8
  std::array<std::int32_t, kPlaces> Scores{};
  bool operator==(const RecordsTable&) const = default;
};

// Missing, short or empty input gives empty names and 0 scores. A score line that is not a
// number reads as 0. A name is its whole line (up to CR or LF, at most 1024 bytes), converted
// from Windows-1251 to UTF-8, nothing trimmed.
RecordsTable ReadRecords(std::string_view bytes);
// A file that cannot be opened reads as empty input.
RecordsTable ReadRecordsFile(const std::filesystem::path& file);

// Ten lines, CR LF, names converted to Windows-1251. A character the code page lacks, or a
// CR or LF inside a name, is written as '?'.
std::string WriteRecords(const RecordsTable& table);

// The table the reset tool writes: "Empty" and 0, five times (50 bytes).
RecordsTable EmptyRecordsTable();

// Place of a new result: the smallest place whose score it reaches (ties go above), or
// kPlaces when it beats none of them.
int PlaceFor(const RecordsTable& table, std::int32_t score);
// Places are 0-based here (0 = the best).
// Moves places p .. 4 down one and puts (name, score) at p; p outside 0 .. 4 changes nothing.
void InsertRecord(RecordsTable& table, int place, std::string name, std::int32_t score);

}  // namespace tessaril::formats
