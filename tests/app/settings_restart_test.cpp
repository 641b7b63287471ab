// The settings screen through the program's own runtime and progress file: what the player
// switches off stays off after a restart, and silences what it says; a full-screen ad mutes
// the game until it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/runtime.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "flow/game_controller.h"
#include "state/saved_progress.h"

namespace {

namespace fs = std::filesystem;

// One run of the program on the progress file: its own device, audio and game state, as a
// fresh process has.
struct Session {
  explicit Session(const fs::path& progress) {
    // The controller's state is reset by a static call and so can outlive a session within this
    // one test process. It has to be cleared before the new runtime is built, or a restart would
    // begin with the previous session's state.
    game::GameController::resetGameState();
    app::Options options;
    options.prefs = progress.string();
    options.seed = 3;
    runtime = std::make_unique<app::Runtime>(options, device, audio);
    std::string errors;
    EXPECT_TRUE(runtime->loadScene(app::defaultScenePath(), errors)) << errors;
    run(1);
  }
  // Steps the scene by a fixed 1/60 s whatever the real clock says, so 60 frames are one second of
  // game time.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) runtime->scene().runFrame(1.0f / 60.0f);
  }
  // Runs one frame after the click so that its effects can be checked at once. A failed ASSERT
  // returns from this method only, and the calling test goes on.
  void click(const char* path) {
    ASSERT_TRUE(engine::clickByPath(runtime->scene(), path)) << path;
    run(1);
  }
  // Reads the text the player would see on a toggle. The toggle must exist under UI/Settings,
  // because the entity found is used straight away.
  std::string label(const char* toggle) {
    const std::string path = std::string("UI/Settings/") + toggle + "/Label";
    return runtime->scene().findPath(path)->get<engine::Text>()->text();
  }

  // The device and audio are declared before the runtime that is handed them. Members are
  // destroyed in reverse order, so the runtime goes first, while both still exist.
  engine::HeadlessDevice device;
  engine::HeadlessAudio audio;
  std::unique_ptr<app::Runtime> runtime;
};

class Settings : public ::testing::Test {
 protected:
  // A folder left by an earlier process with the same id is removed first; an old progress file in
  // it would spoil the tests that expect a fresh install.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("crashway-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path progress() const { return dir / "progress.db"; }

  fs::path dir;
};

TEST_F(Settings, AFreshInstallHasEverythingOn) {
  Session s(progress());
  s.click("UI/Menu/Settings");
  EXPECT_EQ(s.label("Sound"), "Sound: On");
  EXPECT_EQ(s.label("Music"), "Music: On");
  EXPECT_EQ(s.label("Vibration"), "Vibration: On");
  EXPECT_EQ(s.audio.musicHeard(), "menu");
  EXPECT_TRUE(s.device.vibrationOn());
}

TEST_F(Settings, WhatIsSwitchedOffStaysOffAfterARestartAndIsSilent) {
  {
    // This session lives in its own block so that its runtime is gone before the next session
    // opens the same progress file.
    Session s(progress());
    s.click("UI/Menu/Settings");
    s.click("UI/Settings/Sound");
    s.click("UI/Settings/Music");
    s.click("UI/Settings/Vibration");
    EXPECT_EQ(s.label("Sound"), "Sound: Off");
    EXPECT_EQ(s.audio.musicHeard(), "") << "music off at once";
    s.click("UI/Settings/Back");
  }
  Session s(progress());
  // The fallback of -1 is neither on nor off, so a setting that was never saved cannot pass for
  // one saved as off.
  EXPECT_EQ(s.runtime->prefs().getInt(game::progress::kSoundOn, -1), 0);
  EXPECT_EQ(s.audio.musicHeard(), "") << "no menu music after the restart";
  s.click("UI/Menu/Garage");
  EXPECT_TRUE(s.audio.played().empty()) << "the button's click is silenced";
  s.device.vibrate();
  EXPECT_EQ(s.device.vibrationCount(), 0);

  s.device.pressBack();
  s.run(2);
  s.click("UI/Menu/Settings");
  EXPECT_EQ(s.label("Music"), "Music: Off");
  s.click("UI/Settings/Sound");
  // Sound has to be switched on before music: the click on Music is then the one that can be heard
  // and recorded.
  s.click("UI/Settings/Music");
  EXPECT_EQ(s.label("Sound"), "Sound: On");
  EXPECT_EQ(s.audio.played().back(), "click") << "sound is back for the very click that turned music on";
  EXPECT_EQ(s.audio.musicHeard(), "menu");
}

