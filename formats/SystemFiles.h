#pragma once
// The few file operations whose calls differ between systems, for AtomicFile and RecordsLock:
// one file per system (SystemFilesPosix.cpp, SystemFilesWindows.cpp), chosen by the build.
// Every path reaches the system as the system's own (UTF-16 on Windows), never as narrow text.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace tessaril::formats::system {

// Creates `file` for writing, failing with errno EEXIST when it exists; nullptr on failure.
std::FILE* CreateExclusively(const std::filesystem::path& file);

// This process's id, and whether another process of that id still runs.
long ThisProcess();
bool ProcessRuns(long process);

// Writes the stream's file through to the disk; false with errno on failure.
bool CommitToDisk(std::FILE* f);

// Makes the renames and removals done in `folder` last, where the system needs that asked for.
void SyncFolder(const std::filesystem::path& folder);

// Puts `from` in the place of `to`, replacing it. Where another program may hold `to` open for a
// moment (on Windows an indexer or a virus scanner does), this waits for it a while.
void MoveOver(const std::filesystem::path& from, const std::filesystem::path& to,
              std::error_code& error);

// OpenRegularFile's system part (formats/AtomicFile.h).
std::FILE* OpenRegularFile(const std::filesystem::path& file, std::string& reason);

}  // namespace tessaril::formats::system
