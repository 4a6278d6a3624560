// Windows' own file rules: a replace waits while another program (a virus scanner, the search
// indexer) holds the file it replaces, and gives up with the reason once it has held it too
// long; the records' lock is the system's (LockFileEx), which a second holder waits for.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "formats/AtomicFile.h"
#include "formats/RecordsLock.h"
#include "tests/support/TempFolder.h"

namespace tessaril::formats {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The file opened as a scanner opens it: reading, sharing reads and writes but not deletion,
// which is what a replace needs.
HANDLE HoldAsAScannerWould(const fs::path& file) {
  return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(WindowsFiles, AReplaceWaitsWhileAnotherProgramHoldsTheFile) {
  testing::TempFolder folder;
  const fs::path file = folder / u8"рекорды.zlv";
  WriteFileAtomically(file, "old\r\n");
  HANDLE held = HoldAsAScannerWould(file);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread letGo([held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    CloseHandle(held);
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_NO_THROW(WriteFileAtomically(file, "new\r\n"));
  const auto waited = std::chrono::steady_clock::now() - start;
  letGo.join();
  EXPECT_EQ(Contents(file), "new\r\n");
  EXPECT_GE(waited, std::chrono::milliseconds(250)) << "the replace did not meet the holder";
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++entries;
  EXPECT_EQ(entries, 1u) << "a temporary file was left";
}

TEST(WindowsFiles, AFileHeldForGoodFailsWithTheReasonAndKeepsTheOld) {
  testing::TempFolder folder;
  const fs::path file = folder / "rec.zlv";
  WriteFileAtomically(file, "old\r\n");
  HANDLE held = HoldAsAScannerWould(file);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::string message;
  try {
    WriteFileAtomically(file, "new\r\n");
  } catch (const FileWriteError& e) {
    message = e.what();
  }
  CloseHandle(held);
  EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
  EXPECT_EQ(Contents(file), "old\r\n");
}

// A second holder of the records' lock, another game at its OK, waits for the first and, when
// the first holds it too long, gets the message; once the first lets go, it has it at once.
TEST(WindowsFiles, TheRecordsLockKeepsASecondHolderOut) {
  testing::TempFolder folder;
  const fs::path records = folder / u8"Игры" / "rec.zlv";
  fs::create_directories(records.parent_path());
  std::string message;
  {
    const RecordsLock first(records);
    try {
      const RecordsLock second(records, std::chrono::milliseconds(300));
    } catch (const FileWriteError& e) {
      message = e.what();
    }
  }
  EXPECT_NE(message.find("another program has held the records"), std::string::npos) << message;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_NO_THROW(RecordsLock(records, std::chrono::milliseconds(300)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

}  // namespace
}  // namespace tessaril::formats
