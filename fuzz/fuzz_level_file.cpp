// Level files: the reader must keep every record inside the grid and bounded in number, read
// the same under both policies, and what it keeps must survive the editor's save and load.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/LevelFile.h"
#include "fuzz/FuzzCheck.h"

using namespace tessaril::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const LevelReadResult game = ReadLevel(bytes, NonNumber::StopSilently);
  const LevelReadResult editor = ReadLevel(bytes, NonNumber::StopWithError);

  FUZZ_CHECK(game.Opened && editor.Opened);
  FUZZ_CHECK(game.Records == editor.Records);
  FUZZ_CHECK(game.Skipped == editor.Skipped);
  FUZZ_CHECK(game.DeclaredCount == editor.DeclaredCount);
  FUZZ_CHECK(game.Error.has_value() == editor.Error.has_value());
  FUZZ_CHECK(game.Records.size() <= static_cast<std::size_t>(kMaxRecords));
  FUZZ_CHECK(game.Skipped >= 0);
  if (game.DeclaredCount <= 0) FUZZ_CHECK(game.Records.empty() && game.Skipped == 0);
  if (game.Error) {
    FUZZ_CHECK(game.Error->Line >= 1);
    FUZZ_CHECK(!game.Error->Text.empty());
  }

  LevelGrid grid;
  for (const LevelRecord& r : game.Records) {
    FUZZ_CHECK(LevelGrid::Contains(r.Column, r.Row));
    FUZZ_CHECK(r.Kind >= 0 && r.Kind <= kMaxKind);
    grid.Set(r.Column, r.Row, static_cast<std::uint8_t>(r.Kind));  // later records win
  }

  // Save and load as the editor does: the grid comes back cell for cell.
  const std::string saved = WriteLevel(grid);
  const LevelReadResult again = ReadLevel(saved, NonNumber::StopWithError);
  FUZZ_CHECK(!again.Error && again.Skipped == 0);
  FUZZ_CHECK(again.DeclaredCount == grid.BrickCount());
  LevelGrid back;
  for (const LevelRecord& r : again.Records) {
    FUZZ_CHECK(r.Kind != 0);
    back.Set(r.Column, r.Row, static_cast<std::uint8_t>(r.Kind));
  }
  FUZZ_CHECK(WriteLevel(back) == saved);
  return 0;
}
