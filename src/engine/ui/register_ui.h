#pragma once
// Makes the widget components loadable from scene files.
namespace engine {

class Registry;

void registerUi(Registry& registry);

}  // namespace engine
