"""One level entity: three lanes, the road, the racers, the camera rig and the anchors.

Distances (finish, checkpoints, climbing stretch, hazards) are path units along the player's
lane, measured on the same curve the game samples (track.py). The three lanes are copies of one
curve moved sideways, so each is as long as the others and they never cross.
"""
import math

from .nodes import block, call, entity
from .track import Track, pitch_degrees, r, right_of, rv, yaw_degrees

# Lane entity name -> sideways offset of its curve; the player drives the middle one.
LANES = {"Lane1": 0.0, "Lane2": -1.5, "Lane3": 1.5}
ROAD_WIDTH = 5.0
ROAD_THICKNESS = 0.2
POINT_SPACING = 3.0
CHECKPOINT_SPACING = 10.0
FINISH_BEFORE_END = 1.0  # TotalLength lies this far before the end of the lanes
CLIMB_HEIGHT = 1.2
CLIMB_FROM_Z = 12.0      # where the ramp of a climbing level starts (two point spacings long)

# The racer's box, which the level fits at its start, in the racer Box's own (turned) units. It
# encloses the racer's car and is how hazards, coins and zones see the racer (by its tag). It is
# a trigger, so it never pushes the racer's own car parts when they fall loose inside it.
RACER_BOX = {"center": [-0.5225559, 0.004001783, 0.898291], "size": [0.685111, 0.9452687, 1.675621]}
# A seated car sits sideways by the level's seat offset (0.5 for opponent 1, -0.25 for opponent
# 2, along the Box's local y, which points right); each opponent's Box is moved back by as much
# so that its car rides on its lane.
SEAT_SHIFT = {"Player": 0.0, "Op1": -0.5, "Op2": 0.25}


def racer_paths(level):
    return {"Player": f"{level}/Player", "Op1": f"{level}/AI/Op1", "Op2": f"{level}/AI/Op2"}


class LevelPlan:
    """The shape and the distances of one level."""

    def __init__(self, length, amplitude, wavelength, bend, climbing):
        n = max(2, round(length / POINT_SPACING))
        spacing = length / n
        self.climb_points = None
        if climbing:
            start = round(CLIMB_FROM_Z / spacing)
            self.climb_points = (start, start + 2)
        points = []
        for i in range(n + 1):
            z = i * spacing
            envelope = min(1.0, z / 6.0)  # straight out of the start line
            x = bend * amplitude * envelope * math.sin(2 * math.pi * z / wavelength)
            points.append((x, self._height(i), z))
        self.centre = Track(points)
        self.points = points
        self.total_length = self.centre.length - FINISH_BEFORE_END
        self.finish = self.total_length - 0.4  # the level takes 0.4 off at its start
        self.checkpoints = []
        c = CHECKPOINT_SPACING
        while c < self.finish - 4.0:
            self.checkpoints.append(c)
            c += CHECKPOINT_SPACING
        if climbing:
            self.climb = (self.centre.distance_at_point(self.climb_points[0]),
                          self.centre.distance_at_point(self.climb_points[1]))
        else:
            self.climb = None

    def _height(self, i):
        if not self.climb_points:
            return 0.0
        a, b = self.climb_points
        return CLIMB_HEIGHT * min(1.0, max(0.0, (i - a) / (b - a)))

    def lane_points(self, offset):
        return [[r(x + offset), r(y), r(z)] for x, y, z in self.points]

    def at(self, d):
        """(position, yaw in degrees) at distance d on the middle lane."""
        pos, direction = self.centre.at(d)
        return pos, yaw_degrees(direction)


def normal_plan(k):
    """Level k of 60: longer, wider and longer-waved as k grows; a climb on every fourth."""
    t = k / 59
    return LevelPlan(length=30 + 30 * t, amplitude=0.4 + 1.6 * t, wavelength=14 + 14 * t,
                     bend=1 if k % 2 == 0 else -1, climbing=k % 4 == 3)


def bonus_plan(b):
    return LevelPlan(length=21 + 3 * b, amplitude=0.5, wavelength=12, bend=1 if b % 2 == 0 else -1, climbing=False)


# ---- racers ----

# Opponents start a little up the track, one ahead of the other: racers level with each other
# at the end of a race are left out of the finishing order, so two opponents driving the same
# speed from the same spot would never be listed.
GRID = {"Player": 0.0, "Op1": 0.5, "Op2": 0.25}
OPPONENT_RESPAWN_SPEED = 1.4  # the speed table's AIRunSpeed


