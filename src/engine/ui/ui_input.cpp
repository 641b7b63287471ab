#include "engine/ui/ui_input.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/hold_area.h"

namespace engine {

namespace {

// Finds the widget now, so a wrong path is reported to the caller at once, and acts on it in
// the next input phase unless it has been destroyed by then.
template <class Widget>
bool queueOn(Scene& scene, std::string_view path, const char* widgetName, const char* action,
             void (Widget::*act)()) {
  Entity* e = scene.findPath(path);
  Widget* w = e ? e->get<Widget>() : nullptr;
  if (!w) {
    scene.log().warning(std::string("Cannot ") + action + " \"" + std::string(path) + "\": " +
                        (e ? std::string("it has no ") + widgetName : std::string("no entity has that path")));
    return false;
  }
  scene.queueInput([target = Ref<Widget>(w), act] {
    if (Widget* live = target.get()) (live->*act)();
  });
  return true;
}

}  // namespace

bool pressByPath(Scene& scene, std::string_view path) {
  return queueOn<HoldArea>(scene, path, "HoldArea", "press", &HoldArea::press);
}

bool releaseByPath(Scene& scene, std::string_view path) {
  return queueOn<HoldArea>(scene, path, "HoldArea", "release", &HoldArea::release);
}

bool clickByPath(Scene& scene, std::string_view path) {
  return queueOn<Button>(scene, path, "Button", "click", &Button::click);
}

}  // namespace engine
