/*
 * Pins the byte layout of the records file, five pairs of a name line and a score line in
 * Windows-1251 with CR LF, and the rules for entering a new score. Reading is lenient and turns
 * whatever is missing or malformed into blanks and zeros, while writing is strict and always gives
 * five full pairs. Entering takes two steps that belong together: PlaceFor finds the place for a
 * score, and InsertRecord moves the table down from there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/RecordsFile.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowsSkips.h"

namespace tessaril::formats {
namespace {

RecordsTable Table(std::array<std::string, kPlaces> names,
                   std::array<std::int32_t, kPlaces> scores) {
  RecordsTable t;
  t.Names = std::move(names);
  t.Scores = scores;
  return t;
}

// Each place takes 7 bytes for the name line and 3 for the score line, so five places make 50.
TEST(RecordsFileTest, EmptyTableIsExactlyFiftyBytes) {
  const std::string bytes = WriteRecords(EmptyRecordsTable());
  EXPECT_EQ(bytes, "Empty\r\n0\r\nEmpty\r\n0\r\nEmpty\r\n0\r\nEmpty\r\n0\r\nEmpty\r\n0\r\n");
  EXPECT_EQ(bytes.size(), 50u);
  EXPECT_EQ(ReadRecords(bytes),
            Table({"Empty", "Empty", "Empty", "Empty", "Empty"}, {0, 0, 0, 0, 0}));
}

// Spaces around a name and a blank name have to survive, as does the lowest 32-bit score. The
// literal is split before the digit 1 because a hex escape takes every hex digit that follows it.
TEST(RecordsFileTest, CyrillicNamesRoundTripByteExact) {
  // Windows-1251: "Игорь", " Пётр ", "Ёжик №1", an empty name, "PLAYER".
  const std::string file =
      "\xC8\xE3\xEE\xF0\xFC\r\n15000\r\n"
      " \xCF\xB8\xF2\xF0 \r\n9000\r\n"
      "\xA8\xE6\xE8\xEA \xB9"
      "1\r\n-5\r\n"
      "\r\n-6\r\n"
      "PLAYER\r\n-2147483648\r\n";
  const RecordsTable table = ReadRecords(file);
  EXPECT_EQ(table,
            Table({"Игорь", " Пётр ", "Ёжик №1", "", "PLAYER"}, {15000, 9000, -5, -6, INT32_MIN}));
  EXPECT_EQ(WriteRecords(table), file);
}

TEST(RecordsFileTest, ReadsLenientLayouts) {
  struct Case {
    const char* Name;
    std::string Input;
    RecordsTable Expected;
  };
  // A blank line where a score is due is skipped, and a score may have words after its digits.
  // 3000000000 is above the 32-bit maximum of 2147483647 and reads as 0 instead of being clamped,
  // yet its line is used up, so Ann still gets her 50.
  const Case cases[] = {
      {"Empty", "", Table({"", "", "", "", ""}, {0, 0, 0, 0, 0})},
      {"Short", "Bob\r\n100\r\nAnn\r\n", Table({"Bob", "Ann", "", "", ""}, {100, 0, 0, 0, 0})},
      {"EmptyLineBeforeScore", "Bob\r\n\r\n100\r\nAnn\r\n50 points\r\n",
       Table({"Bob", "Ann", "", "", ""}, {100, 50, 0, 0, 0})},
      {"LfOnly", "Bob\n100\nAnn\n50\n", Table({"Bob", "Ann", "", "", ""}, {100, 50, 0, 0, 0})},
      // A bad score reads as 0 and the next place still lines up with the file.
      {"NotANumberScore", "Bob\r\nlots\r\nAnn\r\n50\r\n",
       Table({"Bob", "Ann", "", "", ""}, {0, 50, 0, 0, 0})},
      {"OverflowingScore", "Bob\r\n3000000000\r\nAnn\r\n50\r\n",
       Table({"Bob", "Ann", "", "", ""}, {0, 50, 0, 0, 0})},
      // 0x98 has no character in the code page.
      {"UnassignedByte", "a\x98z\r\n1\r\n", Table({"a\uFFFDz", "", "", "", ""}, {1, 0, 0, 0, 0})},
      {"TrailingLinesIgnored", WriteRecords(EmptyRecordsTable()) + "Extra\r\n99\r\n",
       EmptyRecordsTable()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ReadRecords(c.Input), c.Expected);
  }
}

TEST(RecordsFileTest, WriterReplacesWhatTheFileCannotHold) {
  // One question mark stands for one character, not one byte: the two Japanese characters take six
  // bytes in UTF-8 and become two marks. A line break inside a name has to go, or it would add a
  // line and shift the names and scores after it. A tab does no such harm and stays.
  const RecordsTable table =
      Table({"Zoë 日本", "two\r\nlines", "ok", "", "tab\there"}, {1, 2, 3, 4, 5});
  EXPECT_EQ(WriteRecords(table),
            "Zo? ??\r\n1\r\ntwo??lines\r\n2\r\nok\r\n3\r\n\r\n4\r\ntab\there\r\n5\r\n");
}

TEST(RecordsFileTest, MissingFileReadsAsEmptyInput) {
  const testing::TempFolder folder;
  EXPECT_EQ(ReadRecordsFile(folder / "no-such-folder" / "rec.zlv"), ReadRecords(""));
  EXPECT_EQ(ReadRecordsFile(folder / "rec.zlv"), ReadRecords(""));
}

// A records file that is a named pipe reads as a missing one, without waiting for a writer.
TEST(RecordsFileTest, NamedPipeReadsAsEmptyInputWithoutWaiting) {
  TESSARIL_NEEDS(NamedPipe);
  const testing::TempFolder folder;
  const std::filesystem::path pipe = folder / "rec.zlv";
  ASSERT_TRUE(testing::MakeNamedPipe(pipe));
  // The watchdog is started before the read, since a reader that waited for a writer would
  // otherwise hang the test instead of failing it.
  testing::PipeWatchdog watchdog(pipe);
  EXPECT_EQ(ReadRecordsFile(pipe), ReadRecords(""));
  EXPECT_FALSE(watchdog.Stop()) << "the reader waited for a writer on the named pipe";
}

TEST(RecordsFileTest, PlaceForPutsTiesAbove) {
  const RecordsTable table = Table({"a", "b", "c", "d", "e"}, {500, 400, 300, 200, 100});
  const std::pair<std::int32_t, int> cases[] = {
      {600, 0}, {500, 0},      {450, 1},
      {400, 1}, {300, 2},      {101, 4},
      {100, 4}, {99, kPlaces}, {INT32_MIN, kPlaces},
  };
  // The place is the first one whose score is not above the new one: 450 passes 500 and stops at
  // 400, which is place 1. A score below all five gives kPlaces, one past the last index.
  for (const auto& [score, place] : cases) EXPECT_EQ(PlaceFor(table, score), place) << score;
  // With no file every place holds 0, so the first positive result takes the top.
  EXPECT_EQ(PlaceFor(ReadRecords(""), 10), 0);
}

TEST(RecordsFileTest, InsertRecordShiftsDownAndDropsTheLast) {
  const RecordsTable table = Table({"a", "b", "c", "d", "e"}, {500, 400, 300, 200, 100});
  struct Case {
    std::int32_t Score;
    RecordsTable Expected;
  };
  const Case cases[] = {
      // Equal to the third: takes place 3; the old third and fourth move down, the fifth is gone.
      {300, Table({"a", "b", "new", "c", "d"}, {500, 400, 300, 300, 200})},
      {900, Table({"new", "a", "b", "c", "d"}, {900, 500, 400, 300, 200})},
      {150, Table({"a", "b", "c", "d", "new"}, {500, 400, 300, 200, 150})},
      // Beats none (the file changed since the game read it): nothing changes.
      {50, table},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Score);
    // Each case works on a fresh copy, so one insertion cannot affect the next. For a score of 50
    // the place is kPlaces, which InsertRecord has to accept and leave the table alone.
    RecordsTable t = table;
    InsertRecord(t, PlaceFor(t, c.Score), "new", c.Score);
    EXPECT_EQ(t, c.Expected);
  }
}

TEST(RecordsFileTest, FirstEntryWithoutAFileWritesFourEmptyPlaces) {
  // A missing file gives blank names, unlike the table of places named Empty, and those blanks are
  // written out as empty lines so that all five pairs are there.
  RecordsTable table = ReadRecords("");
  InsertRecord(table, PlaceFor(table, 1200), "PLAYER", 1200);
  EXPECT_EQ(WriteRecords(table), "PLAYER\r\n1200\r\n\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n0\r\n");
}

}  // namespace
}  // namespace tessaril::formats
