// The desktop icons the asset generator draws: PNG files that an independent reader (Qt's) opens,
// in the sizes of the hicolor theme, a tile standing on a transparent margin, one design per
// program.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <string>

namespace {

const char* const kNames[] = {"tessaril", "tessaril-editor", "tessaril-settings"};
const int kSizes[] = {16, 32, 48, 64, 128, 256};

QImage Load(int size, const char* name) {
  const std::string path = std::string(TESSARIL_ICON_DIR) + "/" + std::to_string(size) + "x" +
                           std::to_string(size) + "/apps/" + name + ".png";
  QImage image;
  EXPECT_TRUE(image.load(QString::fromStdString(path), "PNG")) << path;
  return image;
}

TEST(Icons, EveryIconIsAPngOfItsSizeWithATransparentMargin) {
  for (const int size : kSizes)
    for (const char* name : kNames) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(size));
      const QImage image = Load(size, name);
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(image.width(), size);
      EXPECT_EQ(image.height(), size);
      ASSERT_TRUE(image.hasAlphaChannel());
      for (const auto& [x, y] :
           {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
        EXPECT_EQ(qAlpha(image.pixel(x, y)), 0) << "corner " << x << "," << y;
      EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << "the middle of the tile";
      EXPECT_EQ(qAlpha(image.pixel(size / 10, size / 2)), 255) << "the left of the tile";
    }
}

TEST(Icons, TheThreeProgramsHaveDifferentIcons) {
  for (const int size : kSizes) {
    const QImage game = Load(size, kNames[0]), editor = Load(size, kNames[1]),
                 settings = Load(size, kNames[2]);
    EXPECT_NE(game, editor) << size;
    EXPECT_NE(game, settings) << size;
    EXPECT_NE(editor, settings) << size;
  }
}

}  // namespace
