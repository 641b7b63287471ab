"""When the hazards of the opponents' lanes move, so that the opponents race.

An opponent never waits for a gap: it drives on at its running speed from the countdown's end,
and after a knock-over it drives on from its checkpoint at its respawn speed. Its whole run is
therefore known here, and each hazard of its lane is timed (its cycle and its start) against
that run: the opponent meets the hazard in the middle of a gap, or, where this plan wants the
opponent knocked over, just as the hazard closes on it, and then in a gap when it comes back
from its checkpoint.

How many knock-overs each opponent takes is chosen from the time they cost: on every level an
opponent finishes at about SHARE of the time a clean run of its lane takes (no knock-over),
from a little over a clean run on the first levels to about a third longer on the last, and
never more than MOST_SHARE. A player who drives through the gaps wins; one who waits a lot, or
is knocked over a lot, loses.
"""
import itertools
import math

from . import obstacles
from . import level
from .level import GRID, LANES
from .progression import BOX_BACK, BOX_FRONT, CLOSED, LANE_STAGGER, RESPAWN_DELAY
from .track import right_of, yaw_degrees

# Seconds from the level's first frame to the countdown's end against opponents: the lobby's
# search and the four countdown steps (tests/content/game_scene_opponents_test.cpp checks the
# plan against the game).
RACE_START = 5.15
RUN_SPEED = 1.4    # the speed table's AIRunSpeed
STAIR_SPEED = 0.6  # PlayerStairSpeed, which opponents take on a climb too
CARE_SPEED = 0.7   # PlayerCareSpeed, likewise in the mud
OPPONENTS = {"Lane2": "Op1", "Lane3": "Op2"}

# Seconds kept between a hazard's closed part and the opponent's car passing it.
PASS_MARGIN = 0.3
# A planned knock-over: the hazard's closed part is centred this long after the car reaches it.
HIT_LEAD = 0.1
# ... and at the latest this long after the closed part has begun.
HIT_LATEST = 0.25
# The part of a hazard's reach at which a car driving into it is knocked over.
HIT_REACH = 0.7
# An opponent's hazard may run slower than the player's of the same slot by up to this much.
SLOWEST_EXTRA = 3.0
MOST_SHARE = 1.42
# A bar's two quick passes leave the moment of a knock-over unsure.
NO_HIT = {"bar"}
MOST_HITS = 3


def share(k, lane):
    """The finishing time wanted of level k's opponent on `lane`, as a share of a clean run;
    the two opponents of a level are a little apart, and which one is quicker alternates."""
    progress = k / 59
    spread = 0.03 if (k + (lane == "Lane3")) % 2 else -0.03
    return 1.3 + 0.08 * progress + spread


# ---- a hazard's closed part ----

def _ball_landing(lane):
    _, landing = obstacles._ball_flight(obstacles._post_offset(lane, obstacles.LANE_TARGETS[lane][4]))
    return landing / obstacles.BALL_SPEED


def closed(kind, lane, cycle):
    """(seconds from the start of a cycle to the middle of its closed part, its length)."""
    if kind == "hammer":
        return cycle * 1.6 / obstacles.BASE_PERIOD["hammer"], CLOSED["hammer"][0] * cycle
    if kind == "cannon":
        throw = 0.05 * cycle / obstacles.BASE_PERIOD["cannon"]
        return throw + _ball_landing(lane) + 0.05, CLOSED["cannon"][1]
    if kind == "bar":
        return cycle * 0.63 / obstacles.BASE_PERIOD["bar"], CLOSED["bar"][0] * cycle
    return cycle * 0.5, CLOSED["rotator"][0] * cycle


# ---- where things lie on an opponent's lane ----

def lane_distance(plan, lane, spot, near):
    """The distance along `lane` (a copy of the middle curve moved sideways) nearest `spot`."""
    shift = LANES[lane]
    best, gap = near, float("inf")
    d = max(0.0, near - 2.0)
    while d <= near + 2.0:
        pos, _ = plan.centre.at(d)
        g = math.hypot(pos[0] + shift - spot[0], pos[2] - spot[2])
        if g < gap:
            best, gap = d, g
        d += 0.01
    return best


def hazard_distance(plan, slot, lane):
    """Where on `lane` the hazard of `slot` stands (hazards.py stands it there)."""
    d = slot.d + LANE_STAGGER[lane]
    middle, direction = plan.centre.at(d)
    right = right_of(yaw_degrees(direction))
    across = obstacles.LANE_X[lane] + obstacles.LANE_TARGETS[lane][2]
    spot = [middle[i] + across * right[i] for i in range(3)]
    return lane_distance(plan, lane, spot, d)


