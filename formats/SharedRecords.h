#pragma once
// The records as other running games share them, around the records' lock (RecordsLock.h). On
// the desktop the lock file does all of it: every game reads and writes the same files. In the
// browser each tab has a copy of the player's folder of its own, kept in the browser's storage:
// taking the lock waits for the other tabs' (the Web Locks API) and then reads the records and
// their replays from the storage into this copy; giving it back writes what changed to the
// storage before the next tab may take it (web/shell.js). One file per system, chosen by the
// build.

namespace tessaril::formats {

// Before the lock file is taken.
void TakeSharedRecords();
// After the lock file is let go.
void GiveSharedRecords();

}  // namespace tessaril::formats
