#include "engine/prefs/internal/browser_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::browser_page {

#ifdef __EMSCRIPTEN__
// The page sets these on its Module object; a program without a page (node) has neither.
bool anotherTabSaves() { return EM_ASM_INT({ return Module.crashwaySaveHeldElsewhere === true ? 1 : 0; }) != 0; }
void saveWritten() {
  EM_ASM({
    if (Module.crashwaySaved) Module.crashwaySaved();
  });
}
#else
bool anotherTabSaves() { return false; }
void saveWritten() {}
#endif

}  // namespace engine::browser_page
