#pragma once
// Replacing a file safely: write a temporary file beside it, flush, then rename over it.
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace tessaril::formats {

// The message names the file and the reason, e.g. "Cannot write 'rec.zlv': Permission denied".
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// On failure the old file is left as it was and no temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Reads a whole file, at most maxBytes of it; false if it cannot be opened.
bool ReadFileBounded(const std::filesystem::path& file, std::string& out,
                     std::size_t maxBytes = 16u << 20);

}  // namespace tessaril::formats
