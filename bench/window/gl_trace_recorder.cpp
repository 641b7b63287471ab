// Preloaded into the game (LD_PRELOAD), this writes every GL call the window makes, and each
// swap of the window, to the file CRASHWAY_GL_TRACE names (gl_trace.h), then makes the call.
// It wraps exactly the GL functions the window front end calls.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gl_trace.h"

namespace {

using gl_trace::Op;

// Each record goes through call first and then, for calls that carry data, through bytes. Nothing
// in the file marks where a record ends, so a wrapper has to write its words in a fixed number and
// order, and the pair must not be split by another record.
class Writer {
 public:
  // With the variable unset or the file not writable, file_ stays null: one message is printed,
  // call and bytes then return at once, and the game runs on unrecorded.
  Writer() {
    const char* path = std::getenv(gl_trace::kTraceVariable);
    file_ = path ? std::fopen(path, "wb") : nullptr;
    if (!file_) std::fprintf(stderr, "gl_trace_recorder: set %s to a file it can write\n", gl_trace::kTraceVariable);
  }
  // Closing writes out what stdio still holds in its buffer. The one Writer is a static, so this
  // runs at a normal exit of the process.
  ~Writer() {
    if (file_) std::fclose(file_);
  }
  // A copy would hold the same FILE and close it a second time.
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // The arguments are written from left to right, as the comma fold guarantees, so the order in
  // the file is the order at the call site.
  template <class... Args>
  void call(Op op, Args... args) {
    if (!file_) return;
    std::fputc(static_cast<int>(op), file_);
    (word(args), ...);
  }
  // Writes the length even when it is zero, so a reader finds the word in each record of such an
  // operation. With size 0 the data pointer is not touched and may be null.
  void bytes(const void* data, std::size_t size) {
    if (!file_) return;
    word(static_cast<std::uint32_t>(size));
    if (size > 0) std::fwrite(data, 1, size, file_);
  }

 private:
  // Makes any argument exactly one 32-bit word, in the machine's own byte order. The branch is
  // picked by type while compiling: a float keeps its bits, so 1.0f is written as 0x3F800000 and
  // not as the integer 1.
  template <class T>
  void word(T value) {
    std::uint32_t w = 0;
    if constexpr (std::is_same_v<T, float>) {
      w = std::bit_cast<std::uint32_t>(value);
    } else if constexpr (std::is_pointer_v<T>) {
      w = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value));  // an offset into a bound buffer
    } else {
      // Narrow types such as GLboolean are widened to the full word. Negative integers wrap, so -1
      // is written as 0xFFFFFFFF and comes back as -1 when cast to a signed 32-bit type.
      w = static_cast<std::uint32_t>(value);
    }
    std::fwrite(&w, sizeof w, 1, file_);
  }
  std::FILE* file_ = nullptr;
};

// The writer is made on first use, so the file is opened by the first wrapped call and not while
// the library loads.
Writer& out() {
  static Writer writer;
  return writer;
}

// RTLD_NEXT searches the libraries after this one. A plain lookup by name could find the wrapper
// itself, which would then call itself without end.
template <class F>
F next(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) {
    std::fprintf(stderr, "gl_trace_recorder: no %s to pass the call on to\n", name);
    std::abort();
  }
  return reinterpret_cast<F>(f);
}

// The static sits inside each wrapper, so the lookup runs once per function, at its first call.
// The type is taken from the declaration in the header, so the pointer always matches the wrapped
// function.
#define REAL(name) static const auto real = next<decltype(&name)>(#name)
// A call whose arguments are all it hands GL: they are written as they are, then passed on.
#define PASS(name, op, params, ...)      \
  void name params {                     \
    REAL(name);                          \
    out().call(Op::op, __VA_ARGS__);     \
    real(__VA_ARGS__);                   \
  }
// Names GL made, written once they are made; names given back, written before they go.
#define NAMES_MADE(name, op)                                                 \
  void name(GLsizei n, GLuint* names) {                                      \
    REAL(name);                                                              \
    real(n, names);                                                          \
    out().call(Op::op);                                                      \
    out().bytes(names, static_cast<std::size_t>(n) * sizeof(GLuint));        \
  }
// For n = 2 the record is the operation byte, the length 8 and the two names; the count is the
// length divided by 4.
#define NAMES_GONE(name, op)                                                 \
  void name(GLsizei n, const GLuint* names) {                                \
    REAL(name);                                                              \
    out().call(Op::op);                                                      \
    out().bytes(names, static_cast<std::size_t>(n) * sizeof(GLuint));        \
    real(n, names);                                                          \
  }
