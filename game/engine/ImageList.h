#pragma once
// Named picture lists: items looked up by name without regard to letter case, each with its
// picture, transparency, key colour and an opaque-pixel mask for pixel-exact collisions.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/engine/Bitmap.h"

namespace tessaril {

// Raised by a lookup of a name that no item bears: "Image '<name>' not found".
class ImageNotFound : public std::runtime_error {
 public:
  explicit ImageNotFound(std::string_view name);
};

// One bit per pixel, set where the pixel is opaque (differs from the key colour of a
// transparent item; every pixel of an opaque item is set). Rows are packed in 64-bit words.
class OpaqueMask {
 public:
  OpaqueMask() = default;
  OpaqueMask(const Bitmap& picture, bool transparent, std::uint32_t keyColour);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Opaque(int x, int y) const;
  // True if some pixel is opaque in both masks when this mask's top-left corner is at
  // (ax, ay) and the other's at (bx, by), in one coordinate system.
  bool Overlaps(int ax, int ay, const OpaqueMask& other, int bx, int by) const;

 private:
  int width_ = 0, height_ = 0, wordsPerRow_ = 0;
  std::vector<std::uint64_t> bits_;
};

class PictureItem {
 public:
  PictureItem(std::string name, bool transparent, std::uint32_t keyColour);

  const std::string& Name() const { return name_; }
  const Bitmap& Picture() const { return picture_; }
  int Width() const { return picture_.Width; }
  int Height() const { return picture_.Height; }
  bool Transparent() const { return transparent_; }
  std::uint32_t KeyColour() const { return keyColour_; }
  const OpaqueMask& Mask() const { return mask_; }
  // Grows by one at every SetPicture, so a display can tell when to rebuild its texture.
  std::uint64_t Version() const { return version_; }

  // Replaces the picture (as loading a file into the item does) and rebuilds the mask.
  void SetPicture(Bitmap picture);

 private:
  std::string name_;
  bool transparent_;
  std::uint32_t keyColour_;
  Bitmap picture_;
  OpaqueMask mask_;
  std::uint64_t version_ = 0;
};

// Hash and equality on names with ASCII letters folded to lower case, so a lookup needs no
// lower-cased copy of the name it is given.
struct LowerCaseNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept;
};
struct LowerCaseNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};

class TDXImageList {
 public:
  // Adds an empty item; its picture is filled later. Names are unique without regard to case:
  // a second item of the same name throws std::invalid_argument.
  PictureItem& Add(std::string name, bool transparent, std::uint32_t keyColour);
  // The item of this name, letter case ignored; hashes the lower-cased name (no scan).
  // Throws ImageNotFound.
  PictureItem& Find(std::string_view name);
  const PictureItem& Find(std::string_view name) const;
  PictureItem* TryFind(std::string_view name);
  const PictureItem* TryFind(std::string_view name) const;
  std::size_t Count() const { return items_.size(); }
  PictureItem& At(std::size_t index) { return *items_[index]; }
  const PictureItem& At(std::size_t index) const { return *items_[index]; }

 private:
  std::vector<std::unique_ptr<PictureItem>> items_;
  std::unordered_map<std::string, PictureItem*, LowerCaseNameHash, LowerCaseNameEqual> byLowerName_;
};

}  // namespace tessaril
