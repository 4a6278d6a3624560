#pragma once
// What the actors see of the game: the state record, the playfield pictures, sounds and force
// feedback, the random generator, the sprites, and the few procedures a ball sets off. The main
// form implements it and hands it to every actor it makes; an actor never reaches further.
#include <cstdint>
#include <string_view>

#include "formats/Catalogue.h"
#include "game/actors/GameState.h"
#include "game/engine/ImageList.h"
#include "game/engine/Maths.h"
#include "game/engine/Sprite.h"

namespace tessaril {

class World {
 public:
  virtual ~World() = default;

  virtual GameState& State() = 0;
  // A picture of the playfield list, letter case ignored; throws when there is none.
  virtual const PictureItem& Picture(std::string_view name) = 0;
  // A sound of the wave list, played without waiting; throws when there is none.
  virtual void PlaySound(std::string_view name) = 0;
  // The force-feedback effect "eff1"; throws for any other name.
  virtual void StartEffect(std::string_view name) = 0;
  // Reseeds the random generator from the performance counter.
  virtual void Randomize() = 0;
  virtual std::int32_t Random(std::int32_t n) = 0;  // 0 .. n - 1
  virtual double RandomReal() = 0;                  // [0, 1)
  // The sine, cosine and power this game plays with (a replay plays with those it was made with).
  virtual const RulesMaths& Maths() const = 0;
  // The main window's size W x H in pixels.
  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;
  virtual TSpriteEngine& Sprites() = 0;

  // The game's procedures that a ball's step sets off.
  virtual void Button1Click() = 0;     // serve a fresh ball
  virtual void Button2Click() = 0;     // load level LevelNo
  virtual void RestartTimer2() = 0;    // the launch delay starts again
  virtual void ShowRecordEntry() = 0;  // the game-over record entry, modal

  // The paddle's picture at its current size: "pod" + PaddleSize.
  const PictureItem& PaddlePicture() {
    return Picture(catalogue::ItemName("pod", State().PaddleSize));
  }

  // A new sprite of class T, made with this world.
  template <class T>
  T& Spawn() {
    return Sprites().template Create<T>(*this);
  }
  // A new sprite of class T showing this picture, at its size.
  template <class T>
  T& SpawnSized(const PictureItem& picture) {
    T& sprite = Spawn<T>();
    sprite.Image = &picture;
    sprite.Width = picture.Width();
    sprite.Height = picture.Height();
    return sprite;
  }
  // Calls visit for every sprite of class T from position 1 on (0 is the backdrop), dead ones
  // included; the count is read again after each visit, as the game's loops do.
  template <class T, class Visit>
  void ForEach(Visit&& visit) {
    TSpriteEngine& engine = Sprites();
    for (std::int32_t i = 1; i < engine.SpriteCount(); ++i)
      if (auto* sprite = dynamic_cast<T*>(&engine.SpriteAt(i))) visit(*sprite);
  }
};

// A sprite of the game: a picture sprite that knows its world.
class Actor : public TImageSprite {
 public:
  Actor(TSpriteEngine& engine, World& world) : TImageSprite(engine), world_(world) {}
  World& GameWorld() const { return world_; }

 protected:
  GameState& State() const { return world_.State(); }

 private:
  World& world_;
};

}  // namespace tessaril
