// The records file: any bytes read into a table; writing that table and reading it back gives
// the same table, except for characters the code page cannot hold, which come back as '?'.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/Cp1251.h"
#include "formats/RecordsFile.h"
#include "fuzz/FuzzCheck.h"

using namespace tessaril::formats;

namespace {

std::string ReplaceUnassigned(std::string name) {
  const std::string replacement = "\xEF\xBF\xBD";
  for (std::size_t at = name.find(replacement); at != std::string::npos;
       at = name.find(replacement, at + 1)) {
    name.replace(at, replacement.size(), "?");
  }
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RecordsTable table = ReadRecords(bytes);
  for (const std::string& name : table.Names) {
    FUZZ_CHECK(name.find('\r') == std::string::npos && name.find('\n') == std::string::npos);
    FUZZ_CHECK(Utf8ToCp1251(ReplaceUnassigned(name)).has_value());
  }

  const std::string written = WriteRecords(table);
  RecordsTable expected = table;
  for (std::string& name : expected.Names) name = ReplaceUnassigned(name);
  FUZZ_CHECK(ReadRecords(written) == expected);
  FUZZ_CHECK(WriteRecords(expected) == written);

  // Placing a result keeps the table's order rules: it lands where PlaceFor says.
  const std::int32_t score = table.Scores[0];
  const int place = PlaceFor(table, score);
  FUZZ_CHECK(place >= 0 && place <= kPlaces);
  InsertRecord(table, place, "new", score);
  if (place < kPlaces) FUZZ_CHECK(table.Scores[static_cast<std::size_t>(place)] == score);
  return 0;
}
