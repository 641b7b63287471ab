#include "app/replay/ghost_car.h"

#include "engine/scene/scene.h"
#include "engine/path/path.h"
#include "engine/render/renderer.h"

namespace app::replay {

namespace {

// The copy of `from` and its active descendants under `to`: where each lies, and for each
// drawn part its mesh in a see-through copy of its colour. A car's shadow is left out: a
// ghost casts none.
void copyDrawnParts(engine::Scene& scene, const engine::Entity& from, engine::Entity& to) {
  for (const auto& c : from.components()) {
    const auto* renderer = dynamic_cast<const engine::Renderer*>(c.get());
    if (!renderer || !renderer->enabled() || renderer->mesh == "blob") continue;
    auto* copy = to.add<engine::Renderer>();
    copy->mesh = renderer->mesh;
    copy->setMaterials(renderer->materials());
    engine::Material& own = copy->material();
    engine::Color colour = own.hasProperty("_Color") ? own.getColor("_Color") : engine::Color(0.8f, 0.8f, 0.8f, 1.0f);
    // Paler than the car itself, so that it shows even where it covers a car of its colour.
    colour = engine::Color(glm::mix(engine::Vec3(colour), engine::Vec3(1.0f), kGhostPaleness), colour.w * kGhostAlpha);
    own.setColor("_Color", colour);
  }
  for (const auto& child : from.children()) {
    if (!child->activeSelf()) continue;
    engine::Entity* part = scene.createEntity(child->name(), &to);
    part->setLocalPosition(child->localPosition());
    part->setLocalRotation(child->localRotation());
    part->setLocalScale(child->localScale());
    copyDrawnParts(scene, *child, *part);
  }
}

}  // namespace

CarSeat seatOf(const engine::Entity& car, const engine::Entity& racer) {
  const engine::Quat toRacer = glm::inverse(racer.rotation());
  const engine::Vec3 racerScale = racer.lossyScale();
  return {toRacer * (car.position() - racer.position()) / racerScale, toRacer * car.rotation(),
          car.lossyScale() / racerScale};
}

GhostCar::GhostCar(engine::Scene& scene, const engine::TemplateRef& model, engine::Ref<engine::Path> path,
                   const CarSeat& seat)
    : path_(std::move(path)) {
  engine::Entity* root = scene.createEntity("GhostRun");
  root->setActive(false);  // shown once placed
  root_ = root;
  engine::Entity* car = scene.createEntity("Car", root);
  car->setLocalPosition(seat.position);
  car->setLocalRotation(seat.rotation);
  car->setLocalScale(seat.scale);
  // The model is built switched off, as it stands in the catalogue, and stays so until the
  // scene goes: nothing of it wakes, and only its drawn parts are copied.
  if (engine::Entity* built = scene.instantiate(model, root)) {
    built->setActive(false);
    copyDrawnParts(scene, *built, *car);
  }
}

void GhostCar::place(GhostPlace at) {
  engine::Entity* root = root_.get();
  const engine::Path* path = path_.get();
  if (!root || !path) return;
  root->setActive(at.shown);
  const float length = path->length();
  if (!at.shown || length <= 0.0f) return;
  // A racer's follower stops at the end of its lane, and so does the ghost.
  const engine::Path::Placement place = path->placeAt(at.distance / length, engine::EndOfPath::Stop, &near_);
  root->setPosition(place.point);
  root->setRotation(place.rotation);
}

}  // namespace app::replay
