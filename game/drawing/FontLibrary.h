#pragma once
// The faces that stand in for the original platform's fonts, found by exact family name
// (FontFiles.h: through fontconfig on Linux, never through its alias rules; shipped beside the
// program on Windows), opened with FreeType once each and sized per pixel size.
//
// "Comic Sans MS" becomes Eurofurence Bold: a friendly rounded face that covers Cyrillic and is
// narrow enough for the menu's 24-point start hint to fit the 800-pixel playfield. Every other
// name ("MS Sans Serif", the canvas default) becomes DejaVu Sans, which is also the per-glyph
// fallback for characters the friendly face lacks.
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// FreeType's own types, declared here so that users of the fonts need not see its headers.
struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_SizeRec_;

namespace tessaril {

enum class Face { Friendly, Plain };

// One face at one pixel size. Glyphs are named by their index in the face (0: the face lacks
// the character).
class Font {
 public:
  // A glyph's anti-aliased image: coverage 0..255, rows of width bytes `pitch` apart.
  struct Image {
    int advance = 0;  // whole pixels the pen moves on (hinted)
    int left = 0;     // from the pen to the image's left edge
    int top = 0;      // from the baseline up to the image's top edge
    int width = 0, rows = 0, pitch = 0;
    const std::uint8_t* coverage = nullptr;  // valid until the font renders its next glyph
  };

  Font(FT_FaceRec_* face, FT_SizeRec_* size);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  std::uint32_t GlyphOf(char32_t character) const;
  bool HasGlyph(char32_t character) const { return GlyphOf(character) != 0; }
  // Pixels from the top of a line of text to its baseline, and the line's height: the face's
  // ascender, and its ascender less its descender, rounded up to whole pixels.
  int Ascent() const { return ascent_; }
  int Height() const { return height_; }
  // The change of the pen's step between two neighbouring glyphs, in 64ths of a pixel: the
  // face's own value at this size, not rounded, so that small sizes keep their kerning.
  int Kerning(std::uint32_t left, std::uint32_t right) const;
  // Loads and rasterises a glyph; false if it cannot.
  bool Render(std::uint32_t glyph, Image& image) const;

 private:
  FT_FaceRec_* face_;
  FT_SizeRec_* size_;
  int ascent_ = 0, height_ = 0;
  mutable std::vector<std::uint8_t> mono_;  // a one-bit glyph image spread to coverage
};

class FontLibrary {
 public:
  // Starts looking the faces up on a background thread; the first use waits for it. A face that
  // is not installed is said once on stderr and replaced by the other one. Throws
  // std::runtime_error if the font rasteriser cannot start.
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face that stands in for a font name of the original platform.
  static Face FaceFor(std::string_view fontName);
  // The font file of a face; empty when neither face is installed.
  const std::filesystem::path& FileOf(Face face) const;
  // The face with an em height of pixelSize pixels; nullptr if it cannot be opened.
  Font* Get(Face face, int pixelSize);
  // Points at 96 dpi, as the original platform measured font sizes, in pixels.
  static int PixelsFromPoints(int points);

 private:
  using Files = std::pair<std::filesystem::path, std::filesystem::path>;  // friendly, plain
  // Waits for the look-up, once.
  void TakeFiles() const;
  FT_FaceRec_* FaceOf(Face face);

  FT_LibraryRec_* library_ = nullptr;
  mutable std::future<Files> lookup_;
  mutable std::filesystem::path files_[2];
  // The opened files, each once (both faces may be one file); nullptr remembers a failure.
  std::map<std::filesystem::path, FT_FaceRec_*> faces_;
  std::map<std::pair<int, int>, std::unique_ptr<Font>> open_;  // (face, pixel size) -> font
};

}  // namespace tessaril
