// The menus' small pieces: the back key per screen, what shows at scene load for each game
// state, event lists on switching on and off, and the store links reaching the browser.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "engine/device/link_check.h"
#include "engine/engine_modules.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_group.h"
#include "flow/game_controller.h"
#include "menus/back_button_action_controller.h"
#include "menus/open_links.h"
#include "menus/register_menus.h"
#include "menus/scene_load_visibility.h"
#include "state/build_settings.h"
#include "support/test_world.h"

namespace {

using game::GameController;
using Notes = std::vector<std::string>;

// Writes down, in order, every note an event list hands it.
class Recorder final : public engine::Component {
 public:
  // Makes Note callable by its name in text, which is how the event entries built by note() reach
  // it once the scene is loaded.
  static void describe(engine::TypeBuilder<Recorder>& t) { t.method("Note", &Recorder::Note); }
  void Note(const std::string& what) { notes.push_back(what); }
  // Tests compare this whole list, so both the order and the number of firings matter.
  Notes notes;
};

// Built on the first call and then shared by every Menus in the process. The registry is allocated
// once and not deleted, so it outlives every world that refers to it. The name given to Recorder
// here must match the type in Menus::load and the component in note().
const engine::Registry& menuRegistry() {
  static const engine::Registry* registry = [] {
    auto* r = new engine::Registry;
    engine::registerEngineModules(*r);
    game::registerMenus(*r);
    r->add<Recorder>("Recorder");
    return r;
  }();
  return *registry;
}

// One event list entry that calls Note on the Recorder entity with `what` as its argument. The
// text is pasted in without escaping, so it must hold no quotes or backslashes.
std::string note(const std::string& what) {
  return R"({"target": "Recorder", "component": "Recorder", "method": "Note", "arg": ")" + what + R"("})";
}

// A menu scene in a fresh process's game state, changed by the test before the scene loads.
struct Menus {
  // The game state is static and would otherwise carry over from the test before. A test that
  // wants other values must set them after constructing Menus, or this reset wipes them.
  Menus() { GameController::resetGameState(); }
  // Puts the Recorder ahead of the test's own entities and joins them with a comma, so
  // `sceneEntities` must hold at least one entity for the text to stay valid.
  void load(const std::string& sceneEntities) {
    world.loadText(R"({"scene": [{"name": "Recorder", "components": [{"type": "Recorder"}]}, )" + sceneEntities + "]}");
  }
  // Dereferences the lookup unchecked, so `path` must name an entity of the loaded scene.
  engine::Entity& at(const char* path) const { return *world.scene->findPath(path); }
  // Returns the live list and not a copy, so a test can clear it between two steps.
  Notes& notes() const { return at("Recorder").get<Recorder>()->notes; }

