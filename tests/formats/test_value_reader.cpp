/*
 * Feeds short texts to ValueReader and checks what each read returns. Most number rules sit in one
 * table: a row pairs an input with the results expected from it, and one loop reads them in order.
 * The remaining tests cover what the table does not: a very long line, ReadLine by itself, and
 * ReadLine mixed with ReadValue. Both calls advance the same position in the text, so the order of
 * reads within a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ValueReader.h"

namespace tessaril::formats {
namespace {

// Number has to be 0 in every NotANumber row, because the loop compares it for failed reads too.
struct Expected {
  ValueStatus Status;
  std::int32_t Number;
  int Line;
  // The characters as written, not the number printed back: "007" stays "007" while Number is 7.
  std::string Text;
};

struct ValueCase {
  const char* Name;
  std::string Input;
  std::vector<Expected> Values;  // read in order; one more read must give EndOfInput
};

constexpr auto kOk = ValueStatus::Ok;
constexpr auto kNaN = ValueStatus::NotANumber;

std::vector<ValueCase> ValueCases() {
  // With a 7 appended this makes a run of 33 characters. The 7 falls outside the 32 that are
  // taken, so the result is 0 and not 7.
  const std::string zeros32(32, '0');
  // Thirty-two ones already overflow 32 bits, so the status would be the same for all 33; the Text
  // of the row is what shows the cut.
  const std::string ones33(33, '1');
  return {
      {"Empty", "", {}},
      {"OnlyBlanks", " \t\r\n\r\n  ", {}},
      {"OneValue", "5\r\n", {{kOk, 5, 1, "5"}}},
      {"NoFinalLineBreak", "5", {{kOk, 5, 1, "5"}}},
      {"SpacesAndTabs", "  \t 7 \t\r\n", {{kOk, 7, 1, "7"}}},
      {"EmptyLinesSkipped", "\r\n\r\n\n42\r\n", {{kOk, 42, 4, "42"}}},
      {"LfOnly", "1\n-2\n3\n", {{kOk, 1, 1, "1"}, {kOk, -2, 2, "-2"}, {kOk, 3, 3, "3"}}},
      {"RestOfLineIgnored", "12 34\r\n56 x\r\n", {{kOk, 12, 1, "12"}, {kOk, 56, 2, "56"}}},
      {"ControlCharactersAreBlanks", "\x01\x1f 9\x1a\r\n", {{kOk, 9, 1, "9"}}},
      {"MinusZero", "-0\r\n", {{kOk, 0, 1, "-0"}}},
      {"LeadingZeros", "007\r\n", {{kOk, 7, 1, "007"}}},
      {"PlusSign", "+7\r\n", {{kOk, 7, 1, "+7"}}},
      {"Int32Limits",
       "2147483647\r\n-2147483648\r\n",
       {{kOk, 2147483647, 1, "2147483647"}, {kOk, INT32_MIN, 2, "-2147483648"}}},
      {"Overflow",
       "2147483648\r\n-2147483649\r\n99999999999999999999\r\n",
       {{kNaN, 0, 1, "2147483648"},
        {kNaN, 0, 2, "-2147483649"},
        {kNaN, 0, 3, "99999999999999999999"}}},
      {"NotANumberThenNumber", "abc\r\n5\r\n", {{kNaN, 0, 1, "abc"}, {kOk, 5, 2, "5"}}},
      {"SignsAndJunk",
       "-\n+\n--1\n1-\n12abc\n0x10\n$10\n1.5\n",
       {{kNaN, 0, 1, "-"},
        {kNaN, 0, 2, "+"},
        {kNaN, 0, 3, "--1"},
        {kNaN, 0, 4, "1-"},
        {kNaN, 0, 5, "12abc"},
        {kNaN, 0, 6, "0x10"},
        {kNaN, 0, 7, "$10"},
        {kNaN, 0, 8, "1.5"}}},
      // Bytes of 128 and above are characters, not blanks.
      {"Cp1251LettersAreText", "\xC0\xC1 5\r\n", {{kNaN, 0, 1, "\xC0\xC1"}}},
      // Only 32 characters of a run are taken; the 33rd and on are discarded with the line.
      {"RunOf33TakesFirst32", zeros32 + "7\r\n3\r\n", {{kOk, 0, 1, zeros32}, {kOk, 3, 2, "3"}}},
      {"RunOf33OnesOverflows", ones33 + "\r\n", {{kNaN, 0, 1, std::string(32, '1')}}},
  };
}

TEST(ValueReaderTest, ReadsValuesByTheRule) {
  for (const ValueCase& c : ValueCases()) {
    SCOPED_TRACE(c.Name);
    ValueReader reader(c.Input);
    for (std::size_t i = 0; i < c.Values.size(); ++i) {
      // Adds the index of the value to a failure message, next to the row's name.
      SCOPED_TRACE(i);
      const Value v = reader.ReadValue();
      EXPECT_EQ(v.Status, c.Values[i].Status);
      EXPECT_EQ(v.Number, c.Values[i].Number);
      EXPECT_EQ(v.Line, c.Values[i].Line);
      EXPECT_EQ(v.Text, c.Values[i].Text);
    }
    const Value end = reader.ReadValue();
    EXPECT_EQ(end.Status, ValueStatus::EndOfInput);
    EXPECT_EQ(end.Number, 0);
    EXPECT_EQ(end.Line, 0);
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(ValueReaderTest, HugeLineIsSkippedAndTruncated) {
  std::string data = "1";
  data.append(10u << 20, 'x');
  data += "\r\n2\r\n";
  ValueReader reader(data);
  const Value first = reader.ReadValue();
  EXPECT_EQ(first.Status, ValueStatus::NotANumber);
  EXPECT_EQ(first.Text.size(), 32u);
  const Value second = reader.ReadValue();
  EXPECT_EQ(second.Status, ValueStatus::Ok);
  EXPECT_EQ(second.Number, 2);
  EXPECT_EQ(second.Line, 2);
}

TEST(ValueReaderTest, ReadLineSplitsOnCrLfAndLf) {
  ValueReader reader("Name\r\n\r\nLf only\nlast");
  EXPECT_EQ(reader.ReadLine(), "Name");
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "Lf only");
  EXPECT_EQ(reader.Line(), 4);
  EXPECT_EQ(reader.ReadLine(), "last");
  EXPECT_TRUE(reader.AtEnd());
  // Reading past the end gives an empty string, the same as an empty line; only AtEnd tells the
  // two apart.
  EXPECT_EQ(reader.ReadLine(), "");
}

TEST(ValueReaderTest, ReadLineKeepsSpacesAndStopsTextAtLoneCr) {
  // A lone CR ends the text but not the line: what follows it up to LF is skipped.
  ValueReader reader("  two  words \r\nab\rcd\r\nnext\r\n");
  EXPECT_EQ(reader.ReadLine(), "  two  words ");
  EXPECT_EQ(reader.ReadLine(), "ab");
  EXPECT_EQ(reader.ReadLine(), "next");
}

// Of the 3000 letters 1024 are returned and 1976 dropped; the second call must not return the
// remainder as a line of its own.
TEST(ValueReaderTest, ReadLineKeepsAtMostMaxLengthAndSkipsTheRest) {
  std::string data(3000, 'a');
  data += "\r\nB\r\n";
  ValueReader reader(data);
  EXPECT_EQ(reader.ReadLine(1024), std::string(1024, 'a'));
  EXPECT_EQ(reader.ReadLine(1024), "B");
}

TEST(ValueReaderTest, LinesAndValuesInterleave) {
  ValueReader reader("Bob\r\n\r\n  100 points\r\nAnn\n50\n");
  EXPECT_EQ(reader.ReadLine(), "Bob");
  EXPECT_EQ(reader.ReadValue().Number, 100);
  EXPECT_EQ(reader.ReadLine(), "Ann");
  const Value v = reader.ReadValue();
  EXPECT_EQ(v.Number, 50);
  EXPECT_EQ(v.Line, 5);
}

}  // namespace
}  // namespace tessaril::formats
