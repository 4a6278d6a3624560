#pragma once
// Replacing a file safely: write a temporary file beside it, flush, then rename over it.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaril::formats {

// The message names the file and the reason, e.g. "Cannot write 'rec.zlv': Permission denied".
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws FileWriteError on failure; the old file is then left as it was and no temporary file is
// left behind. The new file gets default permissions, not those of the file it replaces.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Reads a whole file, at most maxBytes of it (a longer file gives its first maxBytes bytes);
// false if it cannot be opened or read, with `out` empty.
bool ReadFileBounded(const std::filesystem::path& file, std::string& out,
                     std::size_t maxBytes = 16u << 20);
// The same, and on failure `reason` tells why, e.g. "No such file or directory".
bool ReadFileBounded(const std::filesystem::path& file, std::string& out, std::size_t maxBytes,
                     std::string& reason);

}  // namespace tessaril::formats
