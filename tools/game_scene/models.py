"""Materials, animation controllers and templates: the cars, the coin and the shop entry.

Car models are authored upright (+X right, +Y up, +Z forward, origin on the ground under the
car's middle). The level seats a car with the local turn (0, 0, 90) under its racer's "Box",
which is turned (0, 0, -90), so on the road the car stands upright again; wheels spin about
their own +X, the axle.

A car is a root that rides on its racer and the parts a hit knocks apart: the painted body
(with its lights), the top (the glass cabin under a roof in the car's paint), the two bumpers
and the four wheels, each with a body and a box of its own. A hit flings every part off from
the middle of the car (CarPlayerScript's Fling settings) and the reassembly puts each one back
where it was authored. The root carries no body: it stays on its seat, with the shadow that
hides while the parts are loose.

The boxes lie a centimetre clear of one another, so the parts do not start inside one another
when they turn loose together, and everything rides above the road's collision top (the wheels
clear it by RIDE_HEIGHT, see level.COLLIDER_DROP). A fall switches gravity on for every part
(the reassembly switches it off), so the parts of every fall drop onto the road.
"""
from . import looks
from .nodes import block, call, entity, switch

CAR_COLOURS = {"Blaze": [0.85, 0.12, 0.1, 1], "Comet": [0.1, 0.35, 0.9, 1], "Dart": [0.1, 0.7, 0.25, 1],
               "Ember": [0.95, 0.75, 0.1, 1]}
CAR_PRICES = {"Blaze": 0, "Comet": 500, "Dart": 1500, "Ember": 3000}
SKINS = {"Ruby": [0.8, 0.1, 0.3, 1], "Jade": [0.1, 0.6, 0.4, 1], "Onyx": [0.15, 0.15, 0.18, 1]}


def materials():
    out = {f"Car{name}": {"_Color": colour} for name, colour in CAR_COLOURS.items()}
    out.update({f"Skin{name}": {"_Color": colour} for name, colour in SKINS.items()})
    out.update({
        "Glass": {"_Color": [0.15, 0.2, 0.3, 1]},
        "Tyre": {"_Color": [0.08, 0.08, 0.08, 1]},
        "Asphalt": {"_Color": [0.3, 0.3, 0.33, 1]},
        "AsphaltLight": {"_Color": [0.36, 0.36, 0.39, 1]},
        "KerbRed": {"_Color": [0.85, 0.15, 0.12, 1]},
        "KerbWhite": {"_Color": [0.95, 0.95, 0.95, 1]},
        "Grass": {"_Color": [0.35, 0.65, 0.3, 1]},
        "Sand": {"_Color": [0.9, 0.8, 0.5, 1]},
        "Gold": {"_Color": [1.0, 0.85, 0.1, 1]},
        "Mud": {"_Color": [0.45, 0.3, 0.15, 1]},
        "Ramp": {"_Color": [0.55, 0.5, 0.45, 1]},
        "Steel": {"_Color": [0.6, 0.62, 0.66, 1]},
        "Iron": {"_Color": [0.12, 0.12, 0.14, 1]},
        "Wood": {"_Color": [0.55, 0.35, 0.2, 1]},
        "Checker": {"_Color": [0.1, 0.1, 0.1, 1]},
        "Banner": {"_Color": [0.95, 0.3, 0.5, 1]},
    })
    return out


def _dances():
    """Four short wiggles of the car on arrival, one per dance state."""
    swings = {"Dance1": 15, "Dance2": -15, "Dance3": 25, "Dance4": -25}
    return {name: {"clip": {"length": 1.2, "tracks": [{"target": "Box", "property": "rotation", "keys": [
        {"time": 0, "value": [0, 0, -90]}, {"time": 0.3, "value": [0, angle, -90]},
        {"time": 0.9, "value": [0, -angle, -90]}, {"time": 1.2, "value": [0, 0, -90]}]}]}}
        for name, angle in swings.items()}


def animations():
    racer = {"parameters": {"Run": False, "CareWalk": False}, "start": "Idle",
             "states": {"Idle": {}, "Climbing": {}, **_dances()}}
    loading_bar = {"start": "Fill", "states": {"Fill": {"clip": {"length": 1.5, "tracks": [
        {"target": "", "property": "scale",
         "keys": [{"time": 0, "value": [0, 1, 1]}, {"time": 1.5, "value": [1, 1, 1]}]}]}}}}
    return {"Racer": racer, "LoadingBar": loading_bar}


