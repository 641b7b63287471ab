"""Hazards on the track: the obstacles of each slot (obstacles.py) stood on their lanes, and
careful stretches (mud).

A careful stretch is a mud strip between two CareWalkTrigger zones: the first switches careful
walking on for whichever racer enters it, the second switches it off again.
"""
import math

from . import obstacles
from .nodes import block, entity
from .progression import LANE_STAGGER
from .track import right_of


def _obstacle(level, name, plan, slot, lane, racer):
    """One hazard of `slot` on `lane`, standing at its zone centre across the lane."""
    d = slot.d + LANE_STAGGER[lane]
    middle, yaw = plan.at(d)
    right = right_of(yaw)
    across = obstacles.LANE_X[lane] + obstacles.LANE_TARGETS[lane][2]
    spot = [middle[i] + across * right[i] for i in range(3)]
    me = f"{level}/Hazards/{name}"
    timing = slot.timing(lane)
    if slot.kind == "hammer":
        children, components = obstacles.hammer(level, me, lane, racer, timing)
    elif slot.kind == "cannon":
        children, components = obstacles.cannon(level, me, lane, racer, timing)
    elif slot.kind == "bar":
        children, components = obstacles.swing_bar(level, me, lane, racer, timing, slot.reverse)
    else:
        children, components = obstacles.rotator(level, me, lane, racer, timing)
    return entity(name, spot, [0, yaw, 0], components=components, children=children)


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


def level_hazards(level, plan, slots, care, racer_paths):
    """The "Hazards" entity of a level, or nothing when it has none."""
    children = []
    for n, slot in enumerate(slots):
        for lane in ("Lane1", "Lane3", "Lane2"):
            racer = racer_paths[obstacles.LANE_TARGETS[lane][0]]
            children.append(_obstacle(level, f"{slot.kind.capitalize()}{n}{lane}", plan, slot, lane, racer))
    if care:
        children.append(_care_stretch(level, "Care", plan, care[0], care[1]))
    return [entity("Hazards", children=children)] if children else []


def animations():
    return obstacles.animations()
