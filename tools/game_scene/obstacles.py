"""The four hazard kinds of the track, each built for one lane: hammers, cannons, swinging bars
and rotators.

Every hazard is an entity standing at its lane's point at a distance along the track, turned so
that its local +Z runs along the track and +X to the right. Its moving part carries a trigger
zone ("Hit") that knocks over the racer of that lane and nobody else: the zone reacts to that
racer's tag ("Player", or "AI" for an opponent) and calls that racer's OnPlayerGetHit. Because
both opponents carry the tag "AI", a zone aimed at one opponent never reaches the other
opponent's lane while it is low enough to touch a car; a zone aimed at the player may pass
over an opponent, whom it ignores.

Each moving part is animated by a looping clip; an Animator's speed sets the hazard's period
(clip length / speed) and a RotatorScript switches the Animator on after a delay, which sets
its phase. The generator plans both (progression.py), so each hazard's timing is known here:
`timing` is (period in seconds, delay in seconds). Each builder returns the hazard's children
and components; hazards.py stands the hazard on the track.
"""
import math

from . import hazard_looks
from .nodes import block, call, entity
from .sounds import HAZARD_RANGE, play_on_enable
from .track import r

# Per lane: the racer it belongs to, its tag, where a hit zone is centred across the lane (an
# opponent's collision box sits a little off its car, see level.SEAT_SHIFT, and the zone
# covers both), the zone's width across the lane, and the roadside a post stands on (-1 left).
LANE_TARGETS = {"Lane1": ("Player", "Player", 0.0, 1.0, -1),
                "Lane2": ("Op1", "AI", -0.25, 1.5, -1),
                "Lane3": ("Op2", "AI", 0.125, 1.25, 1)}
LANE_X = {"Lane1": 0.0, "Lane2": -1.5, "Lane3": 1.5}
ROAD_EDGE = 3.2  # a post beside the road stands this far from the middle of the road

# The clip length of each kind: an Animator speed of 1 gives this period.
BASE_PERIOD = {"hammer": 3.0, "cannon": 3.0, "bar": 4.0, "rotator": 3.0}


def hit_zone(size, racer, tag, children=(), position=None, rotation=None, components=()):
    """The trigger that knocks over `racer` (the path of its entity) when its `tag` enters."""
    return entity("Hit", position, rotation, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": size},
        {"type": "TriggerEnterExit", "ActivatorTag": tag,
         "OnTriggerEnterEvents": [call(racer, "PlayerScript", "OnPlayerGetHit")]}, *components],
        children=list(children))


def _timed(me, kind, controller, timing, extra=()):
    """The Animator (off until its delay has passed) and the RotatorScript that starts it."""
    period, delay = timing
    return [{"type": "Animator", "enabled": False, "controller": controller,
             "speed": r(BASE_PERIOD[kind] / period, 4)},
            *extra,
            {"type": "RotatorScript", "Anim": me, "t": r(delay, 2)}]


def _post_offset(lane, side):
    """How far across from the lane's zone centre a roadside post stands."""
    _, _, across, _, _ = LANE_TARGETS[lane]
    return side * ROAD_EDGE - (LANE_X[lane] + across)


# ---- hammers: an arm on a roadside post slams its head down onto the lane ----

HAMMER_SLAM = 1.5   # when in the clip the head reaches the road
PIVOT_HEIGHT = 2.2
HEAD_HEIGHT = 0.5   # the head's centre when it lies on the road: the middle of a car's flank
SWING_UP = [0, 0, 75]


def _hammer_reach(lane):
    return abs(_post_offset(lane, LANE_TARGETS[lane][4]))


def _down_angle(reach):
    """The arm's turn about the road direction that puts the head on the road."""
    return -math.degrees(math.atan2(PIVOT_HEIGHT - HEAD_HEIGHT, reach))


# The swing in the clip, (time, up or down): a quick slam and lift, so the lane is closed for a
# short part of the cycle and the rest of it is a gap to drive through.
HAMMER_KEYS = [(0, "up"), (HAMMER_SLAM - 0.25, "up"), (HAMMER_SLAM, "down"), (HAMMER_SLAM + 0.15, "down"),
               (HAMMER_SLAM + 0.5, "up"), (BASE_PERIOD["hammer"], "up")]


def hammer_animation(lane):
    down = [0, 0, r(_down_angle(_hammer_reach(lane)), 2)]
    pose = {"up": SWING_UP, "down": down}
    return {"start": "Swing", "states": {"Swing": {"loop": True, "clip": {
        "length": BASE_PERIOD["hammer"],
        "tracks": [{"target": "Post/Arm", "property": "rotation",
                    "keys": [{"time": t, "value": pose[v]} for t, v in HAMMER_KEYS]}],
        "events": [{"time": HAMMER_SLAM, "method": "HammerTouchesGroud"}]}}}}


