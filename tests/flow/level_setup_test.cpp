// The level's set-up: dressing the racers, the opponents' start, camera moves and the
// finishing order.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "flow/game_controller.h"
#include "flow/level_script.h"
#include "racers/ai_script.h"
#include "racers/car_player_script.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "results/level_complete_ui_script.h"
#include "state/saved_progress.h"
#include "support/game_world.h"

namespace {

using game::GameController;
using game::LevelScript;
using game::PlayerScript;
using testing_support::GameWorld;

// Shared start for tests that play one level in the fixture's own world. Until start() has run,
// level is null and racer() has no loaded level to search. Tests that loop over cases build a
// separate world per case and leave this one unloaded.
struct RaceLevel : ::testing::Test {
  // A level started in the mode against opponents with the game controller's first frame run.
  void start(int mode = 1, int multiPlayerMode = 3) {
    world.prefs.setInt(game::progress::kFirstTime, 1);
    // GameMode is static and can be set before there is a controller. MultiPlayerMode belongs to
    // the controller that the load creates, so it is set between the load and the first frame, in
    // time for that frame to see it.
    GameController::GameMode = mode;
    world.load("race_level.json");
    world.controller()->MultiPlayerMode = multiPlayerMode;
    world.run(1);
    level = world.scene->findPath("Levels/L0")->get<LevelScript>();
  }
  PlayerScript* racer(const char* path) { return world.scene->findPath(path)->get<PlayerScript>(); }
  std::vector<std::string>& finishers() { return game::RaceSession::current().finishingOrder; }

