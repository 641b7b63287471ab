#include "app/window/window.h"

#include "app/console_log.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <future>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/replay/paced_playback.h"
#include "app/replay/replay_source.h"
#include "app/script.h"
#include "app/stop_signals.h"
#include "app/window/canvas.h"
#include "app/window/control_input.h"
#include "app/window/frame_bench.h"
#include "app/window/game_pads.h"
#include "app/window/png_writer.h"
#include "app/window/pointer_input.h"
#include "app/window/scene_painter.h"
#include "app/window/sdl_audio.h"
#include "app/window/text_cache.h"
#include "app/window/ui_layout.h"
#include "app/window/ui_painter.h"
#include "engine/data/scene_loader.h"
#include "engine/sched/frame_pacer.h"

namespace app {

namespace {

constexpr float kSky[] = {0.55f, 0.75f, 0.95f};
// The scene is read beside the window's start, on a thread of its own; a browser page without
// threads reads it when it is asked for.
#ifdef __EMSCRIPTEN__
constexpr std::launch kReadAside = std::launch::deferred;
#else
constexpr std::launch kReadAside = std::launch::async;
#endif
// In a browser the page owns the loop: it calls one step per animation frame, paced by the
// display (swap interval 1; 0, for timed frames, runs them back to back), and the front end
// never sleeps to cap the frame rate.
#ifdef __EMSCRIPTEN__
constexpr bool kBrowserPacesFrames = true;
#else
constexpr bool kBrowserPacesFrames = false;
#endif

bool askedForOffscreen() {
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  return wanted && (std::strcmp(wanted, "offscreen") == 0 || std::strcmp(wanted, "dummy") == 0);
}

// SDL and SDL_ttf, each stopped if it was started.
class SdlSession {
 public:
  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() {
    if (pads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (ttf_) TTF_Quit();
    if (video_) SDL_Quit();
  }

  // SDL's drivers that show nothing on a screen.
  static bool drawsOffscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  }

  bool start(std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a finger is read once, as a finger
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back button arrives as a key
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");  // the same ES context on X11 as offscreen and on phones
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot start SDL video: ") + SDL_GetError();
      return false;
    }
    video_ = true;
    // Without a screen SDL quietly falls back to a window nobody can see, which would run
    // until killed. Drawing off screen is only for whoever asks for it by name.
    if (drawsOffscreen() && !askedForOffscreen()) {
      error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none); "
              "SDL_VIDEODRIVER=offscreen draws into an invisible one";
      return false;
    }
    if (TTF_Init() != 0) {
      error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
      return false;
    }
    ttf_ = true;
    // Game pads are a bonus: without them the keyboard and the pointer still play.
    pads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return true;
  }

 private:
  bool video_ = false;
  bool ttf_ = false;
  bool pads_ = false;
};

// The clips live beside the scene, in its "sounds" folder.
std::string soundsFolderOf(const std::string& sceneFile) {
  return (std::filesystem::path(sceneFile).parent_path() / "sounds").string();
}