  testing_support::TestWorld world{menuRegistry()};
};

TEST(BackKey, FiresTheListsOfTheScreenShowing) {
  // An event entry that calls back into the controller whose list is being fired, changing the
  // screen in the middle of the key's handling.
  const std::string toCarSelection =
      R"({"target": "Back", "component": "BackButtonActionController", "method": "OnClick_InsideCarSelection"})";
  struct Case {
    const char* what;
    std::string flags;
    std::string mainMenuExtra;
    Notes fired;
  };
  // The third case fixes the order of work: the main menu list notes "main" and then switches to
  // car selection, and the same press goes on to fire "car". The car selection flag is therefore
  // looked at after the main menu list has run, not before.
  const Case cases[] = {
      {"all flags false", R"("InsideMainMenu": false, "InsideCarSelection": false, "InsideGamePlay": false)", "", {}},
      {"the default flags", "", "", {"main"}},
      {"the main menu list moves to car selection", "", ", " + toCarSelection, {"main", "car"}},
      {"during play", R"("InsideMainMenu": false, "InsideGamePlay": true)", "", {"play"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Menus m;
    // The flags and their comma are left out together when `flags` is empty, so that case runs on
    // the component's own defaults, which have the main menu showing.
    m.load(R"({"name": "Back", "components": [{"type": "BackButtonActionController", )" +
           (c.flags.empty() ? "" : c.flags + ", ") + R"("FromMainMenuEvents": [)" + note("main") + c.mainMenuExtra +
           R"(], "FromCarSelectionEvents": [)" + note("car") + R"(], "FromGamePlayEvents": [)" + note("play") +
           "]}]}");
    m.world.run(1);
    EXPECT_EQ(m.notes(), Notes{}) << "nothing fires without the key";
    // One press is followed by three frames, so a list that fired again on a later frame would
    // leave extra notes.
    m.world.device.pressBack();
    m.world.run(3);
    EXPECT_EQ(m.notes(), c.fired) << "one press fires once, however long the key stays down";
  }
}

TEST(BackKey, ScreenButtonsKeepOneFlagTrue) {
  Menus m;
  m.load(R"({"name": "Back", "components": [{"type": "BackButtonActionController"}]})");
  auto& back = *m.at("Back").get<game::BackButtonActionController>();
  using Op = void (game::BackButtonActionController::*)();
  // The main menu comes last because its flag is already true by default. In this order each call
  // has to clear one flag and set another, so a call that did nothing would fail.
  const std::pair<Op, std::array<bool, 3>> steps[] = {
      {&game::BackButtonActionController::OnClick_InsideGamePlay, {false, false, true}},
      {&game::BackButtonActionController::OnClick_InsideCarSelection, {false, true, false}},
      {&game::BackButtonActionController::OnClick_InsideMainMenu, {true, false, false}},
  };
  // The methods are called directly and no frame runs in between, so the flags must be right as
  // soon as the call returns.
  for (const auto& [op, flags] : steps) {
    (back.*op)();
    EXPECT_EQ((std::array<bool, 3>{back.InsideMainMenu, back.InsideCarSelection, back.InsideGamePlay}), flags);
  }
}

TEST(SceneLoadVisibility, StartMenuHidesOnceAModeIsChosen) {
  for (const bool startMenu : {true, false}) {
    SCOPED_TRACE(startMenu ? "start menu wanted" : "mode chosen");
    Menus m;
    // Set between the reset in the constructor and the load, so the components find this value
    // when they start.
    GameController::StartMenu = startMenu;
    // LaterMenu starts switched off, so it makes no choice during the first frame and can be tried
    // later with the opposite state.
    m.load(R"({"name": "StartMenu", "components": [{"type": "ShowStartMenuOrNot", "MainMenu": "MainMenu"}]},
              {"name": "MainMenu", "components": [{"type": "ShowMainMenuOrNot"}]},
              {"name": "LaterMenu", "active": false, "components": [{"type": "ShowStartMenuOrNot"}]})");
    m.world.run(1);
    EXPECT_EQ(m.at("StartMenu").activeSelf(), startMenu);
    // The reference must resolve in both rounds, including the one where StartMenu has switched
    // itself off.
    EXPECT_EQ(m.at("StartMenu").get<game::ShowStartMenuOrNot>()->MainMenu.get(), &m.at("MainMenu"));
    EXPECT_TRUE(m.at("MainMenu").activeSelf()) << "the main menu stays as the scene has it";
    // A menu switched on later reads the state of that moment.
    GameController::StartMenu = !startMenu;
    // The flag now has the opposite value. In the first round StartMenu stayed on and LaterMenu
    // must hide; in the second StartMenu hid and LaterMenu must stay on.
    m.at("LaterMenu").setActive(true);
    m.world.run(1);
    EXPECT_EQ(m.at("LaterMenu").activeSelf(), !startMenu);
  }
}

TEST(SceneLoadVisibility, BonusLevelsAndSoloModeSwapTheRaceDisplays) {
  struct Case {
    bool bonus;
    int mode;
    bool raceDisplayOn;
    bool singlePlayerImageOn;
  };
  // The two displays are opposites in all six rows. The race display is on only for a normal level
  // with a mode other than 0; modes 1 and -1 give the same result, so only zero counts as solo.
  const Case cases[] = {
      {true, 0, false, true},   {true, 1, false, true},  {true, -1, false, true},
      {false, 0, false, true},  {false, 1, true, false}, {false, -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bonus ? "bonus" : "normal") + " level, mode " + std::to_string(c.mode));
    Menus m;
    GameController::BonusLevelStatic = c.bonus;
    GameController::GameMode = c.mode;
    // The image starts off and the race display starts on, so each expected change can only come
    // from the components. TurnOnSinglePlayer sits on the active parent and reaches the image by
    // its path.
    m.load(R"({"name": "RaceDisplay", "components": [{"type": "TurnOffIfBonusLevel"}]},
              {"name": "SinglePlayer", "components": [{"type": "TurnOnSinglePlayer", "img": "SinglePlayer/Image"}],
               "children": [{"name": "Image", "active": false}]})");
    m.world.run(1);
    EXPECT_EQ(m.at("RaceDisplay").activeSelf(), c.raceDisplayOn);
    EXPECT_EQ(m.at("SinglePlayer/Image").activeSelf(), c.singlePlayerImageOn);
  }
}

TEST(SceneLoadVisibility, CanvasIsFullyVisibleAtItsFirstFrame) {
  Menus m;
  // An authored alpha of 0 means the 1 found later was set by ShowCanvasOnStart. Bare lacks a
  // UiGroup and must end in a log line instead of a failure.
  m.load(R"({"name": "Canvas", "components": [{"type": "UiGroup", "alpha": 0}, {"type": "ShowCanvasOnStart"}]},
            {"name": "Bare", "components": [{"type": "ShowCanvasOnStart"}]})");
  m.world.run(1);
  EXPECT_EQ(m.at("Canvas").get<engine::UiGroup>()->alpha, 1.0f);
  EXPECT_TRUE(m.world.log.contains("ShowCanvasOnStart on \"Bare\" has no UiGroup to show"));
}

TEST(EnableDisableEvents, SwitchingOffAndOnFiresEachListOnce) {
  Menus m;
  m.load(R"({"name": "Panel", "components": [{"type": "OnEnableDisableEvents", "OnEnableEvents": [)" + note("enable") +
         R"(], "OnDisableEvents": [)" + note("disable") + "]}]}");
  EXPECT_EQ(m.notes(), Notes{"enable"}) << "a panel that starts on fires its enable list at load";
  // Drops the note made at load, so that only the two switches below are counted.
  m.notes().clear();
  // No frame runs between the switches or before the check, so both lists must fire within
  // setActive itself.
  m.at("Panel").setActive(false);
  m.at("Panel").setActive(true);
  EXPECT_EQ(m.notes(), (Notes{"disable", "enable"}));
}

TEST(StoreLinks, ReachTheBrowserAsGiven) {
  Menus m;
  // A link with blanks and shell characters goes through untouched: the device never runs a shell.
  const std::string odd = "https://example.org/a b;echo 'x' && ls";
  // Builds the button component alone, without an entity around it. Its click calls `method` on
  // the component of type `type` at entity `target`.
  auto button = [](const std::string& target, const std::string& type, const std::string& method) {
    return R"({"type": "Button", "onClick": [{"target": ")" + target + R"(", "component": ")" + type +
           R"(", "method": ")" + method + R"("}]})";
  };
  // The Default entity gives no URL, so its button must open kDefaultLinkUrl.
  m.load(R"({"name": "Links", "components": [{"type": "OpenLinks"}]},
            {"name": "Custom", "components": [{"type": "OpenURL", "URL": ")" + odd + R"("}]},
            {"name": "Default", "components": [{"type": "OpenURL"}]},
            {"name": "Review", "components": [)" + button("Links", "OpenLinks", "review") + R"(]},
            {"name": "More", "components": [)" + button("Links", "OpenLinks", "moregames") + R"(]},
            {"name": "CustomButton", "components": [)" + button("Custom", "OpenURL", "openLink") + R"(]},
            {"name": "DefaultButton", "components": [)" + button("Default", "OpenURL", "openLink") + "]}");
  // The order of clicks here is the order of addresses expected below.
  for (const char* b : {"Review", "More", "CustomButton", "DefaultButton"}) m.at(b).get<engine::Button>()->click();
  EXPECT_EQ(m.world.device.openedUrls(),
            (std::vector<std::string>{game::kReviewPageUrl, game::kDeveloperPageUrl, odd, game::kDefaultLinkUrl}));
}

