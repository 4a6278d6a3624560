/*
 * Turns level text art into a named grid, and a grid back into art one row at a time.
 * ParseLevelSource cuts the text into lines, trims each, takes the name from a comment and writes
 * the cells of the other lines into the grid. The first fault ends the parse through Fail.
 */
#include "data/LevelSource.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace tessaril::levelsource {

namespace {

// Narrows the view without copying. A line of blanks alone comes back empty, which the parser then
// skips.
std::string_view TrimRight(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
    line.remove_suffix(1);
  }
  return line;
}

// "# Level 7: The Gate" gives "The Gate"; any other comment gives nothing.
std::string NameFromComment(std::string_view comment) {
  constexpr std::string_view kPrefix = "# Level ";
  if (comment.substr(0, kPrefix.size()) != kPrefix) return {};
  // What stands between the prefix and the colon is not checked. With nothing after the colon the
  // name is empty, which the parser takes as no name.
  const std::size_t colon = comment.find(':', kPrefix.size());
  if (colon == std::string_view::npos) return {};
  std::string_view name = comment.substr(colon + 1);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return std::string(name);
}

ParseResult Fail(int line, std::string message) {
  ParseResult result;
  result.ErrorLine = line;
  result.Error = std::move(message);
  return result;
}

}  // namespace

ParseResult ParseLevelSource(std::string_view text) {
  ParseResult result;
  int row = 0;
  int lineNo = 0;
  bool named = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    // A last line without a newline gives npos, and npos + 1 would wrap to 0, remove nothing and
    // loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNo;

    const std::string_view line = TrimRight(raw);
    if (line.empty()) continue;
    if (line.front() == '#') {
      // Comments that yield no name leave the search open for a later one.
      if (!named) {
        result.Level.Name = NameFromComment(line);
        named = !result.Level.Name.empty();
      }
      continue;
    }
    // Tested before any cell is written, so the row passed to Set stays within the grid.
    if (row == kGridSize) return Fail(lineNo, "more than 16 rows");
    if (line.size() != static_cast<std::size_t>(kGridSize)) {
      return Fail(lineNo, "a row has 16 cells, this one has " + std::to_string(line.size()));
    }
    for (int cell = 0; cell < kGridSize; ++cell) {
      const char c = line[static_cast<std::size_t>(cell)];
      if (c == '.') continue;
      if (c < '1' || c > '9') {
        return Fail(lineNo, std::string("cell ") + std::to_string(cell + 1) + " is '" + c +
                                "'; a cell is '.' or a kind from '1' to '9'");
      }
      result.Level.Grid.Set(formats::kFirstColumn + cell, formats::kFirstRow + row,
                            static_cast<std::uint8_t>(c - '0'));
    }
    ++row;
  }
  // Too few rows show only once the text has run out, so the fault carries the last line's number.
  if (row != kGridSize) {
    return Fail(lineNo, "the level has " + std::to_string(row) + " rows, it needs 16");
  }
  result.Ok = true;
  return result;
}

std::string ArtRow(const formats::LevelGrid& grid, int row) {
  std::string art;
  for (int column = formats::kFirstColumn; column <= formats::kLastColumn; ++column) {
    const int kind = grid.At(column, row);
    art += kind == 0 ? '.' : static_cast<char>('0' + kind);
  }
  return art;
}

}  // namespace tessaril::levelsource
