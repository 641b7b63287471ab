// The engine's sound components in a small scene: a source heard from the main camera, and the
// music loops of the screens handing the music on between them.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/engine_modules.h"
#include "support/test_world.h"

namespace {

// Loads small JSON scenes into a test world and checks which clips and music are recorded, and how
// loud. Each test loads its scene first, then plays sources or switches entities found by path,
// and reads the outcome from world.audio. The pause test also changes the scene's time scale and
// runs a frame so the components can react to it.
struct AudioScene : ::testing::Test {
  AudioScene() { engine::registerEngineModules(registry); }
  void load(const char* json) { world.loadText(json); }
  // The path must name a loaded entity that carries an AudioSource, since both lookups are
  // dereferenced directly.
  void play(const char* path) { world.scene->findPath(path)->get<engine::AudioSource>()->Play(); }
  engine::Entity& at(const char* path) { return *world.scene->findPath(path); }

  engine::Registry registry;
  // Declared after registry because members are built in declaration order and the world is handed
  // the registry; the modules are registered once both exist, before a test loads anything.
  testing_support::TestWorld world{registry};
};

TEST_F(AudioScene, APlacedSourceFadesWithItsDistanceFromTheMainCamera) {
  load(R"({"scene": [
    {"name": "Eye", "position": [0, 0, 0], "components": [{"type": "Camera", "main": true}]},
    {"name": "Near", "position": [0, 0, 5], "components": [{"type": "AudioSource", "clip": "near", "range": 20}]},
    {"name": "Far", "position": [30, 0, 0], "components": [{"type": "AudioSource", "clip": "far", "range": 20}]},
    {"name": "Flat", "position": [500, 0, 0], "components": [{"type": "AudioSource", "clip": "flat", "volume": 0.5}]}]})");
  play("Near");
  play("Far");
  play("Flat");
  EXPECT_EQ(world.audio.played(), (std::vector<std::string>{"near", "flat"})) << "out of range: not played at all";
  // Near is 5 away with a range of 20, which gives 1 - 5/20 = 0.75. Far, at 30, leaves no entry,
  // so index 1 belongs to Flat.
  EXPECT_FLOAT_EQ(world.audio.volumes()[0], 0.75f);
  EXPECT_FLOAT_EQ(world.audio.volumes()[1], 0.5f) << "a source without a range is heard the same everywhere";
}

TEST_F(AudioScene, ASourceWithARangeButNoCameraIsHeardAtItsVolume) {
  load(R"({"scene": [{"name": "S", "components": [{"type": "AudioSource", "clip": "s", "range": 5, "volume": 0.4}]}]})");
  play("S");
  ASSERT_EQ(world.audio.volumes().size(), 1u);
  EXPECT_FLOAT_EQ(world.audio.volumes()[0], 0.4f);
}

const char* const kScreens = R"({"scene": [
  {"name": "Menu", "components": [{"type": "MusicLoop", "clip": "menu"}]},
  {"name": "Shop", "active": false, "components": [{"type": "MusicLoop", "clip": "menu"}]},
  {"name": "Race", "active": false, "components": [{"type": "MusicLoop", "clip": "race", "pausesWithGame": true}]}]})";

TEST_F(AudioScene, ScreensWithTheSameMusicKeepItGoingBetweenThem) {
  load(kScreens);
  EXPECT_EQ(world.audio.musicHeard(), "menu");
  // Shop goes on before Menu goes off, so an active loop wants the clip throughout and the start
  // count stays at 1.
  at("Shop").setActive(true);
  at("Menu").setActive(false);
  EXPECT_EQ(world.audio.musicHeard(), "menu");
  EXPECT_EQ(world.audio.musicStarts(), 1);
  at("Shop").setActive(false);
  EXPECT_EQ(world.audio.musicHeard(), "");
}

TEST_F(AudioScene, TheRaceMusicHoldsWhileTheGameIsPausedAndTheMenuMusicDoesNot) {
  load(kScreens);
  // Menu stays active for the whole test, so its loop is there to take over when Race goes off.
  at("Race").setActive(true);
  EXPECT_EQ(world.audio.musicHeard(), "race");
  world.scene->time().timeScale = 0.0f;
  world.run(1);
  EXPECT_EQ(world.audio.musicHeard(), "") << "paused";
  at("Race").setActive(false);  // home from the pause: the menu music takes over, not held
  EXPECT_EQ(world.audio.musicHeard(), "menu");
  world.run(1);
  EXPECT_EQ(world.audio.musicHeard(), "menu");
  at("Race").setActive(true);
  EXPECT_EQ(world.audio.musicHeard(), "") << "switched on while paused";
  world.scene->time().timeScale = 1.0f;
  world.run(1);
  EXPECT_EQ(world.audio.musicHeard(), "race");
  EXPECT_EQ(world.audio.musicStarts(), 4) << "menu, race, menu again, race again";
}

}  // namespace
