// The bare GLES3 program: the yardstick for the window's memory and start-up. It opens the
// window as the game does (720 x 1280, OpenGL ES 3.0, a 24-bit depth buffer, double
// buffered) and plays a trace of the game's GL calls (gl_trace.h): the game's shaders, meshes,
// textures and draws, frame by frame, swapping where the game swapped. It holds nothing but
// SDL's video and the GL driver, and reads the trace as it plays, so its memory is what those
// two need for the same frames. It keeps the game's pace of at most 60 frames a second: off
// screen nothing else holds the frames back, and the driver would queue them up unboundedly.
//
//   crashway_bare_gles TRACE
#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "gl_trace.h"

namespace {

using gl_trace::Op;

// Reads the trace front to back with no way to step back. A call is one byte for its kind,
// followed by its arguments as four-byte words or as a length word and that many bytes. No total
// length is stored for a call, so Player::play must take exactly the arguments that were recorded,
// in their order; one word too many or too few and the next argument byte is taken for a call.
class Reader {
 public:
  explicit Reader(const char* path) : file_(std::fopen(path, "rb")) {
    // Throwing here means the destructor does not run, so fclose is not handed a null file.
    if (!file_) throw std::runtime_error(std::string("cannot read the trace ") + path);
    // A 64 KiB buffer, set before the first read as setvbuf requires, keeps the many one-byte and
    // four-byte reads from each reaching the system.
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  }
  ~Reader() { std::fclose(file_); }
  // A copy would close the same FILE a second time.
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // False at the end of the trace.
  bool op(Op& next) {
    // The end of the file counts as a normal end only here, between two calls. When it comes among
    // a call's arguments, word() or bytes() throws instead.
    const int c = std::fgetc(file_);
    if (c == EOF) return false;
    next = static_cast<Op>(c);
    return true;
  }
  std::uint32_t word() {
    // The four bytes are taken in the machine's own byte order, so the trace has to be played on a
    // machine with the same order as the one that wrote it.
    std::uint32_t w = 0;
    if (std::fread(&w, sizeof w, 1, file_) != 1) throw std::runtime_error("the trace ends inside a call");
    return w;
  }
  // The same 32 bits seen as signed: the word 0xFFFFFFFF comes back as -1.
  GLint integer() { return static_cast<GLint>(word()); }
  GLfloat real() {
    const std::uint32_t w = word();
    GLfloat f = 0.0f;
    // Copies the bits rather than converting the number: the word 0x3F800000 becomes 1.0, where a
    // cast would give 1065353216.
    std::memcpy(&f, &w, sizeof f);
    return f;
  }
  // The bytes of a call, in a buffer reused from call to call; null when there are none.
  const void* bytes() {
    const std::uint32_t size = word();
    if (size == 0) return nullptr;
    // Resizing may move the buffer, and the read overwrites it, so a pointer returned earlier is
    // good only until the next call that has bytes. Callers hand it to GL or finish with it before
    // reading more.
    buffer_.resize(size);
    if (std::fread(buffer_.data(), 1, size, file_) != size) throw std::runtime_error("the trace ends inside a call");
    return buffer_.data();
  }
  // The size of the last call that had bytes. An empty one leaves the buffer as it was, so this
  // describes the current call only when bytes() returned non-null.
  std::size_t lastSize() const { return buffer_.size(); }

 private:
  std::FILE* file_;
  std::vector<unsigned char> buffer_;
};

// The game's names for GL objects, mapped onto the ones GL gives this program.
class Names {
 public:
  // Zero stays zero, since GL uses it for "no object", and so does a name that was not added.
  // Binding such a name therefore unbinds, and deleting it does nothing.
  GLuint operator[](GLuint theirs) const {
    if (theirs == 0) return 0;
    const auto it = ours_.find(theirs);
    return it == ours_.end() ? 0 : it->second;
  }
  void add(GLuint theirs, GLuint ours) { ours_[theirs] = ours; }
  void forget(GLuint theirs) { ours_.erase(theirs); }

 private:
  std::unordered_map<GLuint, GLuint> ours_;
};

// Carries out the calls one at a time and keeps what must outlive a call: the name maps, the
// program in use and the pace of the frames. Its members make GL calls, so a context must be
// current before play() is used.
struct Player {
  Player(Reader& r, SDL_Window* w) : in(r), window(w) {}

