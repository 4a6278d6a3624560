/*
 * Reads a level file's bytes for inspection: a count, then a column, row and kind for each record.
 * ViewLevel notes most faults in Problems and carries on, filling Cells as it goes. ArtRows draws
 * those cells as text, and Listing adds a heading, row numbers and a tally of kinds. Cells is
 * column-major, and a negative entry means an empty cell.
 */
#include "data/LevelView.h"

#include <cstddef>
#include <cstdio>

#include "formats/Cp1251.h"
#include "formats/LevelFile.h"
#include "formats/ValueReader.h"

namespace tessaril::levelsource {

namespace {

using formats::Value;
using formats::ValueStatus;

constexpr int kGridCells = 16 * 16;

std::string CellText(int column, int row) {
  return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

}  // namespace

LevelView ViewLevel(std::string_view bytes) {
  LevelView view;
  formats::ValueReader reader(bytes);
  std::int64_t valuesRead = 0;
  // The next value, or false when it is not a number (reported; the reading stops there).
  const auto next = [&](Value& value) {
    value = reader.ReadValue();
    // End of input also returns true and is not counted, so a caller that cares must test the
    // status itself.
    if (value.Status == ValueStatus::EndOfInput) return true;
    ++valuesRead;
    if (value.Status == ValueStatus::Ok) return true;
    view.Problems.push_back("line " + std::to_string(value.Line) + ": '" +
                            formats::Cp1251ToUtf8(value.Text) +
                            "' is not a number; reading stops there");
    return false;
  };

  Value value;
  if (!next(value)) return view;
  const std::int32_t count = value.Number;
  view.DeclaredCount = count;
  if (count < 0) view.Problems.push_back("the count is negative (" + std::to_string(count) + ")");
  // Only reported: the loop still follows the declared count until the input ends or a value is
  // not a number.
  if (count > kGridCells) {
    view.Problems.push_back("the count " + std::to_string(count) + " is more than the grid holds");
  }

  int last = -1;  // column-major index of the cell of the record before
  bool stopped = false;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string record = "record " + std::to_string(i + 1) + ": ";
    Value column, row, kind;
    if (!next(column)) {
      stopped = true;
      break;
    }
    if (column.Status == ValueStatus::EndOfInput) {
      view.Problems.push_back("the file ends after " + std::to_string(i) + " of " +
                              std::to_string(count) + " records");
      break;
    }
    if (!next(row) || !next(kind)) {
      stopped = true;
      break;
    }
    const int c = column.Number, r = row.Number, k = kind.Number;
    // Keeps the index computed below within Cells. A record skipped here leaves last alone, so it
    // does not affect the order check.
    if (!formats::LevelGrid::Contains(c, r)) {
      view.Problems.push_back(record + CellText(c, r) + " is outside the grid");
      continue;
    }
    if (k < 1 || k > formats::kMaxKind) {
      view.Problems.push_back(record + "kind " + std::to_string(k) + " at " + CellText(c, r));
      if (k != 0) continue;  // no picture; kind 0 stays visible as '0'
    }
    // The third column's fifth row gives 2 * 16 + 4 = 36.
    const int index = (c - formats::kFirstColumn) * 16 + (r - formats::kFirstRow);
    int& cell = view.Cells[static_cast<std::size_t>(index)];
    // A repeated cell is reported as such and not also as out of order; the later kind replaces
    // the earlier.
    if (cell >= 0) {
      view.Problems.push_back(record + CellText(c, r) + " already holds kind " +
                              std::to_string(cell));
    } else if (index < last) {
      view.Problems.push_back(record + CellText(c, r) + " is out of column-major order");
    }
    // Moves back too, so one backward jump is reported once: indexes 40, 5, 6 fault only the 5.
    last = index;
    cell = k;
  }
  // With the reading stopped or the count negative, the sum below would not give the number of
  // surplus values.
  if (stopped || count < 0) return view;

  // Whatever the file holds after the last record: the game never reads it.
  while (reader.ReadValue().Status != ValueStatus::EndOfInput) ++valuesRead;
  // The 1 is the count itself: 9 values read with a count of 2 leave 9 - 1 - 6 = 2. A file that
  // ends early gives no positive result.
  const std::int64_t extra = valuesRead - 1 - 3 * static_cast<std::int64_t>(count);
  if (extra > 0) view.Problems.push_back(std::to_string(extra) + " values follow the last record");
  return view;
}

std::string ArtRows(const LevelView& view) {
  std::string art;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      const int kind = view.Cells[static_cast<std::size_t>(column * 16 + row)];
      art += kind < 0 ? '.' : static_cast<char>('0' + kind);
    }
    art += '\n';
  }
  return art;
}

std::string Listing(const LevelView& view, std::string_view name) {
  // The declared count, which can differ from the tally below when records were rejected or
  // repeated.
  std::string out = std::string(name) + ": " + std::to_string(view.DeclaredCount) + " bricks\n";
  const std::string art = ArtRows(view);
  for (int row = 0; row < 16; ++row) {
    char number[8];
    std::snprintf(number, sizeof number, "%4d  ", row);
    out += number;
    // Each row of art is 16 cells and a newline, so row 2 starts at 34 and brings its own line
    // end.
    out += art.substr(static_cast<std::size_t>(row) * 17, 17);
  }
  std::string tally;
  // Starts at 1, so a cell of kind 0 shows in the art but not in the tally.
  for (int kind = 1; kind <= formats::kMaxKind; ++kind) {
    int found = 0;
    for (const int cell : view.Cells) found += cell == kind ? 1 : 0;
    if (found > 0) tally += " " + std::to_string(kind) + ":" + std::to_string(found);
  }
  out += "      kinds" + (tally.empty() ? std::string(" none") : tally) + "\n\n";
  return out;
}

}  // namespace tessaril::levelsource
