// Level files: whatever the bytes, the reader keeps records inside the grid and bounded in
// number, accounts for every record it read, and what it keeps survives being written back and
// read again, both record for record and through the editor's grid.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/LevelFile.h"
#include "fuzz/FuzzCheck.h"

using namespace tessaril::formats;

namespace {

// The records as a level file, one value a line, in the order given.
std::string WriteRecords(const LevelReadResult& read) {
  std::string out = std::to_string(read.Records.size()) + "\r\n";
  for (const LevelRecord& r : read.Records) {
    out += std::to_string(r.Column) + "\r\n" + std::to_string(r.Row) + "\r\n" +
           std::to_string(r.Kind) + "\r\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const LevelReadResult read = ReadLevel(bytes);

  // Bounds.
  FUZZ_CHECK(read.Opened && read.OpenError.empty());
  FUZZ_CHECK(read.Records.size() <= static_cast<std::size_t>(kMaxRecords));
  FUZZ_CHECK(read.Skipped >= 0);
  const std::int64_t handled = static_cast<std::int64_t>(read.Records.size()) + read.Skipped;
  if (read.DeclaredCount <= 0) FUZZ_CHECK(handled == 0);
  FUZZ_CHECK(handled <= std::max<std::int64_t>(read.DeclaredCount, 0));
  // Below the cap every declared record is read (missing ones as 0, 0, 0) unless a value that
  // is not a number stops the reading.
  if (!read.Error && read.DeclaredCount > 0 && read.DeclaredCount <= kMaxRecords)
    FUZZ_CHECK(handled == read.DeclaredCount);
  if (read.Error) {
    FUZZ_CHECK(read.Error->Line >= 1);
    FUZZ_CHECK(!read.Error->Text.empty());
    FUZZ_CHECK(read.Error->Text.size() <= 32 * 3);  // 32 bytes, each at most 3 in UTF-8
  }
  for (const LevelRecord& r : read.Records) {
    FUZZ_CHECK(LevelGrid::Contains(r.Column, r.Row));
    FUZZ_CHECK(r.Kind >= 0 && r.Kind <= kMaxKind);
  }

  // Written back record for record and read again: the same records, nothing skipped.
  const LevelReadResult again = ReadLevel(WriteRecords(read));
  FUZZ_CHECK(!again.Error && again.Skipped == 0);
  FUZZ_CHECK(again.Records == read.Records);
  FUZZ_CHECK(again.DeclaredCount == static_cast<std::int32_t>(read.Records.size()));

  // Saved and loaded as the editor does: the grid comes back cell for cell, and saving it again
  // gives the same bytes.
  LevelGrid grid;
  for (const LevelRecord& r : read.Records)
    grid.Set(r.Column, r.Row, static_cast<std::uint8_t>(r.Kind));  // later records win
  const std::string saved = WriteLevel(grid);
  const LevelReadResult loaded = ReadLevel(saved);
  FUZZ_CHECK(!loaded.Error && loaded.Skipped == 0);
  FUZZ_CHECK(loaded.DeclaredCount == grid.BrickCount());
  LevelGrid back;
  for (const LevelRecord& r : loaded.Records) {
    FUZZ_CHECK(r.Kind != 0);
    back.Set(r.Column, r.Row, static_cast<std::uint8_t>(r.Kind));
  }
  for (int column = kFirstColumn; column <= kLastColumn; ++column) {
    for (int row = kFirstRow; row <= kLastRow; ++row)
      FUZZ_CHECK(back.At(column, row) == grid.At(column, row));
  }
  FUZZ_CHECK(WriteLevel(back) == saved);
  return 0;
}
