#pragma once
// The records and the replays beside them. rec.zlv holds five names and scores; the replays of
// the games that set them are kept as replays/rec1 .. rec5 in the same folder. A file's name is
// only where it was put, and a program killed while moving them, or another one entering a
// record meanwhile, must not leave a replay beside another record: so a replay belongs to a
// record when it holds that record, the name its record dialog entered (as the records file
// keeps names) and the score it entered. The game and the settings tool both go by this.
//
// Records of the same name and score cannot be told apart by their replays. The table puts a new
// tie above the old ones, so the newest game's replay takes the highest of them and the replays
// already kept keep their order below it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "formats/RecordsFile.h"
#include "formats/ReplayFile.h"

namespace tessaril::formats {

// replays/last, the last game's, and replays/rec1 .. rec5 by place (0 the best), in `folder`.
std::filesystem::path LastReplayFile(const std::filesystem::path& folder);
std::filesystem::path RecordReplayFile(const std::filesystem::path& folder, int place);

struct EnteredRecord {
  std::string Name;  // as the records file keeps it
  std::int32_t Score = 0;
  bool operator==(const EnteredRecord&) const = default;
};

// The record a replay's game entered: its last confirmed record dialog's name, and the score
// that dialog entered (a replay of version 1 does not hold it: its final score, the same unless
// the game scored again in the frame it ended). None when no dialog was confirmed.
std::optional<EnteredRecord> RecordOfReplay(const Replay& replay);

// For each place, the replay file beside it that holds its record; none where the file is
// missing, cannot be read, or holds another record.
std::array<std::optional<std::filesystem::path>, kPlaces> ReplaysOfRecords(
    const std::filesystem::path& folder, const RecordsTable& table);

// What EnterRecord found and did.
struct RecordEntry {
  int Place = -1;     // where the record went (0 the best); -1 when it beats none
  std::string Bytes;  // the records file as it is now: written, or as read when not changed
};

// Enters (name, score) into a table held as the records file's bytes, with nothing written: the
// place it goes to and the table's bytes after, or as they were when it beats none.
RecordEntry EnterRecordInto(std::string bytes, const std::string& name, std::int32_t score);

// Enters (name, score) into the records file `records` under the records' lock (RecordsLock):
// the file read again, the place found in what it holds now, the file written, and the replays
// beside it moved with their records; the new record has none until KeepRecordReplay. `seen`
// gets the bytes read and gives those to go by (a replay being recorded keeps them, one being
// played gives what was recorded). Throws FileWriteError; the records are then as they were.
RecordEntry EnterRecord(const std::filesystem::path& records, const std::string& name,
                        std::int32_t score,
                        const std::function<std::string(std::string)>& seen = {});

// Puts a finished game's replay (`bytes`, its file) beside its record, if the record is still
// in the table, under the lock; the other replays keep theirs. Throws FileWriteError.
void KeepRecordReplay(const std::filesystem::path& records, const Replay& replay,
                      const std::string& bytes);

// The empty table (EmptyRecordsTable) and no record replays, under the lock; the replays go
// first, so that a kill in between leaves records without replays, never the other way round.
// Throws FileWriteError.
void ClearRecords(const std::filesystem::path& records);

}  // namespace tessaril::formats
