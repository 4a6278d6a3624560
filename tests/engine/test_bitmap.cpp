/*
 * Checks the bitmap encoder and decoder in memory and through files on disk. MakeBmp assembles
 * input byte by byte without calling EncodeBitmap, so a mistake shared by encoder and decoder
 * cannot cancel itself out as it could in a round trip. The good cases compare whole pixel
 * vectors, stored top row first. The bad ones expect a BitmapError and examine its text, since the
 * message is part of what is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/engine/Bitmap.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/TempFolder.h"

namespace tessaril {
namespace {

// Stores the low 16 bits, low byte first. at() throws instead of growing the vector, so the field
// must lie within bytes that already exist.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out.at(at) = static_cast<std::uint8_t>(v);
  out.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) out.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// A hand-made uncompressed bitmap: rows are given in file order and padded here.
std::vector<std::uint8_t> MakeBmp(int bpp, std::int32_t width, std::int32_t height,
                                  const std::vector<std::uint32_t>& palette,
                                  const std::vector<std::vector<std::uint8_t>>& fileRows) {
  // Rows are rounded up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, so 12 bytes.
  const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
  // 14 bytes of file header and 40 of info header, then four bytes a colour: a palette of four
  // puts the pixels at 70.
  const std::size_t offset = 54 + 4 * palette.size();
  std::vector<std::uint8_t> out(offset, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 10, static_cast<std::uint32_t>(offset));
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<std::uint32_t>(width));
  // The cast keeps the two's complement bits, so -2 is stored as FE FF FF FF and reads back as a
  // negative, top-down height.
  Put32(out, 22, static_cast<std::uint32_t>(height));
  Put16(out, 26, 1);
  Put16(out, 28, static_cast<std::uint32_t>(bpp));
  // The count of colours used; without it an 8-bit file would claim a full table of 256.
  Put32(out, 46, static_cast<std::uint32_t>(palette.size()));
  for (std::size_t i = 0; i < palette.size(); ++i) {
    out[54 + 4 * i] = static_cast<std::uint8_t>(palette[i]);            // blue
    out[54 + 4 * i + 1] = static_cast<std::uint8_t>(palette[i] >> 8);   // green
    out[54 + 4 * i + 2] = static_cast<std::uint8_t>(palette[i] >> 16);  // red
  }
  // Taken by value because the row is resized; the caller's rows stay unpadded.
  for (auto row : fileRows) {
    row.resize(stride, 0xEE);  // padding bytes must be ignored
    out.insert(out.end(), row.begin(), row.end());
  }
  // The file size can be filled in only now that the rows have been appended.
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  return out;
}

const std::uint32_t kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0), kBlue = Rgb(0, 0, 255),
                    kWhite = Rgb(255, 255, 255);

TEST(Bitmap, EncodeDecodeRoundTripAndHeader) {
  Bitmap picture(5, 3);  // 15 bytes a row: one padding byte
  // Every pixel gets a different colour, so swapped rows, columns or channels cannot go unnoticed.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) picture.At(x, y) = Rgb(40 * x, 80 * y, 7 + x + y);
  const std::vector<std::uint8_t> bytes = EncodeBitmap(picture);
  // 5 pixels take 15 bytes, padded to 16. This is an ASSERT because the checks below index into
  // the vector.
  ASSERT_EQ(bytes.size(), 54u + 16u * 3u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[28], 24);  // bits per pixel
  EXPECT_EQ(bytes[10], 54);  // pixel data offset
  EXPECT_EQ(bytes[22], 3);   // positive height: bottom row first
  // The first stored pixel is the bottom-left one, blue first.
  EXPECT_EQ(bytes[54], 7 + 2);
  // Green of pixel (0, 2): 80 * 2. The blue byte before it is 7 + 0 + 2.
  EXPECT_EQ(bytes[55], 160);
  const Bitmap decoded = DecodeBitmap(bytes, "round.bmp");
  EXPECT_EQ(decoded.Width, 5);
  EXPECT_EQ(decoded.Height, 3);
  EXPECT_EQ(decoded.Pixels, picture.Pixels);
}

TEST(Bitmap, SaveAndLoadFile) {
  const testing::TempFolder folder;
  const auto path = folder / "save.bmp";
  Bitmap picture(2, 2);
  picture.Pixels = {kRed, kGreen, kBlue, kWhite};
  SaveBitmapFile(picture, path);
  EXPECT_EQ(LoadBitmapFile(path).Pixels, picture.Pixels);
  Bitmap other(1, 1, kGreen);
  // The new file is shorter, 58 bytes against 70, and has other dimensions, so leftovers of the
  // first would show.
  SaveBitmapFile(other, path);  // replaces the old file
  EXPECT_EQ(LoadBitmapFile(path).Pixels, other.Pixels);
}

// A file that cannot be written or read is named with the system's reason, as every other file
// error is; a failed save leaves no temporary file behind.
TEST(Bitmap, FileErrorsNameTheSystemsReason) {
  TESSARIL_NEEDS(FileSizeLimit);
  TESSARIL_NEEDS(PermissionsBind);
  const testing::TempFolder folder;
  // Turns the outcome into a string to compare. Only BitmapError is caught; another exception type
  // escapes and fails the test.
  const auto failure = [](auto&& action) {
    try {
      action();
    } catch (const BitmapError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  const std::string path = folder.Path().string();
  // The folder "no" was never created. The message has to give the name the caller asked for, not
  // that of a temporary file.
  EXPECT_EQ(failure([&] { SaveBitmapFile(Bitmap(1, 1), folder / "no" / "a.bmp"); }),
            path + "/no/a.bmp: cannot create file (No such file or directory)");
  {
    // Ten bytes do not even hold the headers, and a 4 x 4 picture needs 54 + 4 * 12 = 102, so the
    // write must fail part-way.
    const testing::FileSizeLimit full(10);
    EXPECT_EQ(failure([&] { SaveBitmapFile(Bitmap(4, 4), folder / "full.bmp"); }),
              path + "/full.bmp: write error (File too large)");
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "full.bmp.tmp"));
  SaveBitmapFile(Bitmap(1, 1), folder / "locked.bmp");
  // The file exists and is valid, so the load below can fail only for want of permission.
  std::filesystem::permissions(folder / "locked.bmp", std::filesystem::perms::none);
  {
    const testing::PermissionsBind bound;
    EXPECT_EQ(failure([&] { LoadBitmapFile(folder / "locked.bmp"); }),
              path + "/locked.bmp: cannot open file (Permission denied)");
  }
}

// Rows are listed in stored order and without padding: palette indices up to 8 bits,
// blue-green-red bytes above that, where the palette is empty.
struct DecodeCase {
  const char* label;
  int bpp;
  std::int32_t height;  // negative: top-down
  std::vector<std::uint32_t> palette;
  std::vector<std::vector<std::uint8_t>> fileRows;
};

// Every case describes the same 3 x 2 picture: top row red, green, blue; bottom row white,
// red, green.
TEST(Bitmap, DecodesHandMadeFiles) {
  const std::vector<std::uint32_t> expected = {kRed, kGreen, kBlue, kWhite, kRed, kGreen};
  const std::vector<std::uint32_t> pal = {kRed, kGreen, kBlue, kWhite};
  // In the 4-bit rows the high half comes first: 0x30, 0x10 are indices 3, 0, 1 and an unused
  // half, hence white, red, green. The 9 in each 32-bit pixel is a fourth byte that must not reach
  // the result.
  const std::vector<DecodeCase> cases = {
      {"8-bit bottom-up", 8, 2, pal, {{3, 0, 1}, {0, 1, 2}}},
      {"8-bit top-down", 8, -2, pal, {{0, 1, 2}, {3, 0, 1}}},
      {"24-bit bottom-up",
       24,
       2,
       {},
       {{255, 255, 255, 0, 0, 255, 0, 255, 0}, {0, 0, 255, 0, 255, 0, 255, 0, 0}}},
      {"24-bit top-down",
       24,
       -2,
       {},
       {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {255, 255, 255, 0, 0, 255, 0, 255, 0}}},
      {"4-bit bottom-up", 4, 2, pal, {{0x30, 0x10}, {0x01, 0x20}}},
      {"32-bit top-down",
       32,
       -2,
       {},
       {{0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9},
        {255, 255, 255, 9, 0, 0, 255, 9, 0, 255, 0, 9}}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.label);
    const Bitmap b = DecodeBitmap(MakeBmp(c.bpp, 3, c.height, c.palette, c.fileRows), "case.bmp");
    ASSERT_EQ(b.Width, 3);
    // Two even when the file says -2: the sign gives only the row order.
    ASSERT_EQ(b.Height, 2);
    EXPECT_EQ(b.Pixels, expected);
  }
}

TEST(Bitmap, DecodesOneBitRowsMostSignificantBitFirst) {
  // 10 pixels wide: two bytes of bits, then padding.
  const Bitmap b =
      DecodeBitmap(MakeBmp(1, 10, 1, {kBlue, kWhite}, {{0b10100000, 0b01000000}}), "mono.bmp");
  // A set bit picks index 1, white. The first byte gives white, blue, white and five blues; the
  // top two bits of the second give blue and white, and its other six are ignored.
  const std::vector<std::uint32_t> expected = {kWhite, kBlue, kWhite, kBlue, kBlue,
                                               kBlue,  kBlue, kBlue,  kBlue, kWhite};
  EXPECT_EQ(b.Pixels, expected);
}

TEST(Bitmap, RejectsBadFilesNamingTheFile) {
  // A valid file of 62 + 2 * 4 = 70 bytes, from which most bad cases are derived.
  const auto good = MakeBmp(8, 3, 2, {kRed, kGreen}, {{0, 1, 0}, {1, 0, 1}});
  // Works on a copy, so each case carries only its own change and the order of cases does not
  // matter.
  auto with = [&](auto change) {
    auto bytes = good;
    change(bytes);
    return bytes;
  };
  struct Bad {
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  // The reasons also pin down which check speaks first. The garbage is 20 bytes, enough to get
  // past "too short" and fail on its signature. A width of 9000 also lacks pixel data, yet must be
  // reported as exceeding the limit. Height 0x80000000 has no positive counterpart in 32 bits, so
  // it cannot simply be negated. An offset of 54 leaves no room for the two colours.
  const std::vector<Bad> cases = {
      {"empty", {}, "too short"},
      {"garbage",
       {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l',
        'd', '!', '!', '!', '!', '!', '!', '!', '!', '!'},
       "not a bitmap"},
      {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), "truncated"},
      {"pixels cut", std::vector<std::uint8_t>(good.begin(), good.end() - 3), "truncated"},
      {"compressed", with([](auto& b) { Put32(b, 30, 1); }), "compress"},
      {"16-bit", with([](auto& b) { Put16(b, 28, 16); }), "16 bits"},
      {"too wide", with([](auto& b) { Put32(b, 18, 9000); }), "exceeds"},
      {"zero width", with([](auto& b) { Put32(b, 18, 0); }), "empty"},
      {"most negative height", with([](auto& b) { Put32(b, 22, 0x80000000u); }), "exceeds"},
      {"data offset past end", with([](auto& b) { Put32(b, 10, 100000); }), "offset"},
      {"no colour table", with([](auto& b) { Put32(b, 10, 54); }), "colour table"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      DecodeBitmap(c.bytes, "kirp\\21.bmp");
      ADD_FAILURE() << "decoded a bad file";
    } catch (const BitmapError& e) {
      const std::string message = e.what();
      // rfind from position 0 matches only at the start, so the message must begin with the name
      // exactly as passed, backslash included.
      EXPECT_EQ(message.rfind("kirp\\21.bmp: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
}

TEST(Bitmap, LoadingAMissingFileNamesIt) {
  const testing::TempFolder folder;
  const auto path = folder / "no_such_picture.bmp";
  try {
    LoadBitmapFile(path);
    ADD_FAILURE() << "loaded a missing file";
  } catch (const BitmapError& e) {
    // Only the path is looked for, which leaves the wording of the reason free here.
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tessaril
