#include "formats/RecordReplays.h"

#include <exception>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "formats/AtomicFile.h"
#include "formats/RecordsLock.h"
#include "formats/SystemReason.h"

namespace tessaril::formats {

namespace {

namespace fs = std::filesystem;

// A replay moving to another place waits under such a name while the records file changes: no
// place shows it. One left by a program killed then is found again by the next move.
constexpr std::string_view kParkedPrefix = "rec-moving-";

// A name as the records file keeps it, once written and read back.
EnteredRecord AsKept(const std::string& name, std::int32_t score) {
  RecordsTable table;
  table.Names[0] = name;
  table.Scores[0] = score;
  return {ReadRecords(WriteRecords(table)).Names[0], score};
}

EnteredRecord RecordAt(const RecordsTable& table, int place) {
  const auto p = static_cast<std::size_t>(place);
  return {table.Names[p], table.Scores[p]};
}

std::optional<EnteredRecord> RecordOfFile(const fs::path& file) {
  try {
    return RecordOfReplay(ReadReplayFile(file));
  } catch (const std::exception&) {
    return std::nullopt;  // a replay that cannot be read holds no record
  }
}

bool IsRegularFile(const fs::path& file) {
  std::error_code ignored;
  return fs::is_regular_file(fs::symlink_status(file, ignored));
}

// A replay file found beside the records, and where it is to go.
struct Kept {
  fs::path File;
  std::optional<EnteredRecord> Record;
  int Rank = 0;     // its place, or past the places for a parked one
  int Target = -1;  // the place it goes to; -1: it goes
};

std::vector<Kept> FindReplays(const fs::path& replays) {
  std::vector<Kept> found;
  for (int place = 0; place < kPlaces; ++place) {
    const fs::path file = RecordReplayFile(replays.parent_path(), place);
    if (IsRegularFile(file)) found.push_back({file, RecordOfFile(file), place});
  }
  std::error_code error;
  for (fs::directory_iterator it(replays, error), end; !error && it != end; it.increment(error)) {
    if (!PathText(it->path().filename()).starts_with(kParkedPrefix) || !IsRegularFile(it->path()))
      continue;
    found.push_back(
        {it->path(), RecordOfFile(it->path()), kPlaces + static_cast<int>(found.size())});
  }
  return found;
}

void Rename(const fs::path& from, const fs::path& to) {
  AtFileStep(FileStep::Rename, to);
  std::error_code error;
  fs::rename(from, to, error);
  if (error) throw FileWriteError("Cannot move '" + PathText(from) + "': " + ReasonOf(error));
}

void Remove(const fs::path& file) {
  AtFileStep(FileStep::Remove, file);
  std::error_code error;
  fs::remove(file, error);
  if (error) throw FileWriteError("Cannot write '" + PathText(file) + "': " + ReasonOf(error));
}

fs::path FreeParkingName(const fs::path& replays) {
  for (int n = 1;; ++n) {
    fs::path name = replays / (std::string(kParkedPrefix) + std::to_string(n));
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(name, ignored))) return name;
  }
}

// Puts the replays in `replays` beside the records of `table`: each place gets the replay that
// holds its record (the newest first among ties: `added`, then the one kept highest), except
// `reserved`, a record just entered whose game goes on. What leaves its place is parked before
// `between` changes the records file; only then do the parked ones take their new places or go,
// and `added` is written. A kill at any step leaves every replay at a place beside its own
// record, or parked.
void PlaceReplays(const fs::path& replays, const RecordsTable& table, int reserved,
                  const std::optional<EnteredRecord>& added, const std::string& addedBytes,
                  const std::function<void()>& between) {
  std::vector<Kept> kept = FindReplays(replays);
  int addedPlace = -1;
  for (int place = 0; place < kPlaces; ++place) {
    if (place == reserved) continue;
    const EnteredRecord record = RecordAt(table, place);
    if (added && addedPlace < 0 && *added == record) {
      addedPlace = place;
      continue;
    }
    Kept* best = nullptr;
    for (Kept& k : kept)
      if (k.Target < 0 && k.Record == record && (best == nullptr || k.Rank < best->Rank)) best = &k;
    if (best != nullptr) best->Target = place;
  }
  // Parked, every replay that leaves its place; a replay that goes stays parked until the new
  // records are written, so that a failed write can put everything back.
  bool moved = false;
  for (Kept& k : kept) {
    if (k.Target == k.Rank || k.Rank >= kPlaces) continue;
    moved = true;
    const fs::path parked = FreeParkingName(replays);
    Rename(k.File, parked);
    k.File = parked;
  }
  if (moved) SyncFolder(replays);
  if (between) {
    try {
      between();
    } catch (const FileWriteError&) {
      for (const Kept& k : kept) {
        std::error_code ignored;
        if (k.Rank < kPlaces && k.Target != k.Rank)
          fs::rename(k.File, RecordReplayFile(replays.parent_path(), k.Rank), ignored);
      }
      throw;
    }
  }
  for (const Kept& k : kept) {
    if (k.Target == k.Rank) continue;
    moved = true;
    if (k.Target < 0) {
      Remove(k.File);
    } else {
      Rename(k.File, RecordReplayFile(replays.parent_path(), k.Target));
    }
  }
  if (addedPlace >= 0) {
    WriteFileAtomically(RecordReplayFile(replays.parent_path(), addedPlace), addedBytes,
                        Links::Replace);
  } else if (moved) {
    SyncFolder(replays);
  }
}

