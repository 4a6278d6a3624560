// The loading step's jobs, driven by the catalogue.
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "formats/AtomicFile.h"
#include "formats/RecordsFile.h"
#include "game/actors/TPlayerSprite.h"
#include "game/assets/Assets.h"
#include "game/assets/PicturePrefetch.h"
#include "game/assets/PictureSet.h"
#include "game/assets/StoredAssets.h"
#include "game/engine/Bitmap.h"

namespace tessaril {
namespace fs = std::filesystem;

// Any value other than Digits and Menu ends up at the playfield list, and that includes Window, so
// CreatePictureItems has to skip the Window family before it asks.
TDXImageList& PictureLists::Of(catalogue::PictureList list) const {
  switch (list) {
    case catalogue::PictureList::Digits:
      return Digits;
    case catalogue::PictureList::Menu:
      return Menu;
    default:
      return Playfield;
  }
}

// Has to run before LoadPictures and LoadBrickPictures: they look items up by name and never add
// one.
void CreatePictureItems(const PictureLists& lists) {
  using catalogue::LoadStep;
  using catalogue::PictureList;
  for (const catalogue::PictureFamily& family : catalogue::kPictures) {
    if (family.List == PictureList::Window) continue;
    TDXImageList& list = lists.Of(family.List);
    catalogue::ForEachItem(family, [&](const std::string& name, int) {
      PictureItem& item = list.Add(name, family.Transparent, family.KeyColour);
      if (family.Step == LoadStep::Stored) item.SetPicture(StoredPicture(name));
    });
  }
  // Brick items get their names here for frames 1 .. FramesOf(kind) but no picture yet;
  // LoadBrickPictures fills them in.
  for (const catalogue::BrickKind& kind : catalogue::kBrickKinds)
    for (int frame = 1; frame <= catalogue::FramesOf(kind); ++frame)
      lists.Playfield.Add(catalogue::BrickPictureName(kind.Kind, frame), kind.Transparent,
                          catalogue::kBlack);
}

void PackBudget::Charge(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return;
  // used_ never passes kMaxBytes, so the subtraction cannot wrap, whereas used_ + size could. With
  // 60 MB used, a 4 MB file still fits exactly and a 5 MB one throws, leaving used_ as it was.
  if (size > kMaxBytes - used_)
    throw std::runtime_error(formats::PathText(file) + ": the pictures of the pack pass " +
                             std::to_string(kMaxBytes >> 20) + " MB together");
  used_ += size;
}

namespace {

// The charge comes before the prefetch is asked, so a picture read ahead counts like one read here
// and the bound stops at the same file either way. Take hands each picture over once; a second
// request for the same file reads it from disk.
Bitmap LoadCharged(const fs::path& file, PackBudget& budget, PicturePrefetch* prefetch) {
  budget.Charge(file);
  if (prefetch != nullptr)
    if (std::optional<Bitmap> ready = prefetch->Take(file)) return std::move(*ready);
  try {
    return LoadBitmapFile(file);
  } catch (const std::bad_alloc&) {
    // Out of memory says nothing by itself; the player needs to know which file asked.
    throw std::runtime_error(formats::PathText(file) + ": not enough memory to read the picture");
  }
}

// The pack's file in the player's language: from the language's folder of the pack
// (<pack>/en/fon/1.bmp) when it has that picture, else the Russian one (<pack>/fon/1.bmp).
fs::path InLanguage(const fs::path& folder, const std::string& set, const std::string& file) {
  if (!set.empty()) {
    std::error_code error;
    fs::path translated = folder / set / file;
    // The error is dropped on purpose: a path that cannot be looked at counts as absent and the
    // Russian file is used. The path returned is also the key Take searches by, so it must equal
    // the prefetch's folder / picture.File, or the picture is read twice.
    if (fs::exists(translated, error)) return translated;
  }
  return folder / file;
}

}  // namespace

void LoadPictures(const PictureLists& lists, catalogue::LoadStep step, const fs::path& folder,
                  PackBudget& budget, PicturePrefetch* prefetch) {
  const std::string set = PictureSet();
  for (const catalogue::PictureFamily& family : catalogue::kPictures) {
    if (family.Step != step) continue;
    TDXImageList& list = lists.Of(family.List);
    catalogue::ForEachItem(family, [&](const std::string& name, int number) {
      // Pictures are set one at a time, so when a file throws, those before it stay loaded.
      list.Find(name).SetPicture(LoadCharged(
          InLanguage(folder, set, catalogue::FileOf(family, number)), budget, prefetch));
    });
  }
}

// The range must lie within FramesOf for every kind with this animated flag, since only those
// frames have items. A range with firstFrame above lastFrame loads nothing.
void LoadBrickPictures(TDXImageList& list, bool animated, int firstFrame, int lastFrame,
                       const fs::path& folder, PackBudget& budget, PicturePrefetch* prefetch) {
  const std::string set = PictureSet();
  for (const catalogue::BrickKind& kind : catalogue::kBrickKinds) {
    if (kind.Animated != animated) continue;
    for (int frame = firstFrame; frame <= lastFrame; ++frame)
      list.Find(catalogue::BrickPictureName(kind.Kind, frame))
          .SetPicture(LoadCharged(InLanguage(folder, set, catalogue::BrickFileOf(kind.Kind, frame)),
                                  budget, prefetch));
  }
}

std::vector<fs::path> FindMusic(const fs::path& folder) {
  std::vector<fs::path> tracks;
  for (const char* name : {"music.mp3", "music.wav"}) {
    fs::path track = folder / "music" / name;
    std::error_code error;
    // The overload with an error code returns false instead of throwing, so an unreadable path
    // just drops that track.
    if (fs::is_regular_file(track, error)) tracks.push_back(std::move(track));
  }
  return tracks;
}

// Call this before any other sprite is made: creation order gives the backdrop position 0, which
// World::ForEach skips, and the paddle position 1. Both sizes are copied from the pictures once,
// so "background" and "pod1" must be loaded by then.
void CreateBackdropAndPaddle(World& world) {
  auto& backdrop = world.Sprites().Create<TBackgroundSprite>();
  backdrop.Image = &world.Picture("background");
  backdrop.Tile = true;
  backdrop.Width = backdrop.Image->Width();
  backdrop.Height = backdrop.Image->Height();
  backdrop.SetZ(-2);
  backdrop.Collisioned = false;

  const PictureItem& pod1 = world.Picture("pod1");
  auto& paddle = world.SpawnSized<TPlayerSprite>(pod1);
  paddle.SetZ(2);
  paddle.Y = world.State().PaddleY;
  paddle.PixelCheck = true;
}

// The whole table is parsed before the first entry is copied, so the state is not touched while
// the bytes are being read.
void ShowRecords(GameState& state, std::string_view bytes) {
  const formats::RecordsTable table = formats::ReadRecords(bytes);
  for (int i = 0; i < kRecordCount; ++i) {
    state.RecordNames[i] = table.Names[i];
    state.RecordScores[i] = table.Scores[i];
  }
}

}  // namespace tessaril