// Big blocks (the GL driver's frames and textures, the scene reader's buffers) are mapped on
// their own and handed back when freed. The C library otherwise raises that bound each time
// such a block is freed, and later ones stay in the heap after they are freed. The bound lies
// above the driver's scratch blocks of 144 KiB, which it makes and frees by the hundred while it
// starts and builds its shaders: mapping each of those apart (a bound of 128 KiB) made the
// start to the first frame about 15 ms longer, for under 1 MiB less at the race's peak. Set
// before the scene is read: set after it, the race held 8 MiB more to the end.
void keepBigBlocksApart() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// Reading the scene's files needs several times the memory of the scene it makes; freed, it
// stays with the process unless handed back (most of it lies in the reading thread's own heap,
// which nothing else allocates from).
void giveBackFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// The processor time the whole program has used, all its threads.
double processorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double secondsBetween(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

int playInWindow(const Options& options) {
  ScriptParse script;
  if (!readScriptOption(options.script, script)) return 2;
  StopSignals stop;  // before SDL starts, which then leaves these signals to the game
  auto owned = std::make_unique<WindowFrontEnd>(options);
  WindowFrontEnd& frontEnd = *owned;
  frontEnd.setScript(std::move(script.actions));
  frontEnd.runtime().log().setSink(consoleSink(options.verbose));
  std::string error;
  bool contentError = false;
  if (!frontEnd.open(error, contentError)) {
    if (contentError) {
      std::cerr << error;
    } else {
      std::cerr << "crashway: " << error << "\n(crashway --headless runs without a window)\n";
    }
    return 1;
  }
#ifdef __EMSCRIPTEN__
  // The page calls one step per frame from here on; the front end lives as long as the page.
  emscripten_set_main_loop_arg(
      [](void* running) {
        if (!static_cast<WindowFrontEnd*>(running)->step()) emscripten_cancel_main_loop();
      },
      owned.release(), 0, 1);
#endif
  while (!stop.requested() && frontEnd.step()) {
  }
  if (!frontEnd.screenshotError().empty()) {
    std::cerr << "crashway: " << frontEnd.screenshotError() << '\n';
    return 1;
  }
  if (!options.screenshot.empty() && !frontEnd.saveScreenshot(options.screenshot, error)) {
    std::cerr << "crashway: " << error << '\n';
    return 1;
  }
  return frontEnd.replayDiverged() ? 1 : 0;
}

}  // namespace

struct WindowFrontEnd::Impl {
  explicit Impl(const Options& o)
      : options(o),
        runtime(o, device, audio),
        pointers(runtime.scene(), runtime.ads()),
        controls(runtime.scene(), device),
        bench(o.benchFrames) {
    device.setLog(&runtime.log());
    device.setRumble([this] { pads.rumble(); });
    audio.setLog(&runtime.log());
  }

  // GL objects go while their context still exists, then the context, then the window and the
  // driver; the session shuts SDL down after that.
  ~Impl() {
    audio.close();  // before SDL goes; the scene's last calls to it are then dropped
    pads.closeAll();
    uiPainter.reset();
    scenePainter.reset();
    text.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (glLibraryLoaded) SDL_GL_UnloadLibrary();
  }

  bool open(std::string& error, bool& contentError) {
    contentError = false;
    const std::string scene = options.scene.empty() ? defaultScenePath() : options.scene;
    keepBigBlocksApart();
    // The scene's files are read and checked on a thread of their own while SDL, the sound,
    // the GL driver and the window's context, shaders and fonts start: each takes tens of
    // milliseconds, and the player waits for both before the first frame. The reading touches
    // only the files and the registry, which nothing changes meanwhile; the scene is built
    // from it here. The window stays hidden until the scene has loaded, so a broken scene is
    // told with nothing shown.
    auto reading = std::async(kReadAside, [&scene, &registry = runtime.registry()] {
      return engine::loadSceneFile(scene, registry);
    });
    std::string startError;
    const bool started = startSdl(scene, startError) && openWindow(startError);
    // A broken scene is told before a missing display, as if nothing else had been tried.
    if (!runtime.loadScene(reading.get(), error)) {
      contentError = true;
      return false;
    }
    if (!options.replay.empty() && !openReplay(scene, error)) {
      contentError = true;
      return false;
    }
    if (!started) {
      error = startError;
      return false;
    }
    SDL_ShowWindow(window);
    return true;
  }

  // SDL, the sound, and the GL driver loaded ahead of the window (the driver's start is most
  // of a window's): nothing shows yet.
  bool startSdl(const std::string& scene, std::string& error) {
    if (!sdl.start(error)) return false;
    audio.open(soundsFolderOf(scene));  // without a sound device the game plays on silent
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A driver that does not load here fails again, with its reason, when the window asks.
    glLibraryLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    return true;
  }