  Reader& in;
  SDL_Window* window;
  Names buffers, textures, arrays, shaders, programs;
  std::unordered_map<std::uint64_t, GLint> uniforms;  // (their program, their location) -> ours
  GLuint program = 0;                                 // theirs, as last used
  std::vector<unsigned char> readBack;
  int frames = 0;
  Uint64 frameStart = SDL_GetPerformanceCounter();

  void keepPace() {
    constexpr double kFrame = 1.0 / 60.0;
    // Measured after the swap, so time the swap itself spent waiting counts towards the frame and
    // is not waited for twice.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    // The wait is cut to whole milliseconds: a frame that took 5 ms leaves 11.67 ms, and 11 are
    // asked for. A frame over the limit is not waited for.
    if (spent < kFrame) SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000.0));
    // Restarted from now, not from the old start plus a sixtieth, so a slow frame is not made up
    // for by a burst of fast ones.
    frameStart = SDL_GetPerformanceCounter();
  }

  GLint uniform(GLint theirs) const {
    // A location means something only within its program, so the key has the program in the upper
    // half and the location in the lower: program 3, location 5 gives 12884901893. The cast to 32
    // unsigned bits keeps a location of -1 from spreading ones over the program's half.
    const auto it = uniforms.find((static_cast<std::uint64_t>(program) << 32) | static_cast<std::uint32_t>(theirs));
    // GL silently ignores a uniform set at location -1, so an unknown location does not disturb
    // the playback.
    return it == uniforms.end() ? -1 : it->second;
  }

  // Uniform vectors and matrices: the location, the count (and whether transposed), the floats.
  template <class Set>
  void values(Set set) {
    // Each argument gets its own statement because C++ leaves the order of evaluating function
    // arguments open. Two reads inside one call could swap values, which is why the cases of
    // play() have at most one read in a GL call's argument list.
    const GLint at = uniform(in.integer());
    const GLsizei count = in.integer();
    set(at, count, static_cast<const GLfloat*>(in.bytes()));
  }
  template <class Set>
  void matrices(Set set) {
    // The transpose word sits between the count and the floats in the trace, hence a separate
    // reader from values().
    const GLint at = uniform(in.integer());
    const GLsizei count = in.integer();
    const auto transpose = static_cast<GLboolean>(in.word());
    set(at, count, transpose, static_cast<const GLfloat*>(in.bytes()));
  }

  template <class Gen>
  void generate(Names& names, Gen gen) {
    const auto* theirs = static_cast<const GLuint*>(in.bytes());
    // The count comes from the byte length: 12 bytes are three names. Recorded and new names are
    // then paired by position.
    const std::size_t n = in.lastSize() / sizeof(GLuint);
    std::vector<GLuint> ours(n);
    gen(static_cast<GLsizei>(n), ours.data());
    for (std::size_t i = 0; i < n; ++i) names.add(theirs[i], ours[i]);
  }
  template <class Del>
  void remove(Names& names, Del del) {
    const auto* theirs = static_cast<const GLuint*>(in.bytes());
    const std::size_t n = in.lastSize() / sizeof(GLuint);
    for (std::size_t i = 0; i < n; ++i) {
      // Deleted one by one, with the recorded name forgotten at once, so that a later generate()
      // can bring the same number back for a new object.
      const GLuint ours = names[theirs[i]];
      del(1, &ours);
      names.forget(theirs[i]);
    }
  }

  // Enumerants, sizes and flags go to GL as recorded, since they mean the same in any program;
  // object names and uniform locations are translated first, because this driver may number them
  // differently.
  void play(Op op) {
    switch (op) {
      case Op::Frame: {
        SDL_Event e;
        // Events are taken off the queue and dropped, which keeps the window responsive. A request
        // to close it does not end the playback.
        while (SDL_PollEvent(&e)) {
        }
        SDL_GL_SwapWindow(window);
        ++frames;
        keepPace();
        break;
      }
      case Op::ActiveTexture: glActiveTexture(in.word()); break;
      case Op::AttachShader: {
        const GLuint p = programs[in.word()];
        glAttachShader(p, shaders[in.word()]);
        break;
      }
      case Op::BindBuffer: {
        const GLenum target = in.word();
        glBindBuffer(target, buffers[in.word()]);
        break;
      }
      case Op::BindTexture: {
        const GLenum target = in.word();
        glBindTexture(target, textures[in.word()]);
        break;
      }
      case Op::BindVertexArray: glBindVertexArray(arrays[in.word()]); break;
      case Op::BlendFunc: {
        const GLenum s = in.word();
        glBlendFunc(s, in.word());
        break;
      }
      case Op::BufferData: {
        const GLenum target = in.word();
        const GLenum usage = in.word();
        const void* data = in.bytes();
        // Without data the size has to be given as 0, because lastSize() would still report an
        // earlier call's bytes.
        glBufferData(target, static_cast<GLsizeiptr>(data ? in.lastSize() : 0), data, usage);
        break;
      }
      case Op::Clear: glClear(in.word()); break;
      case Op::ClearColor: {
        const GLfloat r = in.real(), g = in.real(), b = in.real(), a = in.real();
        glClearColor(r, g, b, a);
        break;
      }
      case Op::CompileShader: {
        const GLuint s = shaders[in.word()];
        glCompileShader(s);
        // Asking for the status makes a failure stop the run here, rather than let it go on with
        // draws that show nothing and cost too little to compare.
        GLint ok = GL_FALSE;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (ok != GL_TRUE) throw std::runtime_error("a shader of the trace does not compile");
        break;
      }
      case Op::CreateProgram: programs.add(in.word(), glCreateProgram()); break;
      case Op::CreateShader: {
        const GLenum type = in.word();
        shaders.add(in.word(), glCreateShader(type));
        break;
      }
      case Op::DeleteBuffers: remove(buffers, glDeleteBuffers); break;
      case Op::DeleteProgram: {
        const GLuint theirs = in.word();
        glDeleteProgram(programs[theirs]);
        programs.forget(theirs);
        break;
      }
      case Op::DeleteShader: {
        const GLuint theirs = in.word();
        glDeleteShader(shaders[theirs]);
        shaders.forget(theirs);
        break;
      }
      case Op::DeleteTextures: remove(textures, glDeleteTextures); break;
      case Op::DeleteVertexArrays: remove(arrays, glDeleteVertexArrays); break;
      case Op::DepthFunc: glDepthFunc(in.word()); break;
      case Op::DepthMask: glDepthMask(static_cast<GLboolean>(in.word())); break;
      case Op::Disable: glDisable(in.word()); break;
      case Op::DrawArrays: {
        const GLenum mode = in.word();
        const GLint first = in.integer();
        glDrawArrays(mode, first, in.integer());
        break;
      }
      case Op::DrawElements: {
        const GLenum mode = in.word();
        const GLsizei count = in.integer();
        const GLenum type = in.word();
        // The last word is a byte offset into the bound element buffer, which GL takes in the form
        // of a pointer; it is not an address in this program.
        glDrawElements(mode, count, type, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(in.word())));
        break;
      }
      case Op::Enable: glEnable(in.word()); break;
      case Op::EnableVertexAttribArray: glEnableVertexAttribArray(in.word()); break;
      case Op::Finish: glFinish(); break;
      case Op::FrontFace: glFrontFace(in.word()); break;
      case Op::GenBuffers: generate(buffers, glGenBuffers); break;
      case Op::GenTextures: generate(textures, glGenTextures); break;
      case Op::GenVertexArrays: generate(arrays, glGenVertexArrays); break;
      case Op::GetUniformLocation: {
        const GLuint theirProgram = in.word();
        const GLint theirs = in.integer();
        const auto* name = static_cast<const char*>(in.bytes());
        // Filed under the recorded program and location, the pair that uniform() looks up later.
        // The name goes to GL as a C string, so its bytes in the trace must include the closing
        // zero.
        uniforms[(static_cast<std::uint64_t>(theirProgram) << 32) | static_cast<std::uint32_t>(theirs)] =
            glGetUniformLocation(programs[theirProgram], name);
        break;
      }
      case Op::LinkProgram: {
        const GLuint p = programs[in.word()];
        glLinkProgram(p);
        GLint ok = GL_FALSE;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) throw std::runtime_error("a program of the trace does not link");
        break;
      }
      case Op::PixelStorei: {
        const GLenum name = in.word();
        glPixelStorei(name, in.integer());
        break;
      }
      case Op::PolygonOffset: {
        const GLfloat factor = in.real();
        glPolygonOffset(factor, in.real());
        break;
      }
      case Op::ReadPixels: {
        const GLint x = in.integer(), y = in.integer();
        const GLsizei w = in.integer(), h = in.integer();
        const GLenum format = in.word(), type = in.word();
        // Room for four bytes a pixel: 720 x 1280 needs 3,686,400. The recorded format and type
        // must not take more than that. The pixels are not looked at; the read is repeated for its
        // cost.
        readBack.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        glReadPixels(x, y, w, h, format, type, readBack.data());
        break;
      }
      case Op::Scissor: {
        const GLint x = in.integer(), y = in.integer();
        const GLsizei w = in.integer(), h = in.integer();
        glScissor(x, y, w, h);
        break;
      }
      case Op::ShaderSource: {
        const GLuint s = shaders[in.word()];
        const auto* source = static_cast<const GLchar*>(in.bytes());
        // With no lengths given, GL reads the source up to its closing zero, which the trace must
        // therefore hold.
        glShaderSource(s, 1, &source, nullptr);
        break;
      }
      case Op::TexImage2D: {
        const GLenum target = in.word();
        const GLint level = in.integer(), internal = in.integer();
        const GLsizei w = in.integer(), h = in.integer();
        const GLint border = in.integer();
        const GLenum format = in.word(), type = in.word();
        // When the call has no bytes, the null pointer makes GL set aside the texture's storage
        // without filling it.
        glTexImage2D(target, level, internal, w, h, border, format, type, in.bytes());
        break;
      }
      case Op::TexParameteri: {
        const GLenum target = in.word(), name = in.word();
        glTexParameteri(target, name, in.integer());
        break;
      }
      case Op::Uniform1f: {
        const GLint at = uniform(in.integer());
        glUniform1f(at, in.real());
        break;
      }
      case Op::Uniform1i: {
        const GLint at = uniform(in.integer());
        glUniform1i(at, in.integer());
        break;
      }
      case Op::Uniform3fv: values(glUniform3fv); break;
      case Op::Uniform4f: {
        const GLint at = uniform(in.integer());
        const GLfloat x = in.real(), y = in.real(), z = in.real(), w = in.real();
        glUniform4f(at, x, y, z, w);
        break;
      }
      case Op::Uniform4fv: values(glUniform4fv); break;
      case Op::UniformMatrix3fv: matrices(glUniformMatrix3fv); break;
      case Op::UniformMatrix4fv: matrices(glUniformMatrix4fv); break;
      case Op::UseProgram:
        // The recorded name is kept, not the translated one, because the keys of `uniforms` are
        // built from recorded names.
        program = in.word();
        glUseProgram(programs[program]);
        break;
      case Op::VertexAttribPointer: {
        const GLuint index = in.word();
        const GLint size = in.integer();
        const GLenum type = in.word();
        const auto normalized = static_cast<GLboolean>(in.word());
        const GLsizei stride = in.integer();
        // The offset refers to the buffer bound to GL_ARRAY_BUFFER at this moment, so the recorded
        // order of binds and attribute calls matters.
        glVertexAttribPointer(index, size, type, normalized, stride,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(in.word())));
        break;
      }
      case Op::Viewport: {
        const GLint x = in.integer(), y = in.integer();
        const GLsizei w = in.integer(), h = in.integer();
        glViewport(x, y, w, h);
        break;
      }
      default:
        // An unknown call cannot be skipped, as nothing in the trace says how many argument bytes
        // follow it.
        throw std::runtime_error("the trace holds an unknown call " + std::to_string(static_cast<int>(op)));
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: crashway_bare_gles TRACE\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "crashway_bare_gles: cannot start SDL video: %s\n", SDL_GetError());
    return 1;
  }
  // SDL applies these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // Creating the context also makes it current on this thread, which the GL calls of the playback
  // rely on. A window that failed leaves the context null too, so one check covers both failures.
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "crashway_bare_gles: no window with an OpenGL ES 3.0 context: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  int code = 0;
  try {
    // Reader and Player live inside the try block, so a trace that cannot be opened, is cut short
    // or does not compile ends in the message below and exit code 1, with the window still taken
    // down in order.
    Reader in(argv[1]);
    Player player(in, window);
    Op op{};
    while (in.op(op)) player.play(op);
    std::printf("crashway_bare_gles: %d frames\n", player.frames);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "crashway_bare_gles: %s\n", e.what());
    code = 1;
  }
  // GL objects the trace left undeleted go with the context, which is removed before its window,
  // and SDL is shut down last.
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}
