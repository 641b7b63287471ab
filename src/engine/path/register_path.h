#pragma once
// Makes the path component known to content as "Path".
#include "engine/data/registry.h"

namespace engine {

void registerPath(Registry& registry);

}  // namespace engine
