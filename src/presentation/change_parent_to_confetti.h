#pragma once
// Moves the finish confetti into the level being played and starts it, a second after its
// first frame. Its place is a fixed spot of every level entity: the first child of the
// level's third child.
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"

namespace game {

class RaceFlow;

class ChangeParentToConfetti final : public engine::Component {
 public:
  engine::Ref<RaceFlow> GC;
  engine::EntityRef MyParticles;

  static void describe(engine::TypeBuilder<ChangeParentToConfetti>& t);
  void onFirstFrame() override;
  void ChangeParent();

 private:
  // The confetti's spot in the current level, or null after saying what is missing.
  engine::Entity* anchor();
};

}  // namespace game
