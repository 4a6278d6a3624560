#pragma once
// The asset pack as a list of files, the stored items, and the C++ source that embeds the latter.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Words.h"

namespace tessaril::assetgen {

struct PackFile {
  std::string Path;  // relative, with forward slashes: "kirp/23.bmp"
  std::vector<std::uint8_t> Bytes;
};

// Every file of the pack, as the catalogue lists it: the pictures the game reads and the music.
std::vector<PackFile> BuildPack();
// The paths of those files, without drawing them.
std::vector<std::string> PackFileNames();

struct StoredItem {
  std::string Name;  // "eff1", "m2", ..., "snd", ...
  bool IsPicture = false;
  std::vector<std::uint8_t> Bytes;  // a Windows bitmap or a RIFF WAVE file
};
// The stored items: each picture and sound, and for each of `languages` its version of every
// picture with words, named "<set>/<name>" ("en/m2").
std::vector<StoredItem> BuildStored(const std::vector<Words>& languages);

// A C++ source implementing game/assets/StoredAssets.h with the items embedded.
std::string StoredSource(const std::vector<StoredItem>& items);

}  // namespace tessaril::assetgen
