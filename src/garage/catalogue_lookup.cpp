/*
 * Finds catalogue entries by position and puts a skin's material on a figure. Cars and skins go
 * through one template, so both follow the same fallback rule. The returned pointers lead into the
 * catalogue's own vectors and hold only while those are not resized.
 */
#include "garage/catalogue_lookup.h"

#include "engine/objects/entity.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace game {

namespace {
template <class Entry>
const Entry* entryOrFirst(const std::vector<Entry>& list, int index, const char* what, engine::Log& log) {
  if (list.empty()) {
    log.warning(std::string("The catalogue has no ") + what);
    return nullptr;
  }
  // With 3 entries, 0 to 2 are used as given, while -1 and 3 give entry 0.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    log.warning(std::string("No ") + what + " " + std::to_string(index) + " in the catalogue; using entry 0");
    return &list.front();
  }
  return &list[static_cast<std::size_t>(index)];
}
}  // namespace

const MyCars* carOrFirst(const Characters& catalogue, int carId, engine::Log& log) {
  return entryOrFirst(catalogue.AvailableCars, carId, "cars", log);
}

const MyChar* skinOrFirst(const Characters& catalogue, int skinIndex, engine::Log& log) {
  return entryOrFirst(catalogue.AvailableSkins, skinIndex, "skins", log);
}

void dressWithSkin(engine::Entity* figure, const MyChar& skin, engine::Log& log) {
  engine::Entity* body = figure && figure->childCount() > 0 ? figure->child(0) : nullptr;
  auto* renderer = body ? body->get<engine::Renderer>() : nullptr;
  if (!renderer) {
    log.warning("No renderer on the first child of \"" + (figure ? figure->path() : std::string("?")) +
                "\" to dress with skin \"" + skin.name + "\"");
    return;
  }
  auto materials = renderer->materials();
  // Slot 1 is written below, so two slots are the least that will do.
  if (materials.size() < 2) {
    log.warning("The renderer of \"" + body->path() + "\" has fewer than two material slots; skin \"" + skin.name +
                "\" not applied");
    return;
  }
  // Only these two entries of the list change; slots from 2 up are handed back as they were.
  materials[0] = skin.mat;
  materials[1] = skin.mat;
  renderer->setMaterials(std::move(materials));
}

}  // namespace game
