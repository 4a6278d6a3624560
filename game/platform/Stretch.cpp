#include "game/platform/Stretch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessaril {
namespace {

// Weights are 7-bit fixed point (128 is one); positions 16.16 fixed point.
constexpr int kOne = 128;

// Where one output pixel of an axis samples: source pixels `index` and index + 1 (or index
// twice, for the rows at the top and bottom), the second weighted `frac` / 128.
struct Sample {
  int index = 0;
  int next = 0;  // the second pixel's index
  int frac = 0;
};

// The samples of every output pixel along one axis of srcCount pixels stretched onto
// dstCount. Output pixel i's centre falls at source position start + i * step; pixels whose
// centre falls before the first source pixel's centre or beyond the last but one take the edge
// pixel: rows as the edge row twice, columns as the edge pair with all the weight on one end.
std::vector<Sample> AxisSamples(int srcCount, int dstCount, bool rows) {
  const std::int64_t step = (static_cast<std::int64_t>(srcCount) << 16) / dstCount;
  // Half a step, rounded as SDL rounds it, less half a pixel.
  const std::int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
  std::vector<Sample> samples;
  samples.reserve(static_cast<std::size_t>(dstCount));
  for (int i = 0; i < dstCount; ++i) {
    const std::int64_t fp = start + step * i;
    Sample s;
    if (fp < 0) {
      s = rows ? Sample{0, 0, 0} : Sample{0, 1, 0};
    } else if ((fp >> 16) > srcCount - 2) {
      s = rows ? Sample{srcCount - 1, srcCount - 1, 0} : Sample{srcCount - 2, srcCount - 1, kOne};
    } else {
      const int index = static_cast<int>(fp >> 16);
      s = Sample{index, index + 1, static_cast<int>((fp >> 9) & (kOne - 1))};
    }
    samples.push_back(s);
  }
  return samples;
}

// The samples of a whole axis, kept for the few stretches a display makes again and again (the
// frame's two axes, the pause panel's).
const std::vector<Sample>& Samples(int srcCount, int dstCount, bool rows) {
  struct Kept {
    int srcCount = 0, dstCount = 0;
    bool rows = false;
    std::vector<Sample> samples;
  };
  static thread_local std::array<Kept, 4> kept;
  static thread_local std::size_t nextSlot = 0;
  for (const Kept& k : kept)
    if (k.srcCount == srcCount && k.dstCount == dstCount && k.rows == rows) return k.samples;
  Kept& slot = kept[nextSlot];
  nextSlot = (nextSlot + 1) % kept.size();
  slot = Kept{srcCount, dstCount, rows, AxisSamples(srcCount, dstCount, rows)};
  return slot.samples;
}

const std::uint32_t* RowOf(const SDL_Surface& s, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s.pitch);
}

bool Fits(const SDL_Surface& s, const SDL_Rect& r) {
  return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= s.w && r.y + r.h <= s.h;
}

// The first and one past the last output pixel of an axis that read any of the source pixels
// [first, last]. Samples only move forwards along the axis.
std::pair<int, int> Depending(int srcCount, int dstCount, int first, int last, bool rows) {
  const std::vector<Sample>& samples = Samples(srcCount, dstCount, rows);
  const auto begin = std::partition_point(samples.begin(), samples.end(), [&](const Sample& s) {
    return std::max(s.index, s.next) < first;
  });
  const auto end = std::partition_point(
      begin, samples.end(), [&](const Sample& s) { return std::min(s.index, s.next) <= last; });
  return {static_cast<int>(begin - samples.begin()), static_cast<int>(end - samples.begin())};
}

}  // namespace

bool StretchLinearPart(const SDL_Surface& src, SDL_Surface& dst, const SDL_Rect& to,
                       const SDL_Rect& part) {
  if (src.format->BytesPerPixel != 4 || dst.format->BytesPerPixel != 4) return false;
  if (src.w < 2 || src.h < 2 || !Fits(dst, to)) return false;
  SDL_Rect area{};
  if (!SDL_IntersectRect(&to, &part, &area)) return true;
  const Sample* columns = Samples(src.w, to.w, /*rows=*/false).data() + (area.x - to.x);
  const Sample* rows = Samples(src.h, to.h, /*rows=*/true).data() + (area.y - to.y);
  for (int y = 0; y < area.h; ++y) {
    const Sample& row = rows[y];
    const std::uint32_t* top = RowOf(src, row.index);
    const std::uint32_t* bottom = RowOf(src, row.next);
    auto* out =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst.pixels) +
                                         static_cast<std::ptrdiff_t>(area.y + y) * dst.pitch) +
        area.x;
    // Every column's pair is (index, index + 1). Down the columns first, at full precision,
    // then across, each channel on its own.
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wTop = _mm_set1_epi16(static_cast<short>(kOne - row.frac));
    const __m128i wBottom = _mm_set1_epi16(static_cast<short>(row.frac));
    for (int x = 0; x < area.w; ++x) {
      const Sample& column = columns[x];
      const __m128i upper = _mm_unpacklo_epi8(
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + column.index)), zero);
      const __m128i lower = _mm_unpacklo_epi8(
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + column.index)), zero);
      // Lanes 0-3: the left pixel's channels, 4-7: the right one's.
      const __m128i down =
          _mm_add_epi16(_mm_mullo_epi16(upper, wTop), _mm_mullo_epi16(lower, wBottom));
      const __m128i pairs = _mm_unpacklo_epi16(down, _mm_srli_si128(down, 8));
      const __m128i weights = _mm_set1_epi32((column.frac << 16) | (kOne - column.frac));
      __m128i sum = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14);
      sum = _mm_packs_epi32(sum, sum);
      out[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
    }
#else
    const std::uint32_t wTop = kOne - row.frac, wBottom = row.frac;
    for (int x = 0; x < area.w; ++x) {
      const Sample& column = columns[x];
      const std::uint32_t a0 = top[column.index], a1 = bottom[column.index];
      const std::uint32_t b0 = top[column.next], b1 = bottom[column.next];
      const std::uint32_t wLeft = kOne - column.frac, wRight = column.frac;
      std::uint32_t pixel = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t left = ((a0 >> shift) & 0xFF) * wTop + ((a1 >> shift) & 0xFF) * wBottom;
        const std::uint32_t right =
            ((b0 >> shift) & 0xFF) * wTop + ((b1 >> shift) & 0xFF) * wBottom;
        pixel |= ((left * wLeft + right * wRight) >> 14) << shift;
      }
      out[x] = pixel;
    }
#endif
  }
  return true;
}

SDL_Rect StretchedBounds(int srcWidth, int srcHeight, const SDL_Rect& to, const SDL_Rect& changed) {
  if (srcWidth < 2 || srcHeight < 2 || to.w <= 0 || to.h <= 0 || changed.w <= 0 || changed.h <= 0)
    return {0, 0, 0, 0};
  const auto [x0, x1] =
      Depending(srcWidth, to.w, changed.x, changed.x + changed.w - 1, /*rows=*/false);
  const auto [y0, y1] =
      Depending(srcHeight, to.h, changed.y, changed.y + changed.h - 1, /*rows=*/true);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {to.x + x0, to.y + y0, x1 - x0, y1 - y0};
}

}  // namespace tessaril
