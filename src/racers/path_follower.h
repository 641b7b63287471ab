#pragma once
// Places its entity on a path at the distance travelled, facing along the path, in every
// rendered frame. Racers, cannon balls and coins move only through this: their speed, their
// distance and whether the follower is on.
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"
#include "engine/path/end_of_path.h"

namespace engine {
class Path;
}

namespace game {

class PathFollower final : public engine::Component {
 public:
  engine::Ref<engine::Path> followedPath;
  int endOfPathInstruction = 0;  // loop = 0, reverse = 1, stop = 2
  float speed = 5.0f;            // path units per second
  float distanceTravelled = 0.0f;

  static void describe(engine::TypeBuilder<PathFollower>& t);
  void onFrame() override;
  void OnPathReset();

 private:
  engine::EndOfPath endOfPathRule();

  // The last placement and what it was worked out from. While none of it has changed and
  // nothing has moved the entity or the path since, the entity is already where it belongs
  // (coins lie still on their lane; a cannon ball rests at the end of its flight).
  struct Placed {
    engine::ObjectId path;
    std::uint64_t curveVersion = 0;
    int rule = 0;
    float distance = 0.0f;
    std::uint64_t at = 0;  // the transform clock after placing; 0 for never
  };
  bool stillPlaced(const engine::Path& path) const;

  bool reportedBadRule_ = false;
  Placed placed_;
  std::size_t nearVertex_ = 0;  // where on its path's samples the last placement lay
};

}  // namespace game
