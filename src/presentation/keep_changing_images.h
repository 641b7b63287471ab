#pragma once
// Shows one of its images at a time, each for 2.5 s, in list order and round again. The first
// shows at once.
#include <vector>

#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/objects/entity.h"
#include "engine/sched/routine.h"

namespace game {

class KeepChangingImages final : public engine::Component {
 public:
  std::vector<engine::EntityRef> Images;
  int counter = 0;  // the image shown next

  static void describe(engine::TypeBuilder<KeepChangingImages>& t);
  void onFirstFrame() override;
  engine::Routine KeepChanging();

 private:
  // One wait made when the component is built and reused for every image.
  engine::WaitSeconds waitTime{2.5f};
};

}  // namespace game
