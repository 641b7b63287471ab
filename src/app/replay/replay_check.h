#pragma once
// `--headless --replay FILE`: plays the file's races back as fast as they run and prints
// "replay matches" (exit 0) or where and how the first race that went another way diverged
// (exit 1). A file that cannot be played is a message on standard error and exit 2.
#include "app/options.h"

namespace app {

int checkReplay(const Options& options);

}  // namespace app
