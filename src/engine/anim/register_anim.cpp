/*
 * Registers the section's loader, which hands its result on as a void pointer that the Animator's
 * controller field casts back, and the component.
 */
#include "engine/anim/register_anim.h"

#include "engine/anim/animator.h"
#include "engine/anim/internal/controller_reader.h"

namespace engine {

void registerAnimation(Registry& registry) {
  registry.addResourceSection(std::string(kAnimationSection), [](const std::string& /*name*/, const JsonValue& v, LoadContext& ctx) {
    return std::shared_ptr<const void>(readAnimationController(v, ctx));
  });
  registry.add<Animator>("Animator");
}

}  // namespace engine
