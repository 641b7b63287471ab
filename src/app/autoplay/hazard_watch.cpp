#include "app/autoplay/hazard_watch.h"

#include "app/autoplay/crossing_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/objects/entity.h"
#include "engine/physics/box_collider.h"
#include "racers/coins.h"
#include "racers/hazards/trigger_enter_exit.h"
#include "racers/player_script.h"

namespace app {

namespace {

constexpr int kFramesBetweenScans = 10;  // cannon balls come and go: look for new colliders often
constexpr double kHistory = 16.0;        // seconds of motion remembered per hazard
constexpr int kShortestRhythm = 15;      // frames: a quicker repeat is a hazard standing still
constexpr float kSamePose = 1e-4f;       // squared pose difference of two frames that look alike
constexpr int kStrayPercent = 3;         // frames of a repeat that may disagree
constexpr int kFramesBetweenRhythmChecks = 30;
constexpr float kAbsent = 1000.0f;       // the pose of a hazard switched off
constexpr float kLookAhead = 16.0f;      // path units ahead that matter for the next decision
constexpr double kTimeMargin = 0.15;     // seconds kept clear before and after a hazard's stay
constexpr int kStopGapSteps = 4;         // free steps between two hazards where the car can wait
constexpr float kPlanFrom = 3.0f;        // path units before a hazard's stretch the bot plans its way
constexpr double kMoment = 1.0 / 30.0;   // seconds per moment of the plan
constexpr int kPlanMoments = 240;        // eight seconds ahead
constexpr int kEscapeMoments = 45;       // a hazard due on the car's step this soon makes it drive on
constexpr double kHitDelay = 0.3;        // seconds from a touch to the knock-over it causes
constexpr double kForgetAfter = 10.0;    // without a rhythm: a hazard not back this long has gone

bool samePose(const engine::Mat4& a, const engine::Mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::abs(a[c][r] - b[c][r]) > 1e-5f) return false;
  return true;
}

float poseDifference(const float* a, const float* b) {
  float sum = 0.0f;
  for (int i = 0; i < 9; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

}  // namespace

HazardWatch::HazardWatch(const engine::Entity& level, const engine::Entity& racer, LaneView lane)
    : level_(&level), racer_(&racer), lane_(std::move(lane)) {}

void HazardWatch::scan() {
  for (auto& h : hazards_) h->seen = false;
  for (engine::BoxCollider* c : level_->getInChildren<engine::BoxCollider>()) {
    const engine::Entity& e = c->entity();
    // The car itself, the racers' boxes and parts and the coins move with the race; they are
    // not hazards.
    if (&e == racer_ || e.isDescendantOf(*racer_)) continue;
    if (e.getInParent<game::PlayerScript>() || e.getInParent<game::CoinScript>()) continue;
    // A hazard of another lane is meant for another racer, as a player sees by where it stands.
    if (const auto* zone = e.get<game::TriggerEnterExit>(); zone && !racer_->hasTag(zone->ActivatorTag)) continue;
    auto found = byCollider_.find(c);
    if (found != byCollider_.end() && found->second->collider.get() == c) {
      found->second->seen = true;
      continue;
    }
    auto h = std::make_unique<Hazard>();
    h->collider = c;
    h->seen = true;
    byCollider_[c] = h.get();
    hazards_.push_back(std::move(h));
  }
}

void HazardWatch::observe(double now, bool knocked) {
  if (--framesToScan_ <= 0) {
    scan();
    framesToScan_ = kFramesBetweenScans;
  }
  // The frame the car goes down still shows what reached it: it is looked at as standing.
  const bool justKnocked = knocked && !knocked_;
  knocked_ = knocked;
  const std::vector<OrientedBox> car = hittableBoxes(*racer_);
  for (auto& h : hazards_) look(*h, now, car, knocked && !justKnocked);
  if (justKnocked) blameKnockOver(now);
}

// A car is knocked over the moment a hazard reaches it, so of the hazards touching it then, the
// one that reached it last did it; the others had touched it before and left it standing.
void HazardWatch::blameKnockOver(double now) {
  double latest = -1.0;
  for (const auto& h : hazards_)
    if (h->touchedCar >= 0.0 && now - h->touchedCar <= kHitDelay) latest = std::max(latest, h->touchStarted);
  for (auto& h : hazards_) {
    if (latest >= 0.0 && h->touchedCar >= 0.0 && now - h->touchedCar <= kHitDelay && h->touchStarted >= latest)
      h->harmful = true;
    h->onTrial = false;  // the car starts again from a checkpoint
  }
}

void HazardWatch::look(Hazard& h, double now, const std::vector<OrientedBox>& car, bool knocked) {
  engine::BoxCollider* c = h.collider.get();
  const bool present = c && h.seen && c->isActiveAndEnabled();
  if (present) {
    const engine::Mat4 pose = c->entity().localToWorld();
    if (h.posed && !samePose(pose, h.pose) && !h.moving) {
      h.moving = true;
      h.movingSince = now;
    }
    h.pose = pose;
    h.posed = true;
  }
  // Every box is watched from the start; only those seen moving count as hazards.
  Sample s;
  s.time = now;
  std::fill(std::begin(s.pose), std::end(s.pose), kAbsent);
  bool touching = false;
  if (present) {
    const OrientedBox box = worldBox(*c);
    touching =
        !knocked && std::any_of(car.begin(), car.end(), [&](const OrientedBox& part) { return overlap(box, part); });
    if (touching) {
      if (!h.touching) h.touchStarted = now;
      h.touchedCar = now;
    }
    for (int k = 0; k < 3; ++k) {
      s.pose[k] = box.middle[k];
      s.pose[3 + k] = box.axis[0][k];
      s.pose[6 + k] = box.axis[1][k];
    }
    if (!h.boxSeen || !engine::sameBits(box, h.box)) {
      h.touched.clear();
      lane_.forEachStepNear(box, [&](int i) {
        if (overlap(box, lane_.carOn(i))) h.touched.push_back(i);
      });
      h.box = box;
      h.boxSeen = true;
    }
    s.touched = h.touched;
    for (int i : s.touched) h.reached[i] = now;
  }
  if (!h.harmful && h.touchedCar >= 0.0 && now - h.touchedCar > kHitDelay) h.harmless = true;
  h.touching = touching;
  h.history.push_back(std::move(s));
  while (h.history.front().time < now - kHistory) h.history.pop_front();
  if (h.moving && --h.framesToRhythmCheck <= 0) {
    findRhythm(h);
    h.framesToRhythmCheck = kFramesBetweenRhythmChecks;
  }
}

// The shortest lag after which the last stretch of motion repeats what came before, over at
// least half a repeat (so a hazard's rhythm is known a repeat and a half after it started, as a
// player who has seen it come round once more knows it); a lag that matched before is checked
// first and dropped when the hazard changes its rhythm. A few frames may disagree: a box that
// jumps (a ball switched on) can do so a frame early or late.
void HazardWatch::findRhythm(Hazard& h) {
  // Only the motion since the hazard started moving: its rest before then is no repeat.
  const auto start = std::find_if(h.history.begin(), h.history.end(),
                                  [&](const Sample& s) { return s.time >= h.movingSince - kMoment; });
  const int skip = static_cast<int>(start - h.history.begin());
  const int n = static_cast<int>(h.history.size()) - skip;
  // The poses side by side, and each frame's motion from the one before, worked out once for
  // all the lags tried.
  std::vector<std::array<float, 9>> poses(static_cast<std::size_t>(n));
  std::vector<float> motion(static_cast<std::size_t>(n), 0.0f);
  for (int j = 0; j < n; ++j) {
    std::copy(std::begin(h.history[static_cast<std::size_t>(skip + j)].pose),
              std::end(h.history[static_cast<std::size_t>(skip + j)].pose), poses[static_cast<std::size_t>(j)].begin());
    if (j > 0)
      motion[static_cast<std::size_t>(j)] =
          poseDifference(poses[static_cast<std::size_t>(j)].data(), poses[static_cast<std::size_t>(j - 1)].data());
  }
  auto pose = [&](int j) { return poses[static_cast<std::size_t>(j)].data(); };
  auto movedAt = [&](int j) { return motion[static_cast<std::size_t>(j)]; };
  auto timeAt = [&](int j) { return h.history[static_cast<std::size_t>(skip + j)].time; };
  // How many frames disagree with the frame `lag` before them, counted no further than `enough`.
  auto mismatches = [&](int lag, int enough) {
    int count = 0;
    // Within one frame's motion counts as the same: a repeat need not last whole frames.
    for (int j = lag; j < n && count < enough; ++j)
      count += poseDifference(pose(j), pose(j - lag)) > kSamePose + 1.5f * movedAt(j);
    return count;
  };
  constexpr int kAll = std::numeric_limits<int>::max();
  // A stretch where the box stood still repeats after any lag: each repeat must hold motion.
  auto moves = [&](int from, int to) {
    for (int j = std::max(1, from); j < to; ++j)
      if (movedAt(j) > kSamePose) return true;
    return false;
  };
  auto repeats = [&](int lag) {
    const int span = std::min(lag, n - lag);  // the latest frames, laid over those a repeat before
    if (!moves(n - span, n) || !moves(n - lag - span, n - lag)) return false;
    const int allowed = std::max(2, (n - lag) * kStrayPercent / 100);
    return mismatches(lag, allowed + 1) <= allowed;
  };
  auto lagOf = [&](double period) {
    const double frame = (timeAt(n - 1) - timeAt(0)) / std::max(1, n - 1);
    return static_cast<int>(std::lround(period / frame));
  };
  if (h.period > 0.0) {
    const int lag = lagOf(h.period);
    if (lag < n && repeats(lag)) return;
    h.period = -1.0;
  }
  // A lag is tried once at least half a repeat of motion overlaps the one before it.
  auto seenOnceAndAHalf = [&](int lag) { return 3 * lag <= 2 * n; };
  for (int lag = kShortestRhythm; seenOnceAndAHalf(lag); ++lag) {
    if (!repeats(lag)) continue;
    // Of the neighbouring lags that match, the best one.
    int best = lag;
    for (int next = lag + 1; next <= lag + 2 && seenOnceAndAHalf(next); ++next)
      if (mismatches(next, kAll) < mismatches(best, kAll)) best = next;
    h.period = timeAt(n - 1) - timeAt(n - 1 - best);
    return;
  }
}

void HazardWatch::forecast(const Hazard& h, int first, int last, double now, Forecast& table) const {
  const int moments = static_cast<int>(table.front().size()) - 1;
  auto mark = [&](int step, double from, double to) {
    const int a = std::max(0, static_cast<int>(std::floor((from - kTimeMargin - now) / kMoment)));
    const int b = std::min(moments - 1, static_cast<int>(std::ceil((to + kTimeMargin - now) / kMoment)));
    if (a > b) return;
    auto& row = table[static_cast<std::size_t>(step - first)];
    ++row[static_cast<std::size_t>(a)];
    --row[static_cast<std::size_t>(b + 1)];
  };
  const double horizon = now + kMoment * moments;
  if (h.period <= 0.0) {
    // No rhythm found yet: a hazard that has touched a step may be back at any moment.
    for (const auto& [step, when] : h.reached)
      if (step >= first && step <= last && now - when < kForgetAfter) mark(step, now, horizon);
    return;
  }
  // The hazard will be where it was whole repeats ago: the last repeat, laid over the future.
  const int repeats = static_cast<int>(std::ceil((horizon - now) / h.period)) + 1;
  for (auto s = h.history.rbegin(); s != h.history.rend() && s->time >= now - h.period - kMoment; ++s) {
    auto from = std::lower_bound(s->touched.begin(), s->touched.end(), first);
    for (auto step = from; step != s->touched.end() && *step <= last; ++step)
      for (int k = 0; k <= repeats; ++k) {
        const double t = s->time + k * h.period;
        if (t + kTimeMargin >= now && t - kTimeMargin <= horizon) mark(*step, t, t);
      }
  }
}

// Turns the counts of where stays begin and end into the moments with a hazard on the step.
void HazardWatch::endStays(Forecast& table) {
  for (auto& row : table) {
    int staying = 0;
    for (int& moment : row) {
      staying += moment;
      moment = staying > 0;
    }
  }
}

bool HazardWatch::dangerous(int step) const {
  for (const auto& h : hazards_)
    if (counts(*h) && h->reached.count(step)) return true;
  return false;
}

bool HazardWatch::counts(const Hazard& h) const { return h.moving && !h.harmless && !h.onTrial; }

HazardWatch::Hazard* HazardWatch::trialPick(int first, int last, double now) const {
  Hazard* pick = nullptr;
  double least = 2.0;
  for (const auto& h : hazards_) {
    if (!counts(*h) || h->harmful) continue;
    auto reached = h->reached.lower_bound(first);
    if (reached == h->reached.end() || reached->first > last) continue;
    if (h->period <= 0.0) return nullptr;  // its rhythm may still show a way through
    int samples = 0, onStretch = 0;
    for (auto s = h->history.rbegin(); s != h->history.rend() && s->time > now - h->period; ++s) {
      ++samples;
      auto step = std::lower_bound(s->touched.begin(), s->touched.end(), first);
      onStretch += step != s->touched.end() && *step <= last;
    }
    const double share = samples ? static_cast<double>(onStretch) / samples : 1.0;
    if (share < least) {
      least = share;
      pick = h.get();
    }
  }
  return pick;
}

bool HazardWatch::clearToDrive(double now, float distance, float speed) {
  if (lane_.steps() == 0 || speed <= 0.0f) return true;
  const int here = lane_.stepAt(distance);
  // A trial ends when the car is past the hazard's stretch without having been touched.
  for (auto& h : hazards_)
    if (h->onTrial && (h->reached.empty() || h->reached.rbegin()->first < here)) h->onTrial = false;
  const int last = lane_.stepAt(distance + kLookAhead);
  int first = here;
  while (first <= last && !dangerous(first)) ++first;
  if (first > last) return true;  // nothing ahead
  if (LaneView::stepStart(first) - distance > kPlanFrom) return true;  // drive closer first
  // The stretch to pass: the hazards' steps up to a gap wide enough to wait in.
  int end = first;
  for (int gap = 0, i = first; i <= last && gap < kStopGapSteps; ++i) {
    if (dangerous(i)) {
      end = i;
      gap = 0;
    } else {
      ++gap;
    }
  }
  const float stride = speed * static_cast<float>(kMoment);
  Forecast table;
  std::vector<const std::vector<int>*> rows;
  for (;;) {
    table.assign(static_cast<std::size_t>(end - here + 1), std::vector<int>(kPlanMoments + 2, 0));
    for (const auto& h : hazards_)
      if (counts(*h)) forecast(*h, here, end, now, table);
    endStays(table);
    const int moves = static_cast<int>(std::ceil((LaneView::stepStart(end + 1) - distance) / stride));
    // The forecast row of the step each move puts the car on.
    rows.clear();
    for (int move = 0; move < moves; ++move) {
      const int step = std::min(end, lane_.stepAt(distance + stride * static_cast<float>(move)));
      rows.push_back(&table[static_cast<std::size_t>(step - here)]);
    }
    const auto blocked = [&](int move, int at) {
      return (*rows[static_cast<std::size_t>(move)])[static_cast<std::size_t>(at)] != 0;
    };
    CrossingProblem<decltype(blocked)> crossing{moves, kPlanMoments, kMoment, blocked};
    switch (planCrossing(crossing)) {
      case FirstMove::Drive: return true;
      case FirstMove::Wait: return false;
      case FirstMove::NoWayFound: break;
    }
    // A crossing that takes longer than the bot looks ahead (the car still climbing slowly
    // towards the stretch) shows nothing about the way through: it drives closer and looks again.
    if (moves > kPlanMoments) break;
    // Every hazard here repeats with no way through: the pattern will not open up by waiting.
    // The car tries its luck with the one that spends least time on the stretch (an opponent's
    // hammer sweeping the lane's edge), and learns from the touch whether it hits.
    Hazard* trial = trialPick(first, end, now);
    if (!trial) break;
    trial->onTrial = true;
  }
  // No safe way within sight: drive up to the edge of the stretch and wait there, unless a
  // hazard is about to come onto the car where it stands.
  if (lane_.stepAt(distance + stride) < first) return true;
  const auto& mine = table.front();
  return std::any_of(mine.begin(), mine.begin() + kEscapeMoments, [](int c) { return c != 0; });
}

int HazardWatch::movingSeen() const {
  return static_cast<int>(std::count_if(hazards_.begin(), hazards_.end(), [](const auto& h) { return h->moving; }));
}

int HazardWatch::onTheLane() const {
  return static_cast<int>(
      std::count_if(hazards_.begin(), hazards_.end(), [](const auto& h) { return h->moving && !h->reached.empty(); }));
}

int HazardWatch::rhythmsKnown() const {
  return static_cast<int>(std::count_if(hazards_.begin(), hazards_.end(),
                                        [](const auto& h) { return h->moving && !h->reached.empty() && h->period > 0.0; }));
}

}  // namespace app
