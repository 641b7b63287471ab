"""What the game looks like beyond what plays: visual-only parts (no bodies, no colliders) for
the cars and coins, the knock-apart effects, the finish arch and its confetti, and the scenery
beside the track that lets a player feel the speed.

Nothing here touches how the game plays: these entities only carry renderers, animators and
particle effects, and the game code never looks them up.
"""
import math

from . import hazard_looks
from .nodes import block, entity, switch
from .track import offset, r, right_of, rv

MATERIALS = {
    "Shadow": {"_Color": [0, 0, 0, 1]},
    "Headlight": {"_Color": [1.0, 0.95, 0.7, 1]},
    "TailLight": {"_Color": [0.9, 0.1, 0.1, 1]},
    "Bumper": {"_Color": [0.18, 0.18, 0.2, 1]},
    "Hub": {"_Color": [0.75, 0.75, 0.78, 1]},
    "Trunk": {"_Color": [0.45, 0.3, 0.18, 1]},
    "Leaf": {"_Color": [0.2, 0.55, 0.22, 1]},
    "LeafDark": {"_Color": [0.13, 0.42, 0.2, 1]},
    "Rock": {"_Color": [0.55, 0.55, 0.52, 1]},
    "Flag": {"_Color": [1.0, 0.85, 0.1, 1]},
    "CheckerWhite": {"_Color": [0.95, 0.95, 0.95, 1]},
}

COIN_SPIN_SECONDS = 1.2


def materials():
    return {**MATERIALS, **hazard_looks.MATERIALS}


def animations():
    keys = [{"time": COIN_SPIN_SECONDS * k / 4, "value": [0, 90 * k, 0]} for k in range(5)]
    spin = {"clip": {"length": COIN_SPIN_SECONDS, "tracks": [{"target": "", "property": "rotation", "keys": keys}]},
            "loop": True}
    return {"CoinSpin": {"start": "Spin", "states": {"Spin": spin}}}


# ---- cars ----

def car_lights():
    """(name, centre, size, material) of the head and tail lights, in the model's upright frame
    (+Z forward, ground at 0), on the body's front and back."""
    lights = [(f"Head{side}", [x, 0.5, 0.86], [0.2, 0.09, 0.04], "Headlight") for side, x in (("L", -0.28), ("R", 0.28))]
    return lights + [(f"Tail{side}", [x, 0.5, -0.86], [0.2, 0.09, 0.04], "TailLight") for side, x in (("L", -0.28), ("R", 0.28))]


def in_block(at, centre, size):
    """A point of the model's frame in the frame of a block at `centre` stretched by `size`."""
    return [(a - c) / s for a, c, s in zip(at, centre, size)]


def scaled_in(size, parent_size):
    """A size of the model's frame under a block stretched by `parent_size`."""
    return [s / p for s, p in zip(size, parent_size)]


def car_trim(colour):
    """What stays on a car's root: the soft shadow under it (hidden while the car lies knocked
    apart) and the chips of paint (in `colour`) that fly when it is knocked apart."""
    return [
        block("Shadow", [0, 0.02, 0], [1.5, 1, 2.3], "Shadow", mesh="shadow"),
        entity("Pieces", [0, 0.5, 0], active=False, components=[
            {"type": "ParticleEffect", "duration": 1.1, "color": colour, "count": 12,
             "speed": 4.0, "size": 0.14, "gravity": 9.0}]),
    ]


def wheel_hub():
    """A wheel's drawn hub, in the wheel's frame (it turns about its +X, the axle): a light rim
    a little proud of the tyre on both sides, crossed by two dark spokes, so that a turning
    wheel is seen to turn."""
    return [block("Rim", [0, 0, 0], [0.26, 0.22, 0.26], "Hub", rotation=[0, 0, 90], mesh="cylinder"),
            block("SpokeA", [0, 0, 0], [0.24, 0.05, 0.27], "Bumper"),
            block("SpokeB", [0, 0, 0], [0.24, 0.27, 0.05], "Bumper")]


def knock_apart_effects():
    """OnRagDollStart entries: the chips burst again from where the car was hit, and the shadow
    goes with the car."""
    return [switch("$/Shadow", False), switch("$/Pieces", False), switch("$/Pieces", True)]


def put_together_effects():
    """OnRagDollEnd entries: the rebuilt car has its shadow again."""
    return [switch("$/Shadow", True)]


