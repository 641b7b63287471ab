#pragma once
// A zone at one end of a careful stretch of track: a racer entering a zone with CareWalk set
// starts walking carefully, one entering a zone without it stops. Leaving does nothing.
#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace game {

class Course;

class CareWalkTrigger final : public engine::Component {
 public:
  engine::Ref<Course> LS;
  bool CareWalk = true;

  static void describe(engine::TypeBuilder<CareWalkTrigger>& t);
  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool reportedNoLevel_ = false;
};

}  // namespace game
