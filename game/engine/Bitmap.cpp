/*
 * Converts pictures between BMP files and 32-bit pixels in memory. Decoding fills one BitmapLayout
 * from the headers, completes it with the colour masks, then uses it to read the palette and to
 * turn rows of file bytes into pixels, so these steps must run in that order. Loading a file adds
 * a size check and the read in front of decoding; saving encodes the whole picture in memory
 * before it touches the disk. Malformed input and failed file operations are reported by throwing
 * BitmapError with the picture's name in front.
 */
#include "game/engine/Bitmap.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <system_error>

#include "game/engine/OpenFile.h"

namespace tessaril {

namespace {

constexpr int kMaxSide = 8192;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // OS/2 1.x header: 16-bit sizes, 3-byte palette
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
// Largest file worth reading: a 32-bit picture of the largest size plus generous headers.
constexpr std::uintmax_t kMaxFileSize =
    static_cast<std::uintmax_t>(kMaxSide) * kMaxSide * 4 + (1u << 20);

[[noreturn]] void Fail(const std::string& name, const std::string& reason) {
  throw BitmapError(name + ": " + reason);
}

// The system's reason for errno `error`; an error that left errno unset is an I/O error.
std::string Reason(int error) { return std::generic_category().message(error != 0 ? error : EIO); }

// The deleter closes the file on each way out of the owning scope, also when Fail throws halfway.
struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// A path as the messages give it: UTF-8 text on every system.
std::string NameOf(const std::filesystem::path& path) {
  // u8string gives char8_t, which does not convert to std::string, so the bytes are copied over
  // unchanged.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Little-endian reads; callers check the bounds first.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Extracts the channel selected by `mask` and scales it to 0..255.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // An absent channel reads as 0; without this, countr_zero would give 32 and the shift below
  // would be undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask >> shift);
  const std::uint32_t value = (pixel & mask) >> shift;
  // Wider channels keep their top 8 bits: 1023 of a 10-bit channel becomes 255.
  if (bits >= 8) return value >> (bits - 8);
  const std::uint32_t top = (1u << bits) - 1;
  // Narrower channels are scaled with rounding so that full stays full. Mask 0xF800 gives shift
  // 11, 5 bits and top 31; value 16 becomes (4080 + 15) / 31 = 132, and 31 becomes 255.
  return (value * 255 + top / 2) / top;
}

}  // namespace

Bitmap::Bitmap(int width, int height, std::uint32_t fill) {
  // Checked before the casts below, which would turn a negative side into a huge count.
  if (width < 0 || height < 0) throw std::invalid_argument("Bitmap: negative size");
  Width = width;
  Height = height;
  Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

namespace {

// What the headers of a bitmap file say, checked against what this reader supports.
struct BitmapLayout {
  std::uint32_t dataOffset = 0, headerSize = 0;
  // 64 bits wide, so that any 32-bit height from the file can be negated.
  std::int64_t width = 0, height = 0;
  bool topDown = false;
  std::uint32_t bpp = 0, compression = kBiRgb, coloursUsed = 0;
  std::size_t afterHeader = 0;  // where the colour masks or the colour table start
  // These masks stay in force for 32-bit pictures without masks of their own.
  std::uint32_t redMask = 0x00FF0000, greenMask = 0x0000FF00, blueMask = 0x000000FF;
};

BitmapLayout ReadHeaders(std::span<const std::uint8_t> bytes, const std::string& name) {
  // The 4 extra bytes are the header size field at offset 14, read below before the rest of the
  // header is known to be there.
  if (bytes.size() < kFileHeaderSize + 4) Fail(name, "file too short for a bitmap header");
  if (bytes[0] != 'B' || bytes[1] != 'M') Fail(name, "not a bitmap file (no 'BM' signature)");
  BitmapLayout l;
  l.dataOffset = U32(bytes, 10);
  l.headerSize = U32(bytes, kFileHeaderSize);
  // Sizes above 40 pass because the larger headers begin with the same 40 bytes; 13 to 39 are
  // refused.
  if (l.headerSize != kCoreHeaderSize && l.headerSize < kInfoHeaderSize)
    Fail(name, "unsupported bitmap header size " + std::to_string(l.headerSize));
  // The subtraction cannot wrap after the first check. From here on the fixed fields of either
  // header lie within bytes, so U16 and U32 need no further checks.
  if (l.headerSize > bytes.size() - kFileHeaderSize) Fail(name, "truncated bitmap header");
  const std::size_t h = kFileHeaderSize;

  std::uint32_t planes = 0;
  if (l.headerSize == kCoreHeaderSize) {
    l.width = U16(bytes, h + 4);
    l.height = U16(bytes, h + 6);
    planes = U16(bytes, h + 8);
    l.bpp = U16(bytes, h + 10);
  } else {
    // The info header's sides are signed, unlike the core header's. A negative height marks rows
    // stored top first; a negative width is refused below as an empty picture.
    l.width = static_cast<std::int32_t>(U32(bytes, h + 4));
    l.height = static_cast<std::int32_t>(U32(bytes, h + 8));
    planes = U16(bytes, h + 12);
    l.bpp = U16(bytes, h + 14);
    l.compression = U32(bytes, h + 16);
    l.coloursUsed = U32(bytes, h + 32);
  }
  l.topDown = l.height < 0;
  if (l.topDown) l.height = -l.height;
  if (planes != 1) Fail(name, "unsupported plane count " + std::to_string(planes));
  if (l.bpp != 1 && l.bpp != 4 && l.bpp != 8 && l.bpp != 24 && l.bpp != 32)
    Fail(name, "unsupported colour depth of " + std::to_string(l.bpp) + " bits per pixel");
  if (l.width <= 0 || l.height <= 0) Fail(name, "empty picture");
  // This bound keeps the later stride and size sums small and lets both sides fit an int.
  if (l.width > kMaxSide || l.height > kMaxSide)
    Fail(name, "picture of " + std::to_string(l.width) + " x " + std::to_string(l.height) +
                   " exceeds " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide));
  l.afterHeader = h + l.headerSize;
  return l;
}

// Colour masks for 32-bit pictures; BI_BITFIELDS keeps them after a plain info header or inside
// the larger headers.
void ReadColourMasks(std::span<const std::uint8_t> bytes, const std::string& name,
                     BitmapLayout& l) {
  // Masks with any other depth than 32 fall through to the refusal below. The masks start at byte
  // 54 in both layouts, but only after a plain 40-byte header do they take up extra room, so only
  // then does afterHeader move on by 12.
  if (l.compression == kBiBitfields && l.bpp == 32) {
    const std::size_t maskAt = kFileHeaderSize + kInfoHeaderSize;
    if (l.headerSize == kInfoHeaderSize) {
      if (bytes.size() < maskAt + 12) Fail(name, "truncated colour masks");
      l.afterHeader += 12;
    } else if (l.headerSize < kInfoHeaderSize + 12) {
      Fail(name, "truncated colour masks");
    }
    l.redMask = U32(bytes, maskAt);
    l.greenMask = U32(bytes, maskAt + 4);
    l.blueMask = U32(bytes, maskAt + 8);
  } else if (l.compression != kBiRgb) {
    Fail(name, "compressed bitmaps are not supported (compression " +
                   std::to_string(l.compression) + ")");
  }
}

// The colour table of a picture of at most 8 bits per pixel, 2^bpp entries long.
std::vector<std::uint32_t> ReadPalette(std::span<const std::uint8_t> bytes, const std::string& name,
                                       const BitmapLayout& l) {
  const std::uint32_t maxColours = 1u << l.bpp;
  // A count of 0 stands for the full table, and a count beyond what the depth can index is cut to
  // it.
  const std::uint32_t count =
      (l.coloursUsed == 0 || l.coloursUsed > maxColours) ? maxColours : l.coloursUsed;
  const std::size_t entrySize = l.headerSize == kCoreHeaderSize ? 3 : 4;
  // Some writers leave the table short and start the pixels early; read the entries that lie
  // before the pixel data.
  const std::size_t available =
      l.dataOffset > l.afterHeader ? (l.dataOffset - l.afterHeader) / entrySize : 0;
  // With 256 colours declared, the table at 54 and the pixels at 118, only (118 - 54) / 4 = 16
  // entries are read.
  const std::size_t entries = std::min<std::size_t>(count, available);
  if (entries == 0) Fail(name, "missing colour table");
  if (l.afterHeader + entries * entrySize > bytes.size()) Fail(name, "truncated colour table");
  // The full 2^bpp entries are allocated however few the file has, so DecodeRow can use any index
  // without a check.
  std::vector<std::uint32_t> palette(maxColours, 0);  // indices past the table read as black
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t at = l.afterHeader + i * entrySize;
    // Entries are stored blue, green, red; the fourth byte, where there is one, is skipped.
    palette[i] = Rgb(bytes[at + 2], bytes[at + 1], bytes[at]);
  }
  return palette;
}

// One row of pixels from its bytes in the file.
void DecodeRow(const std::uint8_t* src, std::uint32_t* dst, std::size_t w, const BitmapLayout& l,
               const std::vector<std::uint32_t>& palette) {
  switch (l.bpp) {
    case 1:
      // The leftmost pixel sits in the highest bit: x = 10 takes bit 5 of src[1].
      for (std::size_t x = 0; x < w; ++x) dst[x] = palette[(src[x / 8] >> (7 - x % 8)) & 1];
      break;
    case 4:
      for (std::size_t x = 0; x < w; ++x)
        dst[x] = palette[(src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
      break;
    case 8:
      for (std::size_t x = 0; x < w; ++x) dst[x] = palette[src[x]];
      break;
    case 24:
      for (std::size_t x = 0; x < w; ++x) dst[x] = Rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
      break;
    case 32:
      for (std::size_t x = 0; x < w; ++x) {
        const std::uint32_t p = static_cast<std::uint32_t>(src[4 * x]) |
                                (static_cast<std::uint32_t>(src[4 * x + 1]) << 8) |
                                (static_cast<std::uint32_t>(src[4 * x + 2]) << 16) |
                                (static_cast<std::uint32_t>(src[4 * x + 3]) << 24);
        dst[x] =
            Rgb(static_cast<int>(Channel(p, l.redMask)), static_cast<int>(Channel(p, l.greenMask)),
                static_cast<int>(Channel(p, l.blueMask)));
      }
      break;
  }
}

}  // namespace

// Rows come out top first whatever their order in the file. Throws BitmapError for anything the
// header, mask, palette or size checks refuse.
Bitmap DecodeBitmap(std::span<const std::uint8_t> bytes, const std::string& name) {
  BitmapLayout l = ReadHeaders(bytes, name);
  ReadColourMasks(bytes, name, l);
  const std::vector<std::uint32_t> palette =
      l.bpp <= 8 ? ReadPalette(bytes, name, l) : std::vector<std::uint32_t>{};

  const std::size_t w = static_cast<std::size_t>(l.width);
  const std::size_t rows = static_cast<std::size_t>(l.height);
  // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, giving a stride of 16
  // bytes, of which 15 hold pixels.
  const std::size_t stride = ((w * l.bpp + 31) / 32) * 4;
  const std::size_t lastRowBytes = (w * l.bpp + 7) / 8;
  if (l.dataOffset < l.afterHeader || l.dataOffset > bytes.size())
    Fail(name, "pixel data offset out of range");
  // The last row may lack its padding, so two such rows need 16 + 15 = 31 bytes. The offset check
  // above keeps the subtraction from wrapping, and rows is at least 1 after ReadHeaders.
  if (bytes.size() - l.dataOffset < stride * (rows - 1) + lastRowBytes)
    Fail(name, "truncated pixel data");

  Bitmap out(static_cast<int>(l.width), static_cast<int>(l.height));
  for (std::size_t row = 0; row < rows; ++row) {
    const std::size_t y = l.topDown ? row : rows - 1 - row;
    DecodeRow(bytes.data() + l.dataOffset + row * stride, out.Pixels.data() + y * w, w, l, palette);
  }
  return out;
}

Bitmap LoadBitmapFile(const std::filesystem::path& path) {
  const std::string name = NameOf(path);
  std::error_code ec;
  // The size is taken before opening so that an oversized file is refused before a buffer is
  // allocated for it.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) Fail(name, "cannot open file (" + ec.message() + ")");
  if (size > kMaxFileSize) Fail(name, "file too large for a bitmap");
  // Cleared so that Reason cannot report a stale error from some earlier call.
  errno = 0;
  const File in(OpenFile(path, "rb"));
  if (!in) Fail(name, "cannot open file (" + Reason(errno) + ")");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) {
    // A file that shrank since its size was taken ends early without an error of the system.
    Fail(name, "read error (" + Reason(std::ferror(in.get()) != 0 ? errno : EIO) + ")");
  }
  return DecodeBitmap(bytes, name);
}

// Writes 24-bit rows without a palette; the top byte of each pixel is dropped. Pixels must hold
// Width * Height entries, as the constructor leaves it. An empty picture gives just the 54 bytes
// of headers.
std::vector<std::uint8_t> EncodeBitmap(const Bitmap& bitmap) {
  const std::size_t w = static_cast<std::size_t>(bitmap.Width);
  const std::size_t rows = static_cast<std::size_t>(bitmap.Height);
  const std::size_t stride = ((w * 24 + 31) / 32) * 4;
  const std::size_t imageSize = stride * rows;
  const std::size_t dataOffset = kFileHeaderSize + kInfoHeaderSize;
  // The file size field has 32 bits, so a larger total could not be written down.
  if (imageSize + dataOffset > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("EncodeBitmap: picture too large");

  std::vector<std::uint8_t> out;
  out.reserve(dataOffset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(dataOffset + imageSize));
  Put32(out, 0);  // reserved
  Put32(out, static_cast<std::uint32_t>(dataOffset));
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(bitmap.Width));
  Put32(out, static_cast<std::uint32_t>(bitmap.Height));  // positive: bottom row first
  Put16(out, 1);                                          // planes
  Put16(out, 24);                                         // bits per pixel
  Put32(out, kBiRgb);
  Put32(out, static_cast<std::uint32_t>(imageSize));
  Put32(out, 2835);  // 72 dpi, in pixels per metre
  Put32(out, 2835);
  Put32(out, 0);  // colours used
  Put32(out, 0);  // important colours
  for (std::size_t row = 0; row < rows; ++row) {
    const std::uint32_t* src = bitmap.Pixels.data() + (rows - 1 - row) * w;
    for (std::size_t x = 0; x < w; ++x) {
      out.push_back(static_cast<std::uint8_t>(src[x] & 0xFF));
      out.push_back(static_cast<std::uint8_t>((src[x] >> 8) & 0xFF));
      out.push_back(static_cast<std::uint8_t>((src[x] >> 16) & 0xFF));
    }
    // A row 5 pixels wide has 15 bytes and gets one zero; widths divisible by 4 get none.
    for (std::size_t pad = w * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

void SaveBitmapFile(const Bitmap& bitmap, const std::filesystem::path& path) {
  const std::string name = NameOf(path);
  const std::vector<std::uint8_t> bytes = EncodeBitmap(bitmap);
  // Write beside the target and rename, so a failed save leaves the old file whole.
  std::filesystem::path temp = path;
  // The same directory as the target, so the rename does not have to cross file systems.
  temp += ".tmp";
  errno = 0;
  std::FILE* out = OpenFile(temp, "wb");
  if (out == nullptr) Fail(name, "cannot create file (" + Reason(errno) + ")");
  errno = 0;
  // Flushing here brings out errors of buffered bytes while errno can still be read for them.
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  // Kept before fclose, which may overwrite errno. The file is closed even after a failed write,
  // and a close error is reported only if the write itself succeeded.
  int error = errno;
  const bool closed = std::fclose(out) == 0;
  if (written && !closed) error = errno;
  if (!written || !closed) {
    // A failed removal is ignored so that the message gives the write error that caused it.
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    Fail(name, "write error (" + Reason(error) + ")");
  }
  std::error_code ec;
  // Done only after a successful close, when all bytes have been handed to the system; until then
  // the target is untouched.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    Fail(name, "cannot replace file (" + ec.message() + ")");
  }
}

}  // namespace tessaril
