// The game's shipped levels: every file is exactly what the editor would write for its source,
// reads back cleanly, and the set has the shape the progression relies on.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/LevelSource.h"
#include "data/LevelView.h"
#include "formats/AtomicFile.h"
#include "formats/LevelFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowsSkips.h"

namespace tessaril::testing {
// The tests that run levelc do so through a POSIX shell: its quoting, redirections and ulimit.
struct PosixShell {
#ifdef _WIN32
  static constexpr const char* kMissing =
      "levelc runs on the build machine, and its tests run it through a POSIX shell";
#else
  // Null says nothing is missing; where the shell is absent, the other branch holds the reason the
  // skipped levelc test prints.
  static constexpr const char* kMissing = nullptr;
#endif
};
}  // namespace tessaril::testing

namespace tessaril::levelsource {
namespace {

namespace fs = std::filesystem;
using formats::LevelGrid;

// The levels the game plays: 1 to 30 in turn, and the secret level 100.
std::vector<int> ShippedLevels() {
  // The order is a rule for the tests below: level n of 1 to 30 sits at index n - 1, and the
  // secret level comes last, where back() finds it.
  std::vector<int> levels;
  for (int n = 1; n <= 30; ++n) levels.push_back(n);
  levels.push_back(100);
  return levels;
}

// The number is padded to at least two digits here, unlike in the compiled file's name: level 1 is
// lev01.txt but lev1.lev, and level 100 is lev100.txt.
fs::path SourcePath(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "lev%02d.txt", level);
  return fs::path(TESSARIL_LEVEL_SOURCE_DIR) / name;
}

// The name the game builds: "lev" + the number without leading zeros + ".lev".
fs::path LevelPath(int level) {
  return fs::path(TESSARIL_LEVEL_DIR) / ("lev" + std::to_string(level) + ".lev");
}

// EXPECT is used because gtest's ASSERT macros return without a value, which a function returning
// a string cannot do. A failed read is therefore recorded and the caller goes on with whatever
// bytes there are.
std::string ReadAll(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(formats::ReadFileBounded(file, bytes)) << file;
  return bytes;
}

// Reads and parses the source, reporting a parse error as file:line: reason. The test goes on
// after such a failure too, with the grid the parser returned.
LevelSource LoadSource(int level) {
  const fs::path file = SourcePath(level);
  const ParseResult parsed = ParseLevelSource(ReadAll(file));
  EXPECT_TRUE(parsed.Ok) << file.string() << ":" << parsed.ErrorLine << ": " << parsed.Error;
  return parsed.Level;
}

// Runs `levelc show` and returns what it printed on stdout; `status` gets its exit status.
std::string RunViewer(const std::string& arguments, int& status) {
#ifdef _WIN32
  (void)arguments;
  // -1 cannot be mistaken for an exit status, which is 0 or more.
  status = -1;
  return {};
#else
  // The program's path is quoted here but the arguments go to the shell as they are, so that
  // callers can add redirections; they must quote file names themselves.
  const std::string command = std::string("'") + TESSARIL_LEVELC + "' show " + arguments;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return {};
  }
  // The output is read to its end before pclose waits; otherwise a viewer that filled the pipe
  // would block while the test waited for it.
  std::string out;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  const int raw = ::pclose(pipe);
  // pclose returns a wait status, not an exit code: an exit with 2 has to be unpacked to 2. An end
  // by a signal, or a failed pclose, becomes -1.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
#endif
}

// Draws a grid as the viewer's --grid option prints it, a line for each row from top to bottom, so
// the two texts can be compared whole.
std::string Art(const LevelGrid& grid) {
  std::string art;
  for (int row = formats::kFirstRow; row <= formats::kLastRow; ++row)
    art += ArtRow(grid, row) + "\n";
  return art;
}

// Each row is 16 dots, one for each column from -2 to 13, so a full empty level is DotRows(16).
std::string DotRows(int count) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += "................\n";
  return rows;
}

// ---- The source format ----

TEST(LevelSourceTest, CornerBricksGiveTheEditorsBytes) {
  // Column -2, row 0 and column 13, row 15: the format's own two-brick example.
  const std::string text =
      "# Level 1: Corners\n2...............\n" + DotRows(14) + "...............9\n";
  const ParseResult parsed = ParseLevelSource(text);
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  EXPECT_EQ(parsed.Level.Name, "Corners");
  // The file is the brick count, then column, row and kind for each brick, one number a line: 2,
  // then -2 0 2, then 13 15 9.
  EXPECT_EQ(formats::WriteLevel(parsed.Level.Grid), "2\r\n-2\r\n0\r\n2\r\n13\r\n15\r\n9\r\n");
}

