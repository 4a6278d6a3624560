#pragma once
// Level sources: the readable text art the shipped levels are designed in.
//
//   # Level 7: The Gate          comment lines start with '#'; the first "# Level N: Name" names it
//   ................             then 16 rows, top to bottom, of 16 cells, left to right
//   .2.2.2....2.2.2.             (columns -2 .. 13): '.' is empty, '1' .. '9' a brick of that kind
//
// Blank lines are ignored; trailing spaces, tabs and CR are trimmed.
#include <string>
#include <string_view>

#include "formats/LevelFile.h"

namespace tessaril::levelsource {

inline constexpr int kGridSize = 16;  // cells a row, rows a level

struct LevelSource {
  std::string Name;  // from "# Level N: Name"; empty when the source names no level
  formats::LevelGrid Grid;
};

struct ParseResult {
  bool Ok = false;
  LevelSource Level;  // meaningful only when Ok
  int ErrorLine = 0;  // 1-based line of the fault, when not Ok
  std::string Error;  // what is wrong there, when not Ok
};

ParseResult ParseLevelSource(std::string_view text);

// The row of art for grid row `row` (16 characters), the inverse of the parser.
std::string ArtRow(const formats::LevelGrid& grid, int row);

}  // namespace tessaril::levelsource
