// levelc: turns a level's text-art source into the level file the editor would write for it.
//
//   levelc SOURCE.txt OUTPUT.lev
//
// The output is replaced atomically; on any fault the old file stays and the exit status is 1.
#include <cstddef>
#include <cstdio>
#include <string>

#include "data/LevelSource.h"
#include "formats/AtomicFile.h"
#include "formats/LevelFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: levelc SOURCE.txt OUTPUT.lev\n");
    return 2;
  }
  const std::string source = argv[1];
  const std::string output = argv[2];

  // A source is 16 short rows and a few comments; anything near this size is not one.
  constexpr std::size_t kMaxSourceBytes = 64u << 10;
  std::string text;
  std::string reason;
  if (!tessaril::formats::ReadFileBounded(source, text, kMaxSourceBytes + 1, reason)) {
    std::fprintf(stderr, "levelc: cannot read '%s': %s\n", source.c_str(), reason.c_str());
    return 1;
  }
  if (text.size() > kMaxSourceBytes) {
    std::fprintf(stderr, "levelc: '%s' is too large to be a level source\n", source.c_str());
    return 1;
  }
  const tessaril::levelsource::ParseResult parsed = tessaril::levelsource::ParseLevelSource(text);
  if (!parsed.Ok) {
    std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), parsed.ErrorLine, parsed.Error.c_str());
    return 1;
  }
  try {
    tessaril::formats::WriteFileAtomically(output,
                                           tessaril::formats::WriteLevel(parsed.Level.Grid));
  } catch (const tessaril::formats::FileWriteError& e) {
    std::fprintf(stderr, "levelc: %s\n", e.what());
    return 1;
  }
  return 0;
}