TEST_F(Settings, ASavedValueOtherThanZeroOrOneIsReportedAndTakenAsOn) {
  {
    Session s(progress());
    // Writes the value straight into the saved settings, past the screen's toggles, and saves it
    // so that the next session reads it from the file.
    s.runtime->prefs().setInt(game::progress::kMusicOn, 7);
    s.runtime->prefs().save();
  }
  Session s(progress());
  EXPECT_EQ(s.audio.musicHeard(), "menu");
  EXPECT_TRUE(s.runtime->log().contains("Saved setting \"MusicOn\" is 7, not 0 or 1; taken as on"));
}

TEST_F(Settings, TheBackKeyClosesTheSettingsAndNothingElse) {
  Session s(progress());
  // Looks at the whole chain of parents, so a screen inside a hidden one counts as not shown.
  const auto shown = [&](const char* path) { return s.runtime->scene().findPath(path)->activeInHierarchy(); };
  s.click("UI/Menu/Settings");
  s.device.pressBack();
  s.run(2);
  EXPECT_FALSE(shown("UI/Settings"));
  EXPECT_FALSE(shown("UI/Menu/QuitConfirm")) << "the menu beneath did not take the same press";
  s.device.pressBack();
  s.run(2);
  EXPECT_TRUE(shown("UI/Menu/QuitConfirm")) << "the menu has its back key again";
}

TEST_F(Settings, TheSettingsOpenFromThePauseScreenToo) {
  Session s(progress());
  s.click("UI/Menu/Solo");
  // 150 frames at 1/60 s are 2.5 s of game time.
  s.run(150);  // the countdown
  s.click("UI/HUD/Pause");
  s.click("UI/Pause/Settings");
  s.click("UI/Settings/Music");
  EXPECT_EQ(s.audio.musicHeard(), "");
  s.device.pressBack();
  s.run(2);
  EXPECT_TRUE(s.runtime->scene().findPath("UI/Pause")->activeInHierarchy()) << "back closes only the settings";
  s.click("UI/Pause/Resume");
  EXPECT_EQ(s.audio.musicHeard(), "") << "resuming does not bring back music the player switched off";
}

TEST_F(Settings, AFullScreenAdMutesTheGameUntilItEnds) {
  Session s(progress());
  s.runtime->ads().setAutoOutcome(engine::AdResult::Finished);
  // Waits frame by frame until the ad is ready, but for no more than 400 frames, about 6.7 s of
  // game time, so an ad that never loads fails the next check instead of hanging the test.
  for (int i = 0; i < 400 && !s.runtime->ads().isReady("rewardedVideo"); ++i) s.run(1);
  ASSERT_TRUE(s.runtime->ads().isReady("rewardedVideo"));
  // The music must be playing before the ad, or the silence checked during it would prove nothing.
  ASSERT_EQ(s.audio.musicHeard(), "menu");
  s.runtime->ads().show("rewardedVideo");
  s.run(1);
  EXPECT_EQ(s.audio.musicHeard(), "");
  s.audio.play("coin");
  EXPECT_TRUE(s.audio.played().empty());
  for (int i = 0; i < 400 && s.runtime->ads().isShowing(); ++i) s.run(1);
  // One more frame after the ad has gone, before the music is checked again.
  s.run(1);
  EXPECT_EQ(s.audio.musicHeard(), "menu") << "the music goes on when the ad is over";
}

}  // namespace
