#pragma once
// The GL calls of the window's frames as a file: written by the recorder preloaded into the
// game (gl_trace_recorder.cpp), played by the bare program (bare_gles.cpp), so that the two
// draw the same frames with the same shaders, buffers and textures.
//
// Each call is its operation (one byte), then its arguments as 32-bit words, then, for the
// calls that hand GL bytes (shader sources, buffer and texture data, uniform values), a word
// with their length and the bytes. The names GL made (buffers, textures, shaders, programs,
// uniform locations) are recorded as the game got them; the player maps them onto its own.
#include <cstdint>

namespace gl_trace {

enum class Op : std::uint8_t {
  Frame = 1,  // SDL_GL_SwapWindow
  ActiveTexture,
  AttachShader,
  BindBuffer,
  BindTexture,
  BindVertexArray,
  BlendFunc,
  BufferData,
  Clear,
  ClearColor,
  CompileShader,
  CreateProgram,
  CreateShader,
  DeleteBuffers,
  DeleteProgram,
  DeleteShader,
  DeleteTextures,
  DeleteVertexArrays,
  DepthFunc,
  DepthMask,
  Disable,
  DrawArrays,
  DrawElements,
  Enable,
  EnableVertexAttribArray,
  Finish,
  FrontFace,
  GenBuffers,
  GenTextures,
  GenVertexArrays,
  GetUniformLocation,
  LinkProgram,
  PixelStorei,
  PolygonOffset,
  ReadPixels,
  Scissor,
  ShaderSource,
  TexImage2D,
  TexParameteri,
  Uniform1f,
  Uniform1i,
  Uniform3fv,
  Uniform4f,
  Uniform4fv,
  UniformMatrix3fv,
  UniformMatrix4fv,
  UseProgram,
  VertexAttribPointer,
  Viewport,
};

// The environment variable that names the file the recorder writes.
inline constexpr const char* kTraceVariable = "CRASHWAY_GL_TRACE";

}  // namespace gl_trace
