/*
 * Hands the path's native bytes to fopen, with no conversion.
 */
#include "game/engine/OpenFile.h"

namespace tessaril {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

}  // namespace tessaril
