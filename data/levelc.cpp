// levelc: the level designer's tool.
//
//   levelc SOURCE.txt OUTPUT.lev        turns a level's text-art source into the level file the
//                                       editor would write for it (replaced atomically; on any
//                                       fault the old file stays and the exit status is 1)
//   levelc show [--grid] FILE.lev...    prints level files as 16 x 16 text art: '.' empty,
//                                       '1'..'9' the brick kind, one row of the grid a line,
//                                       columns -2 .. 13 from left to right
//
// show reads values as the game does and lists on stderr, as "FILE: problem", the records the
// editor would never write (cells outside the grid, kinds outside 1..9, two records for one cell,
// records out of column-major order, a count that disagrees with the records). --grid prints only
// the 16 rows of art. Exit status of show: 0 clean, 1 problems found, 2 a file could not be read
// or usage. (A source file named "show" is given as ./show.)
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "data/LevelSource.h"
#include "data/LevelView.h"
#include "formats/AtomicFile.h"
#include "formats/LevelFile.h"

namespace {

namespace formats = tessaril::formats;
namespace levelsource = tessaril::levelsource;

int Usage() {
  std::fprintf(stderr,
               "usage: levelc SOURCE.txt OUTPUT.lev\n"
               "       levelc show [--grid] FILE.lev...\n");
  return 2;
}

int Compile(const std::string& source, const std::string& output) {
  // A source is 16 short rows and a few comments; anything near this size is not one.
  constexpr std::size_t kMaxSourceBytes = 64u << 10;
  std::string text;
  std::string reason;
  if (!formats::ReadFileBounded(source, text, kMaxSourceBytes + 1, reason)) {
    std::fprintf(stderr, "levelc: cannot read '%s': %s\n", source.c_str(), reason.c_str());
    return 1;
  }
  if (text.size() > kMaxSourceBytes) {
    std::fprintf(stderr, "levelc: '%s' is too large to be a level source\n", source.c_str());
    return 1;
  }
  const levelsource::ParseResult parsed = levelsource::ParseLevelSource(text);
  if (!parsed.Ok) {
    std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), parsed.ErrorLine, parsed.Error.c_str());
    return 1;
  }
  try {
    formats::WriteFileAtomically(output, formats::WriteLevel(parsed.Level.Grid));
  } catch (const formats::FileWriteError& e) {
    std::fprintf(stderr, "levelc: %s\n", e.what());
    return 1;
  }
  return 0;
}

// Shows one file; 0 clean, 1 problems, 2 unreadable.
int Show(const std::string& file, bool gridOnly) {
  std::string bytes;
  std::string reason;
  // One byte more than the game reads tells a longer file apart.
  if (!formats::ReadFileBounded(file, bytes, formats::kMaxLevelFileBytes + 1, reason)) {
    std::fprintf(stderr, "levelc: cannot read '%s': %s\n", file.c_str(), reason.c_str());
    return 2;
  }
  const bool cut = bytes.size() > formats::kMaxLevelFileBytes;
  if (cut) bytes.resize(formats::kMaxLevelFileBytes);
  levelsource::LevelView view = levelsource::ViewLevel(bytes);
  if (cut) {
    view.Problems.insert(view.Problems.begin(),
                         "the file is longer than " +
                             std::to_string(formats::kMaxLevelFileBytes >> 20) +
                             " MiB; only that much is read, as the game reads it");
  }
  const std::string out = gridOnly ? levelsource::ArtRows(view) : levelsource::Listing(view, file);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  for (const std::string& problem : view.Problems)
    std::fprintf(stderr, "%s: %s\n", file.c_str(), problem.c_str());
  return view.Problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  formats::IgnoreFileSizeSignal();  // a write past ulimit -f fails with a message
  if (argc >= 2 && std::string_view(argv[1]) == "show") {
    int first = 2;
    const bool gridOnly = argc > 2 && std::string_view(argv[2]) == "--grid";
    if (gridOnly) ++first;
    if (first >= argc) return Usage();
    int status = 0;
    for (int i = first; i < argc; ++i) status = std::max(status, Show(argv[i], gridOnly));
    return status;
  }
  if (argc != 3) return Usage();
  return Compile(argv[1], argv[2]);
}
