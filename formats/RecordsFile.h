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
  std::array<std::string, kPlaces> Names{};     // UTF-8
  std::array<std::int32_t, kPlaces> Scores{};
  bool operator==(const RecordsTable&) const = default;
};

// Missing, short or empty input gives empty names and 0 scores. A score line that is not a
// number reads as 0.
RecordsTable ReadRecords(std::string_view bytes);
RecordsTable ReadRecordsFile(const std::filesystem::path& file);

// Ten lines, CR LF, names converted to Windows-1251.
std::string WriteRecords(const RecordsTable& table);

// The table the reset tool writes: "Empty" and 0, five times (50 bytes).
RecordsTable EmptyRecordsTable();

// Place of a new result: the smallest place whose score it reaches (ties go above), or
// kPlaces when it beats none of them.
int PlaceFor(const RecordsTable& table, std::int32_t score);
// Moves places p .. 4 down one and puts (name, score) at p; p >= kPlaces changes nothing.
void InsertRecord(RecordsTable& table, int place, std::string name, std::int32_t score);

}  // namespace tessaril::formats
