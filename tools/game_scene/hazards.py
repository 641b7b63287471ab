"""Hazards on the track: hammers that slam onto one lane, and careful stretches (mud).

A hammer stands beside the road; its arm swings down onto one lane every few seconds. The head
carries a trigger zone (TriggerEnterExit) that knocks over the racer of that lane: the player's
lane reacts to the tag "Player", an opponent's lane to "AI", and each calls the OnPlayerGetHit
of that lane's racer (a zone's event list names one racer, so a hammer serves one lane). A
wider zone around the hammer tells it when the player is near, so the impact shakes the camera.
A RotatorScript starts each hammer's swing after its own delay, so neighbours are out of step.

A careful stretch is a mud strip between two CareWalkTrigger zones: the first switches careful
walking on for whichever racer enters it, the second switches it off again.
"""
import math

from .nodes import block, call, entity
from .sounds import HAMMER_RANGE, play_on_enable
from .track import offset, r, right_of

HAMMER_CYCLE = 3.0  # seconds from one slam to the next
HAMMER_SLAM = 1.5   # when in the cycle the head reaches the road
PIVOT_HEIGHT = 2.2
HEAD_HEIGHT = 0.5   # the head's centre when it lies on the road: the middle of a car's flank
# How far from its post a hammer's head lands: an outer lane's post stands just off the road,
# the middle lane's hammer reaches over an outer lane from the same side.
REACH = {"Near": 1.6, "Far": 3.3}
SWING_UP = [0, 0, 75]

# Per lane: the racer it belongs to, its tag, the lane's sideways offset, where the head lands
# across the lane (an opponent's collision box sits a little off its car, see
# level.SEAT_SHIFT, and the head covers both), the head's width, the hammer kind and the side
# its post stands on (-1 left).
LANE_TARGETS = {"Lane1": ("Player", "Player", 0.0, 0.0, 1.0, "Far", -1),
                "Lane2": ("Op1", "AI", -1.5, -0.25, 1.5, "Near", -1),
                "Lane3": ("Op2", "AI", 1.5, 0.125, 1.25, "Near", 1)}


def down_angle(reach):
    """The arm's turn about the road direction that puts the head on the road."""
    return -math.degrees(math.atan2(PIVOT_HEIGHT - HEAD_HEIGHT, reach))


def animations():
    """One swing per reach: up, a slam at HAMMER_SLAM with the impact event, a pause, back up."""
    out = {}
    for kind, reach in REACH.items():
        down = [0, 0, r(down_angle(reach), 2)]
        keys = [(0, SWING_UP), (HAMMER_SLAM - 0.4, SWING_UP), (HAMMER_SLAM, down), (HAMMER_SLAM + 0.5, down),
                (HAMMER_SLAM + 1.2, SWING_UP), (HAMMER_CYCLE, SWING_UP)]
        out[f"Hammer{kind}"] = {"start": "Swing", "states": {"Swing": {"loop": True, "clip": {
            "length": HAMMER_CYCLE,
            "tracks": [{"target": "Arm", "property": "rotation",
                        "keys": [{"time": t, "value": v} for t, v in keys]}],
            "events": [{"time": HAMMER_SLAM, "method": "HammerTouchesGroud"}]}}}}
    return out


