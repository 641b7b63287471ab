#pragma once
// Reading the real window's pixels where the game's widgets are: a canvas point's colour,
// whether it shows a paint under any light, and how many pixels of a widget show it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/window/canvas.h"
#include "app/window/ui_layout.h"
#include "app/window/window.h"
#include "engine/scene/scene.h"

namespace testing_support {

struct Rgb {
  int r, g, b;
};

inline Rgb pixel(const app::WindowFrame& f, engine::Vec2 canvasPoint) {
  const engine::Vec2 at = app::CanvasView({f.width, f.height}).toSurface(canvasPoint);
  const int x = std::clamp(static_cast<int>(at.x), 0, f.width - 1);
  const int y = std::clamp(static_cast<int>(at.y), 0, f.height - 1);
  const std::uint8_t* p = &f.rgba[static_cast<std::size_t>((y * f.width + x) * 4)];
  return {p[0], p[1], p[2]};
}

// A pixel of a surface painted `paint` under any light: the same hue, some brightness.
inline bool showsPaint(Rgb p, engine::Color paint) {
  const float pr = static_cast<float>(p.r), pg = static_cast<float>(p.g), pb = static_cast<float>(p.b);
  const float lengths = std::sqrt(pr * pr + pg * pg + pb * pb) * glm::length(engine::Vec3(paint));
  if (std::max({p.r, p.g, p.b}) < 40 || lengths <= 0.0f) return false;
  return (pr * paint.x + pg * paint.y + pb * paint.z) / lengths > 0.985f;
}

// How many pixels inside a canvas rectangle show `paint`.
inline int paintedPixels(const app::WindowFrame& f, const app::CanvasRect& r, engine::Color paint) {
  int count = 0;
  for (float y = r.min.y; y < r.max.y; y += 1.0f)
    for (float x = r.min.x; x < r.max.x; x += 1.0f) count += showsPaint(pixel(f, {x, y}), paint);
  return count;
}

// Where a widget of the scene is drawn on the canvas; fails the test when it is not drawn.
inline app::CanvasRect rectOf(engine::Scene& scene, const engine::Entity& e) {
  for (const app::Widget& w : app::layoutWidgets(scene))
    if (w.entity == &e && !w.model) return w.rect;
  ADD_FAILURE() << e.name() << " is not on screen";
  return {};
}

}  // namespace testing_support
