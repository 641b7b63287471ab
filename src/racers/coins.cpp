/*
 * Lays a row of coins along the player's path and pays for each one touched. InitCoinsNow
 * schedules InitCoin, which finds the level's course and the player's path follower, keeps that
 * follower in Pf and calls layCoin at growing distances. Each coin then handles its own trigger:
 * it adds to the saved balance and to a running total shared by all coins, reports to GC and has
 * itself destroyed.
 */
#include "racers/coins.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/physics/collider.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/text.h"
#include "racers/course.h"
#include "racers/path_follower.h"
#include "state/race_flow.h"
#include "state/saved_progress.h"

namespace game {

namespace {
constexpr int kCoinValue = 100;
constexpr float kFirstCoin = 1.5f;
const engine::Vec3 kCoinOffset(-0.85f, 0.0f, 0.0f);
const engine::Vec3 kCoinEuler(0.0f, 0.0f, 90.0f);
}  // namespace

void CoinManager::describe(engine::TypeBuilder<CoinManager>& t) {
  t.field("Coin", &CoinManager::Coin)
      .field("GC", &CoinManager::GC)
      .method("InitCoinsNow", &CoinManager::InitCoinsNow)
      .method("InitCoin", &CoinManager::InitCoin);
}

void CoinManager::InitCoinsNow() { invoke("InitCoin", 1.0f); }

void CoinManager::InitCoin() {
  engine::Entity* level = GC ? GC->currentLevelEntity() : nullptr;
  auto* ls = level ? level->get<Course>() : nullptr;
  if (!ls) {
    log().warning("No level to lay coins in");
    return;
  }
  engine::Entity* player = ls->playerRacer();
  Pf = player ? player->get<PathFollower>() : nullptr;
  // GC cannot be null here, since ls was found through it.
  const bool bonus = GC->playingBonusLevel();
  // The length is read after the level has taken its 0.4 off at its first frame.
  const int limit = static_cast<int>(std::trunc(ls->TotalLength)) - (bonus ? 1 : 3);
  // The loop lays its first coin before testing any distance; a limit of at least 2 keeps that
  // coin, at 1.5, inside.
  if (limit < 2) return;
  float d = kFirstCoin;
  // A bonus level of length 10.6 has limit 9: coins lie at 1.5, 2.5 and so on up to 8.5, eight in
  // all.
  do {
    layCoin(*level, d);
    d += bonus ? 1.0f : static_cast<float>(scene().random().range(2, 5));
  } while (d < static_cast<float>(limit));
}

void CoinManager::layCoin(engine::Entity& level, float d) {
  engine::Entity* coin = scene().instantiate(Coin, &level);
  if (!coin) return;
  coin->add<PathFollower>();
  auto* follower = coin->get<PathFollower>();  // the copy's first follower, whichever it is
  follower->followedPath = Pf ? Pf->followedPath : nullptr;
  follower->speed = 0.0f;
  follower->distanceTravelled = d;
  coin->setLocalPosition(kCoinOffset);
  coin->setLocalEuler(kCoinEuler);
  coin->setActive(true);
}

void CoinScript::describe(engine::TypeBuilder<CoinScript>& t) {
  t.field("GC", &CoinScript::GC)
      .field("OnPlayerTouchEvents", &CoinScript::OnPlayerTouchEvents)
      .field("CoinSound", &CoinScript::CoinSound);
}

void CoinScript::onTriggerEnter(engine::Collider& other) {
  // The coin outlives its pickup by a second, so Used keeps another touch in that time from paying
  // again.
  if (Used || !other.entity().hasTag("Player")) return;
  Used = true;
  if (CoinSound) CoinSound->Play();
  OnPlayerTouchEvents.invoke();
  engine::Preferences& prefs = scene().prefs();
  progress::addCoins(prefs, kCoinValue);
  TotalCoinsGathered += kCoinValue;
  if (GC) GC->showCoinsEarned(TotalCoinsGathered);
  // Comes after addCoins, so that what is saved includes this coin.
  prefs.save();
  if (GC) GC->UpdateCoinUI();
  scene().destroy(entity(), 1.0f);
}

void registerCoins(engine::Registry& registry) {
  registry.add<CoinManager>("CoinManager");
  registry.add<CoinScript>("CoinScript");
  registry.add<CoinSound>("CoinSound");
}

}  // namespace game
