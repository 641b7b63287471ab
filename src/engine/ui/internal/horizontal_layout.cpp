/*
 * Walks the active children with a running left edge and changes only the x of each.
 */
#include "engine/ui/internal/horizontal_layout.h"

#include "engine/objects/entity.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void HorizontalLayout::arrange() {
  const auto* own = entity().get<RectTransform>();
  // A rectangle 300 wide with padding 10 starts at -140, so a first child 100 wide is centred at
  // -90.
  float left = (own ? -own->size.x * 0.5f : 0.0f) + padding;
  for (const auto& child : entity().children()) {
    if (!child->activeSelf()) continue;
    const auto* rect = child->get<RectTransform>();
    const float width = rect ? rect->size.x * child->localScale().x : 0.0f;
    Vec3 p = child->localPosition();
    p.x = left + width * 0.5f;
    child->setLocalPosition(p);
    left += width + spacing;
  }
}

}  // namespace engine
