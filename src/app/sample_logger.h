#pragma once
// The sample scene's one component: it writes a line from every lifecycle call, from a delayed
// call and from each step of a routine, so a headless run shows the engine's order at work.
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"

namespace app {

class SampleLogger final : public engine::Component {
 public:
  std::string label = "sample";
  float delay = 0.5f;
  engine::EntityRef switchOnLater;  // switched on by the delayed call: it wakes mid-run

  static void describe(engine::TypeBuilder<SampleLogger>& t);

  void onWake() override;
  void onEnable() override;
  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onFrame() override;
  void onAfterFrame() override;
  void onDisable() override;
  void onDestroy() override;

  void Delayed();
  void SwitchOff();
  engine::Routine Countdown();

 private:
  void say(const std::string& what);
  bool physicsSeen_ = false;
  bool frameSeen_ = false;
  bool afterSeen_ = false;
};

}  // namespace app
