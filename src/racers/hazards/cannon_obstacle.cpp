/*
 * The cannon has no flight logic of its own: ThrowCannon switches the ball on and rewinds its
 * PathFollower, which then moves it frame by frame, while ShowCannonImpace replays the effect
 * entity. A missing part is logged once per cannon.
 */
#include "racers/hazards/cannon_obstacle.h"

#include "engine/core/log.h"
#include "racers/hazards/replay_effect.h"
#include "racers/path_follower.h"

namespace game {

void CannonObstacle::describe(engine::TypeBuilder<CannonObstacle>& t) {
  t.field("CannonBall", &CannonObstacle::CannonBall)
      .field("CannonImpact", &CannonObstacle::CannonImpact)
      .method("ThrowCannon", &CannonObstacle::ThrowCannon)
      .method("ShowCannonImpace", &CannonObstacle::ShowCannonImpace);
}

void CannonObstacle::ThrowCannon() {
  if (CannonBall) {
    CannonBall->setActive(true);
    if (auto* flight = CannonBall->get<PathFollower>()) {
      // Back to the muzzle: the ball flies its path again from the start at its follower's speed.
      flight->distanceTravelled = 0.0f;
      return;
    }
  }
  // Reached with no CannonBall, or with one that was switched on but has no PathFollower; both
  // cases share one flag and so one message.
  if (!reportedNoBall_)
    log().warning("CannonObstacle on \"" + entity().path() + "\" has no CannonBall with a PathFollower to throw");
  reportedNoBall_ = true;
}

void CannonObstacle::ShowCannonImpace() {
  if (CannonImpact) {
    replayEffect(*CannonImpact);
  } else if (!reportedNoImpact_) {
    log().warning("CannonObstacle on \"" + entity().path() + "\" has no CannonImpact to replay");
    reportedNoImpact_ = true;
  }
}

}  // namespace game