fs::path ReplaysBeside(const fs::path& records) { return records.parent_path() / "replays"; }

// The entry on the table held in `bytes`; `table` gets the table after it.
RecordEntry Entered(std::string bytes, const std::string& name, std::int32_t score,
                    RecordsTable& table) {
  RecordEntry entry;
  table = ReadRecords(bytes);
  const int place = PlaceFor(table, score);
  entry.Bytes = std::move(bytes);
  if (place >= kPlaces) return entry;
  InsertRecord(table, place, name, score);
  entry.Place = place;
  entry.Bytes = WriteRecords(table);
  return entry;
}

}  // namespace

fs::path LastReplayFile(const fs::path& folder) { return folder / "replays" / "last"; }

fs::path RecordReplayFile(const fs::path& folder, int place) {
  return folder / "replays" / ("rec" + std::to_string(place + 1));
}

std::optional<EnteredRecord> RecordOfReplay(const Replay& replay) {
  std::optional<EnteredRecord> entered;
  for (const ReplayItem& item : replay.Items) {
    if (item.Kind != ReplayItemKind::Dialog || !item.Flag) continue;
    const std::int32_t score = replay.Version >= kRecordsReadReplayVersion
                                   ? static_cast<std::int32_t>(item.Value)
                                   : replay.FinalScore;
    entered = AsKept(item.Text, score);
  }
  return entered;
}

std::array<std::optional<fs::path>, kPlaces> ReplaysOfRecords(const fs::path& folder,
                                                              const RecordsTable& table) {
  std::array<std::optional<fs::path>, kPlaces> beside;
  for (int place = 0; place < kPlaces; ++place) {
    const fs::path file = RecordReplayFile(folder, place);
    if (IsRegularFile(file) && RecordOfFile(file) == RecordAt(table, place))
      beside[static_cast<std::size_t>(place)] = file;
  }
  return beside;
}

RecordEntry EnterRecord(const fs::path& records, const std::string& name, std::int32_t score,
                        const std::function<std::string(std::string)>& seen) {
  RecordsLock lock(records);
  std::string bytes;
  ReadFileBounded(records, bytes);  // a file that cannot be read is an empty table
  AtFileStep(FileStep::RecordsRead, records);
  if (seen) bytes = seen(std::move(bytes));
  RecordsTable table;
  RecordEntry entry = Entered(std::move(bytes), name, score, table);
  if (entry.Place < 0) return entry;
  PlaceReplays(ReplaysBeside(records), table, entry.Place, std::nullopt, {},
               [&] { WriteFileAtomically(records, entry.Bytes); });
  return entry;
}

RecordEntry EnterRecordInto(std::string bytes, const std::string& name, std::int32_t score) {
  RecordsTable table;
  return Entered(std::move(bytes), name, score, table);
}

void KeepRecordReplay(const fs::path& records, const Replay& replay, const std::string& bytes) {
  const std::optional<EnteredRecord> record = RecordOfReplay(replay);
  if (!record) return;
  RecordsLock lock(records);
  PlaceReplays(ReplaysBeside(records), ReadRecordsFile(records), -1, record, bytes, {});
}

void ClearRecords(const fs::path& records) {
  RecordsLock lock(records);
  const fs::path replays = ReplaysBeside(records);
  const std::vector<Kept> kept = FindReplays(replays);
  for (const Kept& k : kept) Remove(k.File);
  if (!kept.empty()) SyncFolder(replays);
  WriteFileAtomically(records, WriteRecords(EmptyRecordsTable()));
}

}  // namespace tessaril::formats
