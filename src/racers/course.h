#pragma once
// What a racer needs of the course it races on, owned here with the racers so that they need
// not know the level above them: its length, its checkpoints, its climbing stretch, the
// careful stretches that zones on it switch on and off, and whom it tells of the player's
// finish. The level (flow/level_script.h) is the game's one course; scene data sets these
// fields on "LevelScript".
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/entity.h"

namespace game {

class Course : public engine::Component {
 public:
  float TotalLength = 0.0f;
  std::vector<float> Checkpoints;
  bool LevelClimb = false;
  float ClimbStartPoint = 5.16f;
  float ClimbEndPoint = 5.16f;

  // The player's racer on this course (the coin row follows its path), or null.
  virtual engine::Entity* playerRacer() const = 0;
  // The player's car has crossed the finish; the course's camera moves to `endCamera`.
  virtual void playerFinished(engine::Entity* endCamera) = 0;

  // A careful-walk zone tells the course that the racer whose part `x` is entered or left
  // a careful stretch; anything but a racer's tagged part is ignored.
  void SetCareWalkTrue(engine::Entity* x);
  void SetCareWalkFalse(engine::Entity* x);
};

}  // namespace game
