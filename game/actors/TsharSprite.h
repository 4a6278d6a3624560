#pragma once
// The ball.
#include <cstdint>

#include "game/actors/World.h"

namespace tessaril {

class TsharSprite : public Actor {
 public:
  TsharSprite(TSpriteEngine& engine, World& world) : Actor(engine, world) {}
  void HandleCollision(TSprite& other, bool& done) override;
  void MoveStep(std::int32_t moveCount) override;

  double Angle = 0.0;  // radians; 0 straight down, pi straight up, pi/2 to the right

 private:
  void flyInPieces(std::int32_t moveCount);
  void moveInFlight(double moveCount);
  void turnInTopCorners();
  void bounceOffWalls();
  void handleLostBall();
  void endTurn();
  void startNextTurn();
  void endGame();
  void completeLevel();
  void bounceOffBrick(class TMonoSprite& brick);
  void bounceOffPaddle();
};

// An extra ball at (BallX + 5, BallY + 5) with a random downward or sideways angle; BallCount+1.
void CreateExtraBall(World& world);

}  // namespace tessaril
