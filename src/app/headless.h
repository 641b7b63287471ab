#pragma once
#include "app/options.h"

namespace app {

// Runs the scene without a window at a fixed 1/60 s frame time, printing the log to standard
// output. Returns the process exit code.
int runHeadless(const Options& options);

}  // namespace app
