// The asset pack: every file the game loads, in the sizes the game's rules rely on, written the
// same way on every run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/engine/Bitmap.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/WaveHeader.h"
#include "tools/assetgen/Audio.h"

namespace tessaril {
namespace {

namespace fs = std::filesystem;

// The run folder comes from the build. The AssetPack tests read the pack there, while the
// AssetGenerator tests write into temporary folders.
const fs::path kRunDir = TESSARIL_RUN_DIR;

// A file that cannot be opened gives an empty vector, not an exception, so a missing file shows up
// in the caller's checks: no music file, for one, fails as a missing RIFF signature.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every picture file of the pack, relative to the run folder.
std::vector<std::string> PicturePaths() {
  std::vector<std::string> paths = {"fon/lev.bmp", "fon/1.bmp", "fon/2.bmp",
                                    "mnu/1.bmp",   "mnu/5.bmp", "mnu/6.bmp"};
  for (int n = 1; n <= 4; ++n) paths.push_back("shar/" + std::to_string(n) + ".bmp");
  for (int n = 1; n <= 14; ++n) paths.push_back("bon/" + std::to_string(n) + ".bmp");
  for (int n = 0; n <= 9; ++n) paths.push_back("fnt/" + std::to_string(n) + ".bmp");
  for (int n = 1; n <= 5; ++n) paths.push_back("pod/" + std::to_string(n) + ".bmp");
  // The name is the kind digit followed by the frame digit. Kinds 1, 4 and 5 have one frame, so
  // kind 4 is "kirp/41.bmp"; the six kinds below have three each, which makes 3 + 18 = 21 brick
  // files.
  for (int k : {1, 4, 5}) paths.push_back("kirp/" + std::to_string(k) + "1.bmp");
  for (int k : {2, 3, 6, 7, 8, 9})
    for (int f = 1; f <= 3; ++f)
      paths.push_back("kirp/" + std::to_string(k) + std::to_string(f) + ".bmp");
  return paths;
}

Bitmap Load(const std::string& relative) { return LoadBitmapFile(kRunDir / relative); }

// Runs the generator into a fresh folder and returns every file written, by relative path.
std::map<std::string, std::vector<std::uint8_t>> Generate(const fs::path& dir) {
  // Files left from an earlier run would otherwise be counted as output of this one. A folder that
  // does not exist yet is no error.
  fs::remove_all(dir);
  const std::string command = std::string("\"") + TESSARIL_ASSETGEN + "\" --pack \"" +
                              (dir / "pack").string() + "\" --stored-source \"" +
                              (dir / "stored_assets.cpp").string() + "\"";
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in a
  // function that returns a map.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::map<std::string, std::vector<std::uint8_t>> files;
  // The keys use forward slashes on every platform, so the tests can look up names such as
  // "pack/kirp/11.bmp".
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), dir).generic_string()] = ReadAll(entry.path());
  return files;
}

TEST(AssetGenerator, WritesTheSameBytesOnEveryRun) {
  const testing::TempFolder base("tessaril-assetgen");
  const auto first = Generate(base / "a");
  const auto second = Generate(base / "b");

  // 60 pictures, the music and the embedded source.
  ASSERT_EQ(first.size(), 62u);
  // With equal counts, finding each name of the first run in the second proves that both runs
  // wrote the same set of files.
  ASSERT_EQ(second.size(), first.size());
  for (const auto& [path, bytes] : first) {
    ASSERT_TRUE(second.contains(path)) << path;
    EXPECT_TRUE(second.at(path) == bytes) << path << " differs between two runs";
  }
  EXPECT_TRUE(first.contains("pack/music/music.wav"));
}

// Builds stay incremental: a second run into the same folder rewrites only what differs, and
// leaves no temporary file behind.
TEST(AssetGenerator, RewritesOnlyFilesWhoseBytesDiffer) {
  const testing::TempFolder folder("tessaril-assetgen");
  const fs::path& base = folder.Path();
  const auto first = Generate(base);
  const fs::path kept = base / "pack" / "fon" / "1.bmp";
  const fs::path spoilt = base / "pack" / "kirp" / "11.bmp";
  // A day back is far enough that a rewrite during the test cannot end up with the same time,
  // however coarse the file system's clock is.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(kept, old);
  fs::last_write_time(spoilt, old);
  // The stream is a temporary, closed at the end of this statement, so the extra byte is in the
  // file before the generator starts.
  std::ofstream(spoilt, std::ios::binary | std::ios::app) << "x";

  // Called directly and not through Generate, which would empty the folder and leave nothing to
  // compare against. Only the pack is asked for this time.
  const std::string command =
      std::string("\"") + TESSARIL_ASSETGEN + "\" --pack \"" + (base / "pack").string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(fs::last_write_time(kept), old);
  EXPECT_NE(fs::last_write_time(spoilt), old);
  // The appended byte must be gone again, with the contents back to those of the first run.
  EXPECT_TRUE(ReadAll(spoilt) == first.at("pack/kirp/11.bmp"));
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(base / "pack")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
  // 60 pictures and the music; the embedded source lies outside the pack folder.
  EXPECT_EQ(files, 61u);
}

