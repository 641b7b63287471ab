#include "racers/path_follower.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/path/path.h"

namespace game {

void PathFollower::describe(engine::TypeBuilder<PathFollower>& t) {
  t.field("followedPath", &PathFollower::followedPath)
      .field("endOfPathInstruction", &PathFollower::endOfPathInstruction)
      .field("speed", &PathFollower::speed)
      .field("distanceTravelled", &PathFollower::distanceTravelled)
      .method("OnPathReset", &PathFollower::OnPathReset);
}

engine::EndOfPath PathFollower::endOfPathRule() {
  switch (endOfPathInstruction) {
    case 0: return engine::EndOfPath::Loop;
    case 1: return engine::EndOfPath::Reverse;
    case 2: return engine::EndOfPath::Stop;
    default: break;
  }
  // Anything else is a slip in the level data; looping keeps the level playable and is what a
  // follower does when nobody chose a rule.
  if (!reportedBadRule_) {
    reportedBadRule_ = true;
    log().warning("PathFollower on \"" + entity().name() + "\" has endOfPathInstruction " +
                  std::to_string(endOfPathInstruction) + " (expected 0 loop, 1 reverse or 2 stop); looping instead");
  }
  return engine::EndOfPath::Loop;
}

bool PathFollower::stillPlaced(const engine::Path& path) const {
  return placed_.at != 0 && placed_.path == followedPath.id() && placed_.curveVersion == path.curveVersion() &&
         placed_.rule == endOfPathInstruction && engine::sameBits(placed_.distance, distanceTravelled) &&
         !entity().movedSince(placed_.at) && !path.entity().movedSince(placed_.at);
}

void PathFollower::onFrame() {
  const engine::Path* path = followedPath.get();
  if (!path) return;
  distanceTravelled += speed * scene().time().frameTime;
  // The same placement again would put the entity on the very spot it has.
  if (stillPlaced(*path)) return;
  const float length = path->length();
  // A path without length is broken content (the path warns about it); the entity stays put.
  if (length <= 0.0f) return;
  const float t = distanceTravelled / length;
  const engine::EndOfPath rule = endOfPathRule();
  const engine::Path::Placement place = path->placeAt(t, rule, &nearVertex_);
  entity().setPosition(place.point);
  entity().setRotation(place.rotation);
  placed_ = {followedPath.id(), path->curveVersion(), endOfPathInstruction, distanceTravelled,
             engine::Entity::transformClock()};
}

void PathFollower::OnPathReset() { distanceTravelled = 0.0f; }

}  // namespace game
