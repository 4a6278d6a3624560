// assetgen: draws every picture and synthesises every sound of the game, the same bytes on every
// run.
//
//   assetgen --pack DIR            the asset pack (fon/ mnu/ shar/ bon/ fnt/ pod/ kirp/ music/)
//   assetgen --stored-source FILE  the C++ source that embeds the stored pictures and sounds
//   assetgen --stored-dir DIR      the stored items as files (for looking at them)
//   assetgen --icons DIR           the desktop icons as a hicolor theme tree (48x48/apps/...)
//
// Files whose content is unchanged are not rewritten, so what depends on them is not rebuilt.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Pack.h"

namespace fs = std::filesystem;
using tessaril::assetgen::PackFile;

namespace {

void WriteIfChanged(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      const std::vector<char> old((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
      if (old.size() == bytes.size() &&
          std::equal(old.begin(), old.end(), bytes.begin(),
                     [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
        return;
    }
  }
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  // Write beside the target, then rename: a reader never sees half a file.
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(temp.string() + ": cannot write");
  }
  fs::rename(temp, path);
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: assetgen [--pack DIR] [--stored-source FILE] [--stored-dir DIR] [--icons DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path packDir, storedSource, storedDir, iconDir;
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
    else
      return Usage();
  }
  if (packDir.empty() && storedSource.empty() && storedDir.empty() && iconDir.empty())
    return Usage();
  try {
    if (!packDir.empty())
      for (const PackFile& file : tessaril::assetgen::BuildPack())
        WriteIfChanged(packDir / fs::path(file.Path), file.Bytes);
    if (!iconDir.empty())
      for (const PackFile& file : tessaril::assetgen::BuildIcons())
        WriteIfChanged(iconDir / fs::path(file.Path), file.Bytes);
    if (!storedSource.empty() || !storedDir.empty()) {
      const auto items = tessaril::assetgen::BuildStored();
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
