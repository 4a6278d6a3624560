/*
 * Turns the brick pictures in the program's resources into pixmaps, with the catalogue deciding
 * which kinds get their black pixels cleared.
 */
#include "editor/Palette.h"

#include <QString>

#include "formats/Catalogue.h"

namespace tessaril::editor {

bool IsKeyedOnBlack(int kind) {
  // The range check comes first because BrickKindOf reads an unknown kind as kind 1.
  return catalogue::IsBrickKind(kind) && catalogue::BrickKindOf(kind).Transparent;
}

QImage StoredBrickPicture(int kind) {
  if (kind < 1 || kind > kPaletteSize) return {};
  // Frame 1 of kind k is the file "k1.bmp".
  return QImage(QStringLiteral(":/palette/") + QString::number(kind) + QStringLiteral("1.bmp"));
}

std::array<QPixmap, kPaletteSize> LoadPalette() {
  std::array<QPixmap, kPaletteSize> palette;
  for (int kind = 1; kind <= kPaletteSize; ++kind) {
    // Four bytes per pixel, so that a scan line can be read as QRgb below.
    QImage picture = StoredBrickPicture(kind).convertToFormat(QImage::Format_ARGB32);
    if (IsKeyedOnBlack(kind)) {
      for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
          // The mask leaves out alpha: opaque black 0xff000000 becomes 0, fully transparent, while
          // 0xff010101 stays.
          if ((line[x] & 0x00ffffffu) == 0) line[x] = 0;
        }
      }
    }
    palette[kind - 1] = QPixmap::fromImage(picture);
  }
  return palette;
}

}  // namespace tessaril::editor
