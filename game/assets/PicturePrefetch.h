#pragma once
// The pack's pictures read and decoded on a thread of their own, started before the loading
// window shows, so that the loading step finds them ready instead of reading them while the
// player waits. The step still asks for every file in its own order and charges its budget as
// before; a file the thread could not read, or did not get to, is simply read again there, so
// every error is reported where and as it always was.
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "game/engine/Bitmap.h"

namespace tessaril {

class PicturePrefetch {
 public:
  // Starts reading every picture file of the pack in folder, up to maxBytes of files together.
  PicturePrefetch(std::filesystem::path folder, std::uintmax_t maxBytes);
  ~PicturePrefetch();
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // The picture of that file (folder / the pack's name of it), once: waits for the thread to
  // finish, then hands the picture over. Nothing if the thread could not read it.
  std::optional<Bitmap> Take(const std::filesystem::path& file);

 private:
  void Read(const std::filesystem::path& folder, std::uintmax_t maxBytes);

  std::map<std::filesystem::path, Bitmap> ready_;  // written by the thread until it is joined
  std::thread thread_;
};

}  // namespace tessaril
