#pragma once
// Replacing a file safely: write a temporary file beside it, flush, then rename over it. And
// reading one safely: only a regular file, never waiting on a named pipe or a device.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaril::formats {

// A file's name as the messages give it: its path as UTF-8 text.
std::string PathText(const std::filesystem::path& file);
// The path a UTF-8 text names (a command line's, a setting's): on Windows a narrow string would be
// read in the system's code page instead.
std::filesystem::path PathOf(std::string_view text);

// The message names the file and the reason, e.g. "Cannot write 'rec.zlv': Permission denied".
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a save does with a symbolic link in the place of the file.
enum class Links {
  // Written through: the file at the end of its chain of links is replaced in its own folder
  // (the temporary file goes there), or made if the last link names a file that does not exist
  // yet; the links stay. For the files a player may keep elsewhere on purpose (the records in a
  // synced folder, the settings from a dotfile manager). A loop of links fails with "Too many
  // levels of symbolic links".
  WriteThrough,
  // Replaced: the file is written where the link was, and whatever the link leads to is left
  // alone. For the files the game keeps in the player's folder (replays, levels).
  Replace,
};

// Throws FileWriteError on failure; the old file is then left as it was and no temporary file is
// left behind. The new file gets default permissions, not those of the file it replaces.
// Messages name `file` as given.
//
// The temporary file is named "<name>.<pid>-<ticks>-<counter>-<attempt>.tmp", after the file
// replaced. A save cut short by a crash or a power cut leaves one behind; each save first removes
// those of earlier saves of the same file whose writing process is gone. A temporary of a process
// still running (a save in progress) is left alone, and so are files of any other name.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         Links links = Links::WriteThrough);

// The steps that make a change of the player's files last, each rename, removal and flush to
// disk of this library's writers, the records read again under their lock, and a wait for that
// lock: a test sets a hook to stop a program at one of them (a kill at each step in turn, a
// second program let in there). Unset in the programs, where each step costs one test of a
// pointer.
enum class FileStep { Sync, Rename, Remove, RecordsRead, LockWait };
using FileStepHook = void (*)(FileStep step, const std::filesystem::path& file);
inline FileStepHook gFileStepHook = nullptr;
inline void AtFileStep(FileStep step, const std::filesystem::path& file) {
  if (gFileStepHook != nullptr) gFileStepHook(step, file);
}

// Makes the renames and removals done in `folder` last through a power cut; a failure here is
// not worth failing a save for, and is ignored.
void SyncFolder(const std::filesystem::path& folder);

// Called once at the start of a program: a write past the file size limit (ulimit -f) then fails
// with "File too large", which the writer reports, instead of the signal SIGXFSZ killing the
// program without a word.
void IgnoreFileSizeSignal();

// Opens a file for reading; the caller closes it. Anything but a regular file is refused at
// once with the reason "not a regular file" ("Is a directory" for a folder): a named pipe or a
// device is opened without waiting for a writer and checked after opening, so the name cannot be
// swapped between the check and the reading. nullptr on failure, with `reason` telling why.
std::FILE* OpenRegularFile(const std::filesystem::path& file, std::string& reason);

// Reads a whole file, at most maxBytes of it (a longer file gives its first maxBytes bytes);
// false if it cannot be opened or read, or is not a regular file (see OpenRegularFile), with
// `out` empty.
bool ReadFileBounded(const std::filesystem::path& file, std::string& out,
                     std::size_t maxBytes = 16u << 20);
// The same, and on failure `reason` tells why, e.g. "No such file or directory".
bool ReadFileBounded(const std::filesystem::path& file, std::string& out, std::size_t maxBytes,
                     std::string& reason);

}  // namespace tessaril::formats