RIDE_HEIGHT = 0.05
WHEEL_RADIUS = 0.22
CHASSIS_CENTRE = [0, RIDE_HEIGHT + 0.42, 0]
CHASSIS_SIZE = [0.9, 0.35, 1.7]
WHEELS = (("FL", -0.56, 0.55), ("FR", 0.56, 0.55), ("RL", -0.56, -0.55), ("RR", 0.56, -0.55))
# The top's box, from just over the body's top to the roof's top, and the bumpers, a
# centimetre clear of the body's ends.
TOP_CENTRE = [0, 0.8275, -0.17]
TOP_SIZE = [0.8, 0.345, 0.92]
BUMPER_Z = 0.915
BUMPER_SIZE = [0.94, 0.11, 0.11]
# Every part gets the same push at the hit (CarPlayerScript's Fling settings, divided by the
# part's mass): the light parts fly out and up, the top clearing the body before it lands, while
# the heavy body only hops. The parts fly without turning: a part landing on an edge rocks or
# rolls on instead of lying still by the rebuild, and flying ones land on one another.
PART_MASS = {"Body": 0.5, "Top": 0.3, "Bumper": 0.25, "Wheel": 0.3}
FLING = {"FlingSpeed": 0.6, "FlingLift": 0.35}


def _loose(mass, box=None):
    """The body and box of a part a hit knocks loose: kinematic, riding along, with its box
    switched off until then (the hit switches it on), so that a whole car pushes nothing, not
    even the parts of a car knocked apart beside it."""
    return [{"type": "RigidBody", "mass": mass},
            {"type": "BoxCollider", "enabled": False, **({"size": box} if box else {})}]


def _wheel(name, x, z):
    # The collider and body sit on the wheel; the drawn tyre is a child turned so that the
    # cylinder's axis lies along the axle.
    return entity(name, [x, RIDE_HEIGHT + WHEEL_RADIUS, z],
                  components=[{"type": "CarWheel"}, *_loose(PART_MASS["Wheel"], [0.2, 0.44, 0.44])],
                  children=[block("Tyre", [0, 0, 0], [0.44, 0.2, 0.44], "Tyre", rotation=[0, 0, 90], mesh="cylinder"),
                            *looks.wheel_hub()])


def _body(paint):
    """The painted shell with its lights; its own box is its drawn unit cube, stretched."""
    lights = [block(name, looks.in_block(at, CHASSIS_CENTRE, CHASSIS_SIZE), looks.scaled_in(size, CHASSIS_SIZE), mat)
              for name, at, size, mat in looks.car_lights()]
    return block("Body", CHASSIS_CENTRE, CHASSIS_SIZE, paint, components=_loose(PART_MASS["Body"]), children=lights)


def _top(paint):
    """The glass cabin under a roof in the car's paint, so the glass reads as windows."""
    return entity("Top", TOP_CENTRE, components=_loose(PART_MASS["Top"], TOP_SIZE), children=[
        block("Cabin", [0, -0.025, 0], [0.738, 0.315, 0.85], "Glass"),
        block("Roof", [0, 0.1475, 0], [0.8, 0.05, 0.92], paint)])


def _bumpers():
    return [block(f"Bumper{end}", [0, 0.33, sign * BUMPER_Z], BUMPER_SIZE, "Bumper", components=_loose(PART_MASS["Bumper"]))
            for end, sign in (("F", 1), ("R", -1))]


PARTS = ("Body", "Top", "BumperF", "BumperR", *(f"Wheel{side}" for side, _, _ in WHEELS))


def _loose_parts_fall():
    """OnRagDollStart: every part of the car falls under gravity."""
    return [call(f"$/{part}", "RigidBody", "setUseGravity", True) for part in PARTS]


def car(name):
    """The model of the catalogue car `name`, painted in its own colour."""
    colour = CAR_COLOURS[name]
    paint = f"Car{name}"
    return entity(paint, active=False, components=[
        {"type": "CarPlayerScript", **FLING, "OnRagDollStart": _loose_parts_fall() + looks.knock_apart_effects(),
         "OnRagDollEnd": looks.put_together_effects()}],
        children=[_body(paint), _top(paint), *_bumpers(), *(_wheel(f"Wheel{side}", x, z) for side, x, z in WHEELS),
                  *looks.car_trim(colour)])


def coin():
    """The coin the manager lays along the player's path; it gets its follower when laid."""
    return entity("Coin", active=False, components=[
        {"type": "CoinScript", "GC": "Game", "CoinSound": "$",
         "OnPlayerTouchEvents": [switch("$/Model", False)]},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.6, 0], "size": [0.8, 0.9, 0.5]},
        {"type": "AudioSource", "clip": "coin"}, {"type": "CoinSound"}],
        children=[looks.coin_model()])


def templates():
    out = {f"Car{name}": car(name) for name in CAR_COLOURS}
    out["Coin"] = coin()
    return out


def catalogue():
    cars = [{"name": name, "CarPrefab": f"@Car{name}", "price": CAR_PRICES[name]} for name in CAR_COLOURS]
    skins = [{"name": name, "mat": f"Skin{name}"} for name in SKINS]
    return entity("Catalogue", components=[{"type": "Characters", "AvailableCars": cars, "AvailableSkins": skins}])

