/*
 * Flattens the scene into the list of widgets by walking it depth first. collect() passes the
 * alpha and the canvas flag down by value, so a group fades its own subtree and not its siblings.
 * widgetAt() reads the finished list backwards, which tries the last drawn first.
 */
#include "app/window/ui_layout.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/hold_area.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"

namespace app {

namespace {

template <class T>
bool hasEnabled(const engine::Entity& e) {
  const T* c = e.get<T>();
  return c && c->enabled();
}

void collect(const engine::Entity& e, float alpha, bool onCanvas, std::vector<Widget>& out) {
  if (!e.activeInHierarchy()) return;
  onCanvas = onCanvas || drawnOnCanvas(e);
  // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. A disabled group changes nothing.
  if (const auto* group = e.get<engine::UiGroup>(); group && group->enabled())
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  if (alpha <= 0.0f) return;
  if (const auto* rect = e.get<engine::RectTransform>()) {
    const engine::Vec3 scale = e.lossyScale();
    Widget w;
    w.entity = &e;
    w.rect = CanvasRect::centred(engine::Vec2(e.position()), rect->size * engine::Vec2(scale));
    w.alpha = alpha;
    w.takesPointer = hasEnabled<engine::Image>(e) || hasEnabled<engine::Button>(e) || hasEnabled<engine::HoldArea>(e);
    out.push_back(w);
  }
  // An entity with both a rectangle and a renderer gives two entries, the model second and so on
  // top.
  if (onCanvas && hasEnabled<engine::Renderer>(e)) {
    Widget w;
    w.entity = &e;
    w.model = true;
    w.alpha = alpha;
    out.push_back(w);
  }
  for (const auto& child : e.children()) collect(*child, alpha, onCanvas, out);
}

}  // namespace

bool drawnOnCanvas(const engine::Entity& e) { return e.layer() == kUiLayer || e.get<engine::RectTransform>() != nullptr; }

std::vector<Widget> layoutWidgets(const engine::Scene& scene) {
  std::vector<Widget> out;
  for (const auto& root : scene.roots()) collect(*root, 1.0f, false, out);
  return out;
}

// The result points into `widgets` and is valid only while that vector is unchanged.
const Widget* widgetAt(const std::vector<Widget>& widgets, engine::Vec2 point) {
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    if (it->takesPointer && it->rect.contains(point)) return &*it;
  return nullptr;
}

}  // namespace app
