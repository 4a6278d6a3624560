#pragma once
// The catalogue of the game's pictures and brick kinds: one table each. The game's picture lists,
// its loading step, the asset generator, the level editor's palette and the tests' small pack all
// read these tables, so adding a picture is one row here and its drawing in the generator.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaril::catalogue {

// The list a picture item belongs to; Window pictures belong to no list (the loading window's
// title, the record dialog's background).
enum class PictureList { Playfield, Digits, Menu, Window };

// When the picture arrives: Stored pictures are in the program from the start, the others are
// read from the pack by the loading step, group by group, in this order.
enum class LoadStep { Stored, Menu, Balls, Bonuses, Digits, Paddles, Playfield };

inline constexpr std::uint32_t kBlack = 0x000000;

// One picture, or a numbered family of them: "shar" with First 1 and Count 4 is the items
// "shar1" .. "shar4", read from "shar/1.bmp" .. "shar/4.bmp".
struct PictureFamily {
  PictureList List;
  std::string_view Name;  // the item name, or the prefix of a numbered family
  std::string_view File;  // path in the pack without ".bmp", or the folder of a family
  int First = 0;
  int Count = 0;  // 0: a single picture
  bool Transparent = false;
  std::uint32_t KeyColour = kBlack;  // 0x00RRGGBB; only meaningful when Transparent
  LoadStep Step = LoadStep::Stored;
};

// Every picture but the bricks (which follow from kBrickKinds), in loading order.
inline constexpr std::array kPictures{
    PictureFamily{PictureList::Playfield, "Panel1", "fon/lev", 0, 0, false, kBlack, LoadStep::Menu},
    PictureFamily{PictureList::Menu, "background", "fon/1", 0, 0, false, kBlack, LoadStep::Menu},
    PictureFamily{PictureList::Menu, "m1", "mnu/1", 0, 0, true, kBlack, LoadStep::Menu},
    PictureFamily{PictureList::Menu, "m6", "mnu/6", 0, 0, true, kBlack, LoadStep::Menu},
    PictureFamily{PictureList::Menu, "m5", "mnu/5", 0, 0, true, kBlack, LoadStep::Menu},
    PictureFamily{PictureList::Playfield, "shar", "shar", 1, 4, true, kBlack, LoadStep::Balls},
    // b1 .. b12 the bonuses, b13 the laser gun, b14 its bullet.
    PictureFamily{PictureList::Playfield, "b", "bon", 1, 14, true, kBlack, LoadStep::Bonuses},
    PictureFamily{PictureList::Digits, "i", "fnt", 0, 10, true, kBlack, LoadStep::Digits},
    PictureFamily{PictureList::Playfield, "pod", "pod", 1, 5, true, kBlack, LoadStep::Paddles},
    PictureFamily{PictureList::Playfield, "background", "fon/2", 0, 0, false, kBlack,
                  LoadStep::Playfield},
    PictureFamily{PictureList::Playfield, "eff1", "", 0, 0, false, kBlack, LoadStep::Stored},
    PictureFamily{PictureList::Menu, "m2", "", 0, 0, true, kBlack, LoadStep::Stored},
    PictureFamily{PictureList::Menu, "m3", "", 0, 0, true, 0x010101, LoadStep::Stored},
    PictureFamily{PictureList::Menu, "m4", "", 0, 0, true, 0x0A0A08, LoadStep::Stored},
    PictureFamily{PictureList::Window, "loading", "", 0, 0, false, kBlack, LoadStep::Stored},
    PictureFamily{PictureList::Window, "record", "", 0, 0, false, kBlack, LoadStep::Stored},
};

// A brick kind. Its pictures are "kirp" + Kind + frame: frame 1 only for a still kind; frames
// 1 .. 5 for an animated one, read from the pack's frames 1, 2, 3, 2, 1 so it plays there and
// back.
struct BrickKind {
  int Kind;
  bool Animated;
  bool Transparent;  // keyed on black
  bool Armoured;     // a ball's hit cracks it into the cracked kind instead of removing it
  bool Cracked;      // what an armoured brick becomes; never drops a bonus
  bool Explodes;     // removes its grid neighbours
  int Score;         // points when it is removed
};

