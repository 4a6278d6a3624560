/*
 * Widens the mode because _wfopen takes both strings as wchar_t; the path already is.
 */
#include <string>

#include "game/engine/OpenFile.h"

namespace tessaril {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
  const std::wstring wide(mode, mode + std::char_traits<char>::length(mode));  // ASCII
  return _wfopen(path.c_str(), wide.c_str());
}

}  // namespace tessaril
