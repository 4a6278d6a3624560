// The desktop icons the asset generator draws: PNG files that an independent reader (Qt's) opens,
// in the sizes of the hicolor theme, a tile standing on a transparent margin, one design per
// program; and the Windows icon files, which hold those same pictures.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdint>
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

// An .ico file read by its layout, every picture in it decoded by Qt's PNG reader: each size of
// the theme once, each the same picture as the theme's PNG file of that size.
TEST(Icons, EachWindowsIconHoldsEverySizeOfItsProgramsIcon) {
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    QFile file(QString(TESSARIL_ICON_DIR) + "/windows/" + name + ".ico");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray ico = file.readAll();
    const auto u16 = [&](qsizetype at) {
      return static_cast<std::uint32_t>(static_cast<std::uint8_t>(ico[at]) |
                                        static_cast<std::uint8_t>(ico[at + 1]) << 8);
    };
    const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    ASSERT_GE(ico.size(), 6);
    EXPECT_EQ(u16(0), 0u);
    EXPECT_EQ(u16(2), 1u) << "an icon, not a cursor";
    ASSERT_EQ(u16(4), std::size(kSizes));
    ASSERT_GE(ico.size(), 6 + 16 * static_cast<qsizetype>(std::size(kSizes)));
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
      const int size = kSizes[i];
      SCOPED_TRACE(size);
      const qsizetype entry = 6 + 16 * static_cast<qsizetype>(i);
      EXPECT_EQ(static_cast<std::uint8_t>(ico[entry]), size & 0xFF) << "width (256 is 0)";
      EXPECT_EQ(static_cast<std::uint8_t>(ico[entry + 1]), size & 0xFF) << "height";
      EXPECT_EQ(u16(entry + 6), 32u) << "bits per pixel";
      const std::uint32_t length = u32(entry + 8), offset = u32(entry + 12);
      ASSERT_LE(static_cast<qsizetype>(offset + length), ico.size());
      QImage picture;
      ASSERT_TRUE(picture.loadFromData(ico.mid(offset, length), "PNG"));
      EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32),
                Load(size, name).convertToFormat(QImage::Format_ARGB32));
    }
  }
}

}  // namespace
