// The window's keyboard and game pad controls, and its sound, for real: key and pad events
// pushed through SDL's queue of an offscreen window reach the move control and the back key;
// the sound device opens on SDL's dummy driver and every clip of the game's scene loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/window/window.h"
#include "content/game_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/music_loop.h"
#include "flow/engine_hum.h"
#include "support/offscreen_window.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kSpace = ' ';
constexpr std::int32_t kEscape = 27;
// SDL sets bit 30 over the scancode for keys that have no character, so this is 1073741824 + 82 =
// 1073741906 and cannot collide with a character code such as 'a'.
constexpr std::int32_t kUp = (1 << 30) | 82;  // SDL's key code for the Up arrow
constexpr std::int32_t kA = 'a';

class WindowControls : public testing_support::OffscreenWindow {
 protected:
  // Hides the base's open, so these tests pass only a scene and the second argument stays fixed at
  // 1.
  void open(const fs::path& scene) { OffscreenWindow::open(scene, 1); }
  // Reads the entity's own switch, not its parents'. The path has to exist in the scene, because
  // the result is dereferenced unchecked.
  bool on(const char* path) { return scene().findPath(path)->activeSelf(); }
};

// Found beside this source file, so the source tree must be there when the test runs.
const fs::path kControls = fs::path(__FILE__).parent_path() / "controls_scene.json";

// One way to drive: post sends the press for true and the release for false. The name becomes the
// end of the test's name, so it must be unique and hold only letters, digits or underscores.
struct DriveCase {
  const char* name;
  std::function<void(app::WindowFrontEnd&, bool)> post;
};

class WindowDriveControls : public WindowControls, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(WindowDriveControls, HoldingItDrivesAndLettingGoStops) {
  ASSERT_NO_FATAL_FAILURE(open(kControls));
  // A skip raised inside open() ends only that call, so the body has to return by itself before it
  // touches the window.
  if (IsSkipped()) return;
  steps(1);
  GetParam().post(*frontEnd, true);
  steps(1);
  EXPECT_TRUE(on("Driving"));
  // Nothing is posted again here: the single press must last until its release.
  steps(3);
  EXPECT_TRUE(on("Driving")) << "held across frames";
  GetParam().post(*frontEnd, false);
  steps(1);
  EXPECT_FALSE(on("Driving"));
}

// The last argument names the cases, giving for example
// Each/WindowDriveControls.HoldingItDrivesAndLettingGoStops/Space.
INSTANTIATE_TEST_SUITE_P(
    Each, WindowDriveControls,
    ::testing::Values(DriveCase{"Space", [](app::WindowFrontEnd& f, bool down) { f.postKey(kSpace, down); }},
                      DriveCase{"UpArrow", [](app::WindowFrontEnd& f, bool down) { f.postKey(kUp, down); }},
                      DriveCase{"PadA", [](app::WindowFrontEnd& f, bool down) { f.postPadButton(app::PadButton::A, down); }}),
    [](const ::testing::TestParamInfo<DriveCase>& p) { return std::string(p.param.name); });

TEST_F(WindowControls, TwoDriveControlsHoldUntilTheLastLetsGoAndOtherKeysDoNotDrive) {
  ASSERT_NO_FATAL_FAILURE(open(kControls));
  if (IsSkipped()) return;
  steps(1);
  frontEnd->postKey(kA, true);
  steps(1);
  EXPECT_FALSE(on("Driving")) << "A pauses a race; it does not drive";
  frontEnd->postKey(kSpace, true);
  frontEnd->postPadButton(app::PadButton::A, true);
  steps(1);
  frontEnd->postKey(kSpace, false);
  steps(1);
  EXPECT_TRUE(on("Driving")) << "the pad's A still holds";
  // The A key is still down from the start, so the check below also shows that it does not keep
  // the car driving.
  frontEnd->postPadButton(app::PadButton::A, false);
  steps(1);
  EXPECT_FALSE(on("Driving"));
}

TEST_F(WindowControls, ADriveKeyHeldBeforeTheMoveControlShowsDrivesOnceItDoes) {
  ASSERT_NO_FATAL_FAILURE(open(kControls));
  if (IsSkipped()) return;
  engine::Entity& hold = *scene().findPath("Canvas/Hold");
  hold.setActive(false);  // the countdown
  steps(1);
  // The only press comes while the control is hidden and is not repeated, so driving later depends
  // on the held state, not on a new key event.
  frontEnd->postKey(kSpace, true);
  steps(2);
  EXPECT_FALSE(on("Driving"));
  hold.setActive(true);
  steps(2);
  EXPECT_TRUE(on("Driving")) << "Space held through the countdown drives at the start";
  frontEnd->postKey(kSpace, false);
  steps(1);
  EXPECT_FALSE(on("Driving"));
}

