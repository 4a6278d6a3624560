// What the systems' records locks share: their messages. The locks themselves are in
// RecordsLock<System>.cpp.
#include "formats/RecordsLock.h"

#include <string>

#include "formats/AtomicFile.h"

namespace tessaril::formats {

void RecordsLock::Fail(const std::filesystem::path& records, const std::string& reason) {
  throw FileWriteError("Cannot write '" + PathText(records) + "': " + reason);
}

void RecordsLock::FailHeld(const std::filesystem::path& records,
                           std::chrono::milliseconds patience) {
  Fail(records, "another program has held the records for " +
                    std::to_string((patience.count() + 999) / 1000) + " s; it may have stopped");
}

}  // namespace tessaril::formats
