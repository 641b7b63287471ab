"""What each of the 60 levels brings: its hazards, their timing, its careful stretch and where
racers are put back after a knock-over.

Level k is 0-based here (the player sees k + 1). Level 0 has no hazard. Each hazard kind comes
first alone, once on its own level and twice on the next (hammers at 1, cannons at 3, swinging
bars at 5, rotators at 7); from level 9 on the kinds mix. Difficulty then rises with the level:
more hazards, closer together, moving faster, and fewer checkpoints between them, so a hit
sends the racer back past more of them.

A "slot" is one place along the track where every lane meets a hazard of the same kind: the
player's lane at the slot's distance, opponent 2's a little after it and opponent 1's a little
after that (their posts would stand in one another otherwise). Within a lane, neighbouring
hazards are at least MIN_SPACING apart, so a racer that stopped after one has room to wait,
clear of both, for the next one's gap.
"""
import math

KINDS = ("hammer", "cannon", "bar", "rotator")
INTRO = {"hammer": 1, "cannon": 3, "bar": 5, "rotator": 7}
FIRST_MIXED = 9

# Where the opponents' hazards of a slot stand, after the player's.
LANE_STAGGER = {"Lane1": 0.0, "Lane3": 0.6, "Lane2": 1.2}

FIRST_SLOT = 6.0
MIN_SPACING = 4.5
# A car's collision box reaches 0.06 to 1.74 ahead of its place on the track; a racer put back
# this far before a slot is out of reach of every hazard of it, with room to watch them before
# it drives up (nearer where the slots are close together, to stay clear of the slot before).
CHECKPOINT_BEFORE = 5.0
CARE_LENGTH = 5.0

# Seconds per cycle at the first mixed level and the shortest any level uses, per kind. Even
# the shortest leaves a gap in which the player's car (its box is 1.68 long, at 1.8 units a
# second) drives through the hazard's reach with half a second to spare: a rotator turning
# once in 2.3 s left a gap a careful player could not read in time.
PERIOD = {"hammer": (3.6, 2.7), "cannon": (3.2, 2.5), "bar": (4.0, 3.0), "rotator": (3.5, 2.7)}

# How each kind closes its lane, as the lock-step rule below needs it: the part of a pass in
# which it can touch a car (a fraction of the time between passes, or seconds for the cannon,
# whose ball flies at one speed whatever the cycle), the passes per cycle, and half the
# length of its reach along the track.
# These are measured on the game's own hazards and rounded up: a hammer's head, tilted on its
# way down and up, clips a box a little before and after it lies on the road.
CLOSED = {"hammer": (0.25, None, 1, 0.55), "cannon": (None, 0.5, 1, 0.4), "bar": (0.27, None, 1, 0.4),
          "rotator": (0.28, None, 1, 0.35)}
BOX_FRONT, BOX_BACK = 1.74, 0.06  # a racer's box, ahead of its place on the track
RESPAWN_DELAY = 1.0               # from a knock-over to the racer standing at its checkpoint
PLAYER_SPEED = 1.8  # the speed table's PlayerRunSpeed
MOST_REPEATS = 2
MARGIN = 0.2


def _progress(k):
    """0 at the first mixed level, 1 at the last level."""
    return min(1.0, max(0.0, (k - FIRST_MIXED) / (59 - FIRST_MIXED)))


def kinds_of(k):
    """The kinds of level k's slots, in track order (before they are fitted to its length)."""
    for kind, first in INTRO.items():
        if k == first:
            return [kind]
        if k == first + 1:
            return [kind, kind]
    if k < FIRST_MIXED:
        return []
    count = 3 + round(6 * _progress(k))
    # A rotating pick with a stride that changes from level to level, so neighbouring levels
    # mix the kinds differently.
    return [KINDS[(i * (1 + k % 3) + k) % len(KINDS)] for i in range(count)]


def spacing(k):
    if k < FIRST_MIXED:
        return 10.0
    return 9.0 - (9.0 - MIN_SPACING) * _progress(k)


def period(kind, k, i):
    """The cycle of level k's slot i: shorter as levels go on, a little different per slot, so
    one steady rhythm of driving and stopping does not fit them all."""
    slow, fast = PERIOD[kind]
    base = slow - (slow - fast) * _progress(k)
    return max(fast, base * (1.0 + 0.07 * ((i * 7 + k) % 5 - 2)))


def _closed(kind, cycle):
    """(seconds between passes, seconds of each pass in which the hazard can touch a car)."""
    fraction, seconds, passes, _ = CLOSED[kind]
    between = cycle / passes
    return between, seconds if seconds is not None else fraction * between


