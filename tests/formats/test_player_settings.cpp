/*
 * Pins how player settings travel between text, memory and disk, and what happens when the text or
 * the disk is bad. Reading gives settings, warnings and a document that remembers the lines of the
 * file; the document takes changed settings and yields the text to store, which several tests read
 * again to prove that nothing was lost. Expected settings start from the defaults, so a key that
 * leaks in from a rejected line or file shows as a difference. The disk tests work in a temporary
 * folder, lower permissions only once their files are in place, and restore them before looking at
 * the result.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/PlayerSettings.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowsSkips.h"

namespace tessaril::formats {

// Failures show the settings, not their bytes.
void PrintTo(const PlayerSettings& s, std::ostream* out) {
  // GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
  // of the settings type; moved into the unnamed namespace below, it would be passed over and
  // failures would fall back to a generic dump.
  const auto on = [](bool b) { return b ? "on" : "off"; };
  *out << "{music " << on(s.Music) << " " << s.MusicVolume << ", effects " << on(s.Effects) << " "
       << s.EffectsVolume << ", rumble " << on(s.Rumble) << ", fullscreen " << on(s.Fullscreen)
       << ", window ";
  if (s.Window) {
    *out << s.Window->X << "," << s.Window->Y << "," << s.Window->Width << "," << s.Window->Height;
  } else {
    *out << "unset";
  }
  *out << ", scaling " << static_cast<int>(s.Scale) << ", pause " << on(s.PauseOnFocusLoss)
       << ", language " << s.Language << "}";
}

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR bytes visible. In text mode Windows would fold CR LF into LF, and the check
// that a written file holds no CR could not fail there. A file that cannot be opened gives an
// empty string.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line of a test can read the whole file. Existing content is replaced, not appended to.
void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(PlayerSettingsTest, RewriteKeepsCommentsUnknownKeysAndOrder) {
  // CR LF as a file edited elsewhere may have; known keys out of order, indented, spaced oddly.
  const std::string file =
      "# my settings\r\n"
      "\r\n"
      "  effects_volume=35\r\n"
      "colour_theme = dark   \r\n"
      "\tmusic   =   off\r\n"
      "# window = 0,0,640,480\r\n"
      "scaling = sharp\r\n"
      "window = -1280, 0, 1024, 768";
  LoadedSettings loaded = ReadPlayerSettings(file, "tessaril.conf");
  EXPECT_EQ(loaded.Warnings, std::vector<std::string>());
  // The file sets four keys, and the rest must keep their defaults. The commented window of 640 by
  // 480 must not count, and the last line must be read although no line break ends it.
  PlayerSettings expected;
  expected.EffectsVolume = 35;
  expected.Music = false;
  expected.Scale = Scaling::Sharp;
  expected.Window = WindowPlacement{-1280, 0, 1024, 768};
  EXPECT_EQ(loaded.Settings, expected);

  // Of the five changes only music has a line to rewrite; the other four keys are missing from the
  // file and are appended. Effects and fullscreen are missing too, so they are written out as
  // well, although they still hold their default of on.
  PlayerSettings changed = loaded.Settings;
  changed.Music = true;
  changed.Rumble = false;
  changed.PauseOnFocusLoss = true;
  changed.MusicVolume = 0;
  changed.Language = "en";
  loaded.Document.Set(changed);
  const std::string rewritten = loaded.Document.Text();
  // Unchanged values keep their lines byte for byte (but for the line break); changed ones are
  // rewritten where they stand; missing keys come last, in the order of a new file.
  EXPECT_EQ(rewritten,
            "# my settings\n"
            "\n"
            "  effects_volume=35\n"
            "colour_theme = dark   \n"
            "\tmusic = on\n"
            "# window = 0,0,640,480\n"
            "scaling = sharp\n"
            "window = -1280,0,1024,768\n"
            "music_volume = 0\n"
            "effects = on\n"
            "rumble = off\n"
            "fullscreen = on\n"
            "pause_on_focus_loss = on\n"
            "language = en\n");
  // The rewritten text has to mean the same as the settings it was made from. This catches a
  // spelling that the writer produces and the reader refuses, which a comparison of text alone
  // would not.
  const LoadedSettings again = ReadPlayerSettings(rewritten, "tessaril.conf");
  EXPECT_EQ(again.Settings, changed);
  EXPECT_EQ(again.Warnings, std::vector<std::string>());

  // An unset window takes its line away, or the file would bring the old place back.
  changed.Window.reset();
  loaded.Document.Set(changed);
  // The search includes the start of the value because the commented window line stays in the
  // file; a search for the key alone would find that comment and fail.
  EXPECT_EQ(loaded.Document.Text().find("window = -1280"), std::string::npos);
  EXPECT_EQ(ReadPlayerSettings(loaded.Document.Text(), "f").Settings, changed);
}

TEST(PlayerSettingsTest, RewriteReadsBackAsWrittenNearTheLineLengthLimit) {
  // Both cases sit at the limit of 1024 bytes. In the first, 1010 spaces and the 14 bytes of
  // music_volume=5 make exactly 1024, so one more digit is already too much. In the second, 16
  // bytes of text and 1008 spaces make 1024 before the CRs; if that line became readable, its
  // volume of 5 would override the 95 above it.
  PlayerSettings changed;
  changed.MusicVolume = 95;
  const struct {
    const char* Name;
    std::string File;
  } cases[] = {
      // The indentation kept would push the new value past the limit, losing it on the next read.
      {"indented", std::string(1010, ' ') + "music_volume=5\n"},
      // A line too long only for its extra CRs would come back readable, and win over the key's
      // other line, once written with LF alone.
      {"CRs", "music_volume = 95\nmusic_volume = 5" + std::string(1024 - 16, ' ') + "\r\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LoadedSettings loaded = ReadPlayerSettings(c.File, "f");
    loaded.Document.Set(changed);
    EXPECT_EQ(ReadPlayerSettings(loaded.Document.Text(), "f").Settings, changed);
  }
}

TEST(PlayerSettingsTest, FileRoundTripMakesTheMissingFolders) {
  testing::TempFolder folder;
  // Two folder levels are missing here, so the write has to make both before it can make the file.
  const fs::path file = folder / "config/tessaril/tessaril.conf";
  LoadedSettings missing = ReadPlayerSettingsFile(file);
  EXPECT_EQ(missing.Settings, PlayerSettings{});
  EXPECT_EQ(missing.Warnings, std::vector<std::string>());  // no file yet is no problem

  PlayerSettings settings;
  settings.Effects = false;
  settings.EffectsVolume = 7;
  settings.Fullscreen = false;
  settings.Window = WindowPlacement{10, 20, 800, 600};
  settings.Scale = Scaling::Whole;
  settings.Language = "ru";
  // An empty string means success; otherwise the result is the message for the player. The
  // document of a file that did not exist serves as the base for the first write, so a first run
  // needs no separate path.
  EXPECT_EQ(WritePlayerSettingsFile(file, missing.Document, settings), "");
  const LoadedSettings read = ReadPlayerSettingsFile(file);
  EXPECT_EQ(read.Settings, settings);
  EXPECT_EQ(read.Warnings, std::vector<std::string>());
  EXPECT_EQ(ReadText(file).find('\r'), std::string::npos);
  // Folders made on the way are for their owner alone, mode 0700, where the platform has such
  // modes. Both new levels are checked, since a mode applied just to the innermost one would leave
  // its parent open.
  if (testing::kFolderModes) {
    EXPECT_EQ(fs::status(file.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(file.parent_path().parent_path()).permissions(), fs::perms::owner_all);
  }
}

TEST(PlayerSettingsTest, BadLinesAndValuesFallBackToDefaultsWithOneWarningEach) {
  struct Case {
    std::string File;
    std::string Warning;  // "" for none
    PlayerSettings Expected;
  };
  // Builds an expectation from the defaults plus one edit, so a case names just the keys that its
  // file should change.
  const auto with = [](auto change) {
    PlayerSettings s;
    change(s);
    return s;
  };
  const PlayerSettings defaults;
  // Line numbers in warnings count blank lines, hence f:3 for the second rumble. Control bytes are
  // shown as question marks. A quoted value is cut to at most 40 bytes and never inside a
  // character: 39 ones and the two-byte ё make 41 bytes, so the cut falls after 39.
  const std::vector<Case> cases = {
      {"music_volume = 101\n", "f:1: bad value '101' for music_volume (0..100); using 100",
       defaults},
      {"effects_volume = -1\n", "f:1: bad value '-1' for effects_volume (0..100); using 100",
       defaults},
      {"music_volume = 5O\n", "f:1: bad value '5O' for music_volume (0..100); using 100", defaults},
      {"effects_volume = 1000000000000\n",
       "f:1: bad value '1000000000000' for effects_volume (0..100); using 100", defaults},
      {"music = yes\n", "f:1: bad value 'yes' for music (on|off); using on", defaults},
      {"fullscreen = on # always\n",
       "f:1: bad value 'on # always' for fullscreen (on|off); using on", defaults},
      {"pause_on_focus_loss =\n", "f:1: bad value '' for pause_on_focus_loss (on|off); using off",
       defaults},
      {"scaling = Smooth\n",
       "f:1: bad value 'Smooth' for scaling (smooth|sharp|whole); using smooth", defaults},
      {"language = RU\n", "f:1: bad value 'RU' for language (auto|ru|en|<code>); using auto",
       defaults},
      {"language = ru_RU.UTF-8\n",
       "f:1: bad value 'ru_RU.UTF-8' for language (auto|ru|en|<code>); using auto", defaults},
      {"language = en\nlanguage = deutsch\n",
       "f:2: bad value 'deutsch' for language (auto|ru|en|<code>); using auto", defaults},
      {"window = 1,2,3\n",
       "f:1: bad value '1,2,3' for window (X,Y,WIDTH,HEIGHT); using a centred window", defaults},
      {"window = 1,2,0,600\n",
       "f:1: bad value '1,2,0,600' for window (X,Y,WIDTH,HEIGHT); using a centred window",
       defaults},
      {"window = 1,2,3,4,\n",
       "f:1: bad value '1,2,3,4,' for window (X,Y,WIDTH,HEIGHT); using a centred window", defaults},
      // A bad value undoes an earlier good one, as the warning says.
      {"rumble = off\n\nrumble = of\n", "f:3: bad value 'of' for rumble (on|off); using on",
       defaults},
      // ...and a later good one still counts; other keys are not touched.
      {"music = maybe\nmusic = off\neffects = off\n",
       "f:1: bad value 'maybe' for music (on|off); using on", with([](PlayerSettings& s) {
         s.Music = false;
         s.Effects = false;
       })},
      {"music off\nmusic_volume = 3\n", "f:1: 'music off' is not a 'key = value' line; ignored",
       with([](PlayerSettings& s) { s.MusicVolume = 3; })},
      {"= on\n", "f:1: '= on' is not a 'key = value' line; ignored", defaults},
      {"music volume = 3\n", "f:1: 'music volume = 3' is not a 'key = value' line; ignored",
       defaults},
      {"\x1b[2J = \x7f\n", "f:1: '?[2J = ?' is not a 'key = value' line; ignored", defaults},
      {"# fine\n" + std::string(1025, 'x') + "\nrumble = off\n",
       "f:2: line longer than 1024 bytes; ignored",
       with([](PlayerSettings& s) { s.Rumble = false; })},
      {"music = " + std::string(100, '1') + "\n",
       "f:1: bad value '" + std::string(40, '1') + "...' for music (on|off); using on", defaults},
      {"music = " + std::string(39, '1') + "ё\n",
       "f:1: bad value '" + std::string(39, '1') + "...' for music (on|off); using on", defaults},
      // Not problems: unknown keys (a newer version's), a key in capitals is one of those,
      // the longest line allowed, a byte order mark.
      {"laser_colour = red\nMusic = off\n", "", defaults},
      {"fullscreen = off" + std::string(1024 - 16, ' ') + "\n", "",
       with([](PlayerSettings& s) { s.Fullscreen = false; })},
      {"\xEF\xBB\xBFmusic = off\n", "", with([](PlayerSettings& s) { s.Music = false; })},
  };
  for (const Case& c : cases) {
    // Cutting the trace to 60 bytes keeps the cases with lines of a thousand bytes from flooding
    // the output.
    SCOPED_TRACE(c.File.substr(0, 60));
    const LoadedSettings loaded = ReadPlayerSettings(c.File, "f");
    EXPECT_EQ(loaded.Settings, c.Expected);
    // Comparing the whole list, not just its first entry, also catches a second warning for the
    // same line.
    EXPECT_EQ(loaded.Warnings,
              c.Warning.empty() ? std::vector<std::string>() : std::vector<std::string>{c.Warning});
  }
}

TEST(PlayerSettingsTest, FilesThatCannotBeReadGiveTheDefaultsAndOneWarning) {
  testing::TempFolder folder;
  const fs::path big = folder / "big.conf";
  // The 12 bytes of the first line put the file just over 64 KiB. That line is valid and differs
  // from the default, so a reader that took the beginning of an oversized file would be caught by
  // the comparison with the defaults.
  WriteText(big, "music = off\n" + std::string(64 * 1024, '#'));
  const fs::path folderInstead = folder / "folder.conf";
  fs::create_directory(folderInstead);
  const struct {
    fs::path File;
    std::string Warning;
  } cases[] = {
      {big, big.string() + ": larger than 64 KiB; using the defaults"},
      {folderInstead,
       folderInstead.string() + ": cannot be read (Is a directory); using the defaults"},
  };
  for (const auto& c : cases) {
    const LoadedSettings loaded = ReadPlayerSettingsFile(c.File);
    EXPECT_EQ(loaded.Settings, PlayerSettings{});
    EXPECT_EQ(loaded.Warnings, std::vector<std::string>{c.Warning});
  }
}

// What the player keeps in a file this program cannot read (a big file of notes, another
// encoding, a file locked away, a pipe) is theirs: it is never written, its mode stays, a pipe
// stays a pipe, and its one warning shows none of its bytes. The program keeps nothing this run.
TEST(PlayerSettingsTest, AFileThatCannotBeReadIsNeverWritten) {
  TESSARIL_NEEDS(PermissionsBind);
  TESSARIL_NEEDS(NamedPipe);
  testing::TempFolder folder;
  // A volume of 40 differs from the default of 100, so any use of these bytes would show in the
  // loaded settings.
  const std::string mine = "# mine\nmusic_volume = 40\n";
  // Widens ASCII to little-endian UTF-16 by adding a zero byte after each character. Without the
  // mark the result is still well-formed as UTF-8, so the zero bytes are all that can give it
  // away.
  const auto utf16 = [](const std::string& ascii, bool mark) {
    std::string out = mark ? "\xFF\xFE" : "";
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
  };
  const struct {
    const char* Name;
    std::string Bytes;  // a FIFO when empty
    fs::perms Mode;
    std::string Reason;
  } cases[] = {
      {"too large", mine + std::string(64 * 1024, '#'), fs::perms(0644), "larger than 64 KiB"},
      {"UTF-16 with a byte order mark", utf16(mine, true), fs::perms(0644), "not UTF-8 text"},
      {"UTF-16 without one", utf16(mine, false), fs::perms(0644), "not UTF-8 text"},
      {"Windows-1252", "# caf\xE9\n" + mine, fs::perms(0600), "not UTF-8 text"},
      {"mode 000", mine, fs::perms::none, "Permission denied"},
      {"a named pipe", "", fs::perms(0600), "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path file = folder / (std::string(c.Name) + ".conf");
    if (c.Bytes.empty()) {
      ASSERT_TRUE(testing::MakeNamedPipe(file));
    } else {
      WriteText(file, c.Bytes);
    }
    // The mode is set after the content is written, because mode 000 would keep the test itself
    // out, and because the mode of a new file depends on the umask.
    fs::permissions(file, c.Mode);
    testing::PipeWatchdog watchdog(file);
    {
      const testing::PermissionsBind bind;  // an ordinary user's rights, root's included
      const LoadedSettings loaded = ReadPlayerSettingsFile(file);
      EXPECT_EQ(loaded.Settings, PlayerSettings{});
      EXPECT_EQ(loaded.Unreadable, c.Reason);
      // This has to be an assertion that ends the test, since the lines below index the first
      // warning.
      ASSERT_EQ(loaded.Warnings.size(), 1u);
      EXPECT_EQ(loaded.Warnings[0].substr(0, file.string().size() + 2), file.string() + ": ");
      // The range check works whether char is signed or not: a byte such as 0xE9 is either
      // negative and below 0x20, or above 0x7F. The warning begins with the path, so the path must
      // be plain ASCII too.
      for (const char ch : loaded.Warnings[0])
        EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "a byte of the file shown: " << int(ch);

      PlayerSettings changed = loaded.Settings;
      changed.Music = false;
      // The two ways to save answer differently for the same unreadable file. The object that was
      // given the failed load stays quiet, since the player has been warned already, while the
      // direct call reports why it refuses.
      PlayerSettingsFile game(file, loaded);
      EXPECT_EQ(game.Save(changed), "");  // keeps nothing this run, as the warning said
      EXPECT_EQ(UpdatePlayerSettingsFile(file, loaded.Settings, changed),
                "Cannot write '" + file.string() + "': it cannot be read (" + c.Reason +
                    "), and is left as it is");
    }
    EXPECT_FALSE(watchdog.Stop()) << "waited on the pipe";
    // The type is taken without following links, so a pipe or file replaced by something else
    // under the same name is noticed. The mode is compared before it is opened up below, and that
    // has to happen before the content of the mode 000 file can be read.
    const fs::file_status status = fs::symlink_status(file);
    EXPECT_EQ(status.type(), c.Bytes.empty() ? fs::file_type::fifo : fs::file_type::regular);
    EXPECT_EQ(status.permissions(), c.Mode);
    fs::permissions(file, fs::perms::owner_all);
    // Reading the pipe here would wait for a writer that never comes.
    if (!c.Bytes.empty()) {
      EXPECT_EQ(ReadText(file), c.Bytes);
    }
  }
  // One entry for each of the six cases; a leftover temporary or lock file would raise the number.
  // It has to change with the table above.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 6)
      << "no file made beside them";
}

// A settings file that is a link (a dotfile manager's) is written through: the file it names gets
// this program's change alone, onto what another wrote there meanwhile, and the link stays.
TEST(PlayerSettingsTest, ASaveThroughALinkWritesOnlyWhatChangedIntoTheFileItNames) {
  TESSARIL_NEEDS(SymbolicLinks);
  testing::TempFolder folder;
  fs::create_directories(folder / "dotfiles");
  fs::create_directories(folder / "config");
  const fs::path target = folder / "dotfiles" / "tessaril.conf";
  const fs::path link = folder / "config" / "tessaril.conf";
  WriteText(target, "# synced\nscaling = sharp\n");
  // The link's text is relative to the folder the link is in, not to the working directory, so it
  // leads from config up and over to dotfiles.
  fs::create_symlink("../dotfiles/tessaril.conf", link);
  const LoadedSettings loaded = ReadPlayerSettingsFile(link);
  PlayerSettingsFile game(link, loaded);
  // The text is read before WriteText opens the file, which matters because opening empties it.
  // The settings were loaded earlier, so they still say that effects are on.
  WriteText(target, ReadText(target) + "effects = off\n");  // the tool, meanwhile
  PlayerSettings settings = loaded.Settings;
  settings.Music = false;
  EXPECT_EQ(game.Save(settings), "");
  EXPECT_TRUE(fs::is_symlink(link));
  // Effects stay off although the saved settings had them on, because the save compares with what
  // was loaded and finds only music changed. Missing keys that did not change are not added
  // either.
  EXPECT_EQ(ReadText(target), "# synced\nscaling = sharp\neffects = off\nmusic = off\n");
}

TEST(PlayerSettingsTest, UnwritableFolderNamesTheFileAndTheReason) {
  TESSARIL_NEEDS(PermissionsBind);
  testing::TempFolder folder;
  const fs::path config = folder / "config";
  fs::create_directories(config / "tessaril");
  const fs::path existing = config / "tessaril/tessaril.conf";
  WriteText(existing, "# mine\nmusic = off\n");
  const fs::path elsewhere = folder / "locked/tessaril/tessaril.conf";
  fs::create_directory(folder / "locked");
  const struct {
    fs::path File;
    fs::path ReadOnly;
    std::string Error;
  } cases[] = {
      {existing, existing.parent_path(),
       "Cannot write '" + existing.string() + "': Permission denied"},
      {elsewhere, folder / "locked",
       "Cannot write '" + elsewhere.string() + "': cannot make the folder '" +
           elsewhere.parent_path().string() + "': Permission denied"},
  };
  for (const auto& c : cases) {
    // Reading comes before the folder is locked, so the failure under test belongs to the write
    // alone.
    LoadedSettings loaded = ReadPlayerSettingsFile(c.File);
    PlayerSettings settings = loaded.Settings;
    settings.Rumble = false;
    // Read and enter rights without write: names in the folder can be looked up, but none can be
    // made, replaced or removed. The existing file keeps its own mode and is still expected to
    // fail.
    fs::permissions(c.ReadOnly, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    {
      const testing::PermissionsBind bind;
      error = WritePlayerSettingsFile(c.File, loaded.Document, settings);
    }
    // The rights return before the checks, so that the temporary folder can be cleared away
    // whatever they find.
    fs::permissions(c.ReadOnly, fs::perms::owner_all);
    EXPECT_EQ(error, c.Error);
  }
  // A failed write must leave the old text whole and no part of the missing folder path behind.
  EXPECT_EQ(ReadText(existing), "# mine\nmusic = off\n");
  EXPECT_FALSE(fs::exists(elsewhere.parent_path()));
}

}  // namespace
}  // namespace tessaril::formats
