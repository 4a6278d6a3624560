#pragma once
// For comparing builds pixel for pixel (the page's tests hold its frames to the desktop's): with
// TESSARIL_DUMP_FRAME=N:path, the 800 x 600 back buffer as the game's Nth frame left it (N from
// 1, counted in flips, which a replay drives) is written to path as a binary PPM. Without the
// variable the display holds no dump.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace tessaril {

class FrameDump {
 public:
  // The dump TESSARIL_DUMP_FRAME asks for; nullptr when it asks for none or cannot be read.
  static std::unique_ptr<FrameDump> FromEnvironment();

  FrameDump(std::uint64_t frame, std::string path) : frame_(frame), path_(std::move(path)) {}

  // A frame was drawn into the back buffer; the asked-for one is written out.
  void Flipped(const SDL_Surface& back);

 private:
  std::uint64_t frame_;
  std::string path_;
  std::uint64_t flips_ = 0;
};

}  // namespace tessaril
