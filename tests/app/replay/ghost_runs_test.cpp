// Ghost runs through the program's own runtime and progress file, a fresh process for each
// race of level 1: the best finished solo run is the one kept, the next race shows it as a
// see-through car that touches nothing and moves nothing of the race, the settings switch it
// off, and a kept run that cannot be read is dropped with a warning and never stops a race.
#include "app/replay/ghost_runs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/replay/byte_stream.h"
#include "app/replay/fnv_hash.h"
#include "app/replay/ghost_car.h"
#include "app/replay/ghost_run.h"
#include "app/replay/race_digest.h"
#include "app/runtime.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "flow/game_controller.h"
#include "racers/car_player_script.h"
#include "racers/player_script.h"
#include "state/race_flow.h"
#include "state/race_session.h"
#include "state/saved_progress.h"

namespace {

namespace fs = std::filesystem;
using app::replay::GhostRun;

const std::string kLevel1 = game::progress::ghostRunKey(0, false);

// How the player drives: holding from the start, letting go for a while on the way.
struct Driving {
  int stopAtFrame = -1;
  int stopFrames = 0;
};

// A race of level 1 in a fresh process, on the progress file.
struct Race {
  explicit Race(const fs::path& progress) {
    game::GameController::resetGameState();
    app::Options options;
    options.prefs = progress.string();
    options.seed = 5;
    options.level = 1;
    runtime = std::make_unique<app::Runtime>(options, device, audio);
    std::string errors;
    EXPECT_TRUE(runtime->loadScene(app::defaultScenePath(), errors)) << errors;
    for (int i = 0; i < 600 && game::RaceSession::current().phase != game::RacePhase::Racing; ++i) frame();
    EXPECT_EQ(game::RaceSession::current().phase, game::RacePhase::Racing);
  }
  void frame() { runtime->scene().runFrame(1.0f / 60.0f); }
  app::replay::GhostRuns& ghosts() { return *runtime->scene().system<app::replay::GhostRuns>(); }
  game::PlayerScript& player() {
    for (game::PlayerScript* racer :
         game::RaceFlow::running()->currentLevelEntity()->getInChildren<game::PlayerScript>())
      if (racer->MainPlayer) return *racer;
    throw std::logic_error("no player's racer");
  }
  // Drives to the finish; calls `each(race frame)` after every frame of the race.
  template <class Each>
  void drive(Driving how, Each each) {
    engine::Scene& scene = runtime->scene();
    engine::pressByPath(scene, "UI/HUD/Hold");
    for (frames = 1; frames < 3600; ++frames) {
      if (frames == how.stopAtFrame) engine::releaseByPath(scene, "UI/HUD/Hold");
      if (frames == how.stopAtFrame + how.stopFrames) engine::pressByPath(scene, "UI/HUD/Hold");
      frame();
      each(frames);
      if (player().RaceFinished) break;
    }
    EXPECT_TRUE(player().RaceFinished);
  }
  void drive(Driving how = {}) {
    drive(how, [](int) {});
  }
  std::optional<GhostRun> kept() {
    return app::replay::decodeGhost(runtime->prefs().getRecord(kLevel1), 0).run;
  }

  engine::HeadlessDevice device;
  engine::HeadlessAudio audio;
  std::unique_ptr<app::Runtime> runtime;
  int frames = 0;  // race frames to the finish
};

class GhostRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("crashway-ghosts-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path progress() const { return dir / "progress.db"; }
  void keep(const std::string& bytes) {
    engine::Log quiet;
    auto prefs = engine::SqlitePreferences::open(progress(), quiet);
    prefs->setRecord(kLevel1, bytes);
    prefs->save();
  }

  fs::path dir;
};

TEST_F(GhostRuns, AFinishedRunIsKeptOnlyWhenItBeatsTheOneKept) {
  std::uint32_t first = 0;
  {
    Race race(progress());
    EXPECT_FALSE(race.ghosts().ghostCar()) << "no run kept yet";
    race.drive({.stopAtFrame = 200, .stopFrames = 120});
    const auto kept = race.kept();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->crashes, 0);
    first = kept->frames;
    EXPECT_GT(first, 120u * 8);
  }
  {
    Race slower(progress());
    slower.drive({.stopAtFrame = 200, .stopFrames = 240});
    EXPECT_EQ(slower.kept()->frames, first) << "a slower run leaves the kept one";
  }
  {
    Race faster(progress());
    faster.drive();
    EXPECT_EQ(faster.kept()->frames, first - 120) << "the two seconds stood still are gone";
  }
  // A run with fewer knock-overs beats any faster one that was knocked over.
  keep(app::replay::encodeGhost(GhostRun{.crashes = 1, .frames = 10, .points = {{0, 0.0f, true}, {10, 2.0f, true}}}));
  Race cleaner(progress());
  cleaner.drive({.stopAtFrame = 100, .stopFrames = 300});
  EXPECT_EQ(cleaner.kept()->crashes, 0);
  EXPECT_EQ(cleaner.kept()->frames, first + 180);
}

// The full race state at the finish and the frames it took.
struct Outcome {
  std::array<std::uint64_t, app::replay::kDigestParts> digest{};
  int frames = 0;
  bool operator==(const Outcome&) const = default;
};