def hammer(level, me, lane, racer, timing):
    _, tag, _, width, side = LANE_TARGETS[lane]
    reach = _hammer_reach(lane)
    arm_length = math.hypot(reach, PIVOT_HEIGHT - HEAD_HEIGHT)
    # The arm's +X points from the post to the road: a post on the right is turned round.
    head = hit_zone([width, 0.7, 0.6], racer, tag, position=[arm_length, 0, 0],
                    rotation=[0, 0, -_down_angle(reach)],
                    children=[hazard_looks.hammer_head(width)])
    arm = entity("Arm", [0, PIVOT_HEIGHT, 0], SWING_UP, children=[
        *hazard_looks.hammer_shaft(arm_length), head])
    road_middle = reach + (LANE_X[lane] + LANE_TARGETS[lane][2]) * side  # the road's middle, along the arm
    near = entity("Range", [road_middle, 1.5, 0], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [6.0, 2.5, 8.0]},
        {"type": "TriggerEnterExit", "ActivatorTag": "Player",
         "OnTriggerEnterEvents": [call(me, "HammerScript", "SetPlayerInRange", True)],
         "OnTriggerExitEvents": [call(me, "HammerScript", "SetPlayerInRange", False)]}])
    # The slam replays the dust, and the dust coming up is heard as the slam. Small grey puffs:
    # big light ones read as cardboard boxes flying round a car knocked apart under the hammer.
    dust = entity("Dust", [reach, 0.1, 0], active=False, components=[
        {"type": "ParticleEffect", "duration": 0.6, "color": [0.55, 0.55, 0.55, 0.8], "size": 0.12, "count": 10},
        *play_on_enable(f"{me}/Post/Dust", "hammer", HAZARD_RANGE)])
    post = entity("Post", [side * reach, 0, 0], [0, 0 if side < 0 else 180, 0],
                  children=[*hazard_looks.hammer_post(PIVOT_HEIGHT), arm, near, dust])
    return [post], _timed(me, "hammer", f"Hammer{lane}", timing,
                          [{"type": "HammerScript", "HS": level, "Effect": f"{me}/Post/Dust"}])


# ---- cannons: a roadside cannon lobs a ball onto the lane; it bounces back off the road ----

BALL_SPEED = 7.0
BALL_SIZE = 0.5


def _ball_flight(offset):
    """The ball's path in the cannon's own units (+X toward the lane), and the length to the
    landing: up out of the muzzle, down onto the lane, a hop back and off the road."""
    out = abs(offset)
    points = [(0.3, 1.0), (out * 0.45, 2.6), (out * 0.85, 1.2), (out, 0.3), (out * 0.75, 0.7), (out * 0.45, 0.3),
              (-0.4, 0.25)]
    landing = sum(math.dist(a, b) for a, b in zip(points, points[1:4]))
    return [[r(x), r(y), 0] for x, y in points], landing


def cannon_animation(lane):
    _, landing = _ball_flight(_post_offset(lane, LANE_TARGETS[lane][4]))
    length = BASE_PERIOD["cannon"]
    kick = [{"time": 0, "value": [0, 0, 40]}, {"time": 0.1, "value": [0, 0, 30]}, {"time": 0.5, "value": [0, 0, 40]},
            {"time": length, "value": [0, 0, 40]}]
    return {"start": "Fire", "states": {"Fire": {"loop": True, "clip": {
        "length": length, "tracks": [{"target": "Base/Barrel", "property": "rotation", "keys": kick}],
        "events": [{"time": 0.05, "method": "ThrowCannon"},
                   {"time": r(0.05 + landing / BALL_SPEED, 3), "method": "ShowCannonImpace"}]}}}}


def cannon(level, me, lane, racer, timing):
    _, tag, _, _, side = LANE_TARGETS[lane]
    offset = _post_offset(lane, side)
    points, _ = _ball_flight(offset)
    base = f"{me}/Base"
    flight = entity("Flight", components=[{"type": "Path", "points": points}])
    ball = entity("Ball", active=False, components=[
        {"type": "PathFollower", "followedPath": f"{base}/Flight", "endOfPathInstruction": 2, "speed": BALL_SPEED},
        {"type": "BoxCollider", "isTrigger": True, "size": [BALL_SIZE, BALL_SIZE, BALL_SIZE]},
        {"type": "TriggerEnterExit", "ActivatorTag": tag,
         "OnTriggerEnterEvents": [call(racer, "PlayerScript", "OnPlayerGetHit")]}],
        children=[block("Model", [0, 0, 0], [BALL_SIZE, BALL_SIZE, BALL_SIZE], "Iron", mesh="sphere")])
    boom = entity("Boom", [abs(offset), 0.1, 0], active=False, components=[
        {"type": "ParticleEffect", "duration": 0.5, "color": [0.9, 0.5, 0.2, 1]},
        # The ball's blast on the lane is replayed with each shot, and heard with it.
        *play_on_enable(f"{base}/Boom", "cannon", HAZARD_RANGE)])
    barrel = entity("Barrel", [0, 0.6, 0], [0, 0, 40], children=hazard_looks.cannon_barrel())
    # The cannon's own +X points at the lane: a cannon on the right is turned round.
    body = entity("Base", [side * abs(offset), 0, 0], [0, 0 if side < 0 else 180, 0], children=[
        *hazard_looks.cannon_carriage(), barrel, flight, ball, boom])
    return [body], _timed(me, "cannon", f"Cannon{lane}", timing, [
        {"type": "CannonObstacle", "CannonBall": f"{base}/Ball", "CannonImpact": f"{base}/Boom"}])


