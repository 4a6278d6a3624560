#pragma once
// Opening a file of any name as a C stream: the one call that differs between systems in the
// engine (OpenFilePosix.cpp, OpenFileWindows.cpp, chosen by the build). On Windows the name
// reaches the system as UTF-16, so that a path of any letters opens.
#include <cstdio>
#include <filesystem>

namespace tessaril {

// std::fopen's modes ("rb", "wb"); nullptr with errno set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

}  // namespace tessaril
