#pragma once
// Reads one entry of a scene file's "animations" section (the form is in
// animation_controller.h). Every fault is reported through the load context with its location,
// so a broken controller stops the scene load with a clear message instead of misbehaving.
#include <memory>

#include "engine/anim/animation_controller.h"
#include "engine/data/registry.h"

namespace engine {

// Null after reporting at least one content error.
std::shared_ptr<const AnimationController> readAnimationController(const JsonValue& v, LoadContext& ctx);

}  // namespace engine