TEST(AssetPack, HoldsExactlyThePicturesTheGameLoads) {
  std::set<std::string> expected;
  for (const auto& p : PicturePaths()) expected.insert(p);
  // A set drops duplicates, so the count of 60 also proves that PicturePaths names no file twice.
  ASSERT_EQ(expected.size(), 60u);
  std::set<std::string> found;
  // Everything in the picture folders is collected, whatever its extension, so a stray file fails
  // the comparison just as a missing one does. The music folder is not among them.
  for (const char* folder : {"fon", "mnu", "shar", "bon", "fnt", "pod", "kirp"})
    for (const auto& entry : fs::directory_iterator(kRunDir / folder))
      found.insert(fs::relative(entry.path(), kRunDir).generic_string());
  EXPECT_EQ(found, expected);
}

TEST(AssetPack, PicturesHaveTheSizesTheRulesRelyOn) {
  struct SizeCase {
    std::string path;
    int width, height;
  };
  std::vector<SizeCase> cases = {
      {"fon/lev.bmp", 380, 70}, {"fon/1.bmp", 800, 600}, {"fon/2.bmp", 800, 600},
      {"mnu/1.bmp", 300, 57},   {"mnu/5.bmp", 140, 140}, {"mnu/6.bmp", 200, 70},
      {"bon/13.bmp", 20, 14},   {"bon/14.bmp", 8, 16},
  };
  // A ball of at most 10 pixels rests on the paddle without touching it while it waits.
  for (int n = 1; n <= 4; ++n) cases.push_back({"shar/" + std::to_string(n) + ".bmp", 10, 10});
  for (int n = 1; n <= 12; ++n) cases.push_back({"bon/" + std::to_string(n) + ".bmp", 36, 16});
  // The level grid is made of 50 x 20 cells.
  for (const auto& p : PicturePaths())
    if (p.starts_with("kirp/")) cases.push_back({p, 50, 20});
  // These 45 cases leave out 15 of the 60 pictures: the ten digits and the five paddles, whose
  // sizes have tests of their own below.
  ASSERT_EQ(cases.size(), 8u + 4 + 12 + 21);
  for (const SizeCase& c : cases) {
    const Bitmap b = Load(c.path);
    EXPECT_EQ(b.Width, c.width) << c.path;
    EXPECT_EQ(b.Height, c.height) << c.path;
  }
}

TEST(AssetPack, PaddlesShareOneHeightAndGrowInWidth) {
  const Bitmap pod1 = Load("pod/1.bmp");
  // Starting from 0 makes the first paddle pass the same check as the others; each later one must
  // be strictly wider than the one before.
  int previousWidth = 0;
  for (int n = 1; n <= 5; ++n) {
    const Bitmap pod = Load("pod/" + std::to_string(n) + ".bmp");
    EXPECT_EQ(pod.Height, pod1.Height) << "pod" << n;
    EXPECT_GT(pod.Width, previousWidth) << "pod" << n;
    previousWidth = pod.Width;
    // Collisions are pixel-exact: the top row must be solid where the ball rests on it.
    EXPECT_NE(pod.At(pod.Width / 2, 0), 0u) << "pod" << n;
    EXPECT_NE(pod.At(pod.Width / 2, pod.Height - 1), 0u) << "pod" << n;
  }
  // Growing widths alone would let the whole series shift, so the third paddle pins it to an exact
  // size.
  EXPECT_EQ(Load("pod/3.bmp").Width, 100);
}

TEST(AssetPack, DigitsFitTheirTwentyPixelPitch) {
  for (int n = 0; n <= 9; ++n) {
    const Bitmap digit = Load("fnt/" + std::to_string(n) + ".bmp");
    EXPECT_LE(digit.Width, 20) << n;
    EXPECT_EQ(digit.Height, 24) << n;
  }
}