def _hammer(level, name, plan, d, lane, racer, delay):
    _, tag, lane_x, across, width, kind, side = LANE_TARGETS[lane]
    reach = REACH[kind]
    middle, yaw = plan.at(d)
    right = right_of(yaw)
    # The lanes are the middle curve moved along x, so this lane's point at d lies beside it.
    target = offset((middle[0] + lane_x, middle[1], middle[2]), right, across)
    post = offset(target, right, side * reach)
    facing = yaw if side < 0 else yaw + 180  # the arm's +X points from the post to the road
    arm_x = right if side < 0 else tuple(-c for c in right)
    road_middle = sum((m - p) * a for m, p, a in zip(middle, post, arm_x))
    me = f"{level}/Hazards/{name}"
    arm_length = math.hypot(reach, PIVOT_HEIGHT - HEAD_HEIGHT)
    head = entity("Head", [arm_length, 0, 0], [0, 0, -down_angle(reach)], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [width, 0.7, 0.6]},
        {"type": "TriggerEnterExit", "ActivatorTag": tag,
         "OnTriggerEnterEvents": [call(racer, "PlayerScript", "OnPlayerGetHit")]}],
        children=[block("Model", [0, 0, 0], [max(0.8, width - 0.3), 0.6, 0.6], "Steel")])
    arm = entity("Arm", [0, PIVOT_HEIGHT, 0], SWING_UP, children=[
        block("Shaft", [arm_length / 2, 0, 0], [arm_length, 0.14, 0.14], "Wood"), head])
    near = entity("Range", [road_middle, 1.5, 0], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [6.0, 2.5, 8.0]},
        {"type": "TriggerEnterExit", "ActivatorTag": "Player",
         "OnTriggerEnterEvents": [call(me, "HammerScript", "SetPlayerInRange", True)],
         "OnTriggerExitEvents": [call(me, "HammerScript", "SetPlayerInRange", False)]}])
    # The slam replays the dust, and the dust coming up is heard as the slam.
    dust = entity("Dust", [reach, 0.1, 0], active=False, components=[
        {"type": "ParticleEffect", "duration": 0.6, "color": [0.75, 0.65, 0.5, 1]},
        *play_on_enable(f"{me}/Dust", "hammer", HAMMER_RANGE)])
    return entity(name, post, [0, facing, 0], components=[
        {"type": "Animator", "enabled": False, "controller": f"Hammer{kind}"},
        {"type": "HammerScript", "HS": level, "Effect": f"{me}/Dust"},
        {"type": "RotatorScript", "Anim": me, "t": r(delay, 2)}],
        children=[block("Post", [0, PIVOT_HEIGHT / 2, 0], [0.3, PIVOT_HEIGHT, 0.3], "Wood"), arm, near, dust])


def _care_stretch(level, name, plan, d0, d1):
    a, yaw0 = plan.at(d0)
    b, yaw1 = plan.at(d1)
    mid = [(p + q) / 2 for p, q in zip(a, b)]
    chord_yaw = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))

    def zone(zone_name, at, yaw, on):
        return entity(zone_name, at, [0, yaw, 0], components=[
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.6, 0], "size": [5.0, 0.9, 0.4]},
            {"type": "CareWalkTrigger", "LS": level, "CareWalk": on}])

    return entity(name, children=[
        block("Mud", [mid[0], mid[1] + 0.01, mid[2]], [4.6, 0.02, math.dist(a, b)], "Mud", rotation=[0, chord_yaw, 0]),
        zone("Start", a, yaw0, True), zone("End", b, yaw1, False)])


def plan_hazards(k, plan):
    """What stands on level k: [("hammer", distance, lane) | ("care", from, to)].

    Checkpoints split the track into stretches of about ten; the start is left free, a
    climbing level keeps its ramp stretch free, a careful stretch takes the last stretch long
    enough for it on every fifth level from level 2, and hammers (from level 3 on, more as
    levels go on) take the others, each with a second hammer on an opponent's lane just behind
    the player's.
    """
    stretches = list(zip(plan.checkpoints, plan.checkpoints[1:] + [plan.finish]))
    if plan.climb:
        stretches = [s for s in stretches if not (s[0] <= plan.climb[0] < s[1])]
    out = []
    roomy = [s for s in stretches if s[1] - s[0] >= 8]
    if k % 5 == 2 and roomy:
        stretches.remove(roomy[-1])
        out.append(("care", roomy[-1][0] + 2.0, roomy[-1][0] + 7.0))
    if k >= 3:
        for i, (c, _) in enumerate(stretches[:1 + (k - 3) // 14]):
            out.append(("hammer", c + 5.0, "Lane1"))
            out.append(("hammer", c + 6.5, "Lane2" if (i + k) % 2 else "Lane3"))
    return out


def level_hazards(level, plan, planned, racer_paths):
    """The "Hazards" entity of a level, or nothing when none is planned."""
    children = []
    for n, h in enumerate(planned):
        if h[0] == "care":
            children.append(_care_stretch(level, f"Care{n}", plan, h[1], h[2]))
        else:
            _, d, lane = h
            racer = racer_paths[LANE_TARGETS[lane][0]]
            children.append(_hammer(level, f"Hammer{n}", plan, d, lane, racer, (d * 0.37) % HAMMER_CYCLE))
    return [entity("Hazards", children=children)] if children else []
