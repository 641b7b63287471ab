#pragma once
// The real window front end opened off screen for a test: SDL's offscreen video and its dummy
// sound, a scratch folder for the saved progress (and anything else the test writes), and a
// skipped test where this machine cannot open a window at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/window/window.h"
#include "engine/scene/scene.h"
#include "engine/sched/frame_pacer.h"
#include "support/keep_gl_driver_loaded.h"

namespace testing_support {

class OffscreenWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Never a window on a developer's desktop nor a sound on its speakers; drivers named by
    // hand still win.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dir = std::filesystem::temp_directory_path() / ("crashway-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    frontEnd.reset();
    std::filesystem::remove_all(dir);
  }

  // Opens the window on `scene` (the game's own scene when empty) with random seed `seed`,
  // and the command line's other options as `adjust` sets them. A content error fails the
  // test; no video driver skips it (SDL's offscreen video needs Mesa's EGL).
  void open(const std::filesystem::path& scene, std::uint64_t seed,
            const std::function<void(app::Options&)>& adjust = nullptr) {
    app::Options options;
    options.scene = scene.string();
    options.prefs = (dir / "progress.db").string();
    options.seed = seed;
    if (adjust) adjust(options);
    frontEnd = std::make_unique<app::WindowFrontEnd>(options);
    std::string error;
    bool contentError = false;
    if (!frontEnd->open(error, contentError)) {
      ASSERT_FALSE(contentError) << error;
      GTEST_SKIP() << "no window can be opened here (" << error << ")";
    }
    keepLoadedLibrariesLoaded();
    // The window draws as fast as it can here; each step is one game frame.
    frontEnd->setDrawnFrameLength(engine::FramePacer::kGameFrame);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(frontEnd->step());
  }
  engine::Scene& scene() { return frontEnd->runtime().scene(); }

  // The entity at `path` (a failed expectation, and the first root to go on with, when none).
  engine::Entity& at(const char* path) {
    engine::Entity* e = scene().findPath(path);
    EXPECT_NE(e, nullptr) << path;
    return e ? *e : *scene().roots().front();
  }
  bool shown(const char* path) {
    const engine::Entity* e = scene().findPath(path);
    return e && e->activeInHierarchy();
  }
  // Runs frames until `done` holds, for at most `seconds` of the run's clock.
  void runUntil(const std::function<bool()>& done, double seconds, const char* what) {
    const double limit = frontEnd->runSeconds() + seconds;
    while (!done()) {
      ASSERT_LT(frontEnd->runSeconds(), limit) << "still waiting for " << what;
      ASSERT_TRUE(frontEnd->step());
    }
  }

  std::filesystem::path dir;
  std::unique_ptr<app::WindowFrontEnd> frontEnd;
};

}  // namespace testing_support