// Keyed pictures need both transparent (black) and visible pixels; keyed bricks, balls and
// bonuses are transparent at their rounded corners.
TEST(AssetPack, KeyedPicturesHaveTransparentCornersAndVisiblePixels) {
  // The character at index 5 is the brick kind, right after "kirp/". Kinds 1, 3, 4 and 5 are
  // skipped because DrawBrick paints them opaque; the other five kinds with three frames each give
  // the 15 in the count below. A kind that changes between keyed and opaque has to change here as
  // well.
  std::vector<std::string> keyed = {"mnu/1.bmp", "mnu/5.bmp", "mnu/6.bmp"};
  for (const auto& p : PicturePaths())
    if (p.starts_with("shar/") || p.starts_with("bon/") || p.starts_with("fnt/") ||
        p.starts_with("pod/") ||
        (p.starts_with("kirp/") && p[5] != '1' && p[5] != '3' && p[5] != '4' && p[5] != '5'))
      keyed.push_back(p);
  ASSERT_EQ(keyed.size(), 3u + 4 + 14 + 10 + 5 + 15);
  for (const auto& name : keyed) {
    const Bitmap b = Load(name);
    std::size_t transparent = 0;
    for (std::uint32_t px : b.Pixels) transparent += px == 0;
    EXPECT_GT(transparent, 0u) << name;
    // More than a twentieth must be visible: a 50 x 20 brick has 1000 pixels and needs at least 51
    // that are not black.
    EXPECT_GT(b.Pixels.size() - transparent, b.Pixels.size() / 20) << name << " is almost empty";
    // Digits and menu pictures need some black pixels, but not necessarily in the corner.
    if (!name.starts_with("fnt/") && !name.starts_with("mnu/")) {
      EXPECT_EQ(b.At(0, 0), 0u) << name << ": corner not transparent";
    }
  }
}

TEST(AssetPack, AnimatedBricksChangeFromFrameToFrame) {
  for (int k : {2, 3, 6, 7, 8, 9}) {
    const Bitmap f1 = Load("kirp/" + std::to_string(k) + "1.bmp");
    const Bitmap f2 = Load("kirp/" + std::to_string(k) + "2.bmp");
    const Bitmap f3 = Load("kirp/" + std::to_string(k) + "3.bmp");
    EXPECT_NE(f1.Pixels, f2.Pixels) << "kind " << k;
    EXPECT_NE(f2.Pixels, f3.Pixels) << "kind " << k;
    // The first and third frames are compared too, since a third frame that merely repeated the
    // first would pass both checks above.
    EXPECT_NE(f1.Pixels, f3.Pixels) << "kind " << k;
  }
}

TEST(AssetPack, MusicIsAValidLoopOfTheChosenLength) {
  const auto bytes = ReadAll(kRunDir / "music" / "music.wav");
  std::string why;
  const auto header = testing::ReadWaveHeader(bytes, why);
  // Stops here when the header could not be read, as everything below dereferences it.
  ASSERT_TRUE(header.has_value()) << why;
  EXPECT_EQ(header->Format, 1u);
  EXPECT_EQ(header->Channels, 1u);
  EXPECT_EQ(header->Rate, 22050u);
  EXPECT_EQ(header->Bits, 16u);
  EXPECT_EQ(header->BlockAlign, 2u);
  EXPECT_EQ(header->ByteRate, 44100u);
  const std::size_t samples = header->DataSize / 2;
  // 36 bars of 16 steps of 2600 samples make 1497600 samples, about 67.9 seconds at 22050 Hz,
  // which lies inside the limits below. Changing the bars or the step length moves this figure.
  EXPECT_EQ(samples, static_cast<std::size_t>(assetgen::kMusicSamples));
  const double seconds = static_cast<double>(samples) / header->Rate;
  EXPECT_GE(seconds, 60.0);
  EXPECT_LE(seconds, 120.0);
  // The track starts and ends on silence, so restarting it does not click.
  auto sample = [&](std::size_t i) {
    // Le returns an unsigned number, and the cast brings the sign back: the bytes FF FF read as
    // 65535 and become -1.
    return static_cast<std::int16_t>(testing::Le(bytes, header->DataOffset + 2 * i, 2));
  };
  EXPECT_EQ(sample(0), 0);
  EXPECT_EQ(sample(samples - 1), 0);
  // And it is not silence throughout.
  int loudest = 0;
  // Looking at one sample in 97 keeps the loop short, at about 15400 reads. The limit of 16000 is
  // roughly half of the 16-bit full scale of 32767.
  for (std::size_t i = 0; i < samples; i += 97) loudest = std::max(loudest, std::abs(sample(i)));
  EXPECT_GT(loudest, 16000);
}

}  // namespace
}  // namespace tessaril
