#pragma once
// One level built in code: a game controller with its collision sound and results list, a
// level with a straight 60-unit track, the player's racer and one opponent, each with a figure,
// an animation controller, a progress slider and a seated car.
#include <memory>
#include <string>

#include "car_builder.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/path/path.h"
#include "engine/render/renderer.h"
#include "engine/ui/slider.h"
#include "flow/game_controller.h"
#include "flow/level_script.h"
#include "racer_world.h"
#include "racers/ai_script.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "racers/sound_manager.h"
#include "results/level_complete_ui_script.h"

namespace racers_test {

// Every name the racer asks its animation controller for, plus Dance0 and Dance5 so that a
// dance drawn out of range would show.
inline engine::AnimationControllerPtr racerController() {
  auto c = std::make_shared<engine::AnimationController>();
  c->parameters = {{"Run", false}, {"CareWalk", false}};
  for (const char* state : {"Idle", "Climbing", "Dance0", "Dance1", "Dance2", "Dance3", "Dance4", "Dance5"})
    c->states.push_back({state, {}, true});
  return c;
}

struct Racer {
  engine::Entity* root = nullptr;
  game::PlayerScript* ps = nullptr;
  game::PathFollower* pf = nullptr;
  engine::Animator* anim = nullptr;
  engine::Entity* human = nullptr;
  engine::Renderer* skin = nullptr;
  engine::Slider* slider = nullptr;
  game::AiScript* ai = nullptr;  // opponents only
  Car car;
};

struct RaceTrack {
  static constexpr float kStep = 0.02f;  // frames of one physics step each

  RaceTrack() {
    game::GameController::resetGameState();
    engine::Entity* game = world.make("Game");
    gc = game->add<game::GameController>();
    sm = game->add<game::SoundManager>();
    crash = game->add<engine::AudioSource>();
    crash->clip = "crash";
    sm->CarCollision = crash;
    gc->SM = sm;
    engine::Entity* resultsScreen = world.make("Results");
    resultsScreen->setActive(false);  // opens only when the race is over
    results = resultsScreen->add<game::LevelCompleteUIScript>();
    gc->LCUIS = results;

    levelEntity = world.make("Level");
    level = levelEntity->add<game::LevelScript>();
    level->GC = gc;
    level->TotalLength = 50.0f;  // 49.6 once the level's first frame has run
    path = world.make("Track", levelEntity)->add<engine::Path>();
    path->setPoints({{0, 0, 0}, {0, 0, 30}, {0, 0, 60}});
    camera = world.make("CameraRig", levelEntity);
    level->CameraParent = camera;
    endCam = world.make("EndCam", levelEntity);
    endCam->setPosition({0, 4, 55});

    player = makeRacer("PlayerRacer", true);
    player.root->setTag("Player");
    player.ps->Name = "Player";
    level->Player = player.root;
    opponent = makeRacer("Opponent1", false);
    opponent.root->setTag("AI");
    opponent.ps->Name = "Rival";
    opponent.ai = opponent.root->add<game::AiScript>();
    opponent.ai->PF = opponent.pf;
    opponent.ai->PS = opponent.ps;
  }

  Racer makeRacer(const std::string& name, bool mainPlayer) {
    Racer r;
    r.root = world.make(name, levelEntity);
    r.pf = r.root->add<game::PathFollower>();
    r.pf->followedPath = path;
    r.pf->speed = 0.0f;  // racers wait for the countdown or the first press
    r.ps = r.root->add<game::PlayerScript>();
    r.anim = r.root->add<engine::Animator>();
    r.anim->setController(racerController());
    r.human = world.make("Human", r.root);
    r.skin = world.make("HumanSkin", r.human)->add<engine::Renderer>();
    r.slider = world.make(name + "Slider")->add<engine::Slider>();
    engine::Entity* climbPose = world.make("ClimbingOffset", r.root);
    climbPose->setLocalPosition({0, 0.3f, 0.2f});
    climbPose->setLocalEuler({30, 0, 90});
    r.ps->MainPlayer = mainPlayer;
    r.ps->GC = gc;
    r.ps->LevelParentScript = level;
    r.ps->Human = r.human;
    r.ps->Anim = r.anim;
    r.ps->PF = r.pf;
    r.ps->AssignedSlider = r.slider;
    r.ps->LevelEndCam = endCam;
    r.ps->ClimbingOffset = climbPose;
    return r;
  }

  // What the level does when it dresses a racer: the car beside the figure, on its seat.
  void seatCar(Racer& r, float yOffset) {
    r.car = buildCar(world, "Car" + r.root->name(), r.root);
    r.car.root->setLocalEuler({0, 0, 90});
    r.car.root->setLocalPosition({0, yOffset, 1});
    r.ps->Y_OffSet = yOffset;
    r.ps->CPS = r.car.body;
    r.ps->SetRagdollOff(yOffset);
  }

  // Puts a racer at distance d and lets one physics step see it.
  void placeAndStep(Racer& r, float d) {
    r.pf->distanceTravelled = d;
    world.run(1, kStep);
  }
  void runFor(double seconds) { world.runFor(seconds, kStep); }

  RacerWorld world;
  game::GameController* gc = nullptr;
  game::SoundManager* sm = nullptr;
  engine::AudioSource* crash = nullptr;
  game::LevelCompleteUIScript* results = nullptr;
  engine::Entity* levelEntity = nullptr;
  game::LevelScript* level = nullptr;
  engine::Path* path = nullptr;
  engine::Entity* camera = nullptr;
  engine::Entity* endCam = nullptr;
  Racer player;
  Racer opponent;
};

}  // namespace racers_test
