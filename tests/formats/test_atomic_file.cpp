#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "formats/AtomicFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowsSkips.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tessaril::formats {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }

  testing::TempFolder folder_{"tessaril-atomic"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(AtomicFileTest, CreatesAndReplacesLeavingNothingElse) {
  const fs::path file = dir_ / "rec.zlv";
  WriteFileAtomically(file, "first\r\n");
  EXPECT_EQ(Contents(file), "first\r\n");
  const std::string binary("a\0b\xFF\r\n", 6);
  WriteFileAtomically(file, binary);
  EXPECT_EQ(Contents(file), binary);
  WriteFileAtomically(file, "");
  EXPECT_EQ(Contents(file), "");
  EXPECT_EQ(Entries(), std::set<std::string>{"rec.zlv"});
}

TEST_F(AtomicFileTest, FailedRenameKeepsTheOldAndRemovesTheTemporary) {
  // The target is a directory: the temporary file is written, then cannot replace it.
  const fs::path target = dir_ / "rec.zlv";
  fs::create_directory(target);
  std::ofstream(target / "inside") << "old";
  try {
    WriteFileAtomically(target, "new");
    FAIL() << "no error";
  } catch (const FileWriteError& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("Cannot write '" + target.string() + "': "))
        << e.what();
  }
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(Contents(target / "inside"), "old");
  EXPECT_EQ(Entries(), std::set<std::string>{"rec.zlv"});
}

TEST_F(AtomicFileTest, UnwritableDirectoryKeepsTheOldFile) {
  TESSARIL_NEEDS(PermissionsBind);
  const fs::path file = dir_ / "rec.zlv";
  WriteFileAtomically(file, "old\r\n");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  {
    testing::PermissionsBind bind;
    EXPECT_THROW(WriteFileAtomically(file, "new\r\n"), FileWriteError);
  }
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(Contents(file), "old\r\n");
  EXPECT_EQ(Entries(), std::set<std::string>{"rec.zlv"});
}

// A full disk, played by a file size limit: the write fails after the temporary file exists.
TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
  TESSARIL_NEEDS(FileSizeLimit);
  const fs::path file = dir_ / "rec.zlv";
  WriteFileAtomically(file, "old\r\n");
  bool threw = false;
  {
    testing::FileSizeLimit limit(16);
    try {
      WriteFileAtomically(file, std::string(100000, 'x'));
    } catch (const FileWriteError& e) {
      threw = true;
      EXPECT_EQ(std::string(e.what()), "Cannot write '" + file.string() + "': File too large");
    }
  }
  EXPECT_TRUE(threw);
  EXPECT_EQ(Contents(file), "old\r\n");
  EXPECT_EQ(Entries(), std::set<std::string>{"rec.zlv"});
}

// A save past the file size limit in a process that has SIGXFSZ at its default, as a program
// starts: with IgnoreFileSizeSignal, as the programs call it first thing, the save fails with
// its message; without, the signal kills the process before a word is said.
#ifndef _WIN32
TEST_F(AtomicFileTest, IgnoreFileSizeSignalTurnsTheKillIntoTheWritersMessage) {
  const fs::path file = dir_ / "rec.zlv";
  for (const bool ignore : {true, false}) {
    SCOPED_TRACE(ignore ? "ignored" : "default");
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      testing::FileSizeLimit limit(16);
      std::signal(SIGXFSZ, SIG_DFL);
      if (ignore) IgnoreFileSizeSignal();
      std::string said = "no error";
      try {
        WriteFileAtomically(file, std::string(100000, 'x'));
      } catch (const FileWriteError& e) {
        said = e.what();
      }
      [[maybe_unused]] const auto written = ::write(pipeEnds[1], said.data(), said.size());
      ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
      said.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (ignore) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_EQ(said, "Cannot write '" + file.string() + "': File too large");
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
      EXPECT_EQ(said, "");
    }
  }
}
#else
TEST_F(AtomicFileTest, IgnoreFileSizeSignalTurnsTheKillIntoTheWritersMessage) {
  GTEST_SKIP() << testing::kNoFork;
}
#endif

TEST_F(AtomicFileTest, MissingDirectoryNamesFileAndReason) {
  const fs::path file = dir_ / "no-such-folder" / "lev1.lev";
  try {
    WriteFileAtomically(file, "0\r\n");
    FAIL() << "no error";
  } catch (const FileWriteError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot write '" + file.string() + "': No such file or directory");
  }
  EXPECT_FALSE(fs::exists(file.parent_path()));
}