TEST(StoreLinks, OnlyWebAndStoreLinksReachTheBrowser) {
  Menus m;
  const char* refused[] = {"-a xterm", "--help", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm",
                           "https://", "", "https://example.org/\\nnext line"};
  // A first entity without components lets every link added in the loop start with a comma.
  std::string entities = R"({"name": "Nothing"})";
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    const std::string name = "Link" + std::to_string(i);
    entities += R"(, {"name": ")" + name + R"(", "components": [{"type": "OpenURL", "URL": ")" + refused[i] + R"("}]})";
  }
  m.load(entities);
  for (std::size_t i = 0; i < std::size(refused); ++i) m.at(("Link" + std::to_string(i)).c_str()).get<game::OpenURL>()->openLink();
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(m.world.device.openedUrls().empty()) << m.world.device.openedUrls().front();
  int warnings = 0;
  // Adds 1 for each line with this start, so the total must show one warning per refused link,
  // eight in all.
  for (const auto& line : m.world.log.lines()) warnings += line.text.starts_with("Not opening \"");
  EXPECT_EQ(warnings, static_cast<int>(std::size(refused)));
}

TEST(StoreLinks, TheStoreSchemeOfTheSettingsIsAllowedAndNoOther) {
  // Each row is a link, the store address from the settings, and whether the link may open. Web
  // links pass whatever the store is, and "HTTP" shows that case is ignored. A market link with
  // id=b passes against a store with id=a, so only the scheme is compared, but it fails when the
  // store is an https address.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"https://example.org/x", "market://details?id=a", true},
      {"HTTP://example.org/x", "https://example.org", true},
      {"market://details?id=b", "market://details?id=a", true},
      {"market://details?id=b", "https://example.org", false},
      {"itms-apps://apple.com/app/1", "itms-apps://apple.com/app/2", true},
      {"-market://x", "market://details?id=a", false},
      {"ftp://example.org/x", "market://details?id=a", false},
      {"mailto:someone@example.org", "market://details?id=a", false},
  };
  for (const auto& [url, store, allowed] : cases) EXPECT_EQ(engine::isOpenableLink(url, store), allowed) << url;
}

}  // namespace
