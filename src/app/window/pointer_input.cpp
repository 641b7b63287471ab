/*
 * Keeps one contact per pointer from press to release, remembering what the press landed on so the
 * release can be judged against it. Presses, releases and clicks go through queue(), which defers
 * the call to the scene's input and notes it for the replay, while an ad choice is resolved at
 * once. pressAppearedHolds() can give a waiting contact its hold later, and up() or cancelAll()
 * then releases it like any other.
 */
#include "app/window/pointer_input.h"

#include "app/replay/input_notes.h"

namespace app {

namespace {

engine::Button* buttonAt(const std::vector<Widget>& widgets, engine::Vec2 point) {
  const Widget* w = widgetAt(widgets, point);
  return w ? w->entity->getInParent<engine::Button>() : nullptr;
}

}  // namespace

template <class Control>
void PointerInput::queue(engine::Ref<Control> target, void (Control::*action)(), replay::InputKind kind) {
  scene_.queueInput([target, action] {
    // The target is looked up again when the action runs, since it may be gone by then.
    if (Control* live = target.get()) (live->*action)();
  });
  if (const Control* now = target.get()) replay::noteWidget(scene_, *now, kind);
}

void PointerInput::down(PointerId pointer, engine::Vec2 point, const std::vector<Widget>& widgets) {
  Contact contact;
  contact.at = point;
  if (ads_.isShowing()) {
    contact.adChoice = adChoiceAt(point);
  } else if (!(ads_.bannerVisible() && bannerRect(ads_.bannerPosition()).contains(point))) {
    contact.onGame = true;
    if (const Widget* w = widgetAt(widgets, point)) {
      contact.hold = w->entity->getInParent<engine::HoldArea>();
      contact.button = w->entity->getInParent<engine::Button>();
    }
    if (contact.hold) queue(contact.hold, &engine::HoldArea::press, replay::InputKind::Press);
  }
  contacts_[pointer] = contact;
}

void PointerInput::up(PointerId pointer, engine::Vec2 point, const std::vector<Widget>& widgets) {
  auto it = contacts_.find(pointer);
  if (it == contacts_.end()) return;
  const Contact contact = it->second;
  contacts_.erase(it);

  // The choice counts only if the lift lands on the same one, so sliding off it first resolves
  // nothing.
  if (contact.adChoice != AdChoice::None && ads_.isShowing() && adChoiceAt(point) == contact.adChoice) {
    const engine::AdResult result =
        contact.adChoice == AdChoice::WatchToEnd ? engine::AdResult::Finished : engine::AdResult::Skipped;
    ads_.resolveShowing(result);
    replay::noteAd(scene_, result);
  }
  if (contact.hold) queue(contact.hold, &engine::HoldArea::release, replay::InputKind::Release);
  // An ad that opened since the press blocks the click, though the hold above is still released.
  if (contact.button && !ads_.isShowing() && buttonAt(widgets, point) == contact.button.get())
    queue(contact.button, &engine::Button::click, replay::InputKind::Click);
}

void PointerInput::pressAppearedHolds(const std::function<const std::vector<Widget>&()>& widgets) {
  for (auto& [pointer, contact] : contacts_) {
    if (!contact.waitsForHold() || ads_.isShowing()) continue;
    const Widget* w = widgetAt(widgets(), contact.at);
    if (!w) continue;
    contact.hold = w->entity->getInParent<engine::HoldArea>();
    // With the hold set, waitsForHold() turns false, so later frames do not press it again.
    if (contact.hold) queue(contact.hold, &engine::HoldArea::press, replay::InputKind::Press);
  }
}

void PointerInput::cancelAll() {
  for (const auto& [pointer, contact] : contacts_)
    if (contact.hold) queue(contact.hold, &engine::HoldArea::release, replay::InputKind::Release);
  contacts_.clear();
}

}  // namespace app