TEST_F(WindowControls, EscapeAndThePadsBAreTheBackKey) {
  ASSERT_NO_FATAL_FAILURE(open(kControls));
  if (IsSkipped()) return;
  steps(1);
  frontEnd->postPadButton(app::PadButton::B, true);
  // SdlDevice reports a back press only from the frame that begins after its event, which one step
  // might not reach.
  steps(2);
  EXPECT_TRUE(on("Back")) << "the pad's B";
  // Switched off again so that the next check can only pass through Escape.
  frontEnd->runtime().scene().findPath("Back")->setActive(false);
  frontEnd->postKey(kEscape, true);
  steps(2);
  EXPECT_TRUE(on("Back")) << "Escape";
  EXPECT_FALSE(on("Driving"));
}

TEST_F(WindowControls, TheSoundDeviceOpensOnTheDummyDriver) {
  ASSERT_NO_FATAL_FAILURE(open(kControls));
  if (IsSkipped()) return;
  if (std::string(std::getenv("SDL_AUDIODRIVER")) != "dummy") GTEST_SKIP() << "SDL_AUDIODRIVER is set to another driver";
  EXPECT_TRUE(frontEnd->audio().isOpen());
  EXPECT_EQ(frontEnd->audio().driver(), "dummy");
  steps(2);
}

// Every clip the game scene names, for the AudioSource, MusicLoop and EngineHum components of
// every entity, switched on or not.
void collectClips(const engine::Entity& e, std::set<std::string>& clips) {
  // A set, so a clip named by many entities is loaded and checked once.
  if (const auto* s = e.get<engine::AudioSource>()) clips.insert(s->clip);
  if (const auto* m = e.get<engine::MusicLoop>()) clips.insert(m->clip);
  if (const auto* h = e.get<game::EngineHum>()) clips.insert({h->Clip, h->IdleClip});
  for (const auto& child : e.children()) collectClips(*child, clips);
}

TEST(GameSceneSounds, EveryClipTheSceneNamesHasAFileTheMixerLoads) {
  // The last 0 keeps a driver already set in the environment. It must come before audio.open().
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing_support::GameWorld w;
  content_test::chooseStoredLevel(w, 0, 0);  // a level on, so that its coins are made
  content_test::loadGameScene(w);
  // The clips are gathered from the tree after this run, so entities made while it plays are
  // counted too.
  w.runFor(3.0);
  std::set<std::string> clips;
  for (const auto& root : w.scene->roots()) collectClips(*root, clips);
  // Without this list, a walk that found no clips would let the loop below pass with nothing
  // checked. Further clips are allowed.
  for (const char* expected : {"coin", "crash", "hammer", "count", "go", "win", "lose", "click", "purchase", "reward",
                               "join", "engine", "idle", "menu", "race"})
    EXPECT_TRUE(clips.contains(expected)) << "the scene never plays \"" << expected << "\"";

  // Declared before audio, so it is destroyed after it and the pointer given to setLog stays valid
  // throughout.
  engine::Log log;
  app::SdlAudio audio;
  audio.setLog(&log);
  ASSERT_TRUE(audio.open(std::string(CRASHWAY_CONTENT_DIR) + "/sounds")) << content_test::warningsIn(log);
  for (const std::string& clip : clips) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(CRASHWAY_CONTENT_DIR) / "sounds" / (clip + ".wav"))) << clip;
    // Each clip goes through all the ways of playing it. A failure shows not here but as an extra
    // warning in the comparison at the end.
    audio.play(clip);
    audio.loop(clip, 1.5f);
    audio.stopLoop(clip);
    audio.setMusic(clip);
  }
  audio.setMusic("");
  // A deliberate miss: its warning proves that failures do reach this log.
  audio.play("no-such-clip");
  audio.close();
  // Compares the whole text, so one more warning from any real clip fails the test.
  EXPECT_EQ(content_test::warningsIn(log), "Cannot play sound \"no-such-clip\" from " + std::string(CRASHWAY_CONTENT_DIR) +
                                               "/sounds/no-such-clip.wav: no such file\n");
}

}  // namespace
