// Where the files are: Windows' rule. The data folder is the program's own; the player's folder
// and the settings are in %APPDATA%\Tessaril, or beside the programs in a portable copy; paths
// of any letters reach the system whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/AtomicFile.h"
#include "formats/Folders.h"
#include "tests/support/TempFolder.h"

namespace tessaril::formats {
namespace {

namespace fs = std::filesystem;

// The roaming application data as the environment names it, beside the known-folder call the
// rule asks.
fs::path AppDataVariable() {
  const wchar_t* value = _wgetenv(L"APPDATA");
  return value == nullptr ? fs::path() : fs::path(value);
}

TEST(WindowsFolders, InstalledTheDataIsBesideTheProgramAndThePlayersFilesInAppData) {
  testing::TempFolder root;
  const fs::path program = root / "Program Files" / "Tessaril";
  fs::create_directories(program);
  const Folders folders = FoldersFor(program, [](const char*) { return nullptr; });
  ASSERT_FALSE(AppDataVariable().empty());
  EXPECT_EQ(folders.Data, program);
  EXPECT_EQ(folders.Player, AppDataVariable() / "Tessaril");
  EXPECT_EQ(folders.Settings, AppDataVariable() / "Tessaril" / "tessaril.conf");
}

TEST(WindowsFolders, APortableCopyKeepsThePlayersFilesBesideIt) {
  testing::TempFolder root;
  const fs::path program = root / u8"Игры" / "Tessaril portable";
  fs::create_directories(program);
  const auto none = [](const char*) -> const char* { return nullptr; };
  // A folder of the marker's name is no marker.
  fs::create_directory(program / kPortableMarker);
  EXPECT_EQ(FoldersFor(program, none).Player, AppDataVariable() / "Tessaril");
  fs::remove(program / kPortableMarker);
  std::ofstream(program / kPortableMarker).close();
  const Folders folders = FoldersFor(program, none);
  EXPECT_EQ(folders.Data, program);
  EXPECT_EQ(folders.Player, program / "player");
  EXPECT_EQ(folders.Settings, program / "player" / "tessaril.conf");
  // The player's folder is made, written and read through its wide path.
  std::error_code error;
  MakeFolders(folders.Player, error);
  ASSERT_FALSE(error) << error.message();
  WriteFileAtomically(folders.Own(u8"рекорды.txt"), "12345");
  std::string read;
  EXPECT_TRUE(ReadFileBounded(folders.Player / u8"рекорды.txt", read));
  EXPECT_EQ(read, "12345");
  EXPECT_EQ(PathText(folders.Own(u8"рекорды.txt").filename()), "рекорды.txt");
}

TEST(WindowsFolders, TheRunningProgramIsThisTest) {
  const fs::path folder = ProgramFolder();
  EXPECT_TRUE(folder.is_absolute()) << PathText(folder);
  EXPECT_TRUE(fs::is_regular_file(folder / "test_formats.exe")) << PathText(folder);
}

// A program that finds no player's folder says why in Windows' terms: there is no HOME to set.
TEST(WindowsFolders, WithoutAPlayersFolderTheReasonIsWindowsOwn) {
  const std::string reason = NoPlayersFolderReason();
  EXPECT_EQ(reason.find("HOME"), std::string::npos) << reason;
  EXPECT_NE(reason.find("Windows"), std::string::npos) << reason;
}

}  // namespace
}  // namespace tessaril::formats
