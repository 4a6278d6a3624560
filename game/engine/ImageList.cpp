#include "game/engine/ImageList.h"

#include <algorithm>
#include <bit>

namespace tessaril {

namespace {

// Folds only A to Z and ignores the locale; other bytes, such as those of UTF-8 letters, stay as
// they are.
constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string LowerCased(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

// Bits [start, start + 64) of one packed row, bit 0 of the result being column `start`.
// Columns outside the row read as transparent, so `start` may be negative or past the end.
std::uint64_t RowBits(const std::uint64_t* row, int words, int start) {
  // Rounds down for negative starts too, which keeps shift within 0 to 63: start -1 gives word -1
  // and shift 63, so column 0 lands in bit 1.
  const int word = start >= 0 ? start / 64 : -((-start + 63) / 64);
  const int shift = start - word * 64;
  auto at = [&](int i) -> std::uint64_t { return (i >= 0 && i < words) ? row[i] : 0; };
  // Returns early because the line below would shift by 64, which is undefined.
  if (shift == 0) return at(word);
  return (at(word) >> shift) | (at(word + 1) << (64 - shift));
}

}  // namespace

ImageNotFound::ImageNotFound(std::string_view name)
    : std::runtime_error("Image '" + std::string(name) + "' not found") {}

OpaqueMask::OpaqueMask(const Bitmap& picture, bool transparent, std::uint32_t keyColour)
    : width_(picture.Width), height_(picture.Height), wordsPerRow_((picture.Width + 63) / 64) {
  bits_.assign(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height_), 0);
  const std::uint32_t key = keyColour & 0x00FFFFFF;
  for (int y = 0; y < height_; ++y) {
    std::uint64_t* row = bits_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
    for (int x = 0; x < width_; ++x) {
      // Without transparency every pixel counts as opaque. The unused bits at the end of a row
      // stay clear, and Overlaps depends on that.
      if (!transparent || (picture.At(x, y) & 0x00FFFFFF) != key)
        row[x / 64] |= std::uint64_t{1} << (x % 64);
    }
  }
}

bool OpaqueMask::Opaque(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return (bits_[static_cast<std::size_t>(y) * wordsPerRow_ + x / 64] >> (x % 64)) & 1;
}

bool OpaqueMask::Overlaps(int ax, int ay, const OpaqueMask& other, int bx, int by) const {
  // The overlap of the two pictures, in shared coordinates (64-bit to keep far-off positions
  // from overflowing).
  const std::int64_t left = std::max<std::int64_t>(ax, bx);
  const std::int64_t right =
      std::min<std::int64_t>(std::int64_t{ax} + width_, std::int64_t{bx} + other.width_);
  const std::int64_t top = std::max<std::int64_t>(ay, by);
  const std::int64_t bottom =
      std::min<std::int64_t>(std::int64_t{ay} + height_, std::int64_t{by} + other.height_);
  if (left >= right || top >= bottom) return false;

  // Walk this mask's words that meet the overlap; fetch the other mask's bits for the same
  // columns shifted into place. Bits beyond either picture are clear, so no edge masking.
  const int firstWord = static_cast<int>((left - ax) / 64);
  // The last column is right - ax - 1, as right is exclusive: an overlap over columns 60 to 69
  // walks words 0 and 1.
  const int lastWord = static_cast<int>((right - ax - 1) / 64);
  const int columnShift = ax - bx;  // other's column of this mask's column 0
  for (std::int64_t y = top; y < bottom; ++y) {
    const std::uint64_t* rowA =
        bits_.data() + static_cast<std::size_t>(y - ay) * static_cast<std::size_t>(wordsPerRow_);
    const std::uint64_t* rowB =
        other.bits_.data() +
        static_cast<std::size_t>(y - by) * static_cast<std::size_t>(other.wordsPerRow_);
    for (int w = firstWord; w <= lastWord; ++w) {
      if (rowA[w] & RowBits(rowB, other.wordsPerRow_, w * 64 + columnShift)) return true;
    }
  }
  return false;
}

PictureItem::PictureItem(std::string name, bool transparent, std::uint32_t keyColour)
    : name_(std::move(name)),
      transparent_(transparent),
      keyColour_(keyColour),
      mask_(picture_, transparent, keyColour) {}

void PictureItem::SetPicture(Bitmap picture) {
  picture_ = std::move(picture);
  // The mask is a snapshot of the pixels, so it has to be rebuilt whenever they are replaced.
  mask_ = OpaqueMask(picture_, transparent_, keyColour_);
  ++version_;
}

std::size_t LowerCaseNameHash::operator()(std::string_view name) const noexcept {
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (char c : name) {
    // Folds case exactly as LowerCaseNameEqual does, since names that compare equal must have
    // equal hashes.
    hash ^= static_cast<unsigned char>(LowerAscii(c));
    hash *= 1099511628211ULL;
  }
  return static_cast<std::size_t>(hash);
}

bool LowerCaseNameEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  // Iterators rather than ranges: the browser build's C++ library lacks std::ranges::equal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

PictureItem& TDXImageList::Add(std::string name, bool transparent, std::uint32_t keyColour) {
  std::string key = LowerCased(name);
  // Names that differ only in case collide: after "Sky", adding "SKY" throws.
  if (byLowerName_.contains(key))
    throw std::invalid_argument("Image '" + name + "' already exists");
  // Each item has its own allocation, so the returned reference and the pointers in byLowerName_
  // stay valid when items_ grows.
  items_.push_back(std::make_unique<PictureItem>(std::move(name), transparent, keyColour));
  PictureItem& item = *items_.back();
  byLowerName_.emplace(std::move(key), &item);
  return item;
}

PictureItem* TDXImageList::TryFind(std::string_view name) {
  const auto it = byLowerName_.find(name);
  return it == byLowerName_.end() ? nullptr : it->second;
}

const PictureItem* TDXImageList::TryFind(std::string_view name) const {
  const auto it = byLowerName_.find(name);
  return it == byLowerName_.end() ? nullptr : it->second;
}

PictureItem& TDXImageList::Find(std::string_view name) {
  // Throws where TryFind would return null, for callers that cannot go on without the picture.
  if (PictureItem* item = TryFind(name)) return *item;
  throw ImageNotFound(name);
}

const PictureItem& TDXImageList::Find(std::string_view name) const {
  if (const PictureItem* item = TryFind(name)) return *item;
  throw ImageNotFound(name);
}

}  // namespace tessaril