inline constexpr int kCrackedKind = 4;
inline constexpr int kBrickFrames = 5;
inline constexpr int kBrickFileFrames = 3;

//                                      kind animated keyed armour cracked explodes score
inline constexpr std::array kBrickKinds{
    BrickKind{1, false, false, false, false, false, 4},
    BrickKind{2, true, true, false, false, false, 7},
    BrickKind{3, true, false, false, false, true, 10},
    BrickKind{4, false, false, false, true, false, 13},
    BrickKind{5, false, false, true, false, false, 16},
    BrickKind{6, true, true, false, false, false, 19},
    BrickKind{7, true, true, false, false, false, 22},
    BrickKind{8, true, true, false, false, false, 25},
    BrickKind{9, true, true, false, false, false, 28},
};

constexpr bool IsBrickKind(int kind) { return kind >= 1 && kind <= int(kBrickKinds.size()); }

// The row of a kind 1 .. 9; kinds outside that range read as kind 1, which every level can show.
constexpr const BrickKind& BrickKindOf(int kind) {
  return kBrickKinds[static_cast<std::size_t>(IsBrickKind(kind) ? kind - 1 : 0)];
}

// Frames a brick of this kind shows: 5 when animated, else 1.
constexpr int FramesOf(const BrickKind& kind) { return kind.Animated ? kBrickFrames : 1; }

// The pack's frame 1 .. 3 that brick frame 1 .. 5 shows.
constexpr int FileFrameOf(int frame) { return frame <= kBrickFileFrames ? frame : 6 - frame; }

// "shar" + 3, "kirp" + 2 + 5: item names are a prefix and decimal numbers.
inline std::string ItemName(std::string_view prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}
inline std::string BrickPictureName(int kind, int frame) {
  return "kirp" + std::to_string(kind) + std::to_string(frame);
}

// Pack paths, with forward slashes: "shar/3.bmp", "fon/lev.bmp", "kirp/23.bmp".
inline std::string FileOf(const PictureFamily& family, int number) {
  if (family.Count == 0) return std::string(family.File) + ".bmp";
  return std::string(family.File) + "/" + std::to_string(number) + ".bmp";
}
inline std::string BrickFileOf(int kind, int frame) {
  return "kirp/" + std::to_string(kind) + std::to_string(FileFrameOf(frame)) + ".bmp";
}

// Calls visit(name, number) for each item of a family; number is 0 for a single picture.
template <class Visit>
void ForEachItem(const PictureFamily& family, Visit&& visit) {
  if (family.Count == 0) {
    visit(std::string(family.Name), 0);
    return;
  }
  for (int n = family.First; n < family.First + family.Count; ++n)
    visit(ItemName(family.Name, n), n);
}

// One picture file of the pack: an item of a family, or a frame of a brick kind.
struct PackPicture {
  std::string File;                       // "shar/3.bmp", "kirp/23.bmp"
  const PictureFamily* Family = nullptr;  // null for a brick
  int Number = 0;                         // the item's number in its family
  int BrickKind = 0, BrickFrame = 0;      // for a brick: its kind and file frame 1 .. 3
};

// Every picture file the loading step reads, each once.
inline std::vector<PackPicture> PackPictures() {
  std::vector<PackPicture> files;
  for (const PictureFamily& family : kPictures) {
    if (family.Step == LoadStep::Stored) continue;
    ForEachItem(family, [&](const std::string&, int number) {
      files.push_back({FileOf(family, number), &family, number, 0, 0});
    });
  }
  for (const BrickKind& kind : kBrickKinds) {
    const int fileFrames = kind.Animated ? kBrickFileFrames : 1;
    for (int frame = 1; frame <= fileFrames; ++frame)
      files.push_back({BrickFileOf(kind.Kind, frame), nullptr, 0, kind.Kind, frame});
  }
  return files;
}

// The sounds stored in the program: a brick breaking, armour cracking, a wall bounce, the laser.
inline constexpr std::array<std::string_view, 4> kStoredSounds{"snd", "morf", "pop", "las"};

// The music track of the pack; the game also accepts "music/music.mp3" in its place.
inline constexpr std::string_view kMusicFile = "music/music.wav";

}  // namespace tessaril::catalogue
