/*
 * Keeps the loading bar's count and passes it to the window's view; Show paints the current count
 * without resetting it, and adding 10 to 45 stops at 50.
 */
#include "game/assets/LoadingWindow.h"

#include <algorithm>

#include "game/assets/StoredAssets.h"

namespace tessaril {

void TForm1::Show() {
  visible_ = true;
  view_.Show(StoredPicture("loading"));
  view_.SetProgress(progress_, MaxValue);
}

void TForm1::AddProgress(int amount) {
  progress_ = std::clamp(progress_ + amount, 0, MaxValue);
  view_.SetProgress(progress_, MaxValue);
}

void TForm1::Close() {
  visible_ = false;
  view_.Close();
}

}  // namespace tessaril
