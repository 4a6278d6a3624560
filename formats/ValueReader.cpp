#include "formats/ValueReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tessaril::formats {

namespace {

constexpr std::size_t kMaxRun = 32;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// A signed decimal integer: an optional sign, then one or more digits, nothing else, within the
// 32-bit range. The leading '+' is accepted as the original platform's conversion accepts it.
bool ParseInt32(std::string_view text, std::int32_t& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return false;
  // Accumulate as a negative number so that -2147483648 fits.
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 - (c - '0');
    if (value < kMin) return false;
  }
  if (!negative) {
    value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return false;
  }
  out = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

Value ValueReader::ReadValue() {
  // Skip blanks, counting the line breaks passed over.
  while (pos_ < data_.size() && IsBlank(data_[pos_])) {
    if (data_[pos_] == '\n') ++line_;
    ++pos_;
  }
  Value value;
  if (pos_ >= data_.size()) return value;  // end of input: 0, no error

  value.Line = line_;
  const std::size_t start = pos_;
  while (pos_ < data_.size() && pos_ - start < kMaxRun && !IsBlank(data_[pos_])) ++pos_;
  value.Text.assign(data_.substr(start, pos_ - start));
  value.Status = ParseInt32(value.Text, value.Number) ? ValueStatus::Ok : ValueStatus::NotANumber;
  if (value.Status != ValueStatus::Ok) value.Number = 0;

  // Discard the rest of the line and its line break.
  const void* lf = std::memchr(data_.data() + pos_, '\n', data_.size() - pos_);
  if (lf == nullptr) {
    pos_ = data_.size();
  } else {
    pos_ = static_cast<std::size_t>(static_cast<const char*>(lf) - data_.data()) + 1;
    ++line_;
  }
  return value;
}

std::string ValueReader::ReadLine(std::size_t maxLength) {
  if (pos_ >= data_.size()) return {};
  const std::string_view rest = data_.substr(pos_);
  // The text ends at the first CR or LF; only LF (alone or after CR) ends the line.
  const std::size_t textEnd = std::min(rest.find_first_of("\r\n"), rest.size());
  std::string line(rest.substr(0, std::min(textEnd, maxLength)));
  const std::size_t lf = rest.find('\n', textEnd);
  if (lf == std::string_view::npos) {
    pos_ = data_.size();
  } else {
    pos_ += lf + 1;
    ++line_;
  }
  return line;
}

}  // namespace tessaril::formats