TEST_F(GhostRuns, TheKeptRunDrivesSeeThroughTouchingNothingAndMovingNothingOfTheRace) {
  std::vector<engine::Vec3> carWasAt;  // the player's car, race frame by race frame
  {
    Race race(progress());
    race.drive({}, [&](int) { carWasAt.push_back(race.player().CPS->entity().position()); });
  }
  fs::copy_file(progress(), dir / "ghosts-off.db");
  {
    engine::Log quiet;
    auto off = engine::SqlitePreferences::open(dir / "ghosts-off.db", quiet);
    off->setInt(game::progress::kGhostsOn, 0);
    off->save();
  }
  Outcome with, without;
  {
    Race race(progress());
    engine::Entity* ghost = race.ghosts().ghostCar();
    ASSERT_TRUE(ghost);
    int drawn = 0;
    std::vector<const engine::Entity*> parts{ghost};
    while (!parts.empty()) {
      const engine::Entity* part = parts.back();
      parts.pop_back();
      for (const auto& child : part->children())
        if (child->activeSelf()) parts.push_back(child.get());
      for (const auto& c : part->components()) {
        auto* renderer = dynamic_cast<engine::Renderer*>(c.get());
        ASSERT_TRUE(renderer) << "the ghost's " << part->name() << " carries more than what draws it";
        EXPECT_LE(renderer->material().getColor("_Color").w, app::replay::kGhostAlpha) << part->name();
        EXPECT_NE(renderer->mesh, "shadow") << "a ghost casts no shadow";
        ++drawn;
      }
    }
    EXPECT_GE(drawn, 6) << "body, cabin and wheels at least";
    // The player stands still for a second and a half; the ghost drives on as the kept run did.
    race.drive({.stopAtFrame = 1, .stopFrames = 90}, [&](int f) {
      // (the last frame of the kept race is its arrival, where its car begins to dance)
      if (f % 60 != 0 || static_cast<std::size_t>(f) >= carWasAt.size()) return;
      const engine::Entity* car = ghost->findChild("Car");
      ASSERT_TRUE(car);
      EXPECT_LT(glm::distance(car->position(), carWasAt[f - 1]), 0.01f) << "race frame " << f;
    });
    with = {app::replay::digestRace(app::replay::viewRace(race.runtime->scene())), race.frames};
  }
  Race off(dir / "ghosts-off.db");
  EXPECT_FALSE(off.ghosts().ghostCar()) << "switched off in the settings";
  off.drive({.stopAtFrame = 1, .stopFrames = 90});
  without = {app::replay::digestRace(app::replay::viewRace(off.runtime->scene())), off.frames};
  EXPECT_EQ(with, without) << app::replay::differingParts(without.digest, with.digest);
}

TEST_F(GhostRuns, TheSettingsScreenSwitchesThemOffAndOn) {
  {
    Race race(progress());
    race.drive();
  }
  game::GameController::resetGameState();
  engine::HeadlessDevice device;
  engine::HeadlessAudio audio;
  app::Options options;
  options.prefs = progress().string();
  app::Runtime menu(options, device, audio);
  std::string errors;
  ASSERT_TRUE(menu.loadScene(app::defaultScenePath(), errors)) << errors;
  menu.scene().runFrame(1.0f / 60.0f);
  const auto label = [&] { return menu.scene().findPath("UI/Settings/Ghosts/Label")->get<engine::Text>()->text(); };
  EXPECT_EQ(label(), "Ghost runs: On");
  for (const char* path : {"UI/Menu/Settings", "UI/Settings/Ghosts"}) {
    ASSERT_TRUE(engine::clickByPath(menu.scene(), path)) << path;
    menu.scene().runFrame(1.0f / 60.0f);
  }
  EXPECT_EQ(label(), "Ghost runs: Off");
  EXPECT_EQ(menu.prefs().getInt(game::progress::kGhostsOn, -1), 0);
}

struct Unreadable {
  const char* name;
  std::string bytes;
  const char* problem;
};

class UnreadableGhostRun : public GhostRuns, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableGhostRun, IsDroppedWithAWarningAndTheRaceRunsAndIsKept) {
  keep(GetParam().bytes);
  Race race(progress());
  const std::string said = std::string("The ghost run of level 1 is dropped: ") + GetParam().problem;
  int warned = 0;
  for (const engine::LogLine& line : race.runtime->log().lines())
    if (line.level == engine::LogLevel::Warning && line.text.starts_with(said)) ++warned;
  EXPECT_EQ(warned, 1) << said;
  EXPECT_FALSE(race.ghosts().ghostCar());
  race.drive();
  EXPECT_TRUE(race.kept()) << "the finished run takes its place";
}

// A kept run of level 1 in the layout of `format`, sealed with a good check.
std::string withFormat(std::uint8_t format) {
  std::string bytes = app::replay::encodeGhost(GhostRun{.frames = 1, .points = {{0, 0.0f, true}, {1, 0.03f, true}}});
  bytes[4] = static_cast<char>(format);
  app::replay::ByteWriter sealed;
  sealed.raw(std::string_view(bytes).substr(0, bytes.size() - 8));
  sealed.fixed64(app::replay::fnv1a(sealed.bytes()));
  return sealed.bytes();
}

INSTANTIATE_TEST_SUITE_P(
    , UnreadableGhostRun,
    ::testing::Values(
        Unreadable{"Garbage", "\x01\x02 garbage", "it is not a ghost run"},
        Unreadable{"CutShort", withFormat(1).substr(0, 12), "it is damaged (its check does not match)"},
        Unreadable{"AnOldLayout", withFormat(0), "it has the layout of format 0, not the format 1"},
        Unreadable{"ANewerLayout", withFormat(9), "it has the layout of format 9"},
        Unreadable{"AnotherLevels",
                   app::replay::encodeGhost(GhostRun{.level = 7, .frames = 1, .points = {{0, 0, true}, {1, 0, true}}}),
                   "it is damaged (it was driven on level 8)"}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