class Lane:
    """One opponent's lane: its hazards in track order, its slow stretches and its finish."""

    def __init__(self, plan, slots, care, checkpoints, lane):
        self.lane = lane
        self.checkpoints = checkpoints
        self.finish = plan.finish
        self.grid = GRID[OPPONENTS[lane]]
        # (distance on the lane, slot index, kind, half its reach along the track), in track order
        self.hazards = sorted((hazard_distance(plan, s, lane), n, s.kind, CLOSED[s.kind][3]) for n, s in enumerate(slots))
        self.slow = []  # (from, to, speed): the racer's place at which its speed changes
        if plan.climb:
            self.slow.append((plan.climb[0], plan.climb[1], STAIR_SPEED))
        if care:
            # A zone switches the racer as its box's front reaches the zone's near edge.
            a, b = (lane_distance(plan, lane, plan.centre.at(c)[0], c) - 0.2 - BOX_FRONT for c in care)
            self.slow.append((a, b, CARE_SPEED))

    def drive(self, t, d0, d1, speed, legs):
        """Drives from d0 to d1 starting at time t and `speed`, adding each straight piece to
        `legs` as (t0, d0, t1, d1); a slow stretch sets its own speed inside and the running
        speed after it. Returns (the time at d1, the speed there)."""
        d = d0
        for a, b, slow in self.slow:
            if b <= d or a >= d1:
                continue
            if a > d:
                t = self._leg(t, d, a, speed, legs)
                d = a
            end = min(b, d1)
            t = self._leg(t, d, end, slow, legs)
            d = end
            if end == b:
                speed = RUN_SPEED
        return self._leg(t, d, max(d, d1), speed, legs), speed

    @staticmethod
    def _leg(t, d0, d1, speed, legs):
        t1 = t + (d1 - d0) / speed
        if d1 > d0:
            legs.append((t, d0, t1, d1))
        return t1

    def checkpoint_behind(self, d):
        behind = [c for c in self.checkpoints if c < d]
        return behind[-1] if behind else 0.0

    def hit_place(self, i):
        """Where the racer stands when hazard i knocks it over as it drives in."""
        a, _, _, reach = self.hazards[i]
        return a - HIT_REACH * reach - BOX_FRONT

    def run(self, hits):
        """Drives the lane with knock-overs at the hazards `hits` (indices into `hazards`):
        (the finishing time from the level's first frame, per hazard in track order what it
        must do: (slot index, the racer's passes through its reach as (from, to) seconds, the
        time it knocks the racer over or None))."""
        t, d, speed = RACE_START, self.grid, RUN_SPEED
        legs, knocks = [], {}
        for i in sorted(hits):
            t, speed = self.drive(t, d, self.hit_place(i), speed, legs)
            knocks[i] = t
            d = self.checkpoint_behind(self.hit_place(i))
            t, speed = t + RESPAWN_DELAY, level.OPPONENT_RESPAWN_SPEED
        t, _ = self.drive(t, d, self.finish, speed, legs)
        meets = []
        for i, (a, n, _, reach) in enumerate(self.hazards):
            passes = _passes(legs, a - reach - BOX_FRONT, a + reach - BOX_BACK)
            if i in knocks:
                # The drive in that ends in the knock-over is no pass.
                passes = [p for p in passes if abs(p[1] - knocks[i]) > 1e-6]
            meets.append((n, passes, knocks.get(i)))
        return t, meets


def _passes(legs, lo, hi):
    """The times at which a racer driving `legs` has its box in a reach that it touches while
    its place on the lane lies between lo and hi."""
    out = []
    for t0, d0, t1, d1 in legs:
        a, b = max(d0, lo), min(d1, hi)
        if a >= b:
            continue
        f = (t1 - t0) / (d1 - d0)
        span = (t0 + (a - d0) * f, t0 + (b - d0) * f)
        if out and abs(out[-1][1] - span[0]) < 1e-9:
            out[-1] = (out[-1][0], span[1])
        else:
            out.append(span)
    return out


# ---- timing one hazard ----