def _racer(level, who, lane, main, tag, slider):
    paths = racer_paths(level)
    me = paths[who]
    body = entity("Box", [SEAT_SHIFT[who], 0, 0], [0, 0, -90], tag=tag, components=[
        {"type": "BoxCollider", "isTrigger": True, **RACER_BOX}], children=[
        # The on-foot figure and the skin anchor: only a runner on foot would show them.
        entity("Human", rotation=[0, 0, 90], children=[entity("HumanSkin", components=[
            {"type": "Renderer", "enabled": False, "materials": ["SkinRuby", "SkinRuby"]}])]),
        entity("Anchor", children=[entity("Figure", components=[
            {"type": "Renderer", "enabled": False, "materials": ["SkinRuby", "SkinRuby"]}])])])
    racer = {"type": "PlayerScript", "MainPlayer": main, "GC": "Game", "LevelParentScript": level, "Name": who,
             "Human": f"{me}/Box/Human", "Anim": me, "PF": me, "LevelEndCam": f"{level}/EndCam",
             "ClimbingOffset": f"{level}/ClimbPose", "AssignedSlider": slider}
    components = [{"type": "PathFollower", "followedPath": f"{level}/{lane}", "endOfPathInstruction": 2, "speed": 0,
                   "distanceTravelled": GRID[who]},
                  {"type": "Animator", "controller": "Racer"}, racer]
    children = [body]
    if main:
        # The camera rides with the player; a shake jitters the rig, so the rig itself rests at
        # the racer's origin and the camera keeps its distance one level down.
        # Whatever of the level stands between the camera and the car fades: another lane's
        # swinging bar, a hammer's arm, a tree on a bend.
        children.append(entity("Rig", children=[entity("Cam", [0, 3.4, -5.5], [20, 0, 0], components=[
            {"type": "Camera", "main": True, "fieldOfView": 55},
            {"type": "KeepCarInSight", "Target": f"{me}/Box", "Watched": level}])]))
    else:
        # After a knock-over the opponent stands still at its checkpoint until told to drive on;
        # it drives on at its running speed (opponents.py times its hazards for that).
        racer["OnPlayerRespawnEvents"] = [call(me, "AiScript", "setSpeed", OPPONENT_RESPAWN_SPEED)]
        components.append({"type": "AiScript", "PF": me, "PS": me})
    x = LANES[lane]
    return entity(who, [x, 0, 0], tag=tag, components=components, children=children)


# ---- road ----

def _segments(plan):
    """The road's straight pieces along the middle lane, one per stretch between two control
    points and one beyond each end: (index, middle, length, yaw, pitch)."""
    marks = [plan.centre.distance_at_point(i) for i in range(len(plan.points))]
    ends = [-4.0, *marks, plan.centre.length + 4.0]
    for i, (d0, d1) in enumerate(zip(ends, ends[1:])):
        a = _along(plan, d0)
        b = _along(plan, d1)
        mid = [(p + q) / 2 for p, q in zip(a, b)]
        chord = [q - p for p, q in zip(a, b)]
        yield i, mid, math.sqrt(sum(c * c for c in chord)), yaw_degrees(chord), pitch_degrees(chord)


def _road(plan, surface):
    """Box slabs along the middle lane, kerbs on both edges, embankments under raised parts."""
    slabs, kerbs, banks = [], [], []
    for i, mid, length, yaw, pitch in _segments(plan):
        rot = [pitch, yaw, 0]
        # Neighbouring slabs overlap; every other one lies a centimetre lower so the two shades
        # never share a plane and flicker against each other where they meet.
        drop = 0.01 if i % 2 else 0.0
        slabs.append(block(f"S{i}", [mid[0], mid[1] - ROAD_THICKNESS / 2 - drop, mid[2]],
                           [ROAD_WIDTH, ROAD_THICKNESS, length + 0.25], surface[i % 2], rotation=rot))
        right = right_of(yaw)
        for side, sign in (("L", -1), ("R", 1)):
            edge = [m + sign * (ROAD_WIDTH / 2 + 0.2) * q for m, q in zip(mid, right)]
            kerbs.append(block(f"K{side}{i}", [edge[0], edge[1] + 0.05, edge[2]], [0.4, 0.3, length],
                               "KerbRed" if i % 2 else "KerbWhite", rotation=rot))
        if mid[1] > 0.05:
            banks.append(block(f"E{i}", [mid[0], mid[1] / 2 - 0.2, mid[2]], [ROAD_WIDTH, mid[1], length + 0.25],
                               "Ramp", rotation=[0, yaw, 0]))
    out = [entity("Road", children=slabs), entity("Kerbs", children=kerbs)]
    return out + [entity("Embankment", children=banks)] if banks else out


