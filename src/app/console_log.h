#pragma once
// How the window and the headless runner print the engine log on standard output: warnings
// marked "warning: ", the game's record as it is, and the debug lines that repeat while the
// game plays only when `verbose` (--verbose).
#include "engine/core/log.h"

namespace app {

engine::Log::Sink consoleSink(bool verbose);

}  // namespace app
