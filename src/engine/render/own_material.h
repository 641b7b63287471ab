#pragma once
// A component's private copy of a shared material, made the first time the component asks for
// it. Recolouring one car or one water surface must not recolour every other user of the
// shared material, nor the scene file's entry that the next reload builds from.
#include <memory>

#include "engine/render/material_ref.h"

namespace engine {

class Component;

class OwnMaterial {
 public:
  // The owner's copy standing in `slot`. When the slot holds anything else (the shared
  // material, or another one written into the slot since), that is copied into a fresh
  // instance which takes the slot, so the owner draws with what it changes. An empty slot gets
  // a blank material, with a warning naming `owner`: its scene data gave it none.
  Material& in(MaterialRef& slot, const Component& owner);

 private:
  std::shared_ptr<Material> own_;
};

}  // namespace engine
