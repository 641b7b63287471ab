// Trigger zones: who fires a zone and how often, and care-walk zones passing racers on to the
// level.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "flow/level_script.h"
#include "hazard_world.h"
#include "racers/hazards/care_walk_trigger.h"
#include "racers/hazards/trigger_enter_exit.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "tally.h"

namespace {

using engine::Vec3;
using hazards_test::HazardWorld;
using hazards_test::Tally;

// Puts one TriggerEnterExit that accepts "Player" into the caller's world and hangs a tally on
// each of its two event lists. Each list is handed the address of its tally's method, and that
// method adds to the tally it sits in, so a Zone has to stay where it was built. Declare it after
// the world it refers to, as the tests do.
struct Zone {
  explicit Zone(HazardWorld& w) : world(w) {
    engine::Entity* e = w.scene->createEntity("Zone");
    zone = e->add<game::TriggerEnterExit>();
    zone->ActivatorTag = "Player";
    entered.listen(zone->OnTriggerEnterEvents, *zone);
    left.listen(zone->OnTriggerExitEvents, *zone);
  }
  // Hands back the collider because that is what the zone's handlers take; they reach the tag
  // through the collider's entity.
  engine::BoxCollider* colliderTagged(const std::string& tag) {
    engine::Entity* e = world.scene->createEntity("Visitor");
    e->setTag(tag);
    return e->add<engine::BoxCollider>();
  }

  HazardWorld& world;
  game::TriggerEnterExit* zone = nullptr;
  Tally entered;
  Tally left;
};

struct TagCase {
  const char* tag;
  bool zoneActive;
  int fires;
};

// Calls both handlers by hand, with no physics step, which is how a contact can still arrive at a
// zone whose entity is already inactive.
TEST(TriggerEnterExit, FiresOnlyForTheExactTagWhileItsEntityIsActive) {
  const TagCase cases[] = {
      {"Player", true, 1},
      {"AI", true, 0},
      {"player", true, 0},   // the tag is compared exactly
      {"Player ", true, 0},
      {"", true, 0},
      {"Player", false, 0},  // a contact that reaches a switched-off zone
  };
  // A new world and zone for each case start both tallies at 0, so a count can't carry over from
  // an earlier row.
  for (const TagCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "tag \"" << c.tag << "\", zone active " << c.zoneActive);
    HazardWorld world;
    Zone z(world);
    engine::BoxCollider* visitor = z.colliderTagged(c.tag);
    z.zone->entity().setActive(c.zoneActive);
    z.zone->onTriggerEnter(*visitor);
    z.zone->onTriggerExit(*visitor);
    EXPECT_EQ(z.entered.count, c.fires);
    EXPECT_EQ(z.left.count, c.fires);
  }
}

// Here contacts come from the physics step. Three colliders cross the zone, but the untagged
// passenger adds nothing, leaving two enters and two exits: the zone counts colliders, not racers.
TEST(TriggerEnterExit, ARacerOfTwoTaggedCollidersFiresTheZoneTwiceEachWay) {
  HazardWorld world;
  Zone z(world);
  auto* volume = z.zone->entity().add<engine::BoxCollider>();
  volume->setSize(Vec3(2.0f));
  volume->setTrigger(true);
  engine::BoxCollider* body = z.colliderTagged("Player");
  engine::Entity* racer = &body->entity();
  engine::Entity* roof = world.scene->createEntity("Roof", racer);
  roof->setTag("Player");
  roof->setLocalPosition({0, 0.4f, 0});
  roof->add<engine::BoxCollider>()->setSize(Vec3(0.3f));
  engine::Entity* passenger = world.scene->createEntity("Passenger", racer);  // untagged
  passenger->add<engine::BoxCollider>()->setSize(Vec3(0.3f));
  body->setSize(Vec3(0.5f));

  // Moves the racer from x = -4 to x = 4 in 0.2 steps. The zone reaches 1 either side of the
  // origin and the body 0.25 either side of the racer, so they overlap only while |x| is below
  // about 1.25. Both ends of the run are therefore clear of the zone, and no step is long enough
  // to jump over it.
  for (int i = 0; i <= 40; ++i) {
    racer->setPosition({-4.0f + 0.2f * static_cast<float>(i), 0, 0});
    world.run(1, 0.02f);
  }
  EXPECT_EQ(z.entered.count, 2);
  EXPECT_EQ(z.left.count, 2);
}

