/*
 * Ties the name "Path" in content to the component type.
 */
#include "engine/path/register_path.h"

#include "engine/path/path.h"

namespace engine {

void registerPath(Registry& registry) { registry.add<Path>("Path"); }

}  // namespace engine