def coin_model():
    """The coin's drawn part: a gold disc standing up, spinning about the vertical."""
    return entity("Model", [0, 0.6, 0], components=[{"type": "Animator", "controller": "CoinSpin"}], children=[
        block("Disc", [0, 0, 0], [0.55, 0.1, 0.55], "Gold", rotation=[90, 0, 0], mesh="cylinder"),
        block("Face", [0, 0, 0], [0.3, 0.12, 0.3], "Flag", rotation=[90, 0, 0], mesh="cylinder")])


# ---- the finish ----

def finish_arch():
    """The finish arch shared by all levels; the game moves it to the chosen level's "LevelEnd".
    A checkered beam on two posts with flags, a checkered line on the road, and the confetti
    the level's end switches on."""
    squares = 8
    width = 6.7
    beam = [block(f"Sq{i}", [-width / 2 + width * (i + 0.5) / squares, 3.2, 0], [width / squares, 0.6, 0.36],
                  "Checker" if i % 2 else "CheckerWhite") for i in range(squares)]
    line = [block(f"Line{i}", [-2.5 + 5 * (i + 0.5) / 10, 0.01, (j - 0.5) * 0.3], [0.5, 0.02, 0.3],
                  "Checker" if (i + j) % 2 else "CheckerWhite") for i in range(10) for j in range(2)]
    flags = [block(f"Flag{side}", [x, 3.95, 0], [0.5, 0.35, 0.04], "Flag") for side, x in (("L", -3.2), ("R", 3.2))]
    return entity("Finish", [0, -50, 0], children=[
        block("PostL", [-3.2, 1.8, 0], [0.3, 3.6, 0.3], "Banner"),
        block("PostR", [3.2, 1.8, 0], [0.3, 3.6, 0.3], "Banner"),
        entity("Beam", children=beam), entity("Line", children=line), *flags,
        entity("Confetti", [0, 3.4, 0], active=False, components=[
            {"type": "ParticleEffect", "duration": 3.0, "color": [1, 0.4, 0.7, 1], "count": 220, "speed": 6.5,
             "size": 0.2, "gravity": 5.0, "confetti": True}])])


# ---- scenery ----

TREE_SPACING = 5.0
TREE_SIDES = (-1, 1)


def _tree(name, at, height, dark):
    crown = "LeafDark" if dark else "Leaf"
    return entity(name, rv(at), children=[
        block("Trunk", [0, height * 0.3, 0], [0.35, height * 0.6, 0.35], "Trunk", mesh="cylinder"),
        block("Crown", [0, height * 0.75, 0], [height * 0.55, height * 0.6, height * 0.55], crown, mesh="sphere")])


def _steady(i, salt):
    """A repeatable share in [0, 1) for scenery piece i."""
    x = math.sin(i * 12.9898 + salt * 78.233) * 43758.5453
    return x - math.floor(x)


def scenery(plan, keep_clear=()):
    """Trees and rocks on both sides of the track from before the start to past the finish, far
    enough out to leave the road, its kerbs and the hammers' posts clear. `keep_clear` lists
    distances along the track (hazards) near which nothing stands."""
    pieces = []
    d = -8.0
    i = 0
    while d < plan.centre.length + 12.0:
        if all(abs(d - c) > 3.0 for c in keep_clear):
            pos, direction = plan.centre.at(min(max(d, 0.0), plan.centre.length))
            pos = [pos[0] + direction[0] * (d - min(max(d, 0.0), plan.centre.length)), 0.0,
                   pos[2] + direction[2] * (d - min(max(d, 0.0), plan.centre.length))]
            yaw = math.degrees(math.atan2(direction[0], direction[2]))
            for side in TREE_SIDES:
                out = 7.5 + 5.0 * _steady(i, side)
                at = offset(pos, right_of(yaw), side * out)
                if _steady(i, side + 7) < 0.8:
                    pieces.append(_tree(f"T{i}{'L' if side < 0 else 'R'}", at, r(2.4 + 1.6 * _steady(i, 3 * side)),
                                        _steady(i, side + 11) < 0.5))
                else:
                    size = r(0.5 + 0.6 * _steady(i, side + 5))
                    pieces.append(block(f"R{i}{'L' if side < 0 else 'R'}", rv([at[0], size * 0.35, at[2]]),
                                        [size * 1.3, size * 0.7, size], "Rock", rotation=[0, r(90 * _steady(i, 9)), 0]))
        d += TREE_SPACING
        i += 1
    return [entity("Scenery", children=pieces)]
