#include "game/shell/ReplayFiles.h"

#include <system_error>

#include "formats/AtomicFile.h"

namespace tessaril {
namespace fs = std::filesystem;

void KeepReplayFiles(const fs::path& folder, const fs::path& records, const formats::Replay& replay,
                     const std::string& bytes, bool setARecord) {
  std::error_code ec;
  fs::create_directories(folder / "replays", ec);
  // Written as files of the player's folder: a link in their place is replaced, never
  // followed out of it.
  formats::WriteFileAtomically(LastReplayFile(folder), bytes, formats::Links::Replace);
  if (setARecord) formats::KeepRecordReplay(records, replay, bytes);
}

}  // namespace tessaril
