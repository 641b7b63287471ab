#pragma once
// Where the widgets of the scene are on the canvas, in the order they are drawn. The painter
// draws this list and the pointer input hit-tests the same list, so what the player sees is
// what the player touches.
//
// 3D models shown on the canvas (the garage's car exhibits, the lobby's cars) are in the list
// too, in their place among the widgets: a card is drawn, then its car, then whatever lies
// over the card. Their world placement is read as canvas units.
#include <vector>

#include "app/window/canvas.h"
#include "engine/objects/entity.h"
#include "engine/scene/scene.h"

namespace app {

// The layer of the user interface: renderers on it belong to the canvas, never to the world.
inline constexpr int kUiLayer = 5;

// True when `e` is drawn on the canvas rather than in the world: it is on the UI layer, or it
// is a widget (a RectTransform), and so is everything under it.
bool drawnOnCanvas(const engine::Entity& e);

struct Widget {
  const engine::Entity* entity = nullptr;
  bool model = false;         // a renderer on the canvas: no rect, never takes the pointer
  CanvasRect rect;
  float alpha = 1.0f;         // every group above it multiplied in, each clamped to [0, 1]
  bool takesPointer = false;  // an enabled image, button or hold area: it stops a finger
};

// Every entity with a RectTransform that is active in the hierarchy, and every enabled
// renderer drawn on the canvas, back to front (scene order: a parent before its children,
// later siblings on top). A widget is centred on its entity's world position, its size scaled
// by the entity's world scale. Subtrees under a group faded to alpha 0 are left out: an
// invisible screen neither draws nor takes touches.
std::vector<Widget> layoutWidgets(const engine::Scene& scene);

// The widget a pointer at `point` lands on: the topmost that takes the pointer and contains
// the point; null when there is none.
const Widget* widgetAt(const std::vector<Widget>& widgets, engine::Vec2 point);

}  // namespace app
