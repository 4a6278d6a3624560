/*
 * Compares the text of a drawn screen with a stored file, or rewrites that file when the
 * environment asks for it. MatchesGoldenFrame picks the mode, and on a mismatch passes both texts
 * to LineDiff for the failure message. The comparison is made on the whole text; splitting into
 * lines serves only the diff.
 */
#include "tests/game/support/GoldenFrames.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace tessaril::testing {
namespace fs = std::filesystem;

namespace {

// A final line break adds no empty line: "a\nb\n" and "a\nb" both give two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

fs::path FileOf(const std::string& screen) {
  return fs::path(TESSARIL_FRAMES_DIR) / (screen + ".txt");
}

bool Updating() {
  // Null when the variable is unset, which must be ruled out before building a string from it.
  // Only the exact value "1" turns updating on.
  const char* value = std::getenv("TESSARIL_UPDATE_FRAMES");
  return value != nullptr && std::string(value) == "1";
}

}  // namespace

std::string LineDiff(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> a = Lines(expected);
  const std::vector<std::string> b = Lines(actual);
  // Longest common subsequence, filled from the ends so the walk below goes forward.
  std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  // Each cell holds the longest match of a from i on with b from j on. The extra last row and
  // column stay 0, so i + 1 and j + 1 are always in range.
  for (std::size_t i = a.size(); i-- > 0;)
    for (std::size_t j = b.size(); j-- > 0;)
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);

  // The pointers refer to strings in a and b, which must stay unchanged while walk is in use.
  struct Line {
    char mark;
    const std::string* text;
  };
  std::vector<Line> walk;
  std::size_t i = 0, j = 0;
  // Ties go to the removed line: for A B C against A X C the walk is " A", "-B", "+X", " C".
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      walk.push_back({' ', &a[i]});
      ++i;
      ++j;
    } else if (i < a.size() && (j == b.size() || lcs[i + 1][j] >= lcs[i][j + 1])) {
      walk.push_back({'-', &a[i++]});
    } else {
      walk.push_back({'+', &b[j++]});
    }
  }
  constexpr std::size_t kContext = 3;
  std::ostringstream out;
  bool skipped = false;
  for (std::size_t k = 0; k < walk.size(); ++k) {
    bool near = false;
    // The lower bound is clamped because k is unsigned and k - 3 would wrap. With ten shared lines
    // before a change, the first seven become one "..." and the last three are shown.
    for (std::size_t d = k >= kContext ? k - kContext : 0; d < walk.size() && d <= k + kContext;
         ++d)
      near = near || walk[d].mark != ' ';
    if (!near) {
      if (!skipped) out << "  ...\n";
      skipped = true;
      continue;
    }
    skipped = false;
    out << walk[k].mark << ' ' << *walk[k].text << '\n';
  }
  return out.str();
}

::testing::AssertionResult MatchesGoldenFrame(const std::string& screen, const std::string& text) {
  const fs::path file = FileOf(screen);
  // Returns success without comparing, so a run in this mode checks nothing.
  if (Updating()) {
    std::ofstream(file, std::ios::binary) << text;
    return ::testing::AssertionSuccess() << "wrote " << file;
  }
  // Binary on both reading and writing, so line breaks are not translated on any platform.
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return ::testing::AssertionFailure()
           << "no golden frame " << file << " (run scripts/update-golden-frames)";
  std::ostringstream stored;
  stored << in.rdbuf();
  if (stored.str() == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "screen '" << screen << "' differs from " << file << " (- stored, + drawn now):\n"
         << LineDiff(stored.str(), text);
}

}  // namespace tessaril::testing
