// A scene's switched-off parts are built only when first needed; whoever looks at them, refers
// to them or switches them on must find them as if they had been built with the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/recorder.h"
#include "engine/data/scene_asset.h"
#include "support/test_world.h"

namespace {

using testing_support::Journal;
using testing_support::Recorder;

// "Off" and "Spare" (and "Deep" inside Off) are switched off; Hub refers into Off from outside.
constexpr const char* kScene = R"({
  "templates": {"Probe": {"name": "Probe", "components": [{"type": "Recorder", "label": "probe", "peer": "Spare/Box"}]}},
  "scene": [
    {"name": "Hub", "components": [{"type": "Recorder", "label": "hub", "other": "Off/Inner"}]},
    {"name": "Off", "active": false,
     "components": [{"type": "Recorder", "label": "off", "peer": "Off/Inner/Deep", "other": "Hub", "numbers": [7]}],
     "children": [
       {"name": "Inner", "components": [{"type": "Recorder", "label": "inner", "other": "Off"}],
        "children": [{"name": "Deep", "active": false, "components": [{"type": "Recorder", "label": "deep"}],
                      "children": [{"name": "Leaf", "components": [{"type": "Recorder", "label": "leaf"}]}]}]},
       {"name": "Side"}]},
    {"name": "Spare", "active": false, "components": [{"type": "Recorder", "label": "spare"}],
     "children": [{"name": "Box", "components": [{"type": "Recorder", "label": "box"}]}, {"name": "Lid"}]},
    {"name": "Later", "active": false,
     "children": [{"name": "A", "components": [{"type": "Recorder", "label": "a"}]}]}]})";

const std::vector<std::string> kPaths = {"Hub",         "Off",       "Off/Inner", "Off/Inner/Deep", "Off/Inner/Deep/Leaf",
                                         "Off/Side",    "Spare",     "Spare/Box", "Spare/Lid"};

std::string allSwitchedOn(std::string text) {
  const std::string off = R"("active": false,)";
  for (auto at = text.find(off); at != std::string::npos; at = text.find(off)) text.erase(at, off.size());
  return text;
}

class SwitchedOffParts : public ::testing::Test {
 protected:
  SwitchedOffParts() {
    testing_support::registerRecorder(registry);
    Journal::lines().clear();
  }
  engine::Registry registry;
};

TEST_F(SwitchedOffParts, ReferencesLooksAndSwitchingOnFindThemComplete) {
  testing_support::TestWorld world(registry);
  world.loadText(kScene);
  engine::Scene& s = *world.scene;
  EXPECT_EQ(Journal::indexOf("off.wake"), -1);

  // A reference from outside reaches the part with every field set and its own references inside it.
  auto* inner = s.findPath("Hub")->get<Recorder>()->other.get();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->label, "inner");
  engine::Entity* off = s.findPath("Off");
  auto* offRecorder = off->get<Recorder>();
  EXPECT_EQ(inner->other.get(), offRecorder);
  EXPECT_EQ(offRecorder->peer.get(), s.findPath("Off/Inner/Deep"));
  EXPECT_EQ(offRecorder->other.get(), s.findPath("Hub")->get<Recorder>());
  EXPECT_EQ(offRecorder->numbers, std::vector<int>{7});
  EXPECT_EQ(off->childCount(), 2u);
  EXPECT_EQ(off->child(1)->name(), "Side");
  // This entity and its switched-on descendants: Deep is off.
  std::vector<std::string> labels;
  for (Recorder* r : off->getInChildren<Recorder>()) labels.push_back(r->label);
  EXPECT_EQ(labels, (std::vector<std::string>{"off", "inner"}));
  // A template's reference into a part never looked at.
  engine::Entity* probe = s.instantiate(*s.asset()->findTemplate("Probe"), nullptr);
  EXPECT_EQ(probe->get<Recorder>()->peer.get(), s.findPath("Spare/Box"));
  EXPECT_EQ(s.findPath("Spare/Box")->get<Recorder>()->label, "box");

  // Switched on, the part wakes in pre-order, Deep staying off until it is switched on too.
  Journal::lines().clear();
  off->setActive(true);
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"off.wake", "off.enable", "inner.wake", "inner.enable"}));
  Journal::lines().clear();
  s.findPath("Later/A")->parent()->setActive(true);
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"a.wake", "a.enable"}));
}

// Ids decide the order of some calls (trigger enters of one step), so they must not depend on
// when a part is built: the same steps on the same scene built at once give the same ids,
// through a destroy and a reload of parts never built, and a copy made from the ids such a
// destroy gave back.
TEST_F(SwitchedOffParts, ObjectsHaveTheIdsTheyWouldHaveHadIfBuiltWithTheScene) {
  auto ids = [&](const std::string& text) {
    testing_support::TestWorld world(registry);
    world.loadText(text);
    engine::Scene& s = *world.scene;
    s.destroy(*s.findPath("Later"));
    world.run(1);
    engine::Entity* probe = s.instantiate(*s.asset()->findTemplate("Probe"), nullptr);
    const std::pair<std::uint32_t, std::uint32_t> probeId{probe->id().index, probe->id().generation};
    s.requestReload(0);
    world.run(1);
    s.destroy(*s.findPath("Later"));
    world.run(1);
    s.findPath("Hub")->get<Recorder>()->other.get();  // builds Off's part
    s.requestReload(0);
    world.run(1);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out{probeId};
    for (const std::string& path : kPaths) {
      engine::Entity* e = s.findPath(path);
      EXPECT_NE(e, nullptr) << path;
      if (!e) continue;
      out.emplace_back(e->id().index, e->id().generation);
      for (const auto& c : e->components()) out.emplace_back(c->id().index, c->id().generation);
    }
    return out;
  };
  const auto builtLater = ids(kScene);
  EXPECT_EQ(builtLater.size(), 17u);
  EXPECT_EQ(builtLater, ids(allSwitchedOn(kScene)));
}

}  // namespace
