/*
 * Checks the list of named pictures and the masks that tell their opaque pixels from transparent
 * ones. Items are looked up by name, and giving one a new picture rebuilds its mask. Overlap
 * between masks is tested first on small cases worked out by hand, then on random masks against a
 * plain pixel loop.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/engine/ImageList.h"

namespace tessaril {
namespace {

TEST(ImageList, FindsNamesWithoutRegardToCase) {
  TDXImageList list;
  // The reference is kept across the next Add and its address compared afterwards, so items must
  // not move when the list grows.
  PictureItem& panel = list.Add("Panel1", false, 0);
  PictureItem& shar = list.Add("shar1", true, Rgb(0, 0, 0));
  EXPECT_EQ(&list.Find("panel1"), &panel);
  EXPECT_EQ(&list.Find("PANEL1"), &panel);
  EXPECT_EQ(&list.Find("Shar1"), &shar);
  const TDXImageList& constList = list;
  EXPECT_EQ(&constList.Find("pAnEl1"), &panel);
  // A lookup needs the whole name: neither a prefix nor a longer name matches, and TryFind answers
  // a miss with null where Find throws.
  EXPECT_EQ(list.TryFind("panel"), nullptr);
  EXPECT_EQ(list.TryFind("panel12"), nullptr);
  EXPECT_EQ(list.Count(), 2u);
  // Lookup ignores case, but the spelling given to Add is kept.
  EXPECT_EQ(list.Find("panel1").Name(), "Panel1");
}

TEST(ImageList, UnknownNameIsAnError) {
  TDXImageList list;
  list.Add("i0", true, 0);
  try {
    list.Find("i-1");
    ADD_FAILURE() << "found a name that no item bears";
  } catch (const ImageNotFound& e) {
    EXPECT_STREQ(e.what(), "Image 'i-1' not found");
  }
  // Differs from "i0" only in case, so it counts as a duplicate and is refused.
  EXPECT_THROW(list.Add("I0", false, 0), std::invalid_argument);
}

TEST(ImageList, SetPictureRebuildsMaskAndBumpsVersion) {
  TDXImageList list;
  // Both items get the same key colour; only the transparency flag differs, so the brick shows
  // that the key is ignored without it.
  PictureItem& ball = list.Add("shar1", true, Rgb(1, 1, 1));
  PictureItem& brick = list.Add("kirp11", false, Rgb(1, 1, 1));
  EXPECT_EQ(ball.Version(), 0u);
  Bitmap picture(2, 1);
  picture.Pixels = {Rgb(1, 1, 1), Rgb(0, 0, 0)};
  ball.SetPicture(picture);
  brick.SetPicture(picture);
  EXPECT_EQ(ball.Version(), 1u);
  EXPECT_EQ(ball.Width(), 2);
  EXPECT_FALSE(ball.Mask().Opaque(0, 0));  // the key colour
  EXPECT_TRUE(ball.Mask().Opaque(1, 0));   // black is not this item's key
  EXPECT_TRUE(brick.Mask().Opaque(0, 0));  // an opaque item is opaque everywhere
  EXPECT_TRUE(brick.Mask().Opaque(1, 0));
  // Another size, filled with the key colour: a mask left over from the 2 x 1 picture would give
  // the wrong width.
  ball.SetPicture(Bitmap(3, 3, Rgb(1, 1, 1)));
  EXPECT_EQ(ball.Version(), 2u);
  EXPECT_EQ(ball.Mask().Width(), 3);
  EXPECT_FALSE(ball.Mask().Opaque(1, 1));
  EXPECT_FALSE(ball.Mask().Opaque(3, 0));  // outside the picture
}

// Draws a mask from text: '#' becomes colour 1, anything else 0, the key. Needs at least one row,
// and the first sets the width for all.
OpaqueMask MaskOf(const std::vector<const char*>& rows) {
  Bitmap picture(static_cast<int>(std::string(rows[0]).size()), static_cast<int>(rows.size()));
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) picture.At(x, y) = rows[y][x] == '#' ? 1 : 0;
  return OpaqueMask(picture, true, 0);
}

TEST(OpaqueMask, OverlapHonoursPositions) {
  const OpaqueMask corner = MaskOf({"#.", ".."});  // only the top-left pixel
  const OpaqueMask full = MaskOf({"##", "##"});
  struct Case {
    int ax, ay, bx, by;
    bool overlaps;
  };
  // The corner's one opaque pixel lies at its own position. With it at 10,10, a full mask at 9,9
  // covers 9 to 10 both ways and is hit; at 11,10 it starts one column too far right.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, true},      {10, 10, 9, 9, true},     // the corner pixel inside the full mask
      {10, 10, 11, 10, false}, {10, 10, 10, 11, false},  // only transparent pixels meet
      {10, 10, 12, 10, false}, {10, 10, 8, 10, false},   // boxes merely touch
      {-5, -7, -6, -8, true},  {-5, -7, -4, -7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ax << "," << c.ay << " / " << c.bx << "," << c.by);
    EXPECT_EQ(corner.Overlaps(c.ax, c.ay, full, c.bx, c.by), c.overlaps);
    // Swapping the two masks must not change the answer.
    EXPECT_EQ(full.Overlaps(c.bx, c.by, corner, c.ax, c.ay), c.overlaps);
  }
}

// The word-wise test must agree with a pixel-by-pixel one, across word boundaries, for
// pictures wider than one word and for every sign of offset.
TEST(OpaqueMask, OverlapAgreesWithPixelByPixelTest) {
  // A fixed seed repeats the same masks and offsets in every run, so a failure can be reproduced.
  std::mt19937 rng(7);
  auto randomMask = [&](int w, int h, int percent) {
    Bitmap picture(w, h);
    for (auto& p : picture.Pixels) p = static_cast<int>(rng() % 100) < percent ? 1 : 0;
    return OpaqueMask(picture, true, 0);
  };
  // Moves each opaque pixel of a into b's coordinates. It relies on Opaque returning false outside
  // the picture, negative coordinates included.
  auto slowOverlap = [](const OpaqueMask& a, int ax, int ay, const OpaqueMask& b, int bx, int by) {
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.Opaque(x, y) && b.Opaque(x + ax - bx, y + ay - by)) return true;
    return false;
  };
  // Widths sit on and around multiples of 64, where a row spills into another word.
  const int sizes[][2] = {{1, 1}, {50, 20}, {63, 3}, {64, 2}, {65, 4}, {130, 5}, {200, 1}};
  int hits = 0, misses = 0;
  for (const auto& sa : sizes) {
    for (const auto& sb : sizes) {
      // 7 * 7 size pairs with 40 trials each make 1960 comparisons.
      for (int trial = 0; trial < 40; ++trial) {
        // Few opaque pixels, about 8 in 100, so that intersecting boxes can still miss each other.
        const OpaqueMask a = randomMask(sa[0], sa[1], 8);
        const OpaqueMask b = randomMask(sb[0], sb[1], 8);
        const int ax = static_cast<int>(rng() % 300) - 150, ay = static_cast<int>(rng() % 8) - 4;
        // Runs from ax - sb[0] - 1, a gap of one column on the left, to ax + sa[0], touching on
        // the right. For widths 64 and 1 that is -2 to 64 from ax.
        const int bx = ax + static_cast<int>(rng() % (sa[0] + sb[0] + 2)) - sb[0] - 1;
        const int by = ay + static_cast<int>(rng() % (sa[1] + sb[1] + 2)) - sb[1] - 1;
        const bool expected = slowOverlap(a, ax, ay, b, bx, by);
        ASSERT_EQ(a.Overlaps(ax, ay, b, bx, by), expected)
            << sa[0] << "x" << sa[1] << " at " << ax << "," << ay << " vs " << sb[0] << "x" << sb[1]
            << " at " << bx << "," << by;
        (expected ? hits : misses)++;
      }
    }
  }
  // Both outcomes must have been exercised for the comparison to mean anything.
  EXPECT_GT(hits, 100);
  EXPECT_GT(misses, 100);
}

}  // namespace
}  // namespace tessaril
