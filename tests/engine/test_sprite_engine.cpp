/*
 * Tests how the sprite engine moves, collides, draws and frees its sprites. Probe sprites write
 * moves, hits and their own destruction to a log, and a recording surface keeps the pictures drawn
 * on it, so a test can compare whole sequences, order included. Sprites belong to the engine: a
 * test holds plain references, which are good until SweepDead frees the sprite or the engine goes
 * away. Hooks on a probe let a test create, kill or disable sprites in the middle of a pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/engine/Sprite.h"

namespace tessaril {
namespace {

// Records every picture drawn on it.
class RecordingSurface final : public Surface {
 public:
  struct DrawCall {
    std::string name;
    int x, y, pattern;
    // Lets a test compare the whole list of calls with one EXPECT_EQ.
    bool operator==(const DrawCall&) const = default;
  };
  // The edge cases of the drawing tests are worked out for this default size of 800 x 600.
  RecordingSurface(int width = 800, int height = 600) : width_(width), height_(height) {}
  int SurfaceWidth() const override { return width_; }
  int SurfaceHeight() const override { return height_; }
  void DrawImage(const PictureItem& item, int x, int y, int pattern) override {
    calls.push_back({item.Name(), x, y, pattern});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.name);
    return names;
  }
  std::vector<DrawCall> calls;

 private:
  int width_, height_;
};

using Log = std::vector<std::string>;

// An image sprite that records its move steps, collisions and its freeing, and lets a test
// act from inside them.
class ProbeSprite : public TImageSprite {
 public:
  // The log is held by reference and written to by the destructor, so it must outlive the sprite
  // and the engine that owns it.
  ProbeSprite(TSpriteEngine& engine, std::string name, Log& log)
      : TImageSprite(engine), name_(std::move(name)), log_(log) {}
  ~ProbeSprite() override { log_.push_back("free " + name_); }

  void MoveStep(std::int32_t moveCount) override {
    log_.push_back("move " + name_ + " " + std::to_string(moveCount));
    // The hook runs after the log entry, so whatever it causes is logged behind the step that
    // caused it.
    if (onMove) onMove();
  }
  void HandleCollision(TSprite& other, bool& done) override {
    log_.push_back("hit " + name_ + " " + NameOf(other));
    if (onHit) onHit(other, done);
  }
  bool TestCollision(TSprite& other) override {
    // With accepts false the sprite refuses whatever the boxes or pixels say; otherwise the normal
    // test of the image sprite decides.
    return accepts && TImageSprite::TestCollision(other);
  }
  static std::string NameOf(const TSprite& sprite) {
    // The engine hands out base class references, and not each sprite in these tests is a probe;
    // the others are named "?".
    const auto* probe = dynamic_cast<const ProbeSprite*>(&sprite);
    return probe ? probe->name_ : "?";
  }

  std::function<void()> onMove;
  std::function<void(TSprite&, bool&)> onHit;
  bool accepts = true;

 private:
  std::string name_;
  Log& log_;
};

class SpriteEngineTest : public testing::Test {
 protected:
  // A sprite with a box at (x, y) of w x h and its own opaque picture of pw x ph (the box
  // size unless given).
  ProbeSprite& Make(const std::string& name, double x = 0, double y = 0, int w = 10, int h = 10,
                    int pw = -1, int ph = -1) {
    // The sprite keeps a plain pointer to this item, so adding further images must leave earlier
    // items where they are.
    PictureItem& item = images.Add(name, false, 0);
    item.SetPicture(Bitmap(pw < 0 ? w : pw, ph < 0 ? h : ph, Rgb(9, 9, 9)));
    ProbeSprite& s = engine.Create<ProbeSprite>(name, log);
    s.Image = &item;
    s.X = x;
    s.Y = y;
    s.Width = w;
    s.Height = h;
    return s;
  }
  std::vector<std::string> SpriteNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < engine.SpriteCount(); ++i)
      names.push_back(ProbeSprite::NameOf(engine.SpriteAt(i)));
    return names;
  }
  std::vector<std::string> DrawOrder() {
    // A fresh surface for each call, so the names come from this one DrawAll. The first name is
    // the picture drawn first, hence the one furthest down.
    RecordingSurface surface;
    engine.DrawAll(surface);
    return surface.Names();
  }
  void ClearLog() { log.clear(); }

  // Declared before the engine so that it outlives the sprites that write to it.
  Log log;
  // Also declared before the engine: members are destroyed in reverse order, so the pictures are
  // still there while the sprites pointing to them are freed.
  TDXImageList images;
  TSpriteEngine engine;
};

using Names = std::vector<std::string>;

TEST_F(SpriteEngineTest, CreationAppendsWithDefaults) {
  ProbeSprite& a = Make("a");
  Make("b");
  Make("c");
  EXPECT_EQ(SpriteNames(), (Names{"a", "b", "c"}));
  EXPECT_EQ(&a.Engine(), &engine);
  // Created without Make, which would overwrite the position, size and image whose defaults are
  // checked below.
  TImageSprite& fresh = engine.Create<TImageSprite>();
  EXPECT_EQ(engine.SpriteCount(), 4);
  EXPECT_EQ(&engine.SpriteAt(3), &fresh);
  EXPECT_EQ(fresh.Z(), 0);
  EXPECT_EQ(fresh.X, 0.0);
  EXPECT_EQ(fresh.Width, 0);
  EXPECT_FALSE(fresh.Deaded);
  EXPECT_TRUE(fresh.Collisioned);
  EXPECT_TRUE(fresh.Moved);
  EXPECT_TRUE(fresh.Visible);
  EXPECT_EQ(fresh.Image, nullptr);
  EXPECT_FALSE(fresh.PixelCheck);
  EXPECT_EQ(fresh.AnimCount, 0);
  EXPECT_FALSE(fresh.AnimLooped);
  EXPECT_EQ(fresh.AnimPos, 0.0);
  EXPECT_EQ(fresh.AnimSpeed, 0.0);
  EXPECT_EQ(fresh.AnimStart, 0);
  EXPECT_FALSE(fresh.Tile);
  EXPECT_TRUE(fresh.Transparent);
}

TEST_F(SpriteEngineTest, BoundsTruncateTowardZero) {
  struct Case {
    double x, y;
    int left, top;
  };
  // The negative cases tell truncation from rounding down: -0.5 gives 0 where floor would give -1,
  // and -2.7 gives -2, not -3.
  const Case cases[] = {{2.9, 3.1, 2, 3}, {-0.5, -0.99, 0, 0}, {-1.5, -2.7, -1, -2}};
  ProbeSprite& s = Make("s", 0, 0, 7, 5);
  for (const Case& c : cases) {
    s.X = c.x;
    s.Y = c.y;
    const BoundsRect r = s.GetBoundsRect();
    EXPECT_EQ(r.Left, c.left) << c.x;
    EXPECT_EQ(r.Top, c.top) << c.y;
    EXPECT_EQ(r.Width, 7);
    EXPECT_EQ(r.Height, 5);
  }
}

TEST(BoundsRect, OverlapIsStrict) {
  // Covers pixels 10 to 19 on both axes; 20 is the first one outside. Comparing edges alone would
  // not settle the empty box at 12: its edges satisfy 12 < 20 and 10 < 12, so zero size has to be
  // ruled out as well.
  const BoundsRect box{10, 10, 10, 10};
  struct Case {
    BoundsRect other;
    bool overlaps;
  };
  const Case cases[] = {
      {{19, 19, 5, 5}, true},                           // one shared pixel
      {{20, 10, 5, 5}, false},                          // touches the right edge
      {{5, 20, 10, 5}, false},                          // touches the bottom edge
      {{0, 0, 10, 10}, false},                          // touches the top-left corner
      {{0, 0, 11, 11}, true},  {{12, 12, 2, 2}, true},  // inside
      {{12, 12, 0, 5}, false},                          // empty boxes cover no pixel
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box.Overlaps(c.other), c.overlaps) << c.other.Left << "," << c.other.Top;
    // Overlap must not depend on which of the two boxes is asked.
    EXPECT_EQ(c.other.Overlaps(box), c.overlaps);
  }
}

TEST_F(SpriteEngineTest, MoveAllVisitsInListOrderWithCountTakenAtStart) {
  ProbeSprite& a = Make("a");
  ProbeSprite& b = Make("b");
  Make("c");
  b.Moved = false;
  a.MarkDead();  // still moved until swept
  // Appends a sprite while the pass is running. It lies beyond the count taken at the start, so it
  // first moves in the next pass.
  a.onMove = [&] { Make("late"); };
  engine.MoveAll(17);
  EXPECT_EQ(log, (Log{"move a 17", "move c 17"}));
  ClearLog();
  // Without this the second pass would create yet another "late".
  a.onMove = nullptr;
  engine.MoveAll(3);
  EXPECT_EQ(log, (Log{"move a 3", "move c 3", "move late 3"}));
}

TEST_F(SpriteEngineTest, CollisionPassOffersOverlappingSpritesInListOrder) {
  // The ball covers 100 to 109 on both axes. "before" ends at 104 and overlaps, "touching" begins
  // at 110 and does not, and "after" shares just the pixel at (109, 109).
  ProbeSprite& ball = Make("ball", 100, 100, 10, 10);
  Make("before", 95, 95, 10, 10);
  Make("touching", 110, 100, 10, 10);
  Make("far", 300, 300, 10, 10);
  ProbeSprite& off = Make("off", 100, 100, 10, 10);
  off.Collisioned = false;
  ProbeSprite& dead = Make("dead", 105, 105, 10, 10);
  dead.MarkDead();  // offered while still collision-enabled
  Make("after", 109, 109, 10, 10);
  EXPECT_EQ(ball.CheckCollisions(), 3);
  // Only the sprite that runs the pass has its handler called; the sprites it meets log nothing,
  // and the ball is not offered to itself.
  EXPECT_EQ(log, (Log{"hit ball before", "hit ball dead", "hit ball after"}));
}

TEST_F(SpriteEngineTest, CollisionPassReturnsZeroAtOnceForDeadOrDisabledSprite) {
  ProbeSprite& ball = Make("ball", 0, 0);
  Make("brick", 0, 0);
  ball.Collisioned = false;
  EXPECT_EQ(ball.CheckCollisions(), 0);
  // Enabled again so that being dead is the one remaining reason for the next zero.
  ball.Collisioned = true;
  ball.MarkDead();
  EXPECT_EQ(ball.CheckCollisions(), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(SpriteEngineTest, CollisionPassGoesOnAfterTheHandlerKillsOrDisablesItsSprite) {
  for (bool kill : {true, false}) {
    SCOPED_TRACE(kill ? "marked dead" : "collision flag cleared");
    Log hits;  // outlives the engine, whose sprites log their freeing
    TSpriteEngine local;
    ProbeSprite& ball = local.Create<ProbeSprite>("ball", hits);
    for (const char* name : {"x", "y", "z"}) {
      ProbeSprite& s = local.Create<ProbeSprite>(name, hits);
      // Sprites made directly through Create start with size 0 and would overlap nothing. All of
      // them stay at (0, 0), so each one meets the ball.
      s.Width = s.Height = 10;
    }
    ball.Width = ball.Height = 10;
    // The first hit already puts the ball in a state that would stop a new pass from starting. "y"
    // and "z" are still offered, so that state is looked at on entry and not again between hits.
    ball.onHit = [&](TSprite&, bool&) {
      if (kill)
        ball.MarkDead();
      else
        ball.Collisioned = false;
    };
    EXPECT_EQ(ball.CheckCollisions(), 3);
    EXPECT_EQ(hits, (Log{"hit ball x", "hit ball y", "hit ball z"}));
  }
}

TEST_F(SpriteEngineTest, SpritesCreatedDuringACollisionPassAreNotOffered) {
  ProbeSprite& ball = Make("ball", 0, 0);
  Make("brick", 0, 0);
  // Each bonus lands on the ball. If the pass also took in sprites added on the way, every hit
  // would create the next one and the pass would not end.
  ball.onHit = [&](TSprite&, bool&) { Make("bonus", 0, 0); };
  EXPECT_EQ(ball.CheckCollisions(), 1);
  ball.onHit = nullptr;
  // The brick and the one bonus created by the first pass.
  EXPECT_EQ(ball.CheckCollisions(), 2);
}

TEST_F(SpriteEngineTest, DoneEndsThePass) {
  ProbeSprite& ball = Make("ball", 0, 0);
  Make("a", 0, 0);
  Make("b", 0, 0);
  // The hit that sets done is itself counted, so the result is 1, not 0.
  ball.onHit = [](TSprite&, bool& done) { done = true; };
  EXPECT_EQ(ball.CheckCollisions(), 1);
  ball.onHit = [](TSprite&, bool& done) { done = false; };
  EXPECT_EQ(ball.CheckCollisions(), 2);
}

TEST_F(SpriteEngineTest, AcceptanceIsAskedBothWays) {
  ProbeSprite& ball = Make("ball", 0, 0);
  ProbeSprite& refuses = Make("refuses", 0, 0);
  Make("plain", 0, 0);
  // One refusal from either side is enough: here the other sprite declines, further down the ball
  // does, and then it meets nobody.
  refuses.accepts = false;
  EXPECT_EQ(ball.CheckCollisions(), 1);
  refuses.accepts = true;
  ball.accepts = false;
  EXPECT_EQ(ball.CheckCollisions(), 0);
  EXPECT_EQ(log, (Log{"hit ball plain"}));
}

// A sprite with a ring-shaped picture: opaque border, transparent inside.
class PixelCheckTest : public SpriteEngineTest {
 protected:
  ProbeSprite& MakeWithPicture(const std::string& name, double x, double y, int w, int h,
                               const Bitmap& picture) {
    // Black is the transparent colour here, so in a picture from Dot the single white pixel is the
    // only one that can collide.
    PictureItem& item = images.Add(name, true, Rgb(0, 0, 0));
    item.SetPicture(picture);
    ProbeSprite& s = engine.Create<ProbeSprite>(name, log);
    s.Image = &item;
    s.X = x;
    s.Y = y;
    s.Width = w;
    s.Height = h;
    return s;
  }
  static Bitmap Dot(int w, int h, int dotX, int dotY) {
    Bitmap b(w, h, Rgb(0, 0, 0));
    b.At(dotX, dotY) = Rgb(255, 255, 255);
    return b;
  }
};

TEST_F(PixelCheckTest, MaskOverlapOfThePicturesDrawnCentredInTheirBoxes) {
  // Ball: box 20 x 20 at (100.7, 50.2), picture 4 x 4 with one opaque pixel at (1, 2); drawn
  // from (100 + 8, 50 + 8), so the opaque pixel is at (109, 60).
  ProbeSprite& ball = MakeWithPicture("ball", 100.7, 50.2, 20, 20, Dot(4, 4, 1, 2));
  ball.PixelCheck = true;
  // Brick: box 10 x 10, picture 6 x 2 drawn from (left + 2, top + 4), opaque pixel at (5, 1).
  ProbeSprite& brick = MakeWithPicture("brick", 0, 0, 10, 10, Dot(6, 2, 5, 1));
  // 100.7 truncates to 100, plus (20 - 4) / 2 = 8 gives 108; likewise 50 + 8 = 58.
  EXPECT_EQ(ball.PictureLeft(), 108);
  EXPECT_EQ(ball.PictureTop(), 58);
  struct Case {
    double x, y;
    bool hit;
  };
  // The brick's opaque pixel lands on (109, 60) when its box is at (102, 55).
  const Case cases[] = {{102, 55, true},    {102.9, 55.9, true}, {103, 55, false},
                        {102, 54.9, false}, {102, 56, false},    {101, 55, false}};
  for (const Case& c : cases) {
    brick.X = c.x;
    brick.Y = c.y;
    ClearLog();
    EXPECT_EQ(ball.CheckCollisions(), c.hit ? 1 : 0) << c.x << "," << c.y;
    // Either side's pixel check makes the pass pixel-exact: acceptance is asked both ways.
    ball.PixelCheck = false;
    brick.PixelCheck = true;
    EXPECT_EQ(ball.CheckCollisions(), c.hit ? 1 : 0) << c.x << "," << c.y;
    // Restored so that the next case again begins with the check on the ball's side.
    ball.PixelCheck = true;
    brick.PixelCheck = false;
  }
}

TEST_F(PixelCheckTest, PictureLargerThanItsBoxIsCentredWithTruncatingDivision) {
  // (5 - 8) div 2 = -1, not -2.
  ProbeSprite& paddle = MakeWithPicture("paddle", 10, -2.5, 5, 5, Dot(8, 8, 0, 0));
  EXPECT_EQ(paddle.PictureLeft(), 9);
  // The box top truncates from -2.5 to -2, and the centring offset of -1 then gives -3.
  EXPECT_EQ(paddle.PictureTop(), -3);
  RecordingSurface surface;
  paddle.Draw(surface);
  EXPECT_EQ(surface.calls, (std::vector<RecordingSurface::DrawCall>{{"paddle", 9, -3, 0}}));
}

TEST_F(PixelCheckTest, WithoutPicturesOrWithPlainSpritesTheBoxesDecide) {
  ProbeSprite& ball = MakeWithPicture("ball", 0, 0, 10, 10, Dot(10, 10, 0, 0));
  ball.PixelCheck = true;
  ProbeSprite& bare = MakeWithPicture("bare", 5, 5, 10, 10, Dot(10, 10, 9, 9));
  // With its picture this sprite would be missed: its opaque pixel is at (14, 14) and the ball's
  // at (0, 0). Without one, the overlapping boxes count as a hit despite the ball's pixel check.
  bare.Image = nullptr;
  TSprite& plain = engine.Create<TSprite>();
  plain.X = 5;
  plain.Width = plain.Height = 10;
  EXPECT_EQ(ball.CheckCollisions(), 2);
}

TEST_F(SpriteEngineTest, MarkDeadQueuesOnceAndSweepFreesLastMarkedFirst) {
  ProbeSprite& a = Make("a");
  Make("b");
  ProbeSprite& c = Make("c");
  ProbeSprite& d = Make("d");
  a.MarkDead();
  d.MarkDead();
  a.MarkDead();  // already dead: not queued again
  c.MarkDead();
  EXPECT_TRUE(a.Deaded);
  EXPECT_EQ(engine.SpriteCount(), 4);  // nothing changes before the sweep
  // Dead sprites are still drawn until the sweep.
  EXPECT_EQ(DrawOrder().size(), 4u);
  ClearLog();
  // From here on the references a, c and d dangle and must not be used.
  engine.SweepDead();
  EXPECT_EQ(log, (Log{"free c", "free d", "free a"}));
  EXPECT_EQ(SpriteNames(), (Names{"b"}));
  EXPECT_EQ(DrawOrder(), (Names{"b"}));
  ClearLog();
  engine.SweepDead();  // the dead list was emptied
  EXPECT_TRUE(log.empty());
}

TEST_F(SpriteEngineTest, DrawOrderFollowsZWithNewestOfEqualZUnderneath) {
  ProbeSprite& backdrop = Make("backdrop");
  backdrop.SetZ(-2);
  Make("first");
  Make("second");  // Z 0, entered after "first": drawn before it
  ProbeSprite& paddle = Make("paddle");
  paddle.SetZ(2);
  ProbeSprite& ball = Make("ball");
  ball.SetZ(2);  // enters in front of the paddle
  // Read from bottom to top of the picture. "In front" in the notes here means earlier in the draw
  // list, so the ball is painted before the paddle and ends up beneath it.
  EXPECT_EQ(DrawOrder(), (Names{"backdrop", "second", "first", "ball", "paddle"}));
  paddle.SetZ(2);  // same value: nothing moves
  EXPECT_EQ(DrawOrder(), (Names{"backdrop", "second", "first", "ball", "paddle"}));
  paddle.SetZ(5);
  // Going to 5 and back counts as a new entry at Z 2, so the paddle becomes the newest there and
  // is drawn before the ball.
  paddle.SetZ(2);  // re-entered: now in front of the ball
  EXPECT_EQ(DrawOrder(), (Names{"backdrop", "second", "first", "paddle", "ball"}));
  EXPECT_EQ(paddle.Z(), 2);
}

TEST_F(SpriteEngineTest, DrawAllDrawsVisibleSpritesMeetingTheSurface) {
  Make("inside", 10, 10);
  Make("hidden", 10, 10).Visible = false;
  Make("right", 800, 0);               // touches the right edge only
  Make("below", 0, 600);               // touches the bottom edge only
  Make("left", -10, 0);                // ends at x = 0
  Make("leftPart", -9.5, 0);           // truncates to -9: covers x = 0
  Make("corner", 799.9, 599.9, 2, 2);  // one pixel on the surface
  RecordingSurface surface;
  engine.DrawAll(surface);
  // All have Z 0, so the newest is drawn first, the reverse of the order of creation.
  EXPECT_EQ(surface.Names(), (Names{"corner", "leftPart", "inside"}));
  EXPECT_EQ(engine.DrawCount(), 3);
  RecordingSurface small(5, 5);
  engine.DrawAll(small);
  // The count starts afresh with each DrawAll: it is 1 here, not 3 + 1.
  EXPECT_EQ(engine.DrawCount(), 1);  // only "leftPart" meets a 5 x 5 surface
}

TEST_F(SpriteEngineTest, ImageSpriteDrawsItsPictureCentredWithPatternZero) {
  Make("brick", 100.9, 60.2, 50, 20, 40, 15);
  RecordingSurface surface;
  engine.DrawAll(surface);
  // 100 + (50 - 40) / 2 = 105 and 60 + (20 - 15) / 2 = 62, the half pixel being dropped.
  EXPECT_EQ(surface.calls, (std::vector<RecordingSurface::DrawCall>{{"brick", 105, 62, 0}}));
}

TEST_F(SpriteEngineTest, BackgroundTilesTheWholeSurface) {
  PictureItem& item = images.Add("background", false, 0);
  item.SetPicture(Bitmap(300, 250));
  TBackgroundSprite& backdrop = engine.Create<TBackgroundSprite>();
  backdrop.Image = &item;
  backdrop.X = 5000;  // its place does not matter: it always covers the surface
  backdrop.Y = -700;
  RecordingSurface surface;
  engine.DrawAll(surface);
  std::vector<RecordingSurface::DrawCall> expected;
  // Tiles start at the surface's corner and go row by row. The last column reaches x = 900 and the
  // last row y = 750, past the 800 x 600 surface, so no strip stays bare.
  for (int y : {0, 250, 500})
    for (int x : {0, 300, 600}) expected.push_back({"background", x, y, 0});
  EXPECT_EQ(surface.calls, expected);
  // Counts sprites, not pictures: nine tiles are one sprite.
  EXPECT_EQ(engine.DrawCount(), 1);
}

TEST(ImageSpriteMoveStep, AnimationPositionRules) {
  struct Case {
    const char* label;
    std::int32_t count;
    bool looped;
    double pos, speed;
    std::int32_t moveCount;
    double wantPos, wantSpeed;
  };
  // The position first grows by speed * moveCount. Unlooped, 1 + 1 * 4 = 5 reaches the count, so
  // it stops at the last pattern, 4, with speed 0; 1 - 3 = -2 stops at 0. Looped, 4 + 3 = 7 wraps
  // to 2 and -2 wraps to 3, and the speed is kept. With no patterns to wrap over, the position
  // becomes 0.
  const Case cases[] = {
      {"all zero, as the game leaves them", 0, false, 0, 0, 16, 0, 0},
      {"advances", 5, false, 1, 0.5, 4, 3, 0.5},
      {"reaches the count", 5, false, 1, 1, 4, 4, 0},
      {"passes the count", 5, false, 1, 1, 40, 4, 0},
      {"below zero", 5, false, 1, -1, 3, 0, 0},
      {"looped wraps", 5, true, 4, 1, 3, 2, 1},
      {"looped wraps below zero", 5, true, 1, -1, 3, 3, -1},
      {"looped with no patterns", 0, true, 1, 1, 3, 0, 1},
      {"looped with negative count", -2, true, 1, 1, 3, 0, 1},
  };
  TSpriteEngine engine;
  TImageSprite& s = engine.Create<TImageSprite>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // One sprite serves all cases, and a step can change both position and speed, so each case
    // sets all four fields.
    s.AnimCount = c.count;
    s.AnimLooped = c.looped;
    s.AnimPos = c.pos;
    s.AnimSpeed = c.speed;
    s.MoveStep(c.moveCount);
    EXPECT_DOUBLE_EQ(s.AnimPos, c.wantPos);
    EXPECT_DOUBLE_EQ(s.AnimSpeed, c.wantSpeed);
  }
}

}  // namespace
}  // namespace tessaril
