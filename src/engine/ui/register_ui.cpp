/*
 * Ties widget component types to the names that scene files use for them.
 */
#include "engine/ui/register_ui.h"

#include "engine/ui/button.h"
#include "engine/ui/hold_area.h"
#include "engine/ui/internal/horizontal_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"

namespace engine {

// The strings are separate from the class names: a class can be renamed freely, but a changed
// string no longer matches the scene files that use it. TextLabel, the shared base, is not added
// here.
void registerUi(Registry& registry) {
  registry.add<RectTransform>("RectTransform");
  registry.add<Text>("Text");
  registry.add<RichText>("RichText");
  registry.add<Image>("Image");
  registry.add<Slider>("Slider");
  registry.add<ScrollView>("ScrollView");
  registry.add<UiGroup>("UiGroup");
  registry.add<Button>("Button");
  registry.add<HoldArea>("HoldArea");
  registry.add<HorizontalLayout>("HorizontalLayout");
}

}  // namespace engine
