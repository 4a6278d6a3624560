// The pictures and sounds embedded in the game: exact formats, sizes and key colours.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/assets/StoredAssets.h"
#include "tests/tools/WaveHeader.h"

namespace tessaril {
namespace {

// One expected sound. The length is in samples, not bytes, so the data size follows from it and
// the bit depth.
struct WaveCase {
  const char* name;
  std::uint32_t rate, bits;
  std::size_t samples;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WaveCase; without it, a failing case would be printed as raw bytes.
void PrintTo(const WaveCase& c, std::ostream* out) { *out << c.name; }

class StoredWaves : public ::testing::TestWithParam<WaveCase> {};

TEST_P(StoredWaves, HaveTheirExactFormatAndLength) {
  const WaveCase c = GetParam();
  const Wave wave = StoredWave(c.name);
  EXPECT_EQ(wave.Name, c.name);
  std::string why;
  const auto h = testing::ReadWaveHeader(wave.Bytes, why);
  ASSERT_TRUE(h.has_value()) << c.name << ": " << why;
  EXPECT_EQ(h->Format, 1u) << "uncompressed PCM";
  EXPECT_EQ(h->Channels, 1u);
  EXPECT_EQ(h->Rate, c.rate);
  EXPECT_EQ(h->Bits, c.bits);
  EXPECT_EQ(h->BlockAlign, c.bits / 8);
  EXPECT_EQ(h->ByteRate, c.rate * c.bits / 8);
  // For "snd" this is 6018 * 16 / 8 = 12036 bytes, for "morf" simply 1086.
  EXPECT_EQ(h->DataSize, c.samples * c.bits / 8);
  // Not silent: some sample far from the midpoint.
  int loudest = 0;
  for (std::size_t i = 0; i < c.samples; ++i) {
    // Both depths are brought to the range -128..127, so one limit serves them all. 8-bit samples
    // are unsigned around 128: a byte of 200 gives 72. 16-bit ones are signed and scaled down:
    // 20000 / 256 gives 78.
    const int v =
        c.bits == 8
            ? wave.Bytes[h->DataOffset + i] - 128
            : static_cast<std::int16_t>(testing::Le(wave.Bytes, h->DataOffset + 2 * i, 2)) / 256;
    loudest = std::max(loudest, std::abs(v));
  }
  EXPECT_GT(loudest, 64) << c.name;
}

// The last argument names each case after its sound instead of its index. Such names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllFour, StoredWaves,
                         ::testing::Values(WaveCase{"snd", 11025, 16, 6018},
                                           WaveCase{"morf", 11025, 8, 1086},
                                           WaveCase{"pop", 11025, 8, 640},
                                           WaveCase{"las", 22050, 8, 16542}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredPictures, SparkIsTwoByTwoPureRed) {
  const Bitmap spark = StoredPicture("eff1");
  ASSERT_EQ(spark.Width, 2);
  ASSERT_EQ(spark.Height, 2);
  for (std::uint32_t px : spark.Pixels) EXPECT_EQ(px, Rgb(255, 0, 0));
}

// The key is read only when keyed is true; the other pictures are checked for size alone.
struct PictureCase {
  const char* name;
  int width, height;
  bool keyed;
  std::uint32_t key;
};

TEST(StoredPictures, HaveTheirSizesAndKeyColours) {
  const PictureCase cases[] = {
      {"m2", 135, 30, true, Rgb(0, 0, 0)},   {"m3", 160, 33, true, Rgb(1, 1, 1)},
      {"m4", 161, 30, true, Rgb(10, 10, 8)}, {"loading", 320, 150, false, 0},
      {"record", 232, 77, false, 0},
  };
  for (const PictureCase& c : cases) {
    const Bitmap b = StoredPicture(c.name);
    EXPECT_EQ(b.Width, c.width) << c.name;
    EXPECT_EQ(b.Height, c.height) << c.name;
    if (!c.keyed) continue;
    // The captions are light lettering on their key colour: the corner is background, and a
    // fair share of the picture is visible lettering.
    EXPECT_EQ(b.At(0, 0), c.key) << c.name;
    std::size_t visible = 0, bright = 0;
    for (std::uint32_t px : b.Pixels) {
      visible += px != c.key;
      // The comparison is made before the addition, so this adds 1 for a pixel whose channels
      // average above 180: (200, 190, 170) sums to 560, which is over 540.
      bright += ((px >> 16) & 255) + ((px >> 8) & 255) + (px & 255) > 3 * 180;
    }
    // For "m2", with 135 x 30 = 4050 pixels, this asks for more than 405 visible ones and, below,
    // more than 202 bright ones.
    EXPECT_GT(visible, b.Pixels.size() / 10) << c.name;
    EXPECT_GT(bright, b.Pixels.size() / 20) << c.name;
  }
}

// Pictures and sounds are looked up separately: "snd" is a stored sound but no picture, and "eff1"
// the reverse.
TEST(StoredAssets, UnknownNamesThrow) {
  EXPECT_THROW(StoredPicture("m1"), std::out_of_range);
  EXPECT_THROW(StoredPicture("snd"), std::out_of_range);
  EXPECT_THROW(StoredWave("eff1"), std::out_of_range);
  EXPECT_THROW(StoredWave(""), std::out_of_range);
}

}  // namespace
}  // namespace tessaril
