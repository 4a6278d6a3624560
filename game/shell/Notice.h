#pragma once
// The short notice at the top of the playfield ("МУЗЫКА: ВКЛ"): shown for a while of frame time.
#include <cstdint>
#include <string>

namespace tessaril {

class Notice {
 public:
  static constexpr std::int32_t kShowMs = 1500;

  // The text is one of the game's, already in the player's language.
  void Show(std::string text) {
    text_ = std::move(text);
    leftMs_ = kShowMs;
  }
  // A frame showed it for lagMs. No frame runs while paused, so a notice given then shows when
  // play resumes, and at least once however long that frame took.
  void Shown(std::int32_t lagMs) {
    if (text_.empty()) return;
    leftMs_ -= lagMs;
    if (leftMs_ <= 0) text_.clear();
  }
  // Empty when none shows.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::int32_t leftMs_ = 0;  // frame time the notice still shows for
};

}  // namespace tessaril
