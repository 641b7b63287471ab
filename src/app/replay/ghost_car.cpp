#include "app/replay/ghost_car.h"

#include <algorithm>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/path/path.h"
#include "engine/render/renderer.h"
#include "presentation/watched_renderers.h"

namespace app::replay {

namespace {

// The mesh of a car's blob shadow, as the window knows it.
constexpr const char* kShadowMesh = "shadow";

// The copy of `from` and its active descendants under `to`: where each lies, and for each of
// the `drawn` parts its mesh in a see-through copy of its colour; how many parts it drew.
int copyDrawnParts(engine::Scene& scene, const engine::Entity& from, engine::Entity& to,
                   const std::vector<const engine::Renderer*>& drawn) {
  int copied = 0;
  for (const auto& c : from.components()) {
    const auto* renderer = dynamic_cast<const engine::Renderer*>(c.get());
    if (!renderer || std::find(drawn.begin(), drawn.end(), renderer) == drawn.end()) continue;
    auto* copy = to.add<engine::Renderer>();
    copy->mesh = renderer->mesh;
    copy->setMaterials(renderer->materials());
    engine::Material& own = copy->material();
    engine::Color colour = own.hasProperty("_Color") ? own.getColor("_Color") : engine::Color(0.8f, 0.8f, 0.8f, 1.0f);
    // Paler than the car itself, so that it shows even where it covers a car of its colour.
    colour = engine::Color(glm::mix(engine::Vec3(colour), engine::Vec3(1.0f), kGhostPaleness), colour.w * kGhostAlpha);
    own.setColor("_Color", colour);
    ++copied;
  }
  for (const auto& child : from.children()) {
    if (!child->activeSelf()) continue;
    engine::Entity* part = scene.createEntity(child->name(), &to);
    part->setLocalPosition(child->localPosition());
    part->setLocalRotation(child->localRotation());
    part->setLocalScale(child->localScale());
    copied += copyDrawnParts(scene, *child, *part, drawn);
  }
  return copied;
}

}  // namespace

// A part within a bigger one would only be blended over it once more: it adds nothing of the
// car's outline, only to the window's work.
std::vector<const engine::Renderer*> outlineParts(const engine::Entity& model) {
  struct Part {
    const engine::Renderer* renderer;
    game::WorldBox box;  // in the model's own frame
    float volume;
  };
  std::vector<Part> parts;
  const engine::Mat4 toModel = glm::inverse(model.localToWorld());
  std::vector<const engine::Entity*> open{&model};
  while (!open.empty()) {
    const engine::Entity* e = open.back();
    open.pop_back();
    for (const auto& c : e->components()) {
      const auto* renderer = dynamic_cast<const engine::Renderer*>(c.get());
      if (!renderer || !renderer->enabled() || renderer->mesh == kShadowMesh) continue;
      const game::WorldBox box = game::worldBoxOf(toModel * e->localToWorld());
      const engine::Vec3 size = box.hi - box.lo;
      parts.push_back({renderer, box, size.x * size.y * size.z});
    }
    for (const auto& child : e->children())
      if (child->activeSelf()) open.push_back(child.get());
  }
  std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.volume > b.volume; });
  std::vector<const Part*> kept;
  const auto within = [](const game::WorldBox& small, const game::WorldBox& big) {
    const engine::Vec3 give = 0.25f * (big.hi - big.lo);
    return glm::all(glm::greaterThanEqual(small.lo, big.lo - give)) && glm::all(glm::lessThanEqual(small.hi, big.hi + give));
  };
  for (const Part& p : parts)
    if (std::none_of(kept.begin(), kept.end(), [&](const Part* k) { return within(p.box, k->box); })) kept.push_back(&p);
  std::vector<const engine::Renderer*> out;
  for (const Part* k : kept) out.push_back(k->renderer);
  return out;
}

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
    drawnParts_ = copyDrawnParts(scene, *built, *car, outlineParts(*built));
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