  // The window, hidden, with its context, shaders and fonts.
  bool openWindow(std::string& error) {
    const PixelSize canvas{static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)};
    SDL_Rect usable{};
    PixelSize size = canvas;  // off screen, or no size known: the full canvas
    if (!SdlSession::drawsOffscreen() && SDL_GetDisplayUsableBounds(0, &usable) == 0)
      size = windowSizeFor({usable.w, usable.h});
    window = SDL_CreateWindow("Crashway", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
      error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
      return false;
    }
    try {
      text = std::make_unique<TextCache>(kFontPath, runtime.log());
      scenePainter = std::make_unique<ScenePainter>();
      uiPainter = std::make_unique<UiPainter>(*text, *scenePainter);
    } catch (const std::runtime_error& e) {
      error = e.what();
      return false;
    }
    return true;
  }

  bool step() {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const double measured = lastFrameStart ? secondsBetween(lastFrameStart, frameStart) : engine::FramePacer::kGameFrame;
    const double processorNow = processorSeconds();
    if (benching) bench.add(measured, processorNow - lastFrameProcessor);
    lastFrameProcessor = processorNow;
    const double drawn = drawnFrameLength > 0.0 ? drawnFrameLength : measured;
    lastFrameStart = frameStart;
    benching = options.benchFrames > 0 && script.done() && !bench.done();
    readEvents();
    applySwapInterval();
    if (playback) {
      // A replay keeps its own pace: it runs the frames it recorded as real time allows.
      playback->advance(drawn);
      runSeconds += drawn;
    } else {
      // The game runs in frames of one length, as many as the drawn frame took time, so a race
      // comes out the same at any frame rate; each timed bench frame runs exactly one.
      const auto gameFrame = [this](float frame) {
        script.play(runSeconds, runtime.scene(), device, runtime.ads());
        runtime.runFrame(frame);
        runSeconds += frame;
      };
      if (benching) gameFrame(engine::FramePacer::kGameFrame);
      else pacer.run(drawn, gameFrame);
    }
    draw();
    takeDueScreenshots();
    // The driver's share of the frame counts too; and off screen nothing else makes the driver
    // draw each frame as it comes, so without this the frames before the timed ones would pile
    // up and land on the first timed one.
    if (options.benchFrames > 0) glFinish();
    SDL_GL_SwapWindow(window);
    text->endFrame();
    if (!firstFrameShown) giveBackFreedMemory();  // the scene's reading is over; the player waited for the frame, not this
    firstFrameShown = true;
    if (!benching && !kBrowserPacesFrames) waitForFrameRateCap(frameStart);
    if (options.benchFrames > 0 && bench.done()) {
      std::cout << bench.report(drawableSize().width, drawableSize().height) << '\n';
      return false;
    }
    const bool timeUp = options.secondsGiven && runSeconds >= options.seconds;
    if (playback && playback->player().done()) std::cout << playback->player().verdict() << std::endl;
    return !closed && !device.quitRequested() && !timeUp && !(playback && playback->player().done());
  }

  // --replay: the file read and checked; its races play instead of the player's input.
  bool openReplay(const std::string& scene, std::string& error) {
    replay::OpenedReplay opened = replay::openReplay(options.replay, scene);
    if (!opened.ok) {
      error = "crashway: " + opened.error + "\n";
      return false;
    }
    if (!opened.warning.empty()) std::cerr << "warning: " << opened.warning << '\n';
    playback = std::make_unique<replay::PacedPlayback>(std::move(opened.replay), runtime, device);
    return true;
  }

  // The frames of --screenshot-at, each saved once, from what was just drawn.
  void takeDueScreenshots() {
    for (; nextShot < options.screenshotsAt.size() && options.screenshotsAt[nextShot].at <= runSeconds + 1e-9; ++nextShot) {
      std::string error;
      if (!writeFrame(options.screenshotsAt[nextShot].file, error) && shotError.empty()) shotError = error;
    }
  }

  // What was drawn last, rows from the top.
  WindowFrame readBack() const {
    const PixelSize surface = drawableSize();
    const std::size_t row = static_cast<std::size_t>(surface.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(surface.height));
    glReadPixels(0, 0, surface.width, surface.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    WindowFrame frame{surface.width, surface.height, std::vector<std::uint8_t>(bottomUp.size())};
    for (std::size_t y = 0; y < static_cast<std::size_t>(surface.height); ++y)
      std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                  frame.rgba.end() - static_cast<std::ptrdiff_t>((y + 1) * row));
    return frame;
  }

  bool writeFrame(const std::string& file, std::string& error) const {
    const WindowFrame frame = readBack();
    return writePng(file, frame.width, frame.height, frame.rgba, error);
  }

  // Pointer events are hit-tested against the widgets as the last frame drew them: what the
  // player saw when touching the screen.
  void readEvents() {
    std::optional<std::vector<Widget>> widgets;
    const auto laidOut = [&]() -> const std::vector<Widget>& {
      if (!widgets) widgets = layoutWidgets(runtime.scene());
      return *widgets;
    };
    const auto pointer = [&](PointerId id, engine::Vec2 windowPoint, bool down) {
      if (playback) return;  // a replay plays the recorded touches alone
      const engine::Vec2 at = windowView().toCanvas(windowPoint);
      down ? pointers.down(id, at, laidOut()) : pointers.up(id, at, laidOut());
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          closed = true;
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (playback) {
            if (e.type == SDL_KEYDOWN) playback->setSpeed(e.key.keysym.sym - SDLK_0);  // keys 1, 2 and 4
            break;
          }
          controls.key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
          break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
          controls.padButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
          break;
        case SDL_CONTROLLERDEVICEADDED:
          pads.added(e.cdevice.which);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          pads.removed(e.cdevice.which);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            pointer(kMousePointer, {e.button.x, e.button.y}, e.type == SDL_MOUSEBUTTONDOWN);
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
          int w = 0, h = 0;
          SDL_GetWindowSize(window, &w, &h);
          pointer(e.tfinger.fingerId, {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)},
                  e.type == SDL_FINGERDOWN);
          break;
        }
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            pointers.cancelAll();
            controls.cancelAll();
          }
          break;
        default:
          break;
      }
    }
    if (playback) return;
    pointers.pressAppearedHolds(laidOut);
    controls.pressAppearedHold();
  }

  void applySwapInterval() {
    const int wanted = (runtime.scene().time().vsync || kBrowserPacesFrames) && !benching ? 1 : 0;
    if (wanted == swapInterval) return;
    SDL_GL_SetSwapInterval(wanted);  // a driver without the choice keeps its own; nothing to do then
    swapInterval = wanted;
  }

  void waitForFrameRateCap(Uint64 frameStart) {
    const int target = runtime.scene().time().targetFrameRate;
    if (target <= 0) return;
    const double left = 1.0 / target - secondsBetween(frameStart, SDL_GetPerformanceCounter());
    if (left > 0.0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }

  // The canvas in window coordinates (mouse and touch) and in drawable pixels (GL), which
  // differ on high-density screens.
  CanvasView windowView() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return CanvasView({w, h});
  }
  PixelSize drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
  }

  // `withAds` false leaves the full-screen ad and the banner out: the game as it stands under them.
  void draw(bool withAds = true) {
    const PixelSize surface = drawableSize();
    const CanvasView view(surface);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, surface.width, surface.height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the letterbox bars
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int bottom = surface.height - view.top() - view.height();
    glViewport(view.left(), bottom, view.width(), view.height());
    glScissor(view.left(), bottom, view.width(), view.height());
    glEnable(GL_SCISSOR_TEST);
    glClearColor(kSky[0], kSky[1], kSky[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    scenePainter->draw(runtime.scene(), kCanvasWidth / kCanvasHeight, static_cast<float>(view.height()));
    uiPainter->draw(layoutWidgets(runtime.scene()), runtime.ads(), view.pixelsPerUnit(), withAds);
    glDisable(GL_SCISSOR_TEST);
  }

  Options options;
  SdlDevice device;
  SdlAudio audio;
  Runtime runtime;
  PointerInput pointers;
  ControlInput controls;
  GamePads pads;
  SdlSession sdl;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool glLibraryLoaded = false;  // by startSdl, ahead of the window; the window holds it too
  std::unique_ptr<TextCache> text;
  std::unique_ptr<ScenePainter> scenePainter;
  std::unique_ptr<UiPainter> uiPainter;
  Uint64 lastFrameStart = 0;
  bool firstFrameShown = false;
  double lastFrameProcessor = 0.0;
  ScriptPlayer script{{}};
  std::unique_ptr<replay::PacedPlayback> playback;
  engine::FramePacer pacer;
  double drawnFrameLength = 0.0;  // 0: each drawn frame as measured
  double runSeconds = 0.0;  // the game frames run so far: the clock of scripts and shots
  std::size_t nextShot = 0;
  std::string shotError;  // the first timed screenshot that could not be written
  FrameBench bench;
  bool benching = false;  // this frame is one of the timed ones
  int swapInterval = -1;  // as last applied; -1 before the first frame
  bool closed = false;
};

WindowFrontEnd::WindowFrontEnd(const Options& options) : impl_(std::make_unique<Impl>(options)) {}
WindowFrontEnd::~WindowFrontEnd() = default;

bool WindowFrontEnd::open(std::string& error, bool& contentError) { return impl_->open(error, contentError); }
bool WindowFrontEnd::step() { return impl_->step(); }
void WindowFrontEnd::setDrawnFrameLength(double seconds) { impl_->drawnFrameLength = seconds; }
Runtime& WindowFrontEnd::runtime() { return impl_->runtime; }
SdlDevice& WindowFrontEnd::device() { return impl_->device; }

void WindowFrontEnd::postMouseButton(engine::Vec2 canvasPoint, bool down) {
  const engine::Vec2 at = impl_->windowView().toSurface(canvasPoint);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.timestamp = SDL_GetTicks();
  e.button.windowID = SDL_GetWindowID(impl_->window);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(at.x);
  e.button.y = static_cast<Sint32>(at.y);
  SDL_PushEvent(&e);
}

void WindowFrontEnd::postKey(std::int32_t keycode, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.timestamp = SDL_GetTicks();
  e.key.windowID = SDL_GetWindowID(impl_->window);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = keycode;
  SDL_PushEvent(&e);
}

void WindowFrontEnd::postPadButton(PadButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.timestamp = SDL_GetTicks();
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

SdlAudio& WindowFrontEnd::audio() { return impl_->audio; }

std::array<std::uint8_t, 4> WindowFrontEnd::pixelAt(engine::Vec2 canvasPoint) {
  impl_->draw();
  const PixelSize surface = impl_->drawableSize();
  const engine::Vec2 at = CanvasView(surface).toSurface(canvasPoint);
  const int x = std::clamp(static_cast<int>(at.x), 0, surface.width - 1);
  const int y = std::clamp(surface.height - 1 - static_cast<int>(at.y), 0, surface.height - 1);  // GL rows run up
  std::array<std::uint8_t, 4> rgba{};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

bool WindowFrontEnd::saveScreenshot(const std::string& file, std::string& error) {
  impl_->draw();
  return impl_->writeFrame(file, error);
}

WindowFrame WindowFrontEnd::readFrame(bool withAds) {
  impl_->draw(withAds);
  return impl_->readBack();
}

void WindowFrontEnd::setScript(std::vector<ScriptAction> actions) { impl_->script = ScriptPlayer(std::move(actions)); }
const std::string& WindowFrontEnd::screenshotError() const { return impl_->shotError; }
bool WindowFrontEnd::replayDiverged() const { return impl_->playback && impl_->playback->player().divergence(); }
double WindowFrontEnd::runSeconds() const { return impl_->runSeconds; }

int runWindow(const Options& options) {
  const int code = playInWindow(options);
  std::cout.flush();  // the scene's last lines come from its teardown, inside playInWindow
  return code;
}

}  // namespace app
