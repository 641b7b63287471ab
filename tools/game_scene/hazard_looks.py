"""What the hazards look like: the drawn parts of the hammers, cannons, swinging bars and
rotators, so that a player tells each kind at a glance from behind the car.

Each kind wears its own warning colours against the grey road and the green verge: a hammer is
a red mallet drum with steel bands on a yellow and black post; a cannon is a black barrel with
yellow rings on a red carriage with two wheels; a swinging bar is a red and white striped
pendulum with a target-like weight under a wooden gallows; a rotator is a steel hub turning a
yellow arm with a red and white tip.

Every part here is a renderer only. The hit zones, animated entities and timings stay in
obstacles.py; these parts ride on them (or stand beside them) and never change what touches a
car. They are few boxes and cylinders, opaque, so the software renderer keeps its frame time.
"""
import math

from .nodes import block, entity

MATERIALS = {
    "HazardRed": {"_Color": [0.88, 0.1, 0.08, 1]},
    "HazardWhite": {"_Color": [0.96, 0.96, 0.94, 1]},
    "HazardYellow": {"_Color": [1.0, 0.72, 0.02, 1]},
    "HazardBlack": {"_Color": [0.07, 0.07, 0.08, 1]},
}

AXIS_X = [0, 0, 90]   # turns a cylinder's axis from +Y onto +X
AXIS_Z = [90, 0, 0]   # ... onto +Z


def _foot(x=0.0):
    """The iron plate a roadside stand is bolted to."""
    return block("Foot", [x, 0.05, 0], [0.6, 0.1, 0.6], "Iron")


def _striped(name, length, width, depth, materials, along=-1):
    """A bar `length` long from its entity's origin along `along` Y, in even stripes that take
    turns through `materials`."""
    piece = length / len(materials)
    return [block(f"{name}{i}", [0, along * piece * (i + 0.5), 0], [width, piece, depth], m)
            for i, m in enumerate(materials)]


# ---- hammers ----

def hammer_post(height):
    """A yellow post with black bands, on its foot, with the bearing the arm turns on at the top
    (the post's +X points at the road, the arm pivots at `height`)."""
    bands = [block(f"Band{i}", [0, y, 0], [0.29, 0.24, 0.29], "HazardBlack") for i, y in enumerate((0.45, 1.05, 1.65))]
    return [_foot(), block("Pole", [0, height / 2, 0], [0.26, height, 0.26], "HazardYellow"), *bands,
            block("Bearing", [0, height, 0], [0.36, 0.42, 0.36], "Iron", rotation=AXIS_Z, mesh="cylinder")]


def hammer_shaft(length):
    """The wooden handle from the pivot to the middle of the head."""
    return [block("Shaft", [length / 2, 0, 0], [length, 0.16, 0.16], "Wood")]


def hammer_head(width):
    """The mallet drum standing on end at the handle's tip, so its flat face comes down on the
    road; `width` is the hit zone's width across the lane."""
    across = max(0.8, width - 0.3)
    bands = [block(f"Band{i}", [0, y, 0], [across + 0.06, 0.1, 0.76], "Steel", mesh="cylinder")
             for i, y in enumerate((-0.24, 0.24))]
    return entity("Model", children=[block("Drum", [0, 0, 0], [across, 0.66, 0.7], "HazardRed", mesh="cylinder"),
                                     *bands])


# ---- cannons ----

def cannon_carriage():
    """The red carriage with two yellow wheels; the cannon's +X points at the lane and the
    barrel pivots 0.6 above the ground."""
    parts = [block("Bed", [-0.1, 0.36, 0], [0.8, 0.18, 0.36], "HazardRed"),
             block("Trail", [-0.55, 0.22, 0], [0.7, 0.12, 0.22], "HazardRed", rotation=[0, 0, 20])]
    for side, z in (("L", -0.33), ("R", 0.33)):
        parts += [block(f"Cheek{side}", [0, 0.55, z * 0.67], [0.55, 0.34, 0.07], "HazardRed"),
                  block(f"Wheel{side}", [0.05, 0.28, z], [0.56, 0.09, 0.56], "HazardYellow", rotation=AXIS_Z,
                        mesh="cylinder"),
                  block(f"Hub{side}", [0.05, 0.28, z], [0.18, 0.15, 0.18], "HazardBlack", rotation=AXIS_Z,
                        mesh="cylinder")]
    return parts