// Uniform vectors and matrices of `per` floats each.
#define VALUES(name, op, per)                                                \
  void name(GLint location, GLsizei count, const GLfloat* v) {               \
    REAL(name);                                                              \
    out().call(Op::op, location, count);                                     \
    out().bytes(v, static_cast<std::size_t>(count) * (per) * sizeof(GLfloat)); \
    real(location, count, v);                                                \
  }
// The transpose flag is written as a third word after the count. Two 4x4 matrices give 2 * 16 * 4
// = 128 bytes of values.
#define MATRICES(name, op, per)                                                  \
  void name(GLint location, GLsizei count, GLboolean transpose, const GLfloat* v) { \
    REAL(name);                                                                  \
    out().call(Op::op, location, count, transpose);                              \
    out().bytes(v, static_cast<std::size_t>(count) * (per) * sizeof(GLfloat));   \
    real(location, count, transpose, v);                                         \
  }

// These two start at GL's own initial values and follow glPixelStorei, so that glTexImage2D can
// work out how many bytes GL will read without asking GL.
GLint unpackRowLength = 0;
GLint unpackAlignment = 4;

}  // namespace

extern "C" {

// The mark is written before the swap, so it closes the frame whose calls stand before it in the
// file.
void SDL_GL_SwapWindow(SDL_Window* window) {
  REAL(SDL_GL_SwapWindow);
  out().call(Op::Frame);
  real(window);
}

// Each of these records has a fixed size: glActiveTexture takes 1 + 4 = 5 bytes, glViewport with
// its four arguments 1 + 16 = 17.
PASS(glActiveTexture, ActiveTexture, (GLenum texture), texture)
PASS(glAttachShader, AttachShader, (GLuint program, GLuint shader), program, shader)
PASS(glBindBuffer, BindBuffer, (GLenum target, GLuint buffer), target, buffer)
PASS(glBindTexture, BindTexture, (GLenum target, GLuint texture), target, texture)
PASS(glBindVertexArray, BindVertexArray, (GLuint array), array)
PASS(glBlendFunc, BlendFunc, (GLenum sfactor, GLenum dfactor), sfactor, dfactor)
void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  REAL(glBufferData);
  out().call(Op::BufferData, target, usage);
  out().bytes(data, data ? static_cast<std::size_t>(size) : 0);
  real(target, size, data, usage);
}
PASS(glClear, Clear, (GLbitfield mask), mask)
PASS(glClearColor, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), r, g, b, a)
PASS(glCompileShader, CompileShader, (GLuint shader), shader)
GLuint glCreateProgram() {
  REAL(glCreateProgram);
  // The real call comes first here, since the name to record is known only once GL has returned
  // it.
  const GLuint made = real();
  out().call(Op::CreateProgram, made);
  return made;
}
GLuint glCreateShader(GLenum type) {
  REAL(glCreateShader);
  // The type is recorded along with the name, because a shader of the same kind cannot be made
  // from the name alone.
  const GLuint made = real(type);
  out().call(Op::CreateShader, type, made);
  return made;
}
NAMES_GONE(glDeleteBuffers, DeleteBuffers)
PASS(glDeleteProgram, DeleteProgram, (GLuint program), program)
PASS(glDeleteShader, DeleteShader, (GLuint shader), shader)
NAMES_GONE(glDeleteTextures, DeleteTextures)
NAMES_GONE(glDeleteVertexArrays, DeleteVertexArrays)
PASS(glDepthFunc, DepthFunc, (GLenum func), func)
PASS(glDepthMask, DepthMask, (GLboolean flag), flag)
PASS(glDisable, Disable, (GLenum cap), cap)
PASS(glDrawArrays, DrawArrays, (GLenum mode, GLint first, GLsizei count), mode, first, count)
PASS(glDrawElements, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices), mode, count, type, indices)
PASS(glEnable, Enable, (GLenum cap), cap)
PASS(glEnableVertexAttribArray, EnableVertexAttribArray, (GLuint index), index)
void glFinish() {
  REAL(glFinish);
  out().call(Op::Finish);
  real();
}
PASS(glFrontFace, FrontFace, (GLenum mode), mode)
NAMES_MADE(glGenBuffers, GenBuffers)
NAMES_MADE(glGenTextures, GenTextures)
NAMES_MADE(glGenVertexArrays, GenVertexArrays)
GLint glGetUniformLocation(GLuint program, const GLchar* name) {
  REAL(glGetUniformLocation);
  const GLint at = real(program, name);
  // The location is recorded as GL returned it, including -1 for a name that is not an active
  // uniform.
  out().call(Op::GetUniformLocation, program, at);
  // The terminating zero is counted in the length, so the bytes can be used as a C string as they
  // stand.
  out().bytes(name, std::strlen(name) + 1);
  return at;
}
PASS(glLinkProgram, LinkProgram, (GLuint program), program)
void glPixelStorei(GLenum pname, GLint param) {
  REAL(glPixelStorei);
  // Only the two settings that the size in glTexImage2D depends on are remembered; every setting
  // is recorded and passed on.
  if (pname == GL_UNPACK_ROW_LENGTH) unpackRowLength = param;
  if (pname == GL_UNPACK_ALIGNMENT) unpackAlignment = param;
  out().call(Op::PixelStorei, pname, param);
  real(pname, param);
}
PASS(glPolygonOffset, PolygonOffset, (GLfloat factor, GLfloat units), factor, units)
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
  REAL(glReadPixels);
  // The pixels pointer is left out: it says where the result goes and hands GL no data.
  out().call(Op::ReadPixels, x, y, width, height, format, type);
  real(x, y, width, height, format, type, pixels);
}
PASS(glScissor, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height), x, y, width, height)
void glShaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths) {
  REAL(glShaderSource);
  std::string source;
  // The pieces are joined into one string, so the record needs no count of them. As in GL, a null
  // lengths array or a negative length means that the piece ends at its zero byte.
  for (GLsizei i = 0; i < count; ++i)
    source.append(strings[i], lengths && lengths[i] >= 0 ? static_cast<std::size_t>(lengths[i]) : std::strlen(strings[i]));
  out().call(Op::ShaderSource, shader);
  out().bytes(source.c_str(), source.size() + 1);
  real(shader, count, strings, lengths);
}
// The window uploads 8-bit RGBA only.
void glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels) {
  REAL(glTexImage2D);
  std::size_t size = 0;
  // Null pixels only reserve storage and an empty image has no data, so both leave the size at 0.
  // The check also keeps height - 1 from wrapping round below zero.
  if (pixels && width > 0 && height > 0) {
    const std::size_t rowPixels = static_cast<std::size_t>(unpackRowLength > 0 ? unpackRowLength : width);
    const std::size_t align = static_cast<std::size_t>(unpackAlignment);
    // Rounds the row up to the alignment. A row length of 5 with alignment 8 gives 20 bytes,
    // rounded up to 24.
    const std::size_t rowBytes = (rowPixels * 4 + align - 1) / align * align;
    // The last row counts only its own pixels, since the caller's memory may end there. With the
    // 24-byte rows above, an image 3 wide and 2 high takes 24 + 12 = 36 bytes.
    size = rowBytes * static_cast<std::size_t>(height - 1) + static_cast<std::size_t>(width) * 4;
  }
  out().call(Op::TexImage2D, target, level, internalformat, width, height, border, format, type);
  out().bytes(pixels, size);
  real(target, level, internalformat, width, height, border, format, type, pixels);
}
// Uniform locations are written as the game passes them. The offset of glVertexAttribPointer goes
// through the pointer branch of word, so an offset of 12 is written as the word 12.
PASS(glTexParameteri, TexParameteri, (GLenum target, GLenum pname, GLint param), target, pname, param)
PASS(glUniform1f, Uniform1f, (GLint location, GLfloat v), location, v)
PASS(glUniform1i, Uniform1i, (GLint location, GLint v), location, v)
VALUES(glUniform3fv, Uniform3fv, 3)
PASS(glUniform4f, Uniform4f, (GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w), location, x, y, z, w)
VALUES(glUniform4fv, Uniform4fv, 4)
MATRICES(glUniformMatrix3fv, UniformMatrix3fv, 9)
MATRICES(glUniformMatrix4fv, UniformMatrix4fv, 16)
PASS(glUseProgram, UseProgram, (GLuint program), program)
PASS(glVertexAttribPointer, VertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* offset), index, size, type, normalized, stride, offset)
PASS(glViewport, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height), x, y, width, height)

}  // extern "C"
