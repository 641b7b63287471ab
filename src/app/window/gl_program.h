#pragma once
// A linked GLSL ES 3.00 shader program, owned: the 3D and the 2D painters each have one.
// Needs the window's GL context to be current while it is made, used and destroyed.
#include <string>

namespace app {

class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's or linker's message: the shaders ship with
  // the program, so a failure here means a driver the window cannot run on.
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned id() const { return id_; }
  // The location of a uniform the shaders declare (-1 when the driver optimised it away).
  int uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

}  // namespace app