TEST(LevelSourceTest, CrLfBlankLinesAndTrailingSpacesAreTolerated) {
  std::string text = "\r\n# a level without a name\r\n";
  for (int row = 0; row < 16; ++row) {
    text += row == 3 ? ".....7.........." : "................";
    // Each row gets trailing blanks and an empty line after it, so the parser has to count 16 rows
    // among 32 lines. The comment at the top lacks the "Level N:" form, which is why the name is
    // expected to be empty.
    text += " \t\r\n\r\n";
  }
  const ParseResult parsed = ParseLevelSource(text);
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  EXPECT_EQ(parsed.Level.Name, "");
  EXPECT_EQ(parsed.Level.Grid.BrickCount(), 1);
  EXPECT_EQ(parsed.Level.Grid.At(3, 3), 7);  // the sixth cell of a row is column 3
}

TEST(LevelSourceTest, MalformedArtIsRefusedWithItsLine) {
  struct Case {
    const char* what;
    std::string text;
    int line;
  };
  const std::vector<Case> cases = {
      {"a short row", "# x\n" + DotRows(2) + "...............\n" + DotRows(13), 4},
      {"a long row", DotRows(5) + ".................\n" + DotRows(10), 6},
      {"kind 0, which the editor never writes", DotRows(1) + "...0............\n" + DotRows(14), 2},
      {"a letter", "x...............\n" + DotRows(15), 1},
      {"a space inside a row", "....... ........\n" + DotRows(15), 1},
      {"17 rows", DotRows(17), 17},
      {"15 rows", DotRows(15) + "# end\n", 16},
      {"nothing", "", 0},
  };
  for (const Case& c : cases) {
    const ParseResult parsed = ParseLevelSource(c.text);
    EXPECT_FALSE(parsed.Ok) << c.what;
    EXPECT_EQ(parsed.ErrorLine, c.line) << c.what;
    EXPECT_FALSE(parsed.Error.empty()) << c.what;
  }
}

// ---- The viewer ----

TEST(ShowLevelTest, ListsWhatTheEditorWouldNeverWrite) {
  // The problems must match in full and in order, so an empty list means the bytes are accepted as
  // they are. firstRow is the art of row 0 alone.
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> problems;
    std::string firstRow;
  };
  // Each text is a count followed by column, row and kind. When two records name one cell the
  // later kind is drawn, and a record outside the grid or of kind 12 draws nothing, while kind 0
  // is drawn as a 0. The grid has 16 x 16 = 256 cells, so 257 is the smallest count that is too
  // large. The byte C6 is shown as its Windows-1251 letter.
  const std::vector<Case> cases = {
      {"LF only, blank lines, a second number on a line",
       "2\n\n-2 7\n0\n2\n\n13\n15\n9\n",
       {},
       "2..............."},
      {"two records for one cell",
       "2\r\n0\r\n0\r\n1\r\n0\r\n0\r\n6\r\n",
       {"record 2: column 0, row 0 already holds kind 1"},
       "..6............."},
      {"out of column-major order",
       "2\r\n1\r\n0\r\n1\r\n0\r\n0\r\n6\r\n",
       {"record 2: column 0, row 0 is out of column-major order"},
       "..61............"},
      {"a column outside the grid",
       "1\r\n14\r\n0\r\n1\r\n",
       {"record 1: column 14, row 0 is outside the grid"},
       "................"},
      {"a kind without a picture",
       "1\r\n0\r\n0\r\n12\r\n",
       {"record 1: kind 12 at column 0, row 0"},
       "................"},
      {"kind 0, which the editor never writes",
       "1\r\n0\r\n0\r\n0\r\n",
       {"record 1: kind 0 at column 0, row 0"},
       "..0............."},
      {"a value that is not a number",
       "1\r\n0\r\nx\r\n1\r\n",
       {"line 3: 'x' is not a number; reading stops there"},
       "................"},
      {"a count that is not a number",
       "\xC6\r\n",
       {"line 1: 'Ж' is not a number; reading stops there"},
       "................"},
      {"a file that ends early",
       "2\r\n0\r\n0\r\n1\r\n\r\n",
       {"the file ends after 1 of 2 records"},
       "..1............."},
      {"values after the last record",
       "1\r\n0\r\n0\r\n1\r\n5\r\n6\r\n",
       {"2 values follow the last record"},
       "..1............."},
      {"a negative count", "-1\r\n", {"the count is negative (-1)"}, "................"},
      {"a count above what the grid holds",
       "257\r\n",
       {"the count 257 is more than the grid holds", "the file ends after 0 of 257 records"},
       "................"},
  };
  for (const Case& c : cases) {
    const LevelView view = ViewLevel(c.bytes);
    EXPECT_EQ(view.Problems, c.problems) << c.what;
    // 17 characters are the 16 cells and the line end, so a row that is too wide or too narrow
    // fails as well.
    EXPECT_EQ(ArtRows(view).substr(0, 17), c.firstRow + "\n") << c.what;
  }
}

