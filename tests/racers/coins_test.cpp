// Coins: how far along the player's path the row of coins runs, and a pickup's pay reaching
// the saved progress file.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/path/path.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/temp_folder.h"
#include "flow/level_script.h"
#include "racers/coins.h"
#include "racers/path_follower.h"
#include "racers/register_racers.h"
#include "state/race_flow.h"
#include "state/saved_progress.h"
#include "support/registry.h"
#include "support/test_world.h"

namespace {

// The race flow as far as coins use it: the level being played, and what a pickup reports.
class CoinFlow final : public game::RaceFlow {
 public:
  engine::Entity* level = nullptr;
  bool bonus = false;
  int shownCoins = -1;
  int coinUiUpdates = 0;

  void LevelComplete() override {}
  void LevelFail() override {}
  void addFinisher(const std::string&) override {}
  void playCarCollision() override {}
  void showCoinsEarned(int coinsThisRace) override { shownCoins = coinsThisRace; }
  void UpdateCoinUI() override { ++coinUiUpdates; }
  engine::Entity* currentLevelEntity() const override { return level; }
  bool playingBonusLevel() const override { return bonus; }
  engine::Entity* levelsHolder() const override { return nullptr; }
  void OnRewardComplete() override {}
};

const engine::Registry& coinRegistry() {
  return testing_support::registryWith<game::registerRacers, game::registerCoins>();
}

// A level with a straight path, the player's racer on it, a switched-off coin to copy and the
// coin manager; `totalLength` is the level's length as the manager reads it a second in.
struct CoinLevel {
  explicit CoinLevel(float totalLength, bool bonus, std::uint64_t seed = 1, engine::Preferences* store = nullptr)
      : world(coinRegistry(), seed, store) {
    game::CoinScript::TotalCoinsGathered = 0;
    engine::Scene& s = *world.scene;
    flow = s.createEntity("Game")->add<CoinFlow>();
    flow->bonus = bonus;
    level = s.createEntity("Level");
    flow->level = level;
    auto* path = s.createEntity("Track", level)->add<engine::Path>();
    path->setPoints({{0, 0, 0}, {0, 0, 100}});
    engine::Entity* player = s.createEntity("PlayerRacer", level);
    player->setTag("Player");
    player->add<game::PathFollower>()->followedPath = path;
    auto* script = level->add<game::LevelScript>();
    script->TotalLength = totalLength;
    script->Player = player;

    engine::Entity* coin = s.createEntity("Coin");
    coin->setActive(false);
    coin->add<engine::BoxCollider>()->isTrigger = true;
    coin->add<game::CoinScript>()->GC = flow;
    manager = s.createEntity("Coins")->add<game::CoinManager>();
    manager->Coin = engine::TemplateRef(coin);
    manager->GC = flow;
  }

  // The distances of the laid coins along the path, in the order they were laid.
  std::vector<float> coinDistances() const {
    std::vector<float> d;
    for (const auto& child : level->children())
      if (child->get<game::CoinScript>()) d.push_back(child->get<game::PathFollower>()->distanceTravelled);
    return d;
  }
  game::CoinScript* firstCoin() const {
    for (const auto& child : level->children())
      if (auto* c = child->get<game::CoinScript>()) return c;
    return nullptr;
  }

  testing_support::TestWorld world;
  CoinFlow* flow = nullptr;
  engine::Entity* level = nullptr;
  game::CoinManager* manager = nullptr;
};

struct RowCase {
  float totalLength;
  bool bonus;
  int coins;  // a bonus level lays one every unit from 1.5, a normal level here only the first
};

TEST(Coins, TheRowEndsBeforeTheLevelsLengthLessThreeOrLessOneOnABonusLevel) {
  const RowCase cases[] = {
      {20.6f, true, 18},   // limit 19: 1.5 .. 18.5
      {20.0f, true, 18},   // the length is cut to a whole number, not rounded
      {19.99f, true, 17},  // limit 18
      {3.0f, true, 1},     // limit 2: the first coin only
      {2.99f, true, 0},    // limit 1: below 2, no coin at all
      {-0.5f, true, 0},
      {5.0f, false, 1},    // limit 2
      {4.99f, false, 0},   // limit 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.totalLength) + (c.bonus ? " bonus" : " normal"));
    CoinLevel l(c.totalLength, c.bonus);
    l.manager->InitCoin();
    const std::vector<float> d = l.coinDistances();
    ASSERT_EQ(static_cast<int>(d.size()), c.coins);
    for (std::size_t i = 0; i < d.size(); ++i) EXPECT_FLOAT_EQ(d[i], 1.5f + static_cast<float>(i));
  }
}

TEST(Coins, ANormalLevelsCoinsAreTwoToFourApartAndStayBelowTheLimit) {
  std::set<float> gaps;
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CoinLevel l(30.6f, false, seed);  // limit 27
    l.manager->InitCoin();
    const std::vector<float> d = l.coinDistances();
    ASSERT_GE(d.size(), 2u);
    EXPECT_FLOAT_EQ(d.front(), 1.5f);
    EXPECT_LT(d.back(), 27.0f);
    EXPECT_GE(d.back() + 4.0f, 27.0f) << "the row stops only when the next step would reach the limit";
    for (std::size_t i = 1; i < d.size(); ++i) gaps.insert(d[i] - d[i - 1]);
  }
  EXPECT_EQ(gaps, (std::set<float>{2.0f, 3.0f, 4.0f}));
}

TEST(Coins, APickedUpCoinsPayIsInTheSavedFileAtOnce) {
  engine::testing::TempFolder folder;
  const auto file = folder / "progress.db";
  engine::Log storeLog;
  {
    auto store = engine::SqlitePreferences::open(file, storeLog);
    store->setInt(game::progress::kCoins, 5000);
    store->save();
  }
  {
    auto store = engine::SqlitePreferences::open(file, storeLog);
    CoinLevel l(20.6f, true, 1, store.get());
    l.manager->InitCoin();
    game::CoinScript* coin = l.firstCoin();
    ASSERT_NE(coin, nullptr);

    engine::Entity* opponent = l.world.scene->createEntity("Opponent");
    opponent->setTag("AI");
    coin->onTriggerEnter(*opponent->add<engine::BoxCollider>());
    EXPECT_EQ(store->getInt(game::progress::kCoins, -1), 5000) << "an opponent collects nothing";

    engine::Entity* car = l.world.scene->createEntity("PlayerCar");
    car->setTag("Player");
    auto* body = car->add<engine::BoxCollider>();
    coin->onTriggerEnter(*body);
    coin->onTriggerEnter(*body);  // the car's other colliders, or the same one again
    EXPECT_EQ(game::CoinScript::TotalCoinsGathered, 100);
    EXPECT_EQ(l.flow->shownCoins, 100);
    EXPECT_EQ(l.flow->coinUiUpdates, 1);
    // The store closes as if the game were killed now: what was not saved is lost.
  }
  auto reopened = engine::SqlitePreferences::open(file, storeLog);
  EXPECT_EQ(reopened->getInt(game::progress::kCoins, -1), 5100);
}

}  // namespace
