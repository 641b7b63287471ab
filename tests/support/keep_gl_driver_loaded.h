#pragma once
// The GL driver (Mesa's, under SDL's offscreen video) is loaded when the window makes its
// context and unloaded again when SDL shuts down. Memory the driver keeps for its whole life
// is then held by a library that is gone, and LeakSanitizer reports it at exit as leaks from
// "<unknown module>": no suppression can name the driver any more. Keeping every library that
// is loaded once the window is open loaded until the process ends leaves the driver's memory
// reachable, so the leak check at exit still covers everything the program allocates itself.
#include <dlfcn.h>
#include <link.h>

namespace testing_support {

inline void keepLoadedLibrariesLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace testing_support