def repeat_hits(kind, cycle, at, checkpoint, most=6):
    """How many times in a row the hazard at `at` on the player's lane knocks over a player who
    drives straight on from the checkpoint as soon as the car stands there, after a first
    knock-over as the hazard closed; `most` when it would never let the car through.

    The racer is out of reach again until RESPAWN_DELAY plus its drive back; from then on it
    is in reach for `exposed` seconds. Arriving in the gap, it gets through; arriving while
    the hazard is closed, it is knocked over there and then; still in reach when the hazard
    closes again, it is knocked over as it closes."""
    between, closed = _closed(kind, cycle)
    reach = CLOSED[kind][3]
    back = RESPAWN_DELAY + max(0.0, at - reach - BOX_FRONT - checkpoint) / PLAYER_SPEED
    exposed = (2 * reach + BOX_FRONT - BOX_BACK) / PLAYER_SPEED
    hit = 0.0
    for n in range(most):
        arrive = math.fmod(hit + back, between)
        if closed + MARGIN <= arrive <= between - exposed - MARGIN:
            return n
        hit = arrive if arrive < closed + MARGIN else 0.0
    return most


def player_period(kind, cycle, at, checkpoints):
    """The cycle nearest `cycle` (from 15 % quicker to 45 % slower) at which the hazard at `at`
    on the player's lane knocks a player who drives straight on over at most MOST_REPEATS times
    in a row: a player holding the control through a knock-over drives on from the checkpoint
    as soon as the car is rebuilt, and must come through after a knock-over or two, not be
    caught in the hazard's rhythm for good."""
    reach = CLOSED[kind][3]
    behind = [c for c in checkpoints if c < at - reach - BOX_FRONT]
    checkpoint = behind[-1] if behind else 0.0
    candidates = [cycle * (1 + 0.01 * n) for n in range(-15, 46)]
    return min(candidates, key=lambda c: (repeat_hits(kind, c, at, checkpoint) > MOST_REPEATS, abs(c - cycle)))


def delay(k, i, cycle):
    """When slot i's hazards start moving: within the first second of the level, so that they
    are all in motion before the countdown ends and a player can watch them from the start;
    their different cycles put neighbours out of step soon after."""
    return math.modf(0.618 * (i + 1) + 0.29 * k)[0]


def checkpoint_group(k):
    """How many slots share one checkpoint before them."""
    return 1 if k < 20 else 2 if k < 40 else 3


class Slot:
    """One slot: its kind, distance, the cycle and start of its hazard on each lane."""

    def __init__(self, kind, d, cycle, start, reverse):
        self.kind, self.d, self.period, self.delay, self.reverse = kind, d, cycle, start, reverse
        self.periods = {lane: cycle for lane in LANE_STAGGER}
        self.delays = {lane: start for lane in LANE_STAGGER}

    def timing(self, lane):
        return self.periods[lane], self.delays[lane]


def plan_level(k, plan):
    """(slots, careful stretch or None, checkpoints) of level k on its track `plan`."""
    step = spacing(k)
    last = plan.finish - 3.0
    slots, d = [], FIRST_SLOT
    for i, kind in enumerate(kinds_of(k)):
        d = _clear_of_climb(plan, d, 2.0)
        if d > last:
            break
        cycle = period(kind, k, i)
        slots.append(Slot(kind, d, cycle, delay(k, i, cycle), (i + k) % 2 == 1))
        d += step
    care = _care_stretch(plan, slots) if k % 5 == 2 else None
    checkpoints = _checkpoints(k, slots)
    # The opponents' lanes are timed against the opponents' runs (opponents.py).
    for slot in slots:
        slot.periods["Lane1"] = player_period(slot.kind, slot.period, slot.d, checkpoints)
    return slots, care, checkpoints


def _care_stretch(plan, slots):
    """The mud, after the last hazard: leaving it sets a racer running whether or not it was
    driving, so no hazard may lie beyond it. A hazard gives way if there is no room."""
    while True:
        start = _clear_of_climb(plan, slots[-1].d + 4.0 if slots else FIRST_SLOT, CARE_LENGTH)
        if start + CARE_LENGTH <= plan.finish - 1.0 or not slots:
            return (start, start + CARE_LENGTH) if start + CARE_LENGTH <= plan.finish - 1.0 else None
        slots.pop()


def _clear_of_climb(plan, d, length):
    """Moves a hazard (or a careful stretch of `length`) off the climbing stretch."""
    if plan.climb and d + length + LANE_STAGGER["Lane2"] > plan.climb[0] - 1.0 and d < plan.climb[1] + 1.0:
        return plan.climb[1] + CHECKPOINT_BEFORE + 0.1  # its checkpoint comes after the ramp
    return d


def _checkpoints(k, slots):
    group = checkpoint_group(k)
    before = min(CHECKPOINT_BEFORE, spacing(k) - 1.0)
    return [s.d - before for n, s in enumerate(slots) if n % group == 0 and s.d - before > 0.5]
