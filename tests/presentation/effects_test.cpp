// Decorative effects: colour and image cycles, the water tint by level and the confetti move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/scene_loader.h"
#include "engine/render/renderer.h"
#include "engine/render/water_surface.h"
#include "flow/game_controller.h"
#include "flow/levels_parent_script.h"
#include "presentation/change_parent_to_confetti.h"
#include "presentation/keep_changing_images.h"
#include "presentation/water_color_helper_script.h"
#include "racers/hazards/hazard_world.h"

namespace {

using engine::Color;
using engine::Vec3;
using hazards_test::HazardWorld;

// Twenty frames a second. The times checked below are multiples of this, so 0.95 is the last frame
// before a change due at 1.0.
constexpr float kFrame = 0.05f;

// Runs the first frame, where the effects start themselves; later times count from it.
class SinceFirstFrame {
 public:
  // Construct this after the scene is loaded and the game state is set, because the first frame
  // runs right here and the effects start in it.
  explicit SinceFirstFrame(HazardWorld& world) : world_(world) {
    world_.run(1, kFrame);
    start_ = world_.scene->time().gameTime;
  }
  // Frames of kFrame until `seconds` of game time have passed since the first frame.
  void runUntil(double seconds) {
    while (world_.scene->time().gameTime + 1e-6 < start_ + seconds) world_.run(1, kFrame);
  }

 private:
  HazardWorld& world_;
  // Game time at the end of the first frame. runUntil compares against it with a small allowance,
  // since twenty added steps of 0.05 may land just below 1.0 and would otherwise cost a
  // twenty-first frame.
  double start_ = 0.0;
};

TEST(ChangeTransparency, ItCyclesThreeColoursOnItsOwnRenderersFromTheFirstWaitOn) {
  HazardWorld world;
  // Three renderers share the one Paint material: two on Sign itself and one on its child Post.
  // Bare has the effect but no renderer.
  world.load(R"({"materials": {"Paint": {"_Color": [0.5, 0.5, 0.5, 1]}},
    "scene": [
      {"name": "Sign", "components": [
        {"type": "Renderer", "materials": ["Paint"]}, {"type": "Renderer", "materials": ["Paint"]},
        {"type": "ChangeTransparency", "color1": [1, 0, 0, 0.2], "color2": [0, 1, 0, 0.4], "color3": [0, 0, 1, 0.6]}],
       "children": [{"name": "Post", "components": [{"type": "Renderer", "materials": ["Paint"]}]}]},
      {"name": "Bare", "components": [{"type": "ChangeTransparency"}]}]})");
  engine::Entity* sign = world.at("Sign");
  // Sign's own two renderers come first in this list and Post's is the third, which the indexes
  // below depend on.
  const auto renderers = sign->getInChildren<engine::Renderer>();
  ASSERT_EQ(renderers.size(), 3u);
  // Kept from before the first frame, so the end of the test can tell whether the shared material
  // was replaced or recoloured.
  const engine::MaterialRef paint = renderers[2]->sharedMaterial();
  auto colourOf = [](const engine::Renderer* r) { return r->sharedMaterial()->getColor("_Color"); };
  const Color authored{0.5f, 0.5f, 0.5f, 1};
  SinceFirstFrame clock(world);