TEST(ShowLevelTest, ListingNamesTheFileCountsBricksAndTalliesKinds) {
  // Column c is drawn at character c + 2: column -2 is character 0, column 0 is character 2, and
  // column 13 is character 15.
  LevelGrid grid;
  grid.Set(-2, 0, 2);
  grid.Set(13, 15, 9);
  grid.Set(0, 3, 2);
  const std::string listing = Listing(ViewLevel(formats::WriteLevel(grid)), "lev7.lev");
  std::string expected = "lev7.lev: 3 bricks\n";
  for (int row = 0; row < 16; ++row) {
    std::string art(16, '.');
    if (row == 0) art[0] = '2';
    if (row == 3) art[2] = '2';
    if (row == 15) art[15] = '9';
    // Row numbers are right-aligned to four places, with two spaces before the art.
    expected += (row < 10 ? "   " : "  ") + std::to_string(row) + "  " + art + "\n";
  }
  // The tally runs by rising kind, as kind:count: two bricks of kind 2 and one of kind 9.
  expected += "      kinds 2:2 9:1\n\n";
  EXPECT_EQ(listing, expected);
  EXPECT_TRUE(Listing(ViewLevel("0\r\n"), "x").ends_with("\n      kinds none\n\n"));
}

// The statuses told apart are 0 for a clean level, 1 for a level with problems, and 2 for a file
// that cannot be read or no file at all.
TEST(ShowLevelTest, ExitStatusTellsCleanProblemsAndUnreadableApart) {
  TESSARIL_NEEDS(PosixShell);
  const testing::TempFolder folder("tessaril-show-level");
  const fs::path& dir = folder.Path();
  const fs::path clean = dir / "clean.lev", odd = dir / "odd.lev", missing = dir / "missing.lev";
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before the viewer is started.
  std::ofstream(clean, std::ios::binary) << "1\r\n0\r\n0\r\n1\r\n";
  std::ofstream(odd, std::ios::binary) << "1\r\n0\r\n0\r\n12\r\n";
  // The trailing space separates one argument from the next, so quoted names can simply be joined.
  const auto quoted = [](const fs::path& p) { return "'" + p.string() + "' "; };
  int status = -1;
  // The 10 characters after the path are ": 1 bricks"; the drawing that follows is left to the
  // listing test.
  EXPECT_EQ(RunViewer(quoted(clean), status).substr(0, clean.string().size() + 10),
            clean.string() + ": 1 bricks");
  EXPECT_EQ(status, 0);
  // The clean file comes first, so a status of 1 shows that one file with problems decides the
  // whole run.
  RunViewer("--grid " + quoted(clean) + quoted(odd) + "2>/dev/null", status);
  EXPECT_EQ(status, 1);
  // The problems go to stderr, each naming its file.
  EXPECT_EQ(RunViewer("--grid " + quoted(odd) + "2>&1 >/dev/null", status),
            odd.string() + ": record 1: kind 12 at column 0, row 0\n");
  // The order of the redirections matters: stderr is first sent to the pipe, then stdout is
  // dropped; the other way round both would be dropped. The unreadable file does not stop the run:
  // the next one is still examined, and the status is the higher 2.
  EXPECT_EQ(RunViewer(quoted(missing) + quoted(odd) + "2>&1 >/dev/null", status),
            "levelc: cannot read '" + missing.string() + "': No such file or directory\n" +
                odd.string() + ": record 1: kind 12 at column 0, row 0\n");
  EXPECT_EQ(status, 2);
  RunViewer("2>/dev/null", status);
  EXPECT_EQ(status, 2);  // no file named
}

