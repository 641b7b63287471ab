#pragma once
// Makes animation content loadable: the "animations" section of scene files and the Animator
// component.
namespace engine {

class Registry;

void registerAnimation(Registry& registry);

}  // namespace engine