  struct Step {
    double at;  // seconds of game time
    Color shown;
  };
  // The authored colour lasts through the first second, then a new colour comes every second:
  // color1 at 1.0, color2 at 2.0, color3 at 3.0, and color1 again at 4.0. The checks at 0.95 and
  // 1.95 catch a change that comes a frame early.
  const Step steps[] = {{0.95, authored},       {1.0, {1, 0, 0, 0.2f}}, {1.95, {1, 0, 0, 0.2f}},
                        {2.0, {0, 1, 0, 0.4f}}, {3.0, {0, 0, 1, 0.6f}}, {4.0, {1, 0, 0, 0.2f}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    clock.runUntil(s.at);
    EXPECT_EQ(colourOf(renderers[0]), s.shown);
    EXPECT_EQ(colourOf(renderers[1]), s.shown);
  }
  EXPECT_EQ(renderers[2]->sharedMaterial(), paint);  // a child keeps the shared material
  // Sign's renderers changed while Paint did not, so the effect must colour materials of their own
  // and leave other users of Paint alone.
  EXPECT_EQ(paint->getColor("_Color"), authored);
  // With nothing to colour, the routine must still be running after four seconds. The effect is
  // Bare's last component, hence back().
  EXPECT_TRUE(world.at("Bare")->components().back()->isRoutineRunning("ChangeTrans"));
}

// A Banner with `count` child images, of which only Image0 starts switched on, and a list naming
// them by path. For two images the list is "Banner/Image0", "Banner/Image1"; for zero both lists
// are empty, which the refusal test uses.
std::string imagesScene(int count) {
  std::string images, children;
  for (int i = 0; i < count; ++i) {
    const std::string name = "Image" + std::to_string(i);
    images += (i ? ", \"Banner/" : "\"Banner/") + name + "\"";
    children += std::string(i ? ", " : "") + "{\"name\": \"" + name + "\", \"active\": " + (i ? "false" : "true") + "}";
  }
  return R"({"scene": [{"name": "Banner", "components": [{"type": "KeepChangingImages", "Images": [)" + images +
         R"(]}], "children": [)" + children + "]}]}";
}

TEST(KeepChangingImages, OneImageShowsAtATimeForTwoAndAHalfSecondsInListOrder) {
  struct Step {
    double at;
    int shown;
  };
  struct Case {
    int images;
    std::vector<Step> steps;
  };
  // With three images the change comes every 2.5 seconds: Image0 still shows at 2.45, Image1 at
  // 2.5, Image2 at 5.0, and the list wraps to Image0 at 7.5. With one image the next in turn is
  // the same image, which must not end up switched off.
  const Case cases[] = {
      {3, {{0.0, 0}, {2.45, 0}, {2.5, 1}, {5.0, 2}, {7.5, 0}}},
      {1, {{0.0, 0}, {2.5, 0}, {5.0, 0}}},  // a single image stays visible
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.images);
    HazardWorld world;
    world.load(imagesScene(c.images));
    SinceFirstFrame clock(world);
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.at);
      clock.runUntil(s.at);
      // Looks at every image, so a previous one left on fails just as the right one left off does.
      for (int i = 0; i < c.images; ++i)
        EXPECT_EQ(world.at("Banner/Image" + std::to_string(i))->activeSelf(), i == s.shown) << "image " << i;
    }
  }
}

TEST(KeepChangingImages, AnEmptyListIsRefusedByTheLoaderAndSaidAtRunTime) {
  // The error has to name the field, so that whoever edits the scene can find the empty list.
  const auto refused = engine::loadSceneText(imagesScene(0), "test.json", hazards_test::hazardRegistry());
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.errors.front().find("Images"), std::string::npos) << refused.errors.front();

  HazardWorld world;
  // Adding the component in code goes round the loader's check and leaves Images empty.
  world.scene->createEntity("Banner")->add<game::KeepChangingImages>();
  // Sixty frames but one warning: the empty list is reported once and not on every frame.
  world.run(60);
  EXPECT_EQ(world.warnings(), 1);
}

std::string waterScene(int colours) {
  std::string list;
  // The red of an entry is its index divided by ten, so the colour found on the water tells which
  // entry was taken: entry 3 has red 0.3.
  for (int i = 0; i < colours; ++i) list += (i ? ", [" : "[") + std::to_string(i / 10.0) + ", 0, 0, 1]";
  return R"({"materials": {"Sea": {"_Color": [0, 0.4, 0.8, 1], "_DeepColor": [0, 0.1, 0.3, 1]}},
    "scene": [{"name": "Water", "components": [{"type": "WaterSurface", "material": "Sea"},
      {"type": "WaterColorHelperScript", "WaterScript": "Water", "AvailableColors": [)" + list + "]}]}]}";
}