// A level with one racer of each kind standing in a care-walk zone.
struct CareWalkTrack {
  // Each racer's collider sits on a child named Body while its PlayerScript sits on the parent, so
  // the zone has to get from the collider to the racer above it. Stray has no tag on either
  // entity. The zone has no collider of its own; contacts are passed in through enter().
  CareWalkTrack() {
    world.load(R"({"scene": [
      {"name": "Level", "components": [{"type": "LevelScript"}], "children": [
        {"name": "Zone", "components": [{"type": "CareWalkTrigger", "LS": "Level"}]},
        {"name": "Player", "tag": "Player", "components": [
          {"type": "PathFollower", "speed": 1.8}, {"type": "PlayerScript", "MainPlayer": true, "PF": "Level/Player"}],
         "children": [{"name": "Body", "tag": "Player", "components": [{"type": "BoxCollider"}]}]},
        {"name": "Rival", "tag": "AI", "components": [
          {"type": "PathFollower", "speed": 1.4}, {"type": "PlayerScript", "PF": "Level/Rival"}],
         "children": [{"name": "Body", "tag": "AI", "components": [{"type": "BoxCollider"}]}]},
        {"name": "Stray", "components": [
          {"type": "PathFollower", "speed": 1.4}, {"type": "PlayerScript", "PF": "Level/Stray"}],
         "children": [{"name": "Body", "components": [{"type": "BoxCollider"}]}]}]}]})");
    zone = world.get<game::CareWalkTrigger>("Level/Zone");
  }
  game::PlayerScript* racer(const std::string& name) { return world.get<game::PlayerScript>("Level/" + name); }
  void enter(const std::string& name) {
    zone->onTriggerEnter(*world.get<engine::BoxCollider>("Level/" + name + "/Body"));
  }

  HazardWorld world;
  game::CareWalkTrigger* zone = nullptr;
};

// The running speeds differ, 1.8 for the main player and 1.4 for the others, so the last check
// also shows that each racer gets its own pace back.
TEST(CareWalkTrigger, ATaggedRacerWalksCarefullyInAndRunsOutAndAnUntaggedOneIsIgnored) {
  struct Case {
    const char* racer;
    bool startsCareful;
    float careSpeed;
    float runSpeed;  // after the zone at the end of the stretch
  };
  const Case cases[] = {{"Player", true, 0.7f, 1.8f}, {"Rival", true, 0.7f, 1.4f}, {"Stray", false, 1.4f, 1.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.racer);
    CareWalkTrack track;
    game::PlayerScript* racer = track.racer(c.racer);
    track.enter(c.racer);
    EXPECT_EQ(racer->CareWalk, c.startsCareful);
    EXPECT_FLOAT_EQ(racer->PF->speed, c.careSpeed);
    track.zone->onTriggerExit(*track.world.get<engine::BoxCollider>(std::string("Level/") + c.racer + "/Body"));
    EXPECT_EQ(racer->CareWalk, c.startsCareful);  // leaving a zone changes nothing
    // One flag decides which end of the stretch a zone marks. The scene leaves it unset, and the
    // first entry shows that this means careful walking.
    track.zone->CareWalk = false;                 // the zone at the end of the stretch
    track.enter(c.racer);
    EXPECT_FALSE(racer->CareWalk);
    EXPECT_FLOAT_EQ(racer->PF->speed, c.runSpeed);
  }
}

// Two racers enter but one warning is expected, so the report is not repeated for each contact.
// The count covers the whole world, so loading the scene must not warn either.
TEST(CareWalkTrigger, AZoneWithoutItsLevelSaysSoOnceAndChangesNothing) {
  CareWalkTrack track;
  track.zone->LS = nullptr;
  track.enter("Player");
  track.enter("Rival");
  EXPECT_FALSE(track.racer("Player")->CareWalk);
  EXPECT_FALSE(track.racer("Rival")->CareWalk);
  EXPECT_EQ(track.world.warnings(), 1);
}

}  // namespace
