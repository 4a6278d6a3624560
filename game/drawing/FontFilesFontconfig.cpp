// The faces' files through fontconfig, by listing (not matching) the family, so that no
// substitution or alias stands in for a family that is not installed.
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "game/drawing/FontFiles.h"
#include "game/drawing/Handle.h"

namespace tessaril {
namespace {

static_assert(kFriendlyWeight == FC_WEIGHT_BOLD && kPlainWeight == FC_WEIGHT_REGULAR);

int IntOf(FcPattern* font, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(font, object, 0, &value);
  return value;
}

// A configuration of our own, released after the look-up: fontconfig's global one would stay
// allocated until the process ends.
using ConfigPtr = Handle<FcConfig, FcConfigDestroy>;

}  // namespace

std::filesystem::path FindFontFile(std::string_view family, int weight) {
  ConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) return {};
  Handle<FcPattern, FcPatternDestroy> pattern(FcPatternCreate());
  const std::string name(family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  Handle<FcObjectSet, FcObjectSetDestroy> objects(
      FcObjectSetBuild(FC_FILE, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr));
  Handle<FcFontSet, FcFontSetDestroy> fonts(FcFontList(config.get(), pattern.get(), objects.get()));
  if (!fonts) return {};

  std::filesystem::path best;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    if (IntOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN) continue;
    if (IntOf(font, FC_WIDTH, FC_WIDTH_NORMAL) != FC_WIDTH_NORMAL) continue;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) continue;
    const int distance = std::abs(IntOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - weight);
    // Ties go to the smaller path, so the choice does not depend on the listing order.
    const std::filesystem::path path(reinterpret_cast<const char*>(file));
    if (distance < bestDistance || (distance == bestDistance && path < best)) {
      best = path;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace tessaril