TEST(WaterColorHelperScript, AQuarterSecondInTheDeepColourTakesTheEntryOfTheLevelsLastDigit) {
  struct Case {
    int level;
    float red;  // of entry level mod 10
  };
  // Level 23 takes entry 3 and level 100 takes entry 0. Level 9 reaches the last entry, which is
  // why the list needs ten.
  for (const Case c : {Case{23, 0.3f}, Case{0, 0.0f}, Case{9, 0.9f}, Case{100, 0.0f}}) {
    SCOPED_TRACE(c.level);
    HazardWorld world;
    world.load(waterScene(10));
    // Must be set before the clock below runs the first frame, where the effect starts.
    game::GameController::CurrLevel = c.level;
    engine::WaterSurface* water = world.get<engine::WaterSurface>("Water");
    SinceFirstFrame clock(world);
    // Four frames in, one short of the change, the deep colour is still the authored one.
    clock.runUntil(0.2);
    EXPECT_EQ(water->sharedMaterial()->getColor("_DeepColor"), Color(0, 0.1f, 0.3f, 1));
    clock.runUntil(0.25);
    EXPECT_EQ(water->sharedMaterial()->getColor("_DeepColor"), Color(c.red, 0, 0, 1));
    // Only the deep colour is replaced; the surface colour stays as authored, and its value
    // appears in the log with three decimals.
    EXPECT_EQ(water->sharedMaterial()->getColor("_Color"), Color(0, 0.4f, 0.8f, 1));
    EXPECT_TRUE(world.log.contains("(0.000, 0.400, 0.800, 1.000)"));
  }
}

TEST(WaterColorHelperScript, TooFewColoursAreRefusedByTheLoaderAndSaidAtRunTime) {
  // Nine colours are one too few, since a level ending in 9 would have no entry.
  const auto refused = engine::loadSceneText(waterScene(9), "test.json", hazards_test::hazardRegistry());
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.errors.front().find("AvailableColors"), std::string::npos) << refused.errors.front();

  HazardWorld world;
  world.load(waterScene(10));
  auto* tint = world.get<game::WaterColorHelperScript>("Water");
  // Shortens the list after loading, past the loader's check. Level 7 then asks for an entry that
  // three colours do not have.
  tint->AvailableColors.resize(3);
  game::GameController::CurrLevel = 7;
  // Twice the quarter second the change takes, so an unchanged colour means it was refused and not
  // merely still to come.
  world.runFor(0.5);
  EXPECT_EQ(world.get<engine::WaterSurface>("Water")->sharedMaterial()->getColor("_DeepColor"),
            Color(0, 0.1f, 0.3f, 1));
  EXPECT_EQ(world.warnings(), 1);
}

