/*
 * Passes input on to the scene's Recorder, found anew on each call. Without one the action still
 * takes place and just the note is left out.
 */
#include "app/replay/input_notes.h"

#include "app/replay/recorder.h"
#include "engine/objects/entity.h"
#include "engine/scene/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/hold_area.h"
#include "engine/ui/ui_input.h"

namespace app::replay {

void noteWidget(engine::Scene& scene, const engine::Component& widget, InputKind kind) {
  if (Recorder* r = scene.system<Recorder>()) r->noteWidget(widget, kind);
}

void noteAd(engine::Scene& scene, engine::AdResult result) {
  if (Recorder* r = scene.system<Recorder>()) r->noteAd(result);
}

void setProgress(engine::Scene& scene, const std::string& key, int value) {
  scene.prefs().setInt(key, value);
  if (Recorder* r = scene.system<Recorder>()) r->noteProgress(key, value);
}

// A kind other than Click or Release is treated as a press. A path that cannot be acted on returns
// false and leaves no note.
bool actByPath(engine::Scene& scene, std::string_view path, InputKind kind) {
  const bool queued = kind == InputKind::Click     ? engine::clickByPath(scene, path)
                      : kind == InputKind::Release ? engine::releaseByPath(scene, path)
                                                   : engine::pressByPath(scene, path);
  if (!queued) return false;
  // The action is so far just queued, so the widget can still be looked up by the same path for
  // the note.
  const engine::Entity* e = scene.findPath(path);
  const engine::Component* widget =
      kind == InputKind::Click ? static_cast<const engine::Component*>(e->get<engine::Button>()) : e->get<engine::HoldArea>();
  noteWidget(scene, *widget, kind);
  return true;
}

}  // namespace app::replay