TEST_F(AtomicFileTest, ReadFileBoundedStopsAtTheCap) {
  const fs::path file = dir_ / "big";
  std::ofstream(file, std::ios::binary) << std::string(100000, 'x') << "tail";
  std::string out;
  ASSERT_TRUE(ReadFileBounded(file, out, 10));
  EXPECT_EQ(out, std::string(10, 'x'));
  ASSERT_TRUE(ReadFileBounded(file, out));
  EXPECT_EQ(out.size(), 100004u);
  EXPECT_TRUE(out.ends_with("tail"));

  std::string reason;
  EXPECT_FALSE(ReadFileBounded(dir_ / "missing", out, 10, reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(ReadFileBounded(dir_, out, 10, reason));
  EXPECT_EQ(reason, "Is a directory");
}

#ifndef _WIN32
// The id of a process that has ended.
long EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return static_cast<long>(child);
}

// What a crash in the middle of a save leaves behind goes at the next save of that file; what
// is not ours, or belongs to a save still in progress, stays.
TEST_F(AtomicFileTest, SaveRemovesTemporariesOfEndedSavesOfThatFileOnly) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = "1";  // init runs as long as the machine does
  const std::string self = std::to_string(::getpid());
  const std::set<std::string> stale = {
      "rec.zlv." + ended + "-123456-0-0.tmp",
      "rec.zlv." + ended + "-987-12-3.tmp",
  };
  const std::set<std::string> kept = {
      "rec.zlv." + running + "-123456-0-0.tmp",  // a save in progress elsewhere
      "rec.zlv." + self + "-123456-0-0.tmp",     // one of this process
      "lev1.lev." + ended + "-123456-0-0.tmp",   // another file's
      "rec.zlv." + ended + "-123456-0.tmp",      // not our pattern
      "rec.zlv." + ended + "-12x456-0-0.tmp",     "rec.zlv.-123456-0-0.tmp",
      "rec.zlv." + ended + "-123456-0-0.tmp.bak", "rec.zlv.bak",
      "xrec.zlv." + ended + "-123456-0-0.tmp",
  };
  for (const std::string& name : stale) std::ofstream(dir_ / name) << "half a table";
  for (const std::string& name : kept) std::ofstream(dir_ / name) << "someone's";
  const std::string folderLikeATemporary = "rec.zlv." + ended + "-5-5-5.tmp";
  fs::create_directory(dir_ / folderLikeATemporary);

  WriteFileAtomically(dir_ / "rec.zlv", "new\r\n");
  std::set<std::string> expected = kept;
  expected.insert("rec.zlv");
  expected.insert(folderLikeATemporary);
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(Contents(dir_ / "rec.zlv"), "new\r\n");
  EXPECT_EQ(Contents(dir_ / ("rec.zlv." + running + "-123456-0-0.tmp")), "someone's");
}

// A save through a relative name cleans the current folder.
TEST_F(AtomicFileTest, SaveByARelativeNameCleansTheCurrentFolder) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  const std::string stale = "rec.zlv." + std::to_string(EndedProcess()) + "-1-2-3.tmp";
  std::ofstream(stale) << "half";
  WriteFileAtomically("rec.zlv", "new");
  fs::current_path(previous);
  EXPECT_EQ(Entries(), std::set<std::string>{"rec.zlv"});
}
#else
TEST_F(AtomicFileTest, SaveRemovesTemporariesOfEndedSavesOfThatFileOnly) {
  GTEST_SKIP() << testing::kNoFork;
}
TEST_F(AtomicFileTest, SaveByARelativeNameCleansTheCurrentFolder) {
  GTEST_SKIP() << testing::kNoFork;
}
#endif

// rec.zlv as a link into another folder (a synced one): the save replaces the file at the end of
// the links, in that file's folder, and every link stays a link to where it pointed.
TEST_F(AtomicFileTest, SaveWritesThroughSymbolicLinks) {
  TESSARIL_NEEDS(SymbolicLinks);
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link -> its text, under dir_
    std::string written;  // the file that ends up with the new bytes; empty: the save fails
  };
  const fs::path game = dir_ / "game", synced = dir_ / "synced";
  const std::vector<Case> cases = {
      {"absolute", {{"game/rec.zlv", (synced / "rec.zlv").string()}}, "synced/rec.zlv"},
      {"relative", {{"game/rec.zlv", "../synced/rec.zlv"}}, "synced/rec.zlv"},
      // Each link's text is relative to its own folder.
      {"chain", {{"game/rec.zlv", "../synced/link"}, {"synced/link", "rec.zlv"}}, "synced/rec.zlv"},
      {"dangling", {{"game/rec.zlv", "../synced/new.zlv"}}, "synced/new.zlv"},
      {"loop", {{"game/rec.zlv", "other"}, {"game/other", "rec.zlv"}}, ""},
  };
  const auto names = [](const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) found.insert(e.path().filename().string());
    return found;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(game);
    fs::remove_all(synced);
    fs::create_directory(game);
    fs::create_directory(synced);
    std::ofstream(synced / "rec.zlv", std::ios::binary) << "old\r\n";
    std::set<std::string> expectedGame, expectedSynced = {"rec.zlv"};
    for (const auto& [link, text] : c.links) {
      fs::create_symlink(text, dir_ / link);
      const fs::path name = fs::path(link).filename();
      (link.starts_with("game/") ? expectedGame : expectedSynced).insert(name.string());
    }
    if (c.written.empty()) {
      try {
        WriteFileAtomically(game / "rec.zlv", "new\r\n");
        ADD_FAILURE() << "no error";
      } catch (const FileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write '" + (game / "rec.zlv").string() +
                                             "': Too many levels of symbolic links");
      }
      EXPECT_EQ(Contents(synced / "rec.zlv"), "old\r\n");
    } else {
      WriteFileAtomically(game / "rec.zlv", "new\r\n");
      expectedSynced.insert(fs::path(c.written).filename().string());
      EXPECT_EQ(Contents(dir_ / c.written), "new\r\n");
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / c.written)));
      if (c.written != "synced/rec.zlv") {
        EXPECT_EQ(Contents(synced / "rec.zlv"), "old\r\n");
      }
    }
    for (const auto& [link, text] : c.links) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / link))) << link;
      if (fs::is_symlink(fs::symlink_status(dir_ / link))) {
        EXPECT_EQ(fs::read_symlink(dir_ / link).string(), text) << link;
      }
    }
    // No temporary file left in either folder.
    EXPECT_EQ(names(game), expectedGame);
    EXPECT_EQ(names(synced), expectedSynced);
  }
}

