#pragma once
// TForm1: the loading window shown while the assets load: a title picture and a bar 0 .. 50.
#include "game/machine/Platform.h"

namespace tessaril {

class TForm1 {
 public:
  explicit TForm1(LoadingWindowView& view) : view_(view) {}
  void Show();                   // title picture, bar at 5, painted at once
  void AddProgress(int amount);  // clamps to 0 .. MaxValue, repaints at once
  void Close();
  int Progress() const { return progress_; }
  bool Visible() const { return visible_; }
  static constexpr int MaxValue = 50;

 private:
  LoadingWindowView& view_;
  int progress_ = 5;
  bool visible_ = false;
};

}  // namespace tessaril
