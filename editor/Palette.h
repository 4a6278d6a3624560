#pragma once
// The editor's palette: frame 1 of the game's brick picture of each kind, built into the
// editor from the asset pack, so a level looks in the editor as it will look in the game.
#include <QImage>
#include <QPixmap>
#include <array>

#include "formats/Catalogue.h"

namespace tessaril::editor {

inline constexpr int kPaletteSize = static_cast<int>(catalogue::kBrickKinds.size());

// Kinds whose pictures the game draws with black (0, 0, 0) as the key colour.
bool IsKeyedOnBlack(int kind);

// The picture of kind 1 .. 9 as stored (50 x 20); a null image for any other kind.
QImage StoredBrickPicture(int kind);

// Palette picture kind - 1 at index kind - 1, ready to draw: black made transparent for the
// keyed kinds. Needs a QGuiApplication.
std::array<QPixmap, kPaletteSize> LoadPalette();

}  // namespace tessaril::editor
