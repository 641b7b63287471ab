#pragma once
// What the bot knows about the hazards of the level it races: it watches every collider of the
// level that moves (hammer heads, cannon balls, bars, rotating arms; the racers and coins are
// not hazards), notes frame by frame where each one stands and on which steps of the lane it
// would touch the car, finds the rhythm each one repeats, and from that judges whether driving
// on now would take the car through a hazard.
//
// It learns only from what stands in the scene, as a player learns by watching: where each
// box is and how it has moved over the last seconds, and whether a box that touched the car
// knocked it over. A box that touched the car and left it standing (an opponent's hammer
// sweeping past the car's flank) is harmless from then on. The hazards' animations, delays
// and schedules are never read.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "app/autoplay/lane_view.h"
#include "engine/objects/object.h"

namespace engine {
class BoxCollider;
class Entity;
}  // namespace engine

namespace app {

class HazardWatch {
 public:
  // Watches the level entity `level` for the car of the racer entity `racer` on `lane`.
  HazardWatch(const engine::Entity& level, const engine::Entity& racer, LaneView lane);

  // Looks at the scene once, at game time `now`; `knocked` while the car lies knocked over.
  void observe(double now, bool knocked);

  // Whether the car, at `distance` and driving at `speed` from game time `now`, may drive on:
  // true when every hazard it has seen will be off each step of the lane while the car passes
  // it, or when the hazards ahead are still far enough to drive closer before waiting.
  // When no way past a stretch exists under every hazard seen repeating there, the one that
  // spends least time on it is put on trial: ignored until it touches the car (and so proves
  // harmless or harmful) or the car is past it.
  bool clearToDrive(double now, float distance, float speed);

  // How many moving colliders the bot has seen, how many reach its lane, and of those how
  // many it has found the rhythm of.
  int movingSeen() const;
  int onTheLane() const;
  int rhythmsKnown() const;

 private:
  struct Sample {
    double time = 0.0;
    float pose[9] = {};        // the box's middle and two of its axes
    std::vector<int> touched;  // lane steps it would touch the car on, ascending
  };
  struct Hazard {
    engine::Ref<engine::BoxCollider> collider;
    engine::Mat4 pose{1.0f};
    bool posed = false;
    bool moving = false;
    double movingSince = 0.0;
    bool seen = false;  // found by the latest scan
    std::deque<Sample> history;
    // The box as last seen present and the lane steps it touched then: a box that stands
    // exactly where it stood touches the same steps.
    bool boxSeen = false;
    OrientedBox box;
    std::vector<int> touched;
    std::map<int, double> reached;  // lane step -> the last time the hazard touched it
    double period = -1.0;           // seconds after which its motion repeats; -1 not found yet
    int framesToRhythmCheck = 0;
    double touchedCar = -1.0;    // the last time it touched the standing car
    double touchStarted = -1.0;  // when its latest touch of the standing car began
    bool touching = false;       // it touched the standing car at the last look
    bool harmful = false;        // it was the last to reach the car before a knock-over
    bool harmless = false;       // it touched the car and left it standing
    bool onTrial = false;        // ignored while the car tries to pass it (see clearToDrive)
  };

  // Which of the lane's steps `first` to `last` may have a hazard on them in each moment of
  // the next seconds: table[step - first][moment], moment 0 being now, not 0 when one may.
  // While the hazards are laid over it, each row counts where stays begin and end instead
  // (one more moment than the forecast holds): a hazard's consecutive frames mark much the
  // same moments, and a stay costs two counts instead of a mark for each moment.
  using Forecast = std::vector<std::vector<int>>;
  static void endStays(Forecast& table);

  void scan();
  void blameKnockOver(double now);
  void look(Hazard& h, double now, const std::vector<OrientedBox>& car, bool knocked);
  void findRhythm(Hazard& h);
  void forecast(const Hazard& h, int first, int last, double now, Forecast& table) const;
  bool dangerous(int step) const;
  // Whether the hazard is one the bot steers around now.
  bool counts(const Hazard& h) const;
  // The hazard to try passing on the lane's steps `first` to `last`, or null.
  Hazard* trialPick(int first, int last, double now) const;

  const engine::Entity* level_;
  const engine::Entity* racer_;
  LaneView lane_;
  bool knocked_ = false;
  std::vector<std::unique_ptr<Hazard>> hazards_;
  std::map<const engine::BoxCollider*, Hazard*> byCollider_;
  int framesToScan_ = 0;
};

}  // namespace app
