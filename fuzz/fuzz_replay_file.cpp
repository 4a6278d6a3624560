// The replay reader: any bytes are read or refused with a ReplayReadError, never anything else;
// what is read writes back to the same bytes and reads again the same. Most inputs get their
// checksum made right first (ReplayChecksum.h), so that the content is read for itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/ReplayFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ReplayChecksum.h"

using namespace tessaril::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes =
      tessaril::fuzz::WithChecksumRepaired(std::string(reinterpret_cast<const char*>(data), size));
  Replay replay;
  try {
    replay = ReadReplay(bytes);
  } catch (const ReplayReadError& e) {
    FUZZ_CHECK(std::string_view(e.what()).size() > 0);
    return 0;
  }
  const std::string written = WriteReplay(replay);
  const Replay again = ReadReplay(written);
  // Compared through the bytes: a stick of NaN would make the records unequal to themselves.
  FUZZ_CHECK(WriteReplay(again) == written);
  return 0;
}
