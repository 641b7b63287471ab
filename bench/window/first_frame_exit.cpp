// Preloaded (LD_PRELOAD) into the game or the bare program, this ends the process as soon as
// its first frame is drawn and shown: the whole process's time is then its start-up to the
// first frame, as the player waits for it. The same for both, so the two compare fairly.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  static const auto real = reinterpret_cast<void (*)(SDL_Window*)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  if (!real) {
    std::fprintf(stderr, "first_frame_exit: no SDL_GL_SwapWindow to pass the call on to\n");
    std::abort();
  }
  real(window);
  glFinish();  // the frame is on the screen, not only queued
  _exit(0);
}
