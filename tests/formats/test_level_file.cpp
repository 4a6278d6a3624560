/*
 * Checks the level text format: a count, then column, row and kind for each record, one number to
 * a line. Most tests pass strings through ReadLevel and WriteLevel; the on-disk ones write real
 * files and look at how ReadLevelFile reports one that is missing, unreadable or too long. The
 * reader forgives loose layout and short files, passes over records that do not fit the grid, and
 * stops with an error at text that is not a number. The writer takes a LevelGrid and follows the
 * grid's order, so the order of the Set calls does not show in the bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/LevelFile.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowsSkips.h"

namespace tessaril::formats {
namespace {

using Records = std::vector<LevelRecord>;

// The two-brick example: kind 2 at column -2 row 0, kind 9 at column 13 row 15.
const std::string kExample = "2\r\n-2\r\n0\r\n2\r\n13\r\n15\r\n9\r\n";

// Ends every line, the last one too, as WriteLevel does. An element's place in the list, counted
// from 1, is therefore its line number in an error.
std::string Lines(const std::vector<std::string>& lines, const char* lineBreak = "\r\n") {
  std::string out;
  for (const auto& line : lines) out += line + lineBreak;
  return out;
}

TEST(LevelFileTest, ExampleRoundTripsByteForByte) {
  LevelGrid grid;
  grid.Set(-2, 0, 2);
  grid.Set(13, 15, 9);
  EXPECT_EQ(WriteLevel(grid), kExample);

  const LevelReadResult read = ReadLevel(kExample);
  EXPECT_EQ(read.DeclaredCount, 2);
  EXPECT_EQ(read.Records, (Records{{-2, 0, 2}, {13, 15, 9}}));
  EXPECT_EQ(read.Skipped, 0);
  EXPECT_FALSE(read.Error.has_value());
}

TEST(LevelFileTest, EmptyGridIsTheSingleLineZero) {
  EXPECT_EQ(WriteLevel(LevelGrid{}), "0\r\n");
  const LevelReadResult read = ReadLevel("0\r\n");
  EXPECT_EQ(read.DeclaredCount, 0);
  EXPECT_TRUE(read.Records.empty());
  EXPECT_FALSE(read.Error.has_value());
}

TEST(LevelFileTest, WritesColumnByColumnThenRowByRow) {
  LevelGrid grid;
  grid.Set(0, 1, 3);
  grid.Set(0, 0, 4);
  grid.Set(-1, 5, 1);
  // The cells were set in another order: column -1 comes first, then column 0 with row 0 before
  // row 1.
  EXPECT_EQ(WriteLevel(grid), Lines({"3", "-1", "5", "1", "0", "0", "4", "0", "1", "3"}));
}

TEST(LevelFileTest, FullGridIs769LinesAndRoundTrips) {
  LevelGrid grid;
  for (int c = kFirstColumn; c <= kLastColumn; ++c) {
    // The kinds run through 1 to 9 and are never 0, so every cell holds a brick and is written.
    // The last cell, column 13 row 15, gets 1 + 30 % 9 = 4, which the ending below expects.
    for (int r = kFirstRow; r <= kLastRow; ++r)
      grid.Set(c, r, static_cast<std::uint8_t>(1 + (c + 2 + r) % 9));
  }
  const std::string bytes = WriteLevel(grid);
  std::size_t crlf = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2))
    ++crlf;
  // 16 columns by 16 rows make 256 records, and 1 + 3 * 256 = 769 lines.
  EXPECT_EQ(crlf, 769u);
  // As many line feeds as CRLF pairs means that no bare line feed slipped in.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 769);
  EXPECT_TRUE(bytes.starts_with("256\r\n-2\r\n0\r\n1\r\n-2\r\n1\r\n2\r\n"));
  EXPECT_TRUE(bytes.ends_with("13\r\n15\r\n4\r\n"));

  const LevelReadResult read = ReadLevel(bytes);
  ASSERT_EQ(read.Records.size(), 256u);
  LevelGrid back;
  for (const LevelRecord& r : read.Records)
    back.Set(r.Column, r.Row, static_cast<std::uint8_t>(r.Kind));
  EXPECT_EQ(WriteLevel(back), bytes);
}

TEST(LevelFileTest, LenientLayoutReadsLikeTheStrictOne) {
  // LF only, no final line break, blanks, empty lines, text after the number.
  const std::string loose = "2\n\n  -2 left edge\n0\n\t2\n13 15\n15\n9";
  // Only the first number on a line counts: "13 15" gives column 13, and the row comes from the 15
  // on the next line.
  const LevelReadResult read = ReadLevel(loose);
  EXPECT_EQ(read.Records, (Records{{-2, 0, 2}, {13, 15, 9}}));
  EXPECT_FALSE(read.Error.has_value());
}

TEST(LevelFileTest, DuplicateCellsAreBothKept) {
  const LevelReadResult read = ReadLevel(Lines({"2", "4", "7", "3", "4", "7", "5"}));
  // The result is a list in file order, not a grid, so the second brick on a cell does not replace
  // the first.
  EXPECT_EQ(read.Records, (Records{{4, 7, 3}, {4, 7, 5}}));
}

TEST(LevelFileTest, ShortFileGivesZeroRecords) {
  const LevelReadResult read = ReadLevel(Lines({"3", "1", "2", "4", "5"}));
  EXPECT_EQ(read.DeclaredCount, 3);
  // Numbers past the end of the file read as 0: the lone 5 becomes a column with row and kind 0,
  // and the third record is all zeros.
  EXPECT_EQ(read.Records, (Records{{1, 2, 4}, {5, 0, 0}, {0, 0, 0}}));
  EXPECT_FALSE(read.Error.has_value());
}

TEST(LevelFileTest, HugeCountIsBounded) {
  const LevelReadResult read = ReadLevel(Lines({"2000000000", "1", "1", "1"}));
  EXPECT_EQ(read.DeclaredCount, 2000000000);
  // The declared count is reported as it stands, but the list stops at kMaxRecords, so a few bytes
  // of file cannot ask for two billion records.
  ASSERT_EQ(read.Records.size(), static_cast<std::size_t>(kMaxRecords));
  EXPECT_EQ(read.Records.front(), (LevelRecord{1, 1, 1}));
  EXPECT_EQ(read.Records.back(), (LevelRecord{0, 0, 0}));
  // Skipped counts records the file really holds, so those merely declared past the cap add
  // nothing.
  EXPECT_EQ(read.Skipped, 0);
}

TEST(LevelFileTest, RecordsPresentBeyondTheCapAreSkippedAndStillChecked) {
  const int present = kMaxRecords + 10;
  std::string data = std::to_string(present) + "\r\n";
  for (int i = 0; i < present; ++i) data += "1\r\n2\r\n3\r\n";
  data += "x\r\n";  // beyond N: never read
  LevelReadResult read = ReadLevel(data);
  EXPECT_EQ(read.Records.size(), static_cast<std::size_t>(kMaxRecords));
  EXPECT_EQ(read.Skipped, 10);
  EXPECT_FALSE(read.Error.has_value());

  // A bad value past the cap is still found, so the editor can report it.
  data = std::to_string(present) + "\r\n";
  for (int i = 0; i < present - 1; ++i) data += "1\r\n2\r\n3\r\n";
  data += "1\r\n2\r\nbad\r\n";
  read = ReadLevel(data);
  ASSERT_TRUE(read.Error.has_value());
  EXPECT_EQ(read.Error->Line, 1 + 3 * present);
}

TEST(LevelFileTest, CountOfZeroOrLessReadsNoRecords) {
  // The last value is the least 32-bit int, which cannot be negated without overflow.
  for (const char* count : {"0", "-5", "-2147483648"}) {
    SCOPED_TRACE(count);
    const LevelReadResult read = ReadLevel(Lines({count, "1", "1", "1"}));
    EXPECT_EQ(read.DeclaredCount, std::stoi(count));
    EXPECT_TRUE(read.Records.empty());
    EXPECT_FALSE(read.Error.has_value());
  }
}

TEST(LevelFileTest, RecordsOutsideTheGridOrKindsAreSkipped) {
  // The leading 10 is the count; after it each row is one record of column, row and kind.
  const std::vector<std::string> lines = {
      "10", "-3", "0",   "1",  // column left of the grid
      "14", "0",  "1",         // column right of the grid
      "-2", "15", "9",         // kept: bottom-left corner
      "0",  "-1", "1",         // row above
      "0",  "16", "1",         // row below
      "0",  "0",  "10",        // no picture for kind 10
      "0",  "0",  "-1",        // nor for -1
      "0",  "0",  "257",       // not taken modulo 256
      "13", "0",  "0",         // kept: kind 0 is a valid value
      "5",  "5",  "5",         // kept
  };
  const LevelReadResult read = ReadLevel(Lines(lines));
  EXPECT_EQ(read.Records, (Records{{-2, 15, 9}, {13, 0, 0}, {5, 5, 5}}));
  // Skipped records use up the count like kept ones: 3 kept and 7 skipped make the 10 declared,
  // and none of them is an error.
  EXPECT_EQ(read.Skipped, 7);
}

TEST(LevelFileTest, NonNumberStopsAndKeepsCompletedRecords) {
  const std::string data = Lines({"3", "1", "2", "3", "4", "x5", "6", "7", "8", "9"});
  const LevelReadResult read = ReadLevel(data);
  // The second record had only its column, 4, when "x5" came up. It is dropped, not filled with
  // zeros as at the end of a short file.
  EXPECT_EQ(read.Records, (Records{{1, 2, 3}}));
  ASSERT_TRUE(read.Error.has_value());
  EXPECT_EQ(read.Error->Line, 6);
  EXPECT_EQ(read.Error->Text, "x5");
}

TEST(LevelFileTest, NonNumberCountReadsNothing) {
  // "Ж7" in Windows-1251; the error text is given in UTF-8 for display.
  const LevelReadResult read = ReadLevel(
      "\r\n\xC6"
      "7\r\n1\r\n1\r\n1\r\n");
  EXPECT_EQ(read.DeclaredCount, 0);
  EXPECT_TRUE(read.Records.empty());
  ASSERT_TRUE(read.Error.has_value());
  EXPECT_EQ(read.Error->Line, 2);
  EXPECT_EQ(read.Error->Text, "Ж7");
}

// Gives each test a temporary folder of its own, since the framework builds a new fixture object
// for every test.
class LevelFileOnDiskTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_{"tessaril-level"};
  // Bound from folder_, which must stay declared above it: members are initialised in the order of
  // declaration.
  const std::filesystem::path& dir_ = folder_.Path();
};

TEST_F(LevelFileOnDiskTest, ReadsAFile) {
  std::ofstream(dir_ / "lev7.lev", std::ios::binary) << kExample;
  const LevelReadResult read = ReadLevelFile(dir_ / "lev7.lev");
  EXPECT_TRUE(read.Opened);
  EXPECT_EQ(read.Records, (Records{{-2, 0, 2}, {13, 15, 9}}));
}

TEST_F(LevelFileOnDiskTest, MissingOrUnreadableFileIsNotOpened) {
  // The second path is the folder itself, which exists but cannot be read as a level.
  for (const auto& path : {dir_ / "missing.lev", dir_}) {
    SCOPED_TRACE(path.string());
    const LevelReadResult read = ReadLevelFile(path);
    EXPECT_FALSE(read.Opened);
    EXPECT_FALSE(read.OpenError.empty());
    EXPECT_EQ(read.DeclaredCount, 0);
    EXPECT_TRUE(read.Records.empty());
  }
  EXPECT_EQ(ReadLevelFile(dir_ / "missing.lev").OpenError, "No such file or directory");
}

// Only a file that is not there is missing, the rules' empty level; one that is there but
// cannot be read is not.
TEST_F(LevelFileOnDiskTest, MissingIsToldFromUnreadable) {
  // With a plain file named "levels", the path levels/lev1.lev fails because its parent is no
  // folder, a different system error from an absent file. It must count as missing all the same.
  std::ofstream(dir_ / "levels") << "a file where the folder should be";
  std::filesystem::create_directory(dir_ / "folder.lev");
  const struct {
    std::filesystem::path file;
    bool missing;
  } cases[] = {
      {dir_ / "missing.lev", true},
      {dir_ / "levels" / "lev1.lev", true},
      {dir_ / "folder.lev", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    const LevelReadResult read = ReadLevelFile(c.file);
    EXPECT_FALSE(read.Opened);
    EXPECT_EQ(read.Missing, c.missing);
  }
}

// A file longer than the bound is read to it, and says so; one of exactly the bound is whole.
TEST_F(LevelFileOnDiskTest, ALongerFileIsReadToTheBoundAndSaysSo) {
  for (const std::size_t extra : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(extra);
    // These 12 bytes are padded with blanks to the bound exactly, then to one byte more. The
    // record lies at the front, so it reads the same in both cases and only Cut differs.
    const std::string level = "1\r\n0\r\n0\r\n5\r\n";
    std::ofstream(dir_ / "big.lev", std::ios::binary)
        << level << std::string(kMaxLevelFileBytes + extra - level.size(), ' ');
    const LevelReadResult read = ReadLevelFile(dir_ / "big.lev");
    EXPECT_TRUE(read.Opened);
    EXPECT_EQ(read.Cut, extra != 0);
    EXPECT_EQ(read.Records, (Records{{0, 0, 5}}));
  }
}

// A level that is a named pipe is not opened, as a missing one, and without waiting for a writer.
TEST_F(LevelFileOnDiskTest, NamedPipeIsNotOpenedAndNotWaitedOn) {
  TESSARIL_NEEDS(NamedPipe);
  const std::filesystem::path pipe = dir_ / "lev1.lev";
  ASSERT_TRUE(testing::MakeNamedPipe(pipe));
  // Must be running before the read, since opening a pipe that has no writer can block for good.
  testing::PipeWatchdog watchdog(pipe);
  const LevelReadResult read = ReadLevelFile(pipe);
  EXPECT_FALSE(watchdog.Stop()) << "the reader waited for a writer on the named pipe";
  EXPECT_FALSE(read.Opened);
  EXPECT_EQ(read.OpenError, "not a regular file");
  EXPECT_EQ(read.DeclaredCount, 0);
  EXPECT_TRUE(read.Records.empty());
}

TEST(LevelGridTest, IgnoresCellsOutsideTheGrid) {
  LevelGrid grid;
  // One step beyond each of the four edges. The count of 0 below also shows that none of these
  // landed in some other cell.
  grid.Set(-3, 0, 1);
  grid.Set(14, 0, 1);
  grid.Set(0, 16, 1);
  grid.Set(0, -1, 1);
  EXPECT_EQ(grid.BrickCount(), 0);
  // Reading outside the grid gives 0, the same as an empty cell.
  EXPECT_EQ(grid.At(-3, 0), 0);
  // The first and last cells of the grid, to show that the limits themselves are inside.
  grid.Set(-2, 0, 7);
  grid.Set(13, 15, 1);
  EXPECT_EQ(grid.At(-2, 0), 7);
  EXPECT_EQ(grid.At(13, 15), 1);
  EXPECT_EQ(grid.At(-1, 0), 0);
  EXPECT_EQ(grid.BrickCount(), 2);
  grid.Clear();
  EXPECT_EQ(grid.BrickCount(), 0);
  EXPECT_EQ(WriteLevel(grid), "0\r\n");
}

}  // namespace
}  // namespace tessaril::formats