// The compiler under a file size limit of 0: the write fails with the writer's message instead
// of SIGXFSZ ending the program without a word, and the old output stays.
#ifndef _WIN32
TEST(LevelcTest, WritePastTheFileSizeLimitFailsWithAMessage) {
  const testing::TempFolder folder("tessaril-levelc");
  const fs::path output = folder / "lev1.lev";
  std::ofstream(output, std::ios::binary) << "old";
  // The limit is set inside the started shell, so it binds levelc and not the test program. stderr
  // is joined to stdout because popen reads stdout alone.
  const std::string command = "ulimit -f 0; '" + std::string(TESSARIL_LEVELC) + "' '" +
                              SourcePath(1).string() + "' '" + output.string() + "' 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  char buffer[512];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    said.append(buffer, got);
  const int status = ::pclose(pipe);
  // A shell may replace itself with its last command, and then a signal that ends levelc shows up
  // here. If the shell stays as its parent, the signal becomes an exit code above 128, which the
  // check for 1 refuses.
  ASSERT_TRUE(WIFEXITED(status)) << "levelc ended by a signal: " << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(said, "levelc: Cannot write '" + output.string() + "': File too large\n");
  EXPECT_EQ(ReadAll(output), "old");
}
#else
TEST(LevelcTest, WritePastTheFileSizeLimitFailsWithAMessage) {
  GTEST_SKIP() << testing::PosixShell::kMissing;
}
#endif

// ---- Each shipped level ----

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, CommittedFileIsWhatItsSourceCompilesTo) {
  const LevelSource source = LoadSource(GetParam());
  // The comparison is byte for byte, so a difference in line ends or record order fails even when
  // the bricks are the same.
  EXPECT_EQ(ReadAll(LevelPath(GetParam())), formats::WriteLevel(source.Grid))
      << LevelPath(GetParam()) << " is stale: rebuild the target tessaril_levels_regen";
}

TEST_P(ShippedLevel, ReadsBackAsTheEditorWroteIt) {
  const LevelSource source = LoadSource(GetParam());
  const fs::path file = LevelPath(GetParam());
  const std::string bytes = ReadAll(file);

  // One number a line, every line ended by CR LF, nothing after the last record.
  std::size_t lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    ++lines;
    EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
  }
  EXPECT_TRUE(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n");

  const formats::LevelReadResult read = formats::ReadLevelFile(file);
  ASSERT_TRUE(read.Opened) << read.OpenError;
  // gtest evaluates the streamed message when the check fails, which is when Error holds a value,
  // so reading through it here is in order.
  EXPECT_FALSE(read.Error.has_value()) << "line " << read.Error->Line << ": " << read.Error->Text;
  EXPECT_EQ(read.Skipped, 0);
  EXPECT_EQ(read.DeclaredCount, static_cast<std::int32_t>(read.Records.size()));
  // One line for the count and three for each record: a level of two bricks has 7 lines.
  EXPECT_EQ(lines, 1 + 3 * read.Records.size());
  EXPECT_EQ(static_cast<int>(read.Records.size()), source.Grid.BrickCount());

  // Below the first cell's index, 0, so that a brick in the top left corner passes the rising
  // check.
  int previous = -1;  // column-major cell index of the record before
  for (const formats::LevelRecord& r : read.Records) {
    // The test stops at a cell outside the grid, since the index below would then stand for some
    // other cell.
    ASSERT_TRUE(LevelGrid::Contains(r.Column, r.Row)) << r.Column << "," << r.Row;
    EXPECT_GE(r.Kind, 1);
    EXPECT_LE(r.Kind, formats::kMaxKind);
    // Each column takes 16 indexes: column 0, row 3 gives 2 * 16 + 3 = 35, and the cell under it
    // 36.
    const int index = (r.Column - formats::kFirstColumn) * 16 + (r.Row - formats::kFirstRow);
    // Strictly rising: column by column, top to bottom, and no cell twice.
    EXPECT_GT(index, previous) << "record at " << r.Column << "," << r.Row;
    previous = index;
    // With the counts equal and no cell repeated, matching kinds here mean the file holds exactly
    // the source's bricks.
    EXPECT_EQ(r.Kind, source.Grid.At(r.Column, r.Row)) << "at " << r.Column << "," << r.Row;
  }
}

TEST_P(ShippedLevel, ViewerDrawsTheSourceArt) {
  TESSARIL_NEEDS(PosixShell);
  int status = 0;
  const std::string out = RunViewer("--grid '" + LevelPath(GetParam()).string() + "'", status);
  EXPECT_EQ(status, 0);
  // The whole output is compared, so --grid must print the rows without a heading or a tally.
  EXPECT_EQ(out, Art(LoadSource(GetParam()).Grid));
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // gtest needs a distinct name of letters, digits or underscores for
                           // each parameter; the level number gives one, such as lev7.
                           return "lev" + std::to_string(info.param);
                         });

