#include "game/assets/PicturePrefetch.h"

#include <system_error>
#include <utility>

#include "formats/Catalogue.h"
#include "game/engine/Threads.h"

namespace tessaril {
namespace fs = std::filesystem;

PicturePrefetch::PicturePrefetch(fs::path folder, std::uintmax_t maxBytes) {
  // Without threads nothing is read ahead: the loading step reads each picture itself, between
  // the steps of its bar, as it does for any picture the thread did not get to.
  if constexpr (!kHasThreads) return;
  thread_ = std::thread([this, folder = std::move(folder), maxBytes] { Read(folder, maxBytes); });
}

PicturePrefetch::~PicturePrefetch() {
  if (thread_.joinable()) thread_.join();
}

void PicturePrefetch::Read(const fs::path& folder, std::uintmax_t maxBytes) {
  std::uintmax_t total = 0;
  for (const catalogue::PackPicture& picture : catalogue::PackPictures()) {
    const fs::path file = folder / picture.File;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    // Past the bound the step's own reading stops with its message; nothing more is read here.
    if (!error && size > maxBytes - total) return;
    if (!error) total += size;
    try {
      ready_.emplace(file, LoadBitmapFile(file));
    } catch (...) {
      // Left for the step to read again and report.
    }
  }
}

std::optional<Bitmap> PicturePrefetch::Take(const fs::path& file) {
  if (thread_.joinable()) thread_.join();
  const auto it = ready_.find(file);
  if (it == ready_.end()) return std::nullopt;
  std::optional<Bitmap> picture(std::move(it->second));
  ready_.erase(it);
  return picture;
}

}  // namespace tessaril
