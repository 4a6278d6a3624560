/*
 * Turns the bytes of a level file into a list of checked records, and a grid of kinds back into
 * such bytes. Both ReadLevelFile overloads bound what they load and hand it to ReadLevelBytes,
 * which cuts it to the limit and passes it to ReadLevel for parsing. Writing takes its count and
 * cells from LevelGrid, whose bounds check also filters the records read.
 */
#include "formats/LevelFile.h"

#include <system_error>

#include "formats/AtomicFile.h"
#include "formats/Cp1251.h"
#include "formats/ValueReader.h"

namespace tessaril::formats {

namespace {

bool KindInRange(std::int32_t kind) { return kind >= 0 && kind <= kMaxKind; }

}  // namespace

LevelReadResult ReadLevel(std::string_view data) {
  LevelReadResult result;
  ValueReader reader(data);
  const auto failed = [&](const Value& value) {
    // Only NotANumber ends the reading; any other status lets Number through, so a file that stops
    // early is no error.
    if (value.Status != ValueStatus::NotANumber) return false;
    result.Error = LevelReadError{value.Line, Cp1251ToUtf8(value.Text)};
    return true;
  };

  const Value count = reader.ReadValue();
  if (failed(count)) return result;
  result.DeclaredCount = count.Number;

  // A zero or negative N runs no rounds and gives an empty level without an error.
  for (std::int32_t i = 0; i < result.DeclaredCount; ++i) {
    const bool full = result.Records.size() >= static_cast<std::size_t>(kMaxRecords);
    // Past the end of the input every record reads as (0, 0, 0); once the cap is reached
    // those could not be kept anyway, so a huge N costs nothing.
    if (full && reader.AtEnd()) break;
    // A non-number inside a record drops that whole record, which is neither kept nor counted in
    // Skipped.
    const Value column = reader.ReadValue();
    if (failed(column)) break;
    const Value row = reader.ReadValue();
    if (failed(row)) break;
    const Value kind = reader.ReadValue();
    if (failed(kind)) break;
    const LevelRecord record{column.Number, row.Number, kind.Number};
    // Records past the cap are still parsed, so they are counted and a non-number among them is
    // still reported.
    if (full || !LevelGrid::Contains(record.Column, record.Row) || !KindInRange(record.Kind)) {
      ++result.Skipped;
    } else {
      result.Records.push_back(record);
    }
  }
  return result;
}

LevelReadResult ReadLevelFile(const std::filesystem::path& file) {
  std::string data;
  return ReadLevelFile(file, data);
}

LevelReadResult ReadLevelBytes(std::string_view data) {
  const bool cut = data.size() > kMaxLevelFileBytes;
  LevelReadResult result = ReadLevel(data.substr(0, kMaxLevelFileBytes));
  result.Cut = cut;
  return result;
}

LevelReadResult ReadLevelFile(const std::filesystem::path& file, std::string& data) {
  std::string reason;
  // One byte more than is read tells a longer file from one of exactly the bound.
  if (!ReadFileBounded(file, data, kMaxLevelFileBytes + 1, reason)) {
    LevelReadResult result;
    result.Opened = false;
    std::error_code error;
    result.Missing =
        std::filesystem::status(file, error).type() == std::filesystem::file_type::not_found;
    result.OpenError = reason;
    return result;
  }
  LevelReadResult result = ReadLevelBytes(data);
  // Drops the extra probe byte, so the caller holds exactly the bytes that were parsed.
  if (result.Cut) data.resize(kMaxLevelFileBytes);
  return result;
}

namespace {

std::size_t CellIndex(int column, int row) {
  // Column -2, row 0 gives 0 and column 13, row 15 gives 15 * 16 + 15 = 255, the last cell.
  // Callers check Contains first, since a negative result would wrap to a huge index.
  return static_cast<std::size_t>((column - kFirstColumn) * 16 + (row - kFirstRow));
}

}  // namespace

std::uint8_t LevelGrid::At(int column, int row) const {
  return Contains(column, row) ? cells_[CellIndex(column, row)] : 0;
}

void LevelGrid::Set(int column, int row, std::uint8_t kind) {
  if (Contains(column, row)) cells_[CellIndex(column, row)] = kind;
}

void LevelGrid::Clear() { cells_.fill(0); }

int LevelGrid::BrickCount() const {
  int count = 0;
  for (const std::uint8_t kind : cells_) count += kind != 0 ? 1 : 0;
  return count;
}

bool LevelGrid::Contains(int column, int row) {
  return column >= kFirstColumn && column <= kLastColumn && row >= kFirstRow && row <= kLastRow;
}

std::string WriteLevel(const LevelGrid& grid) {
  std::string out;
  out.reserve(8 + static_cast<std::size_t>(grid.BrickCount()) * 12);
  const auto line = [&out](int number) {
    out += std::to_string(number);
    out += "\r\n";
  };
  // The count must equal the records written below, so both take nonzero cells only.
  line(grid.BrickCount());
  for (int column = kFirstColumn; column <= kLastColumn; ++column) {
    for (int row = kFirstRow; row <= kLastRow; ++row) {
      const int kind = grid.At(column, row);
      if (kind == 0) continue;
      line(column);
      line(row);
      line(kind);
    }
  }
  return out;
}

}  // namespace tessaril::formats
