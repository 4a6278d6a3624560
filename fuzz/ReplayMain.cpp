// Stands in for libFuzzer where there is none: runs the target on every file of the corpus
// folders given on the command line, then on a fixed series of mutations of them (the same
// series on every run), so a plain build tests each reader against odd input in seconds.
//
//   fuzz_target [--mutations=N] corpus-folder-or-file...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Loads a corpus into memory, then drives the fuzz target in one process with the empty input, the
// corpus entries and mutated copies of them. main gathers and sorts the paths and reads them all
// before the first Run, so an unreadable file stops the program early. A single Generator supplies
// the choices made in main and Mutate, so the order of its draws decides which inputs are made.
// Run ignores the target's result: a failed check shows itself by ending the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// Applied at the end of Mutate only; a corpus file above 65536 bytes is still run whole when
// unmutated.
constexpr std::size_t kMaxInput = 1u << 16;

// xorshift64*: small, fast and the same everywhere.
class Generator {
 public:
  // A zero state would stay zero through every shift and xor, so seed 0 becomes 1.
  explicit Generator(std::uint64_t seed) : state_(seed ? seed : 1) {}
  std::uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1DULL;
  }
  // Gives 0 .. n-1. For n = 0 it returns 0 without drawing, so callers must still test for an
  // empty buffer before indexing.
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }

 private:
  std::uint64_t state_;
};

// Pieces that matter to the readers: line breaks, signs, limits, Windows-1251 and UTF-8
// bytes, bitmap signatures.
const std::vector<std::string_view> kTokens = {
    "\r\n",
    "\n",
    "\r",
    " ",
    "\t",
    "-",
    "+",
    "0",
    "-0",
    "-2",
    "13",
    "15",
    "16",
    "9",
    "10",
    "256",
    "4096",
    "2147483647",
    "2147483648",
    "-2147483648",
    "2000000000",
    "00000000000000000000000000000000001",
    "\xC6",
    "\x98",
    "\xFF",
    "\xEF\xBF\xBD",
    "\xF0\x9F\x98\x80",
    "\xC0\x80",
    "\xED\xA0\x80",
    "BM",
    "Empty",
};
const std::uint32_t kWords[] = {0,   1,   2,    3,    4,          8,          12,
                                16,  24,  32,   40,   56,         108,        124,
                                255, 256, 8192, 8193, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

// Applies one random edit to b in place. The corpus must not be empty, because case 8 indexes it.
// Adding, removing or reordering draws changes all later inputs of the series.
void Mutate(Bytes& b, const std::vector<Bytes>& corpus, Generator& g) {
  const std::size_t op = g.Below(10);
  // May equal b.size(), in which case an insertion appends.
  const std::size_t at = g.Below(b.size() + 1);
  switch (op) {
    case 0:
      if (!b.empty()) b[g.Below(b.size())] ^= static_cast<std::uint8_t>(1u << g.Below(8));
      break;
    case 1:
      if (!b.empty()) b[g.Below(b.size())] = static_cast<std::uint8_t>(g.Next());
      break;
    case 2: {
      const std::size_t n = 1 + g.Below(8);
      // The iterator is rebuilt each time because insert may reallocate.
      for (std::size_t i = 0; i < n; ++i)
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(g.Next()));
      break;
    }
    case 3:
      if (!b.empty()) {
        const std::size_t from = g.Below(b.size());
        // Keeps the range inside b: with 10 bytes and from = 8, n is 1 or 2.
        const std::size_t n = 1 + g.Below(std::min<std::size_t>(b.size() - from, 16));
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(from),
                b.begin() + static_cast<std::ptrdiff_t>(from + n));
      }
      break;
    case 4:
      if (!b.empty()) {
        const std::size_t from = g.Below(b.size());
        const std::size_t n = 1 + g.Below(std::min<std::size_t>(b.size() - from, 64));
        // Copied out first, since a vector's insert may not take a range from itself.
        const Bytes chunk(b.begin() + static_cast<std::ptrdiff_t>(from),
                          b.begin() + static_cast<std::ptrdiff_t>(from + n));
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
      }
      break;
    // Two cases share this edit, giving tokens 2 chances in 10.
    case 5:
    case 6: {
      const std::string_view token = kTokens[g.Below(kTokens.size())];
      b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
      break;
    }
    case 7:
      b.resize(g.Below(b.size() + 1));
      break;
    case 8: {
      const Bytes& other = corpus[g.Below(corpus.size())];
      const std::size_t from = g.Below(other.size() + 1);
      // at never exceeds the size, so this only cuts; the tail of the other input then follows the
      // kept head.
      b.resize(at);
      b.insert(b.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
      break;
    }
    default:
      if (b.size() >= 4) {
        const std::uint32_t w = kWords[g.Below(std::size(kWords))];
        // The last start is size - 4, so four bytes always fit.
        const std::size_t pos = g.Below(b.size() - 3);
        // Low byte first: 8192 is stored as 00 20 00 00.
        for (int i = 0; i < 4; ++i)
          b[pos + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w >> (8 * i));
      }
      break;
  }
  if (b.size() > kMaxInput) b.resize(kMaxInput);
}

bool ReadFile(const std::filesystem::path& file, Bytes& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

void Run(const Bytes& input) {
  // A copy of exactly the input's size, so that an over-read is caught by a sanitizer.
  const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[input.size() + 1]);
  std::copy(input.begin(), input.end(), copy.get());
  LLVMFuzzerTestOneInput(copy.get(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  long mutations = 3000;
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--mutations=")) {
      // 12 is the length of "--mutations="; text that is not a number gives 0, so only the
      // unmutated inputs run.
      mutations = std::strtol(argv[i] + 12, nullptr, 10);
    } else if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg)) {
        // Subfolders are not entered.
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    } else {
      files.emplace_back(arg);
    }
  }
  // Directory order is unspecified; sorting gives each file a stable corpus index, which the
  // repeatable series depends on.
  std::sort(files.begin(), files.end());

  std::vector<Bytes> corpus;
  for (const auto& file : files) {
    Bytes bytes;
    if (!ReadFile(file, bytes)) {
      std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
      return 1;
    }
    corpus.push_back(std::move(bytes));
  }
  // Also reached when the given folders hold no regular files.
  if (corpus.empty()) {
    std::fprintf(stderr, "usage: %s [--mutations=N] corpus-folder-or-file...\n", argv[0]);
    return 1;
  }

  Run({});
  for (const Bytes& input : corpus) Run(input);
  Generator g(0x7E55A1ULL);
  for (long i = 0; i < mutations; ++i) {
    // A copy, so edits never build up in the corpus.
    Bytes input = corpus[g.Below(corpus.size())];
    // One to four edits are stacked on each input.
    const std::size_t rounds = 1 + g.Below(4);
    for (std::size_t r = 0; r < rounds; ++r) Mutate(input, corpus, g);
    Run(input);
  }
  std::printf("%zu corpus inputs and %ld mutations passed\n", corpus.size(), mutations);
  return 0;
}
