/*
 * Turns pointer contacts into ad choices, hold presses and button clicks. down records what was
 * touched under the pointer's id, and up compares that record with the release point before
 * acting. Control actions are queued on the scene, while an ad's outcome is resolved at once.
 */
#include "app/window/pointer_input.h"

namespace app {

namespace {

engine::Button* buttonAt(const std::vector<Widget>& widgets, engine::Vec2 point) {
  const Widget* w = widgetAt(widgets, point);
  return w ? w->entity->getInParent<engine::Button>() : nullptr;
}

}  // namespace

template <class Control>
void PointerInput::queue(engine::Ref<Control> target, void (Control::*action)()) {
  // The Ref is looked up again when the queued action runs, as the control may be gone by then.
  scene_.queueInput([target, action] {
    if (Control* live = target.get()) (live->*action)();
  });
}

void PointerInput::down(PointerId pointer, engine::Vec2 point, const std::vector<Widget>& widgets) {
  Contact contact;
  if (ads_.isShowing()) {
    // The hold and button stay empty here, so a touch on the ad cannot reach the game beneath.
    contact.adChoice = adChoiceAt(point);
  } else if (!(ads_.bannerVisible() && bannerRect(ads_.bannerPosition()).contains(point))) {
    if (const Widget* w = widgetAt(widgets, point)) {
      contact.hold = w->entity->getInParent<engine::HoldArea>();
      contact.button = w->entity->getInParent<engine::Button>();
    }
    if (contact.hold) queue(contact.hold, &engine::HoldArea::press);
  }
  // A touch on the banner or on nothing is stored too, as an empty contact that does nothing on
  // release.
  contacts_[pointer] = contact;
}

void PointerInput::up(PointerId pointer, engine::Vec2 point, const std::vector<Widget>& widgets) {
  auto it = contacts_.find(pointer);
  if (it == contacts_.end()) return;
  const Contact contact = it->second;
  contacts_.erase(it);

  if (contact.adChoice != AdChoice::None && ads_.isShowing() && adChoiceAt(point) == contact.adChoice)
    ads_.resolveShowing(contact.adChoice == AdChoice::WatchToEnd ? engine::AdResult::Finished
                                                                 : engine::AdResult::Skipped);
  // The release does not depend on where the finger lifts or whether an ad has appeared, so a
  // pressed hold area is not left held.
  if (contact.hold) queue(contact.hold, &engine::HoldArea::release);
  // Sliding off the button before lifting cancels the click.
  if (contact.button && !ads_.isShowing() && buttonAt(widgets, point) == contact.button.get())
    queue(contact.button, &engine::Button::click);
}

void PointerInput::cancelAll() {
  // Holds are released but no button is clicked and no ad is resolved.
  for (const auto& [pointer, contact] : contacts_)
    if (contact.hold) queue(contact.hold, &engine::HoldArea::release);
  contacts_.clear();
}

}  // namespace app
