#pragma once
// The value-reading rule shared by the level files and the records file: skip every character
// whose code is 32 or less, take the following run of characters above 32 (at most 32 of them),
// convert it as a signed decimal integer, discard the rest of that line; at the end of the
// input a value reads as 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaril::formats {

enum class ValueStatus {
  Ok,          // a signed decimal integer that fits 32 bits
  EndOfInput,  // nothing left: the value is 0
  NotANumber,  // the run is not [+|-]digits, or does not fit 32 bits; the value is 0
};

struct Value {
  ValueStatus Status = ValueStatus::EndOfInput;
  std::int32_t Number = 0;
  int Line = 0;      // 1-based line on which the run starts (0 at the end of the input)
  std::string Text;  // the run as read, at most 32 characters
};

// Reads values and lines from bytes in memory. LF alone ends a line as CR LF does.
class ValueReader {
 public:
  explicit ValueReader(std::string_view data) : data_(data) {}
  Value ReadValue();
  // Reads the rest of the current line (up to, not including, CR LF or LF) and moves past the
  // line break. At most maxLength bytes are kept; the rest of the line is skipped. A lone CR
  // ends the text but not the line. Empty at the end of the input.
  std::string ReadLine(std::size_t maxLength = 1024);
  bool AtEnd() const { return pos_ >= data_.size(); }
  int Line() const { return line_; }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace tessaril::formats