def _margin(centre, cycle, length, passes):
    """How far (seconds) every closed part, centred at `centre` and repeating each `cycle`,
    keeps from the car's passes; negative when one touches a pass."""
    worst = float("inf")
    for t0, t1 in passes:
        mid, half = (t0 + t1) / 2, (t1 - t0) / 2 + length / 2
        off = math.fmod(centre - mid, cycle)
        off = min(abs(off), cycle - abs(off))
        worst = min(worst, off - half)
    return worst


def _best_centre(cycle, length, passes):
    """The centre (mod cycle) farthest from every pass, and that margin."""
    best, margin = 0.0, -float("inf")
    steps = max(1, int(cycle / 0.02))
    for s in range(steps):
        c = s * cycle / steps
        m = _margin(c, cycle, length, passes)
        if m > margin:
            best, margin = c, m
    return best, margin


def time_hazard(kind, lane, planned, passes, hit):
    """(cycle, start delay, margin) of one hazard: near its planned cycle, closed on the car at
    `hit` (when not None) and clear of every pass by PASS_MARGIN where it can be."""
    best = None
    for n in range(int(SLOWEST_EXTRA / 0.02) + 1):
        cycle = planned + 0.02 * n
        offset, length = closed(kind, lane, cycle)
        if hit is not None:
            # The car drives into the hazard while it closes or stands closed.
            centre, margin = max(((c, _margin(c, cycle, length, passes)) for c in _hit_centres(hit, length)),
                                 key=lambda cm: cm[1])
            if math.fmod(centre - offset, cycle) + offset > centre:
                margin = -float("inf")  # the hazard would not have started by then
        else:
            centre, margin = _best_centre(cycle, length, passes)
        key = (margin >= PASS_MARGIN, -abs(cycle - planned) if margin >= PASS_MARGIN else margin)
        if best is None or key > best[0]:
            best = (key, cycle, centre - offset, margin)
        if margin >= PASS_MARGIN:
            break
    _, cycle, start, margin = best
    return cycle, math.fmod(math.fmod(start, cycle) + cycle, cycle), margin


def _hit_centres(hit, length):
    """Where the middle of a closed part of `length` may lie for a car reaching the hazard at
    `hit` to be knocked over then: from HIT_LEAD after it to where the part begins just before."""
    latest = max(HIT_LEAD, length / 2 - HIT_LATEST)
    steps = int((latest - HIT_LEAD) / 0.05)
    return [hit + HIT_LEAD + 0.05 * i for i in range(steps + 1)]


# ---- a level ----

def clean_seconds(lane):
    return lane.run(set())[0] - RACE_START


def _timings(lane, hits, slots):
    """[(slot index, cycle, start)] of the lane's hazards for a run with knock-overs at `hits`,
    or None when one of them cannot be timed with PASS_MARGIN to spare."""
    out = []
    for n, passes, hit in lane.run(hits)[1]:
        cycle, start, margin = time_hazard(slots[n].kind, lane.lane, slots[n].period, passes, hit)
        if margin < PASS_MARGIN:
            return None
        out.append((n, cycle, start))
    return out


def _choose_timings(lane, target, slots):
    """The timings of the run whose knock-overs (none, one or two) bring it nearest `target`
    seconds without going over MOST_SHARE of a clean run."""
    # A bar's two quick passes leave the moment of a knock-over unsure.
    candidates = [i for i, h in enumerate(lane.hazards) if h[2] not in NO_HIT]
    clean = clean_seconds(lane)
    options = [set(hits) for n in range(MOST_HITS + 1) for hits in itertools.combinations(candidates, n)]
    runs = sorted((abs(lane.run(hits)[0] - RACE_START - target), sorted(hits)) for hits in options
                  if lane.run(hits)[0] - RACE_START <= MOST_SHARE * clean)
    for _, hits in runs:
        timings = _timings(lane, set(hits), slots)
        if timings is not None:
            return timings
    # Nothing can be timed with room to spare: the closest one with no knock-over.
    return [(n, *time_hazard(slots[n].kind, lane.lane, slots[n].period, passes, None)[:2])
            for n, passes, _ in lane.run(set())[1]]


def time_opponents(k, plan, slots, care, checkpoints):
    """Sets the cycle and start of every hazard on the opponents' lanes of level k."""
    for lane_name in OPPONENTS:
        lane = Lane(plan, slots, care, checkpoints, lane_name)
        for n, cycle, start in _choose_timings(lane, share(k, lane_name) * clean_seconds(lane), slots):
            slots[n].periods[lane_name] = cycle
            slots[n].delays[lane_name] = start