# ---- swinging bars: a bar hangs from a gallows beside the lane, swings across it and back ----

BAR_PIVOT = 3.4
BAR_LENGTH = 3.0
BAR_SWING = 50.0  # degrees either side of hanging straight down
# The swing in the clip: resting to one side, across the lane and back, resting again. Both
# passes come close together, so the lane has one gap a cycle, as with the other kinds.
BAR_KEYS = [(0.0, -1), (0.15, -0.95), (0.45, 0.0), (0.75, 0.95), (0.9, 1), (1.2, 1), (1.35, 0.95), (1.65, 0.0),
            (1.95, -0.95), (2.1, -1)]


# The swing across and back takes 60 % of those times: a short closing, a long gap.
BAR_QUICK = 0.6


def _swing_keys(sense, quick):
    keys = [(t * quick, sense * f * BAR_SWING) for t, f in BAR_KEYS] + [(BASE_PERIOD["bar"], -sense * BAR_SWING)]
    return [{"time": r(t, 3), "value": [0, 0, r(a, 2)]} for t, a in keys]


def bar_animation():
    """One controller for every bar: "Direction" below 0 has a bar rest on the other side."""
    def state(sense):
        return {"loop": True, "clip": {"length": BASE_PERIOD["bar"], "tracks": [
            {"target": "Pivot", "property": "rotation", "keys": _swing_keys(sense, BAR_QUICK)}]}}
    return {"parameters": {"Direction": 1.0}, "start": "Swing",
            "states": {"Swing": state(1), "SwingBack": state(-1)},
            "transitions": [{"from": "Swing", "to": "SwingBack", "when": "Direction", "below": 0}]}


def swing_bar(level, me, lane, racer, timing, reverse):
    _, tag, _, width, side = LANE_TARGETS[lane]
    post_x = _post_offset(lane, side)
    blade = hit_zone([max(0.5, width - 0.5), 0.7, 0.4], racer, tag, position=[0, -BAR_LENGTH + 0.35, 0],
                     children=[hazard_looks.bar_weight()])
    pivot = entity("Pivot", [0, BAR_PIVOT, 0], children=[
        *hazard_looks.bar_rod(BAR_LENGTH - 0.35), blade])
    gallows = entity("Gallows", children=hazard_looks.gallows(post_x, BAR_PIVOT))
    return [gallows, pivot], _timed(me, "bar", "SwingBar", timing, [
        {"type": "SimpleRotationBarScript", "anim": me, "ReverseSwing": reverse}])


# ---- rotators: a blade on a hub over the lane turns round and round across it ----

HUB_HEIGHT = 1.6
BLADE_LENGTH = 1.35


def rotator_animation():
    length = BASE_PERIOD["rotator"]
    keys = [{"time": 0, "value": [0, 0, 0]}, {"time": length, "value": [0, 0, 360]}]
    return {"start": "Spin", "states": {"Spin": {"loop": True, "clip": {
        "length": length, "tracks": [{"target": "Hub", "property": "rotation", "keys": keys}]}}}}


def rotator(level, me, lane, racer, timing):
    _, tag, _, _, side = LANE_TARGETS[lane]
    post_x = _post_offset(lane, side)
    # The blade starts pointing up, half a turn from the lane.
    tip = hit_zone([0.35, 0.8, 0.35], racer, tag, position=[0, -(BLADE_LENGTH - 0.4), 0],
                   children=[hazard_looks.rotator_tip(0.8)])
    blade = entity("Blade", rotation=[0, 0, 180], children=[
        *hazard_looks.rotator_arm(BLADE_LENGTH, 0.8), tip])
    hub = entity("Hub", [0, HUB_HEIGHT, 0], children=[*hazard_looks.rotator_hub(), blade])
    support = entity("Support", children=hazard_looks.rotator_stand(post_x, HUB_HEIGHT))
    return [support, hub], _timed(me, "rotator", "Rotator", timing)


def animations():
    out = {"Rotator": rotator_animation(), "SwingBar": bar_animation()}
    for lane in LANE_TARGETS:
        out[f"Hammer{lane}"] = hammer_animation(lane)
        out[f"Cannon{lane}"] = cannon_animation(lane)
    return out