def _along(plan, d):
    """A point on the middle lane, carried on straight past either end."""
    if 0 <= d <= plan.centre.length:
        return list(plan.centre.at(d)[0])
    end = 0.0 if d < 0 else plan.centre.length
    pos, direction = plan.centre.at(end)
    over = d - end
    return [p + over * q for p, q in zip(pos, direction)]


# The collision top lies just under the drawn road surface, and cars ride just above the drawn
# surface, so an assembled car never touches it. Trigger zones (coins, hammers, mud) keep clear
# of it too: a trigger touching the road would test the road's boxes in every step for nothing.
COLLIDER_DROP = 0.08
# Solid boxes, thick enough that a part pressed into the road is pushed back out of its top
# rather than through its underside.
COLLIDER_THICKNESS = 1.0
COLLIDER_WIDTH = ROAD_WIDTH + 2.0


def _road_collider(plan):
    """Static boxes under the road, one per road piece, for the loose parts of a fallen car.

    Where the road bends, neighbouring pieces meet at an angle and open a wedge on the outer
    edge; each piece is made longer by as much as that wedge is wide at the collider's edge,
    so a wheel falling near the edge finds no gap to drop through."""
    segments = list(_segments(plan))
    yaws = [yaw for _, _, _, yaw, _ in segments]
    pieces = []
    for i, mid, length, yaw, pitch in segments:
        turn = max(abs(yaws[i] - yaws[max(i - 1, 0)]), abs(yaws[min(i + 1, len(yaws) - 1)] - yaws[i]))
        overlap = 0.25 + COLLIDER_WIDTH * math.tan(math.radians(min(turn, 45.0)))
        pieces.append(entity(f"C{i}", mid, [pitch, yaw, 0], components=[
            {"type": "BoxCollider", "center": [0, -(COLLIDER_DROP + COLLIDER_THICKNESS / 2), 0],
             "size": [COLLIDER_WIDTH, COLLIDER_THICKNESS, r(length + overlap)]}]))
    return entity("RoadCollider", children=pieces)


def _ground(plan, material):
    mid_z = plan.points[-1][2] / 2
    return block("Ground", [0, -0.5, mid_z], [70, 0.5, plan.points[-1][2] + 60], material)


# ---- the level ----

def level(path, plan, ground, surface, opponents_race, start_events, hazards):
    """The level entity at scene path `path` (switched off until the game chooses it).

    `start_events` run at the level's first frame; `hazards` are extra entities on the track.
    In a level whose opponents do not race, the level has no opponent start components to call:
    its opponents are dressed and shown but stay at the start line."""
    name = path.rsplit("/", 1)[1]
    paths = racer_paths(path)
    finish_pos, finish_yaw = plan.at(plan.finish)
    script = {"type": "LevelScript", "GC": "Game", "Player": paths["Player"], "AIParent": f"{path}/AI",
              "AIP1": f"{paths['Op1']}/Box/Anchor", "AIP2": f"{paths['Op2']}/Box/Anchor",
              "AIP1_PlayerScript": paths["Op1"], "AIP2_PlayerScript": paths["Op2"],
              "CameraParent": f"{paths['Player']}/Rig", "TotalLength": r(plan.total_length),
              "Checkpoints": [r(c) for c in plan.checkpoints], "LevelClimb": plan.climb is not None,
              "OnLevelStartEvents": start_events}
    if plan.climb:
        script["ClimbStartPoint"], script["ClimbEndPoint"] = r(plan.climb[0]), r(plan.climb[1])
    if opponents_race:
        script["AIScriptP1"], script["AIScriptP2"] = paths["Op1"], paths["Op2"]
    lanes = [entity(lane, components=[{"type": "Path", "points": plan.lane_points(offset)}])
             for lane, offset in LANES.items()]
    start_line = block("StartLine", [0, 0.01, 0.3], [ROAD_WIDTH, 0.02, 0.4], "KerbWhite")
    children = [
        *lanes, _ground(plan, ground), *_road(plan, surface), _road_collider(plan), start_line,
        *hazards,
        _racer(path, "Player", "Lane1", True, "Player", "UI/HUD/Progress/P2"),
        entity("AI", children=[_racer(path, "Op1", "Lane2", False, "AI", "UI/HUD/Progress/P1"),
                               _racer(path, "Op2", "Lane3", False, "AI", "UI/HUD/Progress/P3")]),
        entity("LevelEnd", finish_pos, [0, finish_yaw, 0]),
        entity("EndCam", [finish_pos[0], finish_pos[1] + 2.5, finish_pos[2] - 3.0]),
        entity("ClimbPose", rotation=[0, 0, 60]),  # the on-foot figure leans into a climb
    ]
    return entity(name, active=False, components=[script, {"type": "HelperScript"}], children=children)
