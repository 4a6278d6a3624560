// The faces' files shipped in the data folder's fonts/, for a system without the two families:
// Eurofurence Bold and DejaVu Sans from Debian's fonts-eurofurence and fonts-dejavu-core, the
// files fontconfig picks on Linux, so that the texts come out the same pixels.
#include <cctype>
#include <string>
#include <system_error>

#include "formats/Folders.h"
#include "game/drawing/FontFiles.h"

namespace tessaril {
namespace {

struct ShippedFace {
  const char* family;
  const char* file;  // in the data folder
};

constexpr ShippedFace kShipped[] = {
    {kFriendlyFamily, "fonts/eurof75.ttf"},
    {kPlainFamily, "fonts/DejaVuSans.ttf"},
};

bool SameFamily(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

// Each family ships one face, whatever weight is asked for.
std::filesystem::path FindFontFile(std::string_view family, int) {
  for (const ShippedFace& face : kShipped) {
    if (!SameFamily(family, face.family)) continue;
    const std::filesystem::path file = formats::ProgramFolders().Shipped(face.file);
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path();
  }
  return {};
}

}  // namespace tessaril
