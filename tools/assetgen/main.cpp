// assetgen: draws every picture and synthesises every sound of the game, the same bytes on every
// run.
//
//   assetgen --pack DIR            the asset pack (fon/ mnu/ shar/ bon/ fnt/ pod/ kirp/ music/)
//   assetgen --stored-source FILE  the C++ source that embeds the stored pictures and sounds
//   assetgen --stored-dir DIR      the stored items as files (for looking at them)
//   assetgen --words PO            with the two above: also the pictures with words in the
//                                  language of that catalogue (po/en.po); may be repeated
//   assetgen --list-pack           the pack's file paths, one a line (what gets installed)
//   assetgen --icons DIR           the desktop icons as a hicolor theme tree (48x48/apps/...),
//                                  and as Windows icons (windows/NAME.ico)
//   assetgen --guide DIR           the README guide's pictures of bonuses, balls and bricks (PNG)
//
// Files whose content is unchanged are not rewritten, so what depends on them is not rebuilt.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formats/AtomicFile.h"
#include "tools/assetgen/Guide.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Pack.h"

namespace fs = std::filesystem;
using tessaril::assetgen::PackFile;

namespace {

// Writes through the shared atomic writer, but only when the bytes differ from the file's, so
// an unchanged picture keeps its time stamp and nothing built from it is rebuilt.
void WriteIfChanged(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  const std::string_view wanted(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string old;
  // One byte more than the new content is enough to tell a longer file apart.
  if (tessaril::formats::ReadFileBounded(path, old, bytes.size() + 1) && old == wanted) return;
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  tessaril::formats::WriteFileAtomically(path, wanted);
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: assetgen [--pack DIR] [--stored-source FILE] [--stored-dir DIR] [--icons DIR] "
      "[--guide DIR] [--words PO]... | --list-pack\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  tessaril::formats::IgnoreFileSizeSignal();  // a write past ulimit -f fails with a message
  fs::path packDir, storedSource, storedDir, iconDir, guideDir;
  std::vector<fs::path> catalogues;
  if (argc == 2 && std::string_view(argv[1]) == "--list-pack") {
    for (const std::string& name : tessaril::assetgen::PackFileNames())
      std::printf("%s\n", name.c_str());
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--pack")
      packDir = argv[++i];
    else if (arg == "--stored-source")
      storedSource = argv[++i];
    else if (arg == "--stored-dir")
      storedDir = argv[++i];
    else if (arg == "--icons")
      iconDir = argv[++i];
    else if (arg == "--guide")
      guideDir = argv[++i];
    else if (arg == "--words")
      catalogues.emplace_back(argv[++i]);
    else
      return Usage();
  }
  if (packDir.empty() && storedSource.empty() && storedDir.empty() && iconDir.empty() &&
      guideDir.empty())
    return Usage();
  try {
    if (!packDir.empty())
      for (const PackFile& file : tessaril::assetgen::BuildPack())
        WriteIfChanged(packDir / fs::path(file.Path), file.Bytes);
    if (!iconDir.empty())
      for (const PackFile& file : tessaril::assetgen::BuildIcons())
        WriteIfChanged(iconDir / fs::path(file.Path), file.Bytes);
    if (!guideDir.empty())
      for (const PackFile& file : tessaril::assetgen::BuildGuidePictures())
        WriteIfChanged(guideDir / fs::path(file.Path), file.Bytes);
    if (!storedSource.empty() || !storedDir.empty()) {
      std::vector<tessaril::assetgen::Words> languages;
      for (const fs::path& po : catalogues)
        languages.push_back(tessaril::assetgen::Words::FromCatalogue(po));
      const auto items = tessaril::assetgen::BuildStored(languages);
      if (!storedSource.empty()) {
        const std::string source = tessaril::assetgen::StoredSource(items);
        WriteIfChanged(storedSource, std::vector<std::uint8_t>(source.begin(), source.end()));
      }
      if (!storedDir.empty())
        for (const auto& item : items)
          WriteIfChanged(storedDir / (item.Name + (item.IsPicture ? ".bmp" : ".wav")), item.Bytes);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