// A replay or a level in the player's folder is written as a file there: a link in its place
// (into the installed game, into a folder of someone else's) is replaced, and what it led to is
// left as it was, even where that is writable. Where it is not, the save still succeeds, as an
// ordinary user's would.
TEST_F(AtomicFileTest, SaveReplacesALinkWhenTheCallerSaysSo) {
  TESSARIL_NEEDS(SymbolicLinks);
  TESSARIL_NEEDS(PermissionsBind);
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link -> its text, under dir_
  };
  const fs::path player = dir_ / "player", installed = dir_ / "installed";
  const std::vector<Case> cases = {
      {"absolute", {{"player/last", (installed / "lev1.lev").string()}}},
      {"relative", {{"player/last", "../installed/lev1.lev"}}},
      {"chain", {{"player/last", "other"}, {"player/other", "../installed/lev1.lev"}}},
      {"dangling", {{"player/last", "../installed/gone"}}},
      {"loop", {{"player/last", "other"}, {"player/other", "last"}}},
  };
  for (const bool readOnly : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (readOnly ? ", read-only target" : ""));
      fs::remove_all(player);
      if (fs::exists(installed)) fs::permissions(installed, fs::perms::owner_all);
      fs::remove_all(installed);
      fs::create_directory(player);
      fs::create_directory(installed);
      std::ofstream(installed / "lev1.lev", std::ios::binary) << "shipped\r\n";
      for (const auto& [link, text] : c.links) fs::create_symlink(text, dir_ / link);
      if (readOnly) {
        fs::permissions(installed / "lev1.lev", fs::perms::owner_read);
        fs::permissions(installed, fs::perms::owner_read | fs::perms::owner_exec);
      }
      {
        const testing::PermissionsBind bind;
        WriteFileAtomically(player / "last", "mine\r\n", Links::Replace);
      }
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(player / "last")));
      EXPECT_EQ(Contents(player / "last"), "mine\r\n");
      EXPECT_EQ(Contents(installed / "lev1.lev"), "shipped\r\n");
      std::set<std::string> inInstalled;
      for (const auto& e : fs::directory_iterator(installed))
        inInstalled.insert(e.path().filename().string());
      EXPECT_EQ(inInstalled, std::set<std::string>{"lev1.lev"});
    }
  }
  fs::permissions(installed, fs::perms::owner_all);
}

// A named pipe or a device where a file should be is refused at once, never waited on or read.
TEST_F(AtomicFileTest, ReadFileBoundedRefusesAnythingButARegularFile) {
  TESSARIL_NEEDS(SymbolicLinks);
  TESSARIL_NEEDS(NamedPipe);
  const fs::path pipe = dir_ / "rec.zlv";
  ASSERT_TRUE(testing::MakeNamedPipe(pipe));
  testing::PipeWatchdog watchdog(pipe);
  for (const fs::path& file : {pipe, fs::path("/dev/null"), fs::path("/dev/zero")}) {
    std::string out = "old";
    std::string reason;
    EXPECT_FALSE(ReadFileBounded(file, out, 10, reason)) << file;
    EXPECT_EQ(reason, "not a regular file") << file;
    EXPECT_EQ(out, "") << file;
    std::FILE* f = OpenRegularFile(file, reason);
    EXPECT_EQ(f, nullptr) << file;
    if (f != nullptr) std::fclose(f);
  }
  EXPECT_FALSE(watchdog.Stop()) << "a reader waited for a writer on the named pipe";
  EXPECT_TRUE(fs::is_fifo(pipe));

  // A symbolic link to a regular file is read as the file.
  std::ofstream(dir_ / "real", std::ios::binary) << "bytes";
  fs::create_symlink(dir_ / "real", dir_ / "link");
  std::string out;
  EXPECT_TRUE(ReadFileBounded(dir_ / "link", out));
  EXPECT_EQ(out, "bytes");
}

}  // namespace
}  // namespace tessaril::formats
