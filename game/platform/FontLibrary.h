#pragma once
// The faces that stand in for the original platform's fonts, found through fontconfig by exact
// family name (never through fontconfig's alias rules), and their TTF_Font objects per size.
//
// "Comic Sans MS" becomes Eurofurence Bold: a friendly rounded face that covers Cyrillic and is
// narrow enough for the menu's 24-point start hint to fit the 800-pixel playfield. Every other
// name ("MS Sans Serif", the canvas default) becomes DejaVu Sans, which is also the per-glyph
// fallback for characters the friendly face lacks.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "game/platform/SdlHandles.h"

namespace tessaril {

enum class Face { Friendly, Plain };

class FontLibrary {
 public:
  // Looks the faces up; a face that is not installed is said once on stderr and replaced by the
  // other one. TTF must be initialised.
  FontLibrary();

  // The face that stands in for a font name of the original platform.
  static Face FaceFor(std::string_view fontName);
  // The font file of a face; empty when neither face is installed.
  const std::filesystem::path& FileOf(Face face) const;
  // The face's font with an em height of pixelSize pixels; nullptr if it cannot be opened.
  TTF_Font* Get(Face face, int pixelSize);
  // Points at 96 dpi, as the original platform measured font sizes, in pixels.
  static int PixelsFromPoints(int points);

  // The font file of the first installed face of this exact family (case ignored) whose
  // weight is closest to the given fontconfig weight, upright and of normal width; empty if
  // the family is not installed.
  static std::filesystem::path FindFamily(std::string_view family, int fcWeight);

 private:
  std::filesystem::path files_[2];
  std::map<std::pair<int, int>, sdl::FontPtr> open_;  // (face, pixel size) -> font
};

}  // namespace tessaril
