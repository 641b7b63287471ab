#pragma once
// Driving widgets without a screen: the headless runner and tests press, release and click
// widgets by entity path. Each action waits in the scene's input queue and runs in the input
// phase of the next frame, where a finger on the touch screen would arrive.
#include <string_view>

namespace engine {

class Scene;

// False, with a warning in the log, when no entity has that path or it carries no such widget.
bool pressByPath(Scene& scene, std::string_view path);    // HoldArea::press
bool releaseByPath(Scene& scene, std::string_view path);  // HoldArea::release
bool clickByPath(Scene& scene, std::string_view path);    // Button::click

}  // namespace engine
