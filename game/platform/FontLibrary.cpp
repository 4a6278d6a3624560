#include "game/platform/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <iostream>
#include <limits>

#include "game/platform/SdlHandles.h"

namespace tessaril {
namespace {

constexpr const char* kFriendlyFamily = "Eurofurence";
constexpr const char* kPlainFamily = "DejaVu Sans";

int IntOf(FcPattern* font, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(font, object, 0, &value);
  return value;
}

}  // namespace

std::filesystem::path FontLibrary::FindFamily(std::string_view family, int fcWeight) {
  // A configuration of our own, released after the look-up: fontconfig's global one would
  // stay allocated until the process ends.
  sdl::Handle<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
  if (!config) return {};
  // Listing (not matching) compares the family name itself: no substitution, no aliases.
  sdl::Handle<FcPattern, FcPatternDestroy> pattern(FcPatternCreate());
  const std::string name(family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  sdl::Handle<FcObjectSet, FcObjectSetDestroy> objects(
      FcObjectSetBuild(FC_FILE, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr));
  sdl::Handle<FcFontSet, FcFontSetDestroy> fonts(
      FcFontList(config.get(), pattern.get(), objects.get()));
  if (!fonts) return {};

  std::filesystem::path best;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    if (IntOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN) continue;
    if (IntOf(font, FC_WIDTH, FC_WIDTH_NORMAL) != FC_WIDTH_NORMAL) continue;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) continue;
    const int distance = std::abs(IntOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - fcWeight);
    // Ties go to the smaller path, so the choice does not depend on the listing order.
    const std::filesystem::path path(reinterpret_cast<const char*>(file));
    if (distance < bestDistance || (distance == bestDistance && path < best)) {
      best = path;
      bestDistance = distance;
    }
  }
  return best;
}

FontLibrary::FontLibrary() {
  std::filesystem::path& friendly = files_[static_cast<int>(Face::Friendly)];
  std::filesystem::path& plain = files_[static_cast<int>(Face::Plain)];
  friendly = FindFamily(kFriendlyFamily, FC_WEIGHT_BOLD);
  plain = FindFamily(kPlainFamily, FC_WEIGHT_REGULAR);
  if (friendly.empty())
    std::cerr << "tessaril: font \"" << kFriendlyFamily << "\" is not installed; texts use \""
              << kPlainFamily << "\"\n";
  if (plain.empty())
    std::cerr << "tessaril: font \"" << kPlainFamily << "\" is not installed"
              << (friendly.empty() ? "; texts are not drawn\n" : "\n");
  if (friendly.empty()) friendly = plain;
  if (plain.empty()) plain = friendly;
}

Face FontLibrary::FaceFor(std::string_view fontName) {
  return fontName == "Comic Sans MS" ? Face::Friendly : Face::Plain;
}

const std::filesystem::path& FontLibrary::FileOf(Face face) const {
  return files_[static_cast<int>(face)];
}

int FontLibrary::PixelsFromPoints(int points) {
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

TTF_Font* FontLibrary::Get(Face face, int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize > 512) pixelSize = 512;  // a bound on what a bad size can ask of the rasteriser
  const auto key = std::make_pair(static_cast<int>(face), pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second.get();
  const std::filesystem::path& file = FileOf(face);
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
  if (font == nullptr && !file.empty())
    std::cerr << "tessaril: cannot open font " << file << ": " << TTF_GetError() << "\n";
  // A failure is remembered too, so it is reported once and not retried every frame.
  return open_.emplace(key, sdl::FontPtr(font)).first->second.get();
}

}  // namespace tessaril
