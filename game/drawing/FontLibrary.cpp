#include "game/drawing/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>

#include "formats/AtomicFile.h"
#include "game/drawing/FontFiles.h"
#include "game/engine/Threads.h"

namespace tessaril {
namespace {

// Hinted as a general-purpose renderer would by default, anti-aliased to 8-bit coverage.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// Whole pixels from 26.6 fixed point: up for the line's metrics, to the nearest for the pen.
int CeilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }
int RoundPixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// FreeType reads a face through a file of the C library opened by the formats' reader, so that a
// path of any letters opens on every system (on Windows FreeType's own opening takes narrow text
// only).
unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                         unsigned long count) {
  auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return count == 0 ? 1 : 0;
  return count == 0 ? 0 : static_cast<unsigned long>(std::fread(buffer, 1, count, file));
}

void CloseStream(FT_Stream stream) {
  std::fclose(static_cast<std::FILE*>(stream->descriptor.pointer));
  delete stream;
}

// Opens the face in `file`; FreeType owns the stream from then on, and closes it with the face.
FT_Error OpenFace(FT_Library library, const std::filesystem::path& file, FT_Face& face) {
  std::string reason;
  std::FILE* f = formats::OpenRegularFile(file, reason);
  if (f == nullptr) return FT_Err_Cannot_Open_Resource;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  auto* stream = new FT_StreamRec{};
  stream->size = size > 0 ? static_cast<unsigned long>(size) : 0;
  stream->descriptor.pointer = f;
  stream->read = ReadStream;
  stream->close = CloseStream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  // FT_Open_Face closes the stream itself when it fails.
  return FT_Open_Face(library, &args, 0, &face);
}

}  // namespace

// Font

Font::Font(FT_FaceRec_* face, FT_SizeRec_* size) : face_(face), size_(size) {
  const FT_Fixed scale = size_->metrics.y_scale;
  ascent_ = CeilPixels(FT_MulFix(face_->ascender, scale));
  height_ = CeilPixels(FT_MulFix(face_->ascender - face_->descender, scale));
}

Font::~Font() { FT_Done_Size(size_); }

std::uint32_t Font::GlyphOf(char32_t character) const {
  return FT_Get_Char_Index(face_, character);
}

int Font::Kerning(std::uint32_t left, std::uint32_t right) const {
  if (left == 0 || right == 0 || !FT_HAS_KERNING(face_)) return 0;
  // Every size of a face shares its scale: this one's goes in first.
  FT_Activate_Size(size_);
  FT_Vector delta{0, 0};
  // Grid-fitted kerning would round to whole pixels and shrink it below 25 pixels an em: the
  // 11- and 16-pixel texts would lose most of theirs.
  if (FT_Get_Kerning(face_, left, right, FT_KERNING_UNFITTED, &delta) != 0) return 0;
  return static_cast<int>(delta.x);
}

bool Font::Render(std::uint32_t glyph, Image& image) const {
  FT_Activate_Size(size_);
  if (FT_Load_Glyph(face_, glyph, kLoadFlags | FT_LOAD_RENDER) != 0) return false;
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  image.advance = RoundPixels(slot->advance.x);
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  image.width = static_cast<int>(bitmap.width);
  image.rows = static_cast<int>(bitmap.rows);
  image.pitch = bitmap.pitch;
  image.coverage = bitmap.buffer;
  if (image.width == 0 || image.rows == 0) {  // a space: nothing to draw
    image.width = image.rows = 0;
    return true;
  }
  if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.num_grays == 256 && bitmap.pitch > 0)
    return true;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.pitch <= 0) return false;
  // A face's own bitmap at this size, one bit a pixel: spread to full coverage.
  mono_.assign(static_cast<std::size_t>(image.width) * image.rows, 0);
  for (int y = 0; y < image.rows; ++y)
    for (int x = 0; x < image.width; ++x)
      if (bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> (x % 8)))
        mono_[static_cast<std::size_t>(y) * image.width + x] = 255;
  image.pitch = image.width;
  image.coverage = mono_.data();
  return true;
}

// FontLibrary

FontLibrary::FontLibrary() {
  if (const FT_Error error = FT_Init_FreeType(&library_); error != 0)
    throw std::runtime_error("Cannot start the font renderer: FreeType error " +
                             std::to_string(error));
  // Finding the faces (reading fontconfig's configuration and cache, on Linux) takes a while;
  // it goes on while the display opens and the loading window shows, where there are threads.
  lookup_ = std::async(kHasThreads ? std::launch::async : std::launch::deferred, [] {
    return Files{FindFontFile(kFriendlyFamily, kFriendlyWeight),
                 FindFontFile(kPlainFamily, kPlainWeight)};
  });
}

FontLibrary::~FontLibrary() {
  if (lookup_.valid()) lookup_.wait();
  open_.clear();  // sizes before the faces they belong to
  for (auto& [file, face] : faces_)
    if (face != nullptr) FT_Done_Face(face);
  FT_Done_FreeType(library_);
}

void FontLibrary::TakeFiles() const {
  if (!lookup_.valid()) return;
  auto [friendly, plain] = lookup_.get();
  if (friendly.empty())
    std::cerr << "tessaril: font \"" << kFriendlyFamily << "\" is not installed; texts use \""
              << kPlainFamily << "\"\n";
  if (plain.empty())
    std::cerr << "tessaril: font \"" << kPlainFamily << "\" is not installed"
              << (friendly.empty() ? "; texts are not drawn\n" : "\n");
  if (friendly.empty()) friendly = plain;
  if (plain.empty()) plain = friendly;
  files_[static_cast<int>(Face::Friendly)] = std::move(friendly);
  files_[static_cast<int>(Face::Plain)] = std::move(plain);
}

Face FontLibrary::FaceFor(std::string_view fontName) {
  return fontName == "Comic Sans MS" ? Face::Friendly : Face::Plain;
}

const std::filesystem::path& FontLibrary::FileOf(Face face) const {
  TakeFiles();
  return files_[static_cast<int>(face)];
}

int FontLibrary::PixelsFromPoints(int points) {
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

FT_FaceRec_* FontLibrary::FaceOf(Face which) {
  const std::filesystem::path& file = FileOf(which);
  if (file.empty()) return nullptr;
  if (auto it = faces_.find(file); it != faces_.end()) return it->second;
  FT_Face face = nullptr;
  if (const FT_Error error = OpenFace(library_, file, face); error != 0) {
    std::cerr << "tessaril: cannot open font '" << formats::PathText(file) << "': FreeType error "
              << error << "\n";
    face = nullptr;
  } else {
    // Unicode, where the face has such a character map (FreeType picks one if it can).
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  }
  // A failure is remembered too, so it is reported once and not retried every frame.
  return faces_.emplace(file, face).first->second;
}

Font* FontLibrary::Get(Face face, int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize > 512) pixelSize = 512;  // a bound on what a bad size can ask of the rasteriser
  const auto key = std::make_pair(static_cast<int>(face), pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second.get();
  std::unique_ptr<Font> font;
  if (FT_Face ftFace = FaceOf(face)) {
    FT_Size size = nullptr;
    if (FT_New_Size(ftFace, &size) == 0) {
      FT_Activate_Size(size);
      if (FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelSize)) == 0) {
        font = std::make_unique<Font>(ftFace, size);
      } else {
        std::cerr << "tessaril: font '" << formats::PathText(FileOf(face)) << "' has no "
                  << pixelSize << "-pixel size\n";
        FT_Done_Size(size);
      }
    }
  }
  return open_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace tessaril