def cannon_barrel():
    """The black barrel along the barrel entity's +X, a yellow ring at its breech and one at
    its muzzle; the bore shows dark inside the muzzle ring."""
    return [block("Tube", [0.4, 0, 0], [0.4, 0.9, 0.4], "Iron", rotation=AXIS_X, mesh="cylinder"),
            block("Breech", [0.02, 0, 0], [0.46, 0.1, 0.46], "HazardYellow", rotation=AXIS_X, mesh="cylinder"),
            block("Muzzle", [0.78, 0, 0], [0.5, 0.1, 0.5], "HazardYellow", rotation=AXIS_X, mesh="cylinder")]


# ---- swinging bars ----

def gallows(post_x, pivot_height):
    """The wooden gallows the bar hangs from: a post beside the road at `post_x`, a beam over
    the lane, a brace between them and the pin the bar swings on at `pivot_height` over the
    lane's middle."""
    top = pivot_height + 0.2
    toward_lane = -1.0 if post_x > 0 else 1.0
    low = (post_x, pivot_height - 0.6)
    high = (post_x + toward_lane * 0.8, top)
    brace = block("Brace", [(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, 0], [math.dist(low, high), 0.14, 0.14],
                  "Wood", rotation=[0, 0, math.degrees(math.atan2(high[1] - low[1], high[0] - low[0]))])
    return [_foot(post_x),
            block("Pole", [post_x, pivot_height / 2 + 0.15, 0], [0.3, pivot_height + 0.3, 0.3], "Wood"),
            block("Beam", [post_x / 2, top, 0], [abs(post_x) + 0.3, 0.25, 0.3], "Wood"), brace,
            block("Pin", [0, pivot_height, 0], [0.2, 0.44, 0.2], "Iron", rotation=AXIS_Z, mesh="cylinder")]


def bar_rod(length):
    """The pendulum's rod from the pin down to its weight, striped red and white."""
    return _striped("Rod", length, 0.13, 0.13, ["HazardRed", "HazardWhite"] * 2 + ["HazardRed"])


def bar_weight():
    """The pendulum's weight: a red disc facing along the road with a white ring and a red
    eye, so it reads as a target from behind the car."""
    rings = (("Disc", 0.8, 0.3, "HazardRed"), ("Ring", 0.56, 0.34, "HazardWhite"), ("Eye", 0.28, 0.38, "HazardRed"))
    return entity("Model", children=[block(name, [0, 0, 0], [size, depth, size], m, rotation=AXIS_Z, mesh="cylinder")
                                     for name, size, depth, m in rings])


# ---- rotators ----

def rotator_stand(post_x, hub_height):
    """The wooden stand beside the road at `post_x` whose arm holds the hub's axle at
    `hub_height` over the lane, just behind the turning blade."""
    return [_foot(post_x),
            block("Pole", [post_x, hub_height / 2 + 0.1, 0], [0.3, hub_height + 0.2, 0.3], "Wood"),
            block("Beam", [post_x / 2, hub_height + 0.05, 0.25], [abs(post_x) + 0.3, 0.2, 0.2], "Wood"),
            block("Axle", [0, hub_height, 0.15], [0.14, 0.3, 0.14], "Iron", rotation=AXIS_Z, mesh="cylinder")]


def rotator_hub():
    """The steel hub with a yellow boss, turning with the blade."""
    return [block("Cap", [0, 0, 0], [0.46, 0.22, 0.46], "Steel", rotation=AXIS_Z, mesh="cylinder"),
            block("Boss", [0, 0, 0], [0.22, 0.28, 0.22], "HazardYellow", rotation=AXIS_Z, mesh="cylinder")]


def rotator_arm(length, tip_length):
    """The blade's arm along its -Y, yellow with a black band, up to the tip that is
    `tip_length` long at the far end, and a short black counterweight on the other side."""
    reach = length - tip_length
    return [block("Arm", [0, -reach / 2, 0], [0.16, reach, 0.1], "HazardYellow"),
            block("ArmBand", [0, -reach * 0.55, 0], [0.18, 0.14, 0.12], "HazardBlack"),
            block("Counter", [0, 0.22, 0], [0.2, 0.34, 0.12], "HazardBlack")]


def rotator_tip(length):
    """The blade's tip, `length` long, striped red, white, red; centred on the tip's hit zone."""
    return entity("Model", [0, length / 2, 0], children=_striped("Stripe", length, 0.3, 0.26,
                                                                 ["HazardRed", "HazardWhite", "HazardRed"]))