  GameWorld world;
  LevelScript* level = nullptr;
};

TEST_F(RaceLevel, FirstFrameRegistersThePlayerShortensTheTrackAndFitsBoxesASecondLater) {
  start();
  EXPECT_FLOAT_EQ(level->TotalLength, 30.0f);
  EXPECT_EQ(world.controller()->Player.get(), world.scene->findPath("Levels/L0/Player"));
  auto* box = world.scene->findPath("Levels/L0/AI/Op1/Box")->get<engine::BoxCollider>();
  // Brackets the one-second delay: at 0.9 s the box must still differ, and at 0.9 + 0.2 = 1.1 s it
  // must have the fitted size and centre.
  world.runFor(0.9);
  EXPECT_NE(box->size, engine::Vec3(0.685111f, 0.9452687f, 1.675621f));
  world.runFor(0.2);
  EXPECT_EQ(box->size, engine::Vec3(0.685111f, 0.9452687f, 1.675621f));
  EXPECT_EQ(box->center, engine::Vec3(-0.5225559f, 0.004001783f, 0.898291f));
}

TEST_F(RaceLevel, CarsGoUnderEachRacersAnchorParentWithTheirOffsetsAndNames) {
  GameController::P2Skin = 2;
  GameController::P3Skin = 0;
  start();
  level->SetAISkins();
  struct Seat {
    const char* parent;
    float y;
  };
  // Only the y offset differs between the racers: 0.5 for the first opponent, -0.25 for the second
  // and 0 for the player. The x of 0, the z of 1 and the 90 degree turn are common to all three.
  for (Seat s : {Seat{"Levels/L0/AI/Op1/Box", 0.5f}, Seat{"Levels/L0/AI/Op2/Box", -0.25f}, Seat{"Levels/L0/Player/Box", 0.0f}}) {
    engine::Entity* holder = world.scene->findPath(s.parent);
    // The car is expected as the last child, because the box holds other children such as the
    // Anchor used in the skin test. Anything added after the car would break this lookup.
    engine::Entity* car = holder->children().back().get();
    ASSERT_NE(car->get<game::CarPlayerScript>(), nullptr) << s.parent;
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(car->localPosition(), engine::Vec3(0.0f, s.y, 1.0f)) << s.parent;
    EXPECT_NEAR(car->localEuler().z, 90.0f, 1e-3f);
  }
  EXPECT_EQ(racer("Levels/L0/AI/Op1")->Name, "Dart");
  EXPECT_EQ(racer("Levels/L0/AI/Op2")->Name, "Blaze");
  EXPECT_EQ(racer("Levels/L0/AI/Op1")->CPS.get(),
            world.scene->findPath("Levels/L0/AI/Op1/Box")->children().back()->get<game::CarPlayerScript>());
}

TEST_F(RaceLevel, SoloModeDressesTheOpponentsThenSwitchesThemOff) {
  // The name shows that dressing took place, though this test does not call SetAISkins itself; the
  // checks below then show that the opponents ended up switched off.
  start(0);
  // Solo mode completes the search inside the level start, which dresses the racers.
  EXPECT_EQ(racer("Levels/L0/AI/Op1")->Name, "Blaze");
  EXPECT_FALSE(world.scene->findPath("Levels/L0/AI/Op1")->activeSelf());
  EXPECT_FALSE(world.scene->findPath("Levels/L0/AI/Op2")->activeSelf());
}

TEST_F(RaceLevel, SkinsGoIntoBothMaterialSlotsAndShortRenderersAreLeftAlone) {
  start();
  // Set after the start and before SetAISkins, so that this call colours the figures instead of
  // seating cars.
  world.controller()->UseCars = false;
  GameController::P2Skin = 1;
  GameController::P3Skin = 0;
  level->SetAISkins();
  auto* r = world.scene->findPath("Levels/L0/AI/Op1/Box/Anchor/Figure")->get<engine::Renderer>();
  ASSERT_EQ(r->materials().size(), 2u);
  // Compares the two slots with each other first, then the colour of one, which settles the colour
  // of both.
  EXPECT_EQ(r->materials()[0], r->materials()[1]);
  EXPECT_EQ(r->materials()[0]->getColor("_Color"), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(racer("Levels/L0/AI/Op1")->Name, "Jade");
  EXPECT_EQ(racer("Levels/L0/AI/Op2")->Name, "Ruby");

  // Cuts the renderer down to one slot. SetSkin must then neither add a slot nor write to a
  // missing one, but log a warning with the renderer's path and the skin's name.
  r->setMaterials({r->materials()[0]});
  level->SetSkin(world.scene->findPath("Levels/L0/AI/Op1/Box/Anchor"), 2);
  EXPECT_EQ(r->materials().size(), 1u);
  EXPECT_TRUE(world.log.contains(
      "The renderer of \"Levels/L0/AI/Op1/Box/Anchor/Figure\" has fewer than two material slots; skin \"Onyx\" not applied"));
}

TEST_F(RaceLevel, ADamagedCarIdUsesTheFirstCarWithAWarning) {
  // Stored before start() so that the bad id is already there when the level loads. Entry 0 must
  // stand in for 17, and the player must still get a car.
  world.prefs.setInt(game::progress::kCurrentSelectedCar, 17);
  start();
  level->SetAISkins();
  EXPECT_TRUE(world.log.contains("No cars 17 in the catalogue; using entry 0"));
  EXPECT_NE(racer("Levels/L0/Player")->CPS.get(), nullptr);
}

TEST_F(RaceLevel, FinishingOrderAppendsTheRacersStillOnTheTrackByProgress) {
  struct Case {
    float d1, d2;
    bool op1Finished;
    std::vector<std::string> expected;
  };
  // The larger distance comes first: 30 against 42.5 gives Op2 before Op1. At 20 against 20
  // neither opponent is appended. In the last case Op1 is marked finished, so it is not appended
  // despite its 35; the test sets only the flag, which is why Op1 is missing from the list
  // altogether.
  const Case cases[] = {{30.0f, 42.5f, false, {"Player", "Op2", "Op1"}},
                        {42.5f, 30.0f, false, {"Player", "Op1", "Op2"}},
                        {20.0f, 20.0f, false, {"Player"}},
                        {35.0f, 20.0f, true, {"Player", "Op2"}}};
  for (const auto& c : cases) {
    // Static game state outlives a world, so it is reset before the next case builds its own.
    GameController::resetGameState();
    GameWorld w;
    w.prefs.setInt(game::progress::kFirstTime, 1);
    GameController::GameMode = 1;
    w.load("race_level.json");
    w.run(1);
    auto* ls = w.scene->findPath("Levels/L0")->get<LevelScript>();
    // Set after the only frame that runs, with FinishTheRace called straight after, so that no
    // movement can change the distances in between.
    ls->AIP1_PlayerScript->PF->distanceTravelled = c.d1;
    ls->AIP2_PlayerScript->PF->distanceTravelled = c.d2;
    ls->AIP1_PlayerScript->RaceFinished = c.op1Finished;
    ls->FinishTheRace();
    EXPECT_EQ(game::RaceSession::current().finishingOrder, c.expected) << c.d1 << " vs " << c.d2;
  }
}

TEST_F(RaceLevel, StartAIMovementByMultiPlayerMode) {
  struct Case {
    int mode;
    float speed1, speed2;
    bool aiParentOn;
  };
  // Mode 2 sends off only the first opponent at 1.4, mode 3 sends both, and mode 1 leaves both at
  // 0 with their parent switched off.
  for (Case c : {Case{2, 1.4f, 0.0f, true}, Case{3, 1.4f, 1.4f, true}, Case{1, 0.0f, 0.0f, false}}) {
    GameController::resetGameState();
    GameWorld w;
    w.prefs.setInt(game::progress::kFirstTime, 1);
    GameController::GameMode = 1;
    w.load("race_level.json");
    w.controller()->MultiPlayerMode = c.mode;
    w.run(1);
    auto* ls = w.scene->findPath("Levels/L0")->get<LevelScript>();
    ls->StartAIMovement();
    EXPECT_EQ(ls->AIParent->activeSelf(), c.aiParentOn) << c.mode;
    EXPECT_FLOAT_EQ(ls->AIP1_PlayerScript->PF->speed, c.speed1) << c.mode;
    EXPECT_FLOAT_EQ(ls->AIP2_PlayerScript->PF->speed, c.speed2) << c.mode;
  }
}

TEST_F(RaceLevel, CareWalkPassesOnlyForRacerTags) {
  start();
  PlayerScript* op = racer("Levels/L0/AI/Op1");
  // The finish line stands for an entity without a racer tag: passing it in must leave the racer
  // as it was.
  level->SetCareWalkTrue(world.scene->findPath("Finish"));
  EXPECT_FALSE(op->CareWalk);
  level->SetCareWalkTrue(world.scene->findPath("Levels/L0/AI/Op1/Box"));
  EXPECT_TRUE(op->CareWalk) << "the tag is on the box; the racer is found on its ancestor";
  EXPECT_FLOAT_EQ(op->PF->speed, 0.7f);
  level->SetCareWalkFalse(world.scene->findPath("Levels/L0/AI/Op1/Box"));
  EXPECT_FALSE(op->CareWalk);
  // Leaving the care walk must bring the speed back from 0.7 to 1.4, not just clear the flag.
  EXPECT_FLOAT_EQ(op->PF->speed, 1.4f);
}

TEST_F(RaceLevel, CameraSlowReparentsAtOnceAndLandsOneAndAHalfSecondsLater) {
  start();
  engine::Entity* rig = world.scene->findPath("Levels/L0/Rig");
  engine::Entity* anchor = world.scene->findPath("Levels/L0/EndCam");
  // Moves the anchor 10 units away from the rig, so that a re-parent that dragged the rig along
  // would show in the position check below.
  anchor->setPosition({10, 0, 0});
  level->ChangeCameraSlow(anchor);
  EXPECT_EQ(rig->parent(), anchor);
  EXPECT_NEAR(glm::length(rig->position()), 0.0f, 1e-4f) << "the world position is kept at the re-parent";
  // Brackets the arrival: after 1.4 s the rig must still be over 0.001 away, and after 1.4 + 0.1 =
  // 1.5 s it must be on the anchor to within 0.0001.
  world.runFor(1.4);
  EXPECT_GT(glm::length(rig->position() - anchor->position()), 1e-3f);
  world.runFor(0.1);
  EXPECT_NEAR(glm::length(rig->position() - anchor->position()), 0.0f, 1e-4f);
}

}  // namespace
