// Windows-1251 <-> UTF-8: decoding never fails, and every character that decodes from a
// byte encodes back to it; any UTF-8 that encodes decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/Cp1251.h"
#include "fuzz/FuzzCheck.h"

using namespace tessaril::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The input as Windows-1251.
  const std::string utf8 = Cp1251ToUtf8(bytes);
  FUZZ_CHECK(Utf8Length(utf8) == bytes.size());
  const auto back = Utf8ToCp1251(utf8);
  if (bytes.find('\x98') == std::string_view::npos) {
    FUZZ_CHECK(back.has_value() && *back == bytes);
  } else {
    FUZZ_CHECK(!back.has_value());
  }
  const std::string lossy = Utf8ToCp1251Lossy(utf8);
  FUZZ_CHECK(lossy.size() == bytes.size());

  // The input as UTF-8.
  const auto encoded = Utf8ToCp1251(bytes);
  if (encoded) {
    FUZZ_CHECK(Cp1251ToUtf8(*encoded) == bytes);
    FUZZ_CHECK(Utf8Length(bytes) == encoded->size());
    FUZZ_CHECK(Utf8ToCp1251Lossy(bytes) == *encoded);
  } else {
    FUZZ_CHECK(Utf8ToCp1251Lossy(bytes).find('?') != std::string::npos);
  }
  return 0;
}
