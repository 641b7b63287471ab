#pragma once
// The component registries of the test worlds: the engine's components plus the game folders
// a world names, built once per list for the whole test run, since every scene asset made from
// a registry must be outlived by it (the registry is never freed for that reason).
#include "engine/data/registry.h"
#include "engine/engine_modules.h"

namespace testing_support {

template <void (*... Registers)(engine::Registry&)>
const engine::Registry& registryWith() {
  static const engine::Registry* registry = [] {
    auto* r = new engine::Registry;
    engine::registerEngineModules(*r);
    (Registers(*r), ...);
    return r;
  }();
  return *registry;
}

}  // namespace testing_support
