#pragma once
// Tweens move, turn or scale an entity over a duration of game time. Each one is a function of
// the time since it began, so it lands exactly on its target when the duration is up, and it
// goes quietly when its entity is destroyed.
#include <vector>

#include "engine/objects/entity.h"
#include "engine/core/math.h"

namespace engine {

enum class Ease { OutQuad, Linear };
float applyEase(Ease e, float t);

class Tweens {
 public:
  // Quadratic ease-out is the default easing.
  void moveWorld(Entity& e, Vec3 target, float seconds, Ease ease = Ease::OutQuad);
  void moveLocal(Entity& e, Vec3 target, float seconds, Ease ease = Ease::OutQuad);
  // Turns the local rotation to the target by the shortest way.
  void rotateLocal(Entity& e, Quat target, float seconds, Ease ease = Ease::OutQuad);
  void rotateLocalEuler(Entity& e, Vec3 degrees, float seconds, Ease ease = Ease::OutQuad) {
    rotateLocal(e, quatFromEuler(degrees), seconds, ease);
  }
  void scale(Entity& e, Vec3 target, float seconds, Ease ease = Ease::OutQuad);

  // Called once a frame with the game time; tweens begun in this frame hold their start.
  void advance(double now);
  void clear() { tweens_.clear(); }
  std::size_t activeCount() const { return tweens_.size(); }
  void setClock(const double* gameTime) { now_ = gameTime; }

 private:
  enum class Kind { MoveWorld, MoveLocal, RotateLocal, Scale };
  struct Tween {
    EntityRef target;
    Kind kind;
    Ease ease;
    double start;
    float duration;
    Vec3 fromV, toV;
    Quat fromQ, toQ;
  };
  void add(Entity& e, Kind k, Vec3 from, Vec3 to, Quat fq, Quat tq, float seconds, Ease ease);
  static void apply(Tween& t, float u);

  std::vector<Tween> tweens_;
  const double* now_ = nullptr;
};

}  // namespace engine
