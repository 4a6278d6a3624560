#pragma once
// The level viewer behind `levelc show`: a level file as 16 x 16 text art, and the records in
// it that the editor would never write.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaril::levelsource {

struct LevelView {
  std::int32_t DeclaredCount = 0;  // N as read; 0 when it is not a number
  // Kind per cell, column-major from column -2, row 0; -1 where no record put a brick. A kind
  // 0 record shows as '0': the editor never writes one.
  std::array<int, 16 * 16> Cells;
  // Records the editor would never write (cells outside the grid, kinds outside 1 .. 9, two
  // records for one cell, records out of column-major order, a count that disagrees with the
  // records) and values that stop the reading, in file order.
  std::vector<std::string> Problems;

  LevelView() { Cells.fill(-1); }
};

// Reads values as the game does (formats/ValueReader.h): missing values at the end read as 0, a
// value that is not a number stops the reading.
LevelView ViewLevel(std::string_view bytes);

// The 16 rows of art, '.' for an empty cell, each row ending in a line feed.
std::string ArtRows(const LevelView& view);
// The full listing of one file: "NAME: N bricks", the numbered rows, the kinds tally and a
// blank line.
std::string Listing(const LevelView& view, std::string_view name);

}  // namespace tessaril::levelsource
