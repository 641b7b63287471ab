#pragma once
// What a scene file names as something to copy: a template of the file ("@Name") or an entity
// of the scene whose current state is cloned.
#include "engine/objects/entity.h"

namespace engine {

struct Prototype;

class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(const Prototype* p) : prototype_(p) {}
  explicit TemplateRef(Entity* live) : live_(live) {}

  const Prototype* prototype() const { return prototype_; }
  Entity* live() const { return live_.get(); }
  explicit operator bool() const { return prototype_ || live_; }

 private:
  const Prototype* prototype_ = nullptr;
  EntityRef live_;
};

}  // namespace engine
