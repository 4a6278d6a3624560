#pragma once
// The frame drawer: draws the game as it stands, the playfield or the menu, the sparks, texts,
// digits, life icons and the notice, and flips. It only reads the game; what a frame changes is
// the game's own step (TGame::BeginFrame, EndFrame).
#include <string>

#include "game/machine/Platform.h"
#include "game/shell/Game.h"
#include "game/shell/TextCanvas.h"

namespace tessaril {

class FrameDrawer {
 public:
  FrameDrawer(const TGame& game, Display& display) : game_(game), display_(display) {}

  // A display initialisation brings a fresh canvas.
  void Reset() { canvas_.Reset(); }
  // One frame, drawn and flipped.
  void Draw();
  // The canvas keeps its font from frame to frame.
  const TextCanvas& Canvas() const { return canvas_; }

 private:
  void drawSparks();
  void drawPictures();
  void drawTexts();
  void drawMenuTexts();
  // The longest start of the text that fits the width in the canvas's font.
  std::string fitText(const std::string& text, int width) const;
  void drawDebugOverlay();
  void drawScoreAndLives();
  void drawMenuAnimations();
  void drawNotice();

  const TGame& game_;
  Display& display_;
  TextCanvas canvas_;
};

}  // namespace tessaril