// ---- The set as a whole ----

std::vector<LevelGrid> LoadAllGrids() {
  // The grids come from the sources, not the compiled files; the tests of each shipped level tie
  // the two together. They keep the order of ShippedLevels.
  std::vector<LevelGrid> grids;
  for (int level : ShippedLevels()) grids.push_back(LoadSource(level).Grid);
  return grids;
}

int Points(const LevelGrid& grid) {  // what clearing the level scores: 3 x kind + 1 a brick
  int points = 0;
  for (int c = formats::kFirstColumn; c <= formats::kLastColumn; ++c) {
    for (int r = formats::kFirstRow; r <= formats::kLastRow; ++r) {
      // A cell of 0 is empty and scores nothing. A brick of kind 2 gives 7 and one of kind 9 gives
      // 28.
      if (grid.At(c, r) != 0) points += 3 * grid.At(c, r) + 1;
    }
  }
  return points;
}

TEST(LevelSet, FoldersHoldExactlyTheShippedLevels) {
  std::set<std::string> expectedLevels, expectedSources, levels, sources;
  for (int level : ShippedLevels()) {
    expectedLevels.insert(LevelPath(level).filename().string());
    expectedSources.insert(SourcePath(level).filename().string());
  }
  // Comparing sets finds missing files and extra ones alike. Subfolders are passed over here, but
  // in the source folder below any entry counts.
  for (const auto& entry : fs::directory_iterator(TESSARIL_LEVEL_DIR)) {
    if (entry.is_regular_file()) levels.insert(entry.path().filename().string());
  }
  for (const auto& entry : fs::directory_iterator(TESSARIL_LEVEL_SOURCE_DIR)) {
    sources.insert(entry.path().filename().string());
  }
  EXPECT_EQ(levels, expectedLevels);
  EXPECT_EQ(sources, expectedSources);
}

TEST(LevelSet, EveryKindAppears) {
  std::set<int> kinds;
  for (const LevelGrid& grid : LoadAllGrids()) {
    for (int c = formats::kFirstColumn; c <= formats::kLastColumn; ++c) {
      for (int r = formats::kFirstRow; r <= formats::kLastRow; ++r) {
        if (grid.At(c, r) != 0) kinds.insert(grid.At(c, r));
      }
    }
  }
  // Equality also refuses a kind outside 1 to 9, not just a missing one.
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(LevelSet, EachThirdOfTheGameHoldsMoreBricksThanTheOneBefore) {
  const std::vector<LevelGrid> grids = LoadAllGrids();  // [0] is level 1
  int thirds[3] = {};
  for (int level = 1; level <= 30; ++level) {
    // Integer division groups the levels by ten: level 10 gives 0, level 11 gives 1, level 30
    // gives 2. The secret level is left out.
    thirds[(level - 1) / 10] += grids[static_cast<std::size_t>(level - 1)].BrickCount();
  }
  EXPECT_LT(thirds[0], thirds[1]);
  EXPECT_LT(thirds[1], thirds[2]);
}

TEST(LevelSet, EarlyLevelsLeaveTheBottomRowsFree) {
  // Levels 1 to 10 keep rows 13 to 15 empty, so a slow first ball has room under the bricks.
  const std::vector<LevelGrid> grids = LoadAllGrids();
  for (int level = 1; level <= 10; ++level) {
    for (int c = formats::kFirstColumn; c <= formats::kLastColumn; ++c) {
      for (int r = 13; r <= formats::kLastRow; ++r) {
        EXPECT_EQ(grids[static_cast<std::size_t>(level - 1)].At(c, r), 0)
            << "level " << level << ", column " << c << ", row " << r;
      }
    }
  }
}

TEST(LevelSet, SecretLevelIsWorthMoreThanAnyOther) {
  const std::vector<LevelGrid> grids = LoadAllGrids();
  // The secret level is the last grid. The comparison is strict, so a tie with another level
  // fails.
  const int secret = Points(grids.back());
  for (int level = 1; level <= 30; ++level) {
    EXPECT_GT(secret, Points(grids[static_cast<std::size_t>(level - 1)])) << "level " << level;
  }
}

}  // namespace
}  // namespace tessaril::levelsource
