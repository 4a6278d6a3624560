#pragma once
// The loading step's jobs: the picture items of the catalogue, the pictures read from the pack,
// the music track, the two sprites that live for the whole run, and the records table.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/Catalogue.h"
#include "game/actors/GameState.h"
#include "game/actors/World.h"
#include "game/engine/ImageList.h"

namespace tessaril {

// The three picture lists of the main form.
struct PictureLists {
  TDXImageList& Playfield;  // ImageList
  TDXImageList& Digits;     // FontList1
  TDXImageList& Menu;       // Menulist

  TDXImageList& Of(catalogue::PictureList list) const;
};

// Every item of the catalogue in its list, with its transparency and key colour; the pictures
// stored in the program are put in at once, the others wait for the loading step.
void CreatePictureItems(const PictureLists& lists);

// A bound on the pack as a whole. Each picture is bounded on its own, but a pack of such
// pictures could still ask for gigabytes; the loading step stops at the file that passes this.
class PicturePrefetch;

class PackBudget {
 public:
  static constexpr std::uintmax_t kMaxBytes = 64u << 20;  // 20 times our own pack
  // Counts the file's size; throws std::runtime_error naming the file past the bound. A file
  // whose size cannot be read counts nothing here: reading it reports why.
  void Charge(const std::filesystem::path& file);
  std::uintmax_t Used() const { return used_; }

 private:
  std::uintmax_t used_ = 0;
};

// Reads the pictures of one loading step from the pack in folder. Throws, naming the file, when
// one cannot be read.
// Pictures the prefetch read already are taken from it.
void LoadPictures(const PictureLists& lists, catalogue::LoadStep step,
                  const std::filesystem::path& folder, PackBudget& budget,
                  PicturePrefetch* prefetch = nullptr);

// Reads the brick frames first .. last of the still or the animated kinds.
void LoadBrickPictures(TDXImageList& list, bool animated, int firstFrame, int lastFrame,
                       const std::filesystem::path& folder, PackBudget& budget,
                       PicturePrefetch* prefetch = nullptr);

// The tracks to try, in order: music/music.mp3, then music/music.wav; none when neither is
// there. Only a regular file counts: a folder of that name, or a path that cannot be looked at,
// is no track.
std::vector<std::filesystem::path> FindMusic(const std::filesystem::path& folder);

// The backdrop (sprite 0, tiled "background") and the paddle (sprite 1, "pod1").
void CreateBackdropAndPaddle(World& world);

// Button6Click: the records file's bytes into RecordNames / RecordScores, leniently.
void ShowRecords(GameState& state, std::string_view bytes);

}  // namespace tessaril