// A level holder with `levels` levels, each with three children, the third holding the spot.
struct ConfettiWorld {
  // Builds the scene in code and sets the references by hand. Holder, level and end are all moved
  // and the spot is turned, so a zero local position and rotation after the move cannot come about
  // by chance. The spot of level 5 lies at (50, 0, 90).
  explicit ConfettiWorld(int levels) {
    engine::Scene& s = *world.scene;
    engine::Entity* holder = s.createEntity("Levels");
    holder->setPosition({0, 0, 50});
    for (int i = 0; i < levels; ++i) {
      engine::Entity* level = s.createEntity("Level" + std::to_string(i), holder);
      level->setLocalPosition({static_cast<float>(10 * i), 0, 0});
      // The order of creation matters: Track and Racers take the first two places so that End
      // becomes the third child, where the spot is looked for.
      s.createEntity("Track", level);
      s.createEntity("Racers", level);
      engine::Entity* end = s.createEntity("End", level);
      end->setLocalPosition({0, 0, 40});
      engine::Entity* spot = s.createEntity("Spot", end);
      spot->setLocalEuler({0, 90, 0});
    }
    levelsParent = holder->add<game::LevelsParentScript>();
    gc = s.createEntity("Game")->add<game::GameController>();
    gc->LevelsParent = levelsParent;
    confettiEntity = s.createEntity("Confetti");
    // A place away from the origin, so that a test can tell confetti left alone from confetti that
    // was moved or reset.
    confettiEntity->setPosition({1, 2, 3});
    particles = s.createEntity("Burst", confettiEntity);
    particles->setActive(false);
    confetti = confettiEntity->add<game::ChangeParentToConfetti>();
    confetti->GC = gc;
    confetti->MyParticles = particles;
  }
  // The pointers below lead into this world's scene, so they are good only as long as it lives.
  HazardWorld world;
  game::LevelsParentScript* levelsParent = nullptr;
  game::GameController* gc = nullptr;
  engine::Entity* confettiEntity = nullptr;
  engine::Entity* particles = nullptr;
  game::ChangeParentToConfetti* confetti = nullptr;
};

TEST(ChangeParentToConfetti, ASecondInTheConfettiSitsOnTheSpotOfTheCurrentLevelAndStarts) {
  for (const bool bonus : {false, true}) {
    SCOPED_TRACE(bonus);
    ConfettiWorld w(8);
    game::GameController::CurrLevel = 5;
    w.gc->BonusLevel = bonus;  // the spot is still that of level CurrLevel
    SinceFirstFrame clock(w.world);
    // Nothing may happen before the full second: one frame earlier the confetti is still at the
    // root and its particles are off.
    clock.runUntil(0.95);
    EXPECT_EQ(w.confettiEntity->parent(), nullptr);
    EXPECT_FALSE(w.particles->activeSelf());
    clock.runUntil(1.0);
    engine::Entity* spot = w.world.at("Levels/Level5/End/Spot");
    EXPECT_EQ(w.confettiEntity->parent(), spot);
    // Zero in the spot's own space means the confetti took over the spot's place and its quarter
    // turn, instead of keeping its old position in the world.
    EXPECT_EQ(w.confettiEntity->localPosition(), Vec3(0.0f));
    EXPECT_EQ(w.confettiEntity->localEuler(), Vec3(0.0f));
    EXPECT_TRUE(w.particles->activeSelf());
  }
}

TEST(ChangeParentToConfetti, ALevelMissingOrShortOfChildrenLeavesTheConfettiWhereItIs) {
  struct Case {
    const char* name;
    int level;
    const char* trim;  // a path to destroy first, or null
  };
  // The eight levels are numbered 0 to 7, so level 8 is one past the end. Removing End leaves
  // level 2 with two children, and removing Spot leaves an End with none, so each step of the
  // lookup fails once.
  const Case cases[] = {{"no such level", 8, nullptr},
                        {"no spot holder", 2, "Levels/Level2/End"},
                        {"no spot", 2, "Levels/Level2/End/Spot"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfettiWorld w(8);
    // Done before the first frame, so the confetti finds the level already incomplete when its
    // second is up.
    if (c.trim) w.world.scene->destroy(*w.world.at(c.trim));
    game::GameController::CurrLevel = c.level;
    // Half a second longer than the wait, so the attempt has been made by the time of the checks.
    w.world.runFor(1.5);
    EXPECT_EQ(w.confettiEntity->parent(), nullptr);
    EXPECT_EQ(w.confettiEntity->position(), Vec3(1, 2, 3));
    EXPECT_FALSE(w.particles->activeSelf());
    EXPECT_TRUE(w.world.log.contains("ChangeParentToConfetti on \"Confetti\" finds no confetti spot for level " +
                                     std::to_string(c.level) + "; it stays put"));
  }
}

}  // namespace
