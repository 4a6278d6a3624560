#include "formats/RecordsFile.h"

#include <utility>

#include "formats/AtomicFile.h"
#include "formats/Cp1251.h"
#include "formats/ValueReader.h"

namespace tessaril::formats {

namespace {

// Longest name line kept, in bytes; the rest of a longer line is skipped.
constexpr std::size_t kMaxNameBytes = 1024;

}  // namespace

RecordsTable ReadRecords(std::string_view bytes) {
  RecordsTable table;
  ValueReader reader(bytes);
  for (int i = 0; i < kPlaces; ++i) {
    const auto place = static_cast<std::size_t>(i);
    table.Names[place] = Cp1251ToUtf8(reader.ReadLine(kMaxNameBytes));
    // A score that is not a number reads as 0; its line is still consumed, so the places
    // after it stay in step with the file.
    const Value score = reader.ReadValue();
    table.Scores[place] = score.Status == ValueStatus::Ok ? score.Number : 0;
  }
  return table;
}

RecordsTable ReadRecordsFile(const std::filesystem::path& file) {
  std::string bytes;
  if (!ReadFileBounded(file, bytes)) return ReadRecords({});
  return ReadRecords(bytes);
}

std::string WriteRecords(const RecordsTable& table) {
  std::string out;
  for (int i = 0; i < kPlaces; ++i) {
    const auto place = static_cast<std::size_t>(i);
    std::string name = Utf8ToCp1251Lossy(table.Names[place]);
    // A line break inside a name would shift every later line of the file.
    for (char& c : name) {
      if (c == '\r' || c == '\n') c = '?';
    }
    out += name;
    out += "\r\n";
    out += std::to_string(table.Scores[place]);
    out += "\r\n";
  }
  return out;
}

RecordsTable EmptyRecordsTable() {
  RecordsTable table;
  table.Names.fill("Empty");
  table.Scores.fill(0);
  return table;
}

int PlaceFor(const RecordsTable& table, std::int32_t score) {
  for (int i = 0; i < kPlaces; ++i) {
    if (score >= table.Scores[static_cast<std::size_t>(i)]) return i;
  }
  return kPlaces;
}

void InsertRecord(RecordsTable& table, int place, std::string name, std::int32_t score) {
  if (place < 0 || place >= kPlaces) return;
  for (int i = kPlaces - 1; i > place; --i) {
    const auto to = static_cast<std::size_t>(i);
    table.Names[to] = std::move(table.Names[to - 1]);
    table.Scores[to] = table.Scores[to - 1];
  }
  table.Names[static_cast<std::size_t>(place)] = std::move(name);
  table.Scores[static_cast<std::size_t>(place)] = score;
}

}  // namespace tessaril::formats
