#pragma once
// Coins along the player's path: the manager lays them out a second after the level starts,
// each held at its distance by a path follower with speed 0; the player's racer collects one
// by touching it, which pays 100 into the saved balance at once.
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/events.h"
#include "engine/data/template_ref.h"
#include "state/race_session.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class RaceFlow;
class PathFollower;

class CoinManager final : public engine::Component {
 public:
  engine::TemplateRef Coin;
  engine::Ref<RaceFlow> GC;
  engine::Ref<PathFollower> Pf;

  static void describe(engine::TypeBuilder<CoinManager>& t);
  void InitCoinsNow();
  void InitCoin();

 private:
  void layCoin(engine::Entity& level, float d);
};

class CoinScript final : public engine::Component {
 public:
  // Coins of the current scene load, all coins together: a view onto the race session.
  inline static int& TotalCoinsGathered = RaceSession::current().coins;

  engine::Ref<RaceFlow> GC;
  engine::CustomEvents OnPlayerTouchEvents;
  engine::Ref<engine::AudioSource> CoinSound;

  static void describe(engine::TypeBuilder<CoinScript>& t);
  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool Used = false;
};

// The pickup sound's marker component: no fields, no behaviour.
class CoinSound final : public engine::Component {};

void registerCoins(engine::Registry& registry);

}  // namespace game
