"""Materials, animation controllers and templates: the cars, the coin and the shop entry.

Car models are authored upright (+X right, +Y up, +Z forward, origin on the ground under the
car's middle). The level seats a car with the local turn (0, 0, 90) under its racer's "Box",
which is turned (0, 0, -90), so on the road the car stands upright again; wheels spin about
their own +X, the axle.

A car is its root and its wheels. The root's own rigid body and box are the chassis, so a
reassembly, which puts back the root and the wheels only, puts back the whole car; the painted
body and anything drawn on it are children without bodies of their own and ride on the root.
A piece added with a body of its own would be a loose part left where the fall drops it.

The chassis box lies between the wheels, so the parts do not start inside one another when they
turn loose together, and everything rides above the road's collision top (the wheels clear it
by RIDE_HEIGHT, see level.COLLIDER_DROP). A fall switches gravity on for every part (the
reassembly switches it off), so the parts of every fall drop onto the road.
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


def _wheel(name, x, z):
    # The collider and body sit on the wheel; the drawn tyre is a child turned so that the
    # cylinder's axis lies along the axle.
    return entity(name, [x, RIDE_HEIGHT + WHEEL_RADIUS, z], components=[
        {"type": "CarWheel"}, {"type": "RigidBody", "mass": 0.3}, {"type": "BoxCollider", "size": [0.2, 0.44, 0.44]}],
        children=[block("Tyre", [0, 0, 0], [0.44, 0.2, 0.44], "Tyre", rotation=[0, 0, 90], mesh="cylinder"),
                  *looks.wheel_hub()])


def _loose_parts_fall():
    """OnRagDollStart: every part of the car falls under gravity."""
    parts = ["$", *(f"$/Wheel{side}" for side, _, _ in WHEELS)]
    return [call(part, "RigidBody", "setUseGravity", True) for part in parts]


def _body(material):
    """What is drawn of the car: the painted shell and the cabin, riding on the chassis."""
    return block("Body", CHASSIS_CENTRE, CHASSIS_SIZE, material,
                 children=[block("Cabin", [0, 0.95, -0.1], [0.82, 0.9, 0.5], "Glass")])


def car(name):
    """The model of the catalogue car `name`, painted in its own colour."""
    colour = CAR_COLOURS[name]
    name = f"Car{name}"
    return entity(name, active=False, components=[
        {"type": "CarPlayerScript", "OnRagDollStart": _loose_parts_fall() + looks.knock_apart_effects()},
        {"type": "RigidBody", "mass": 2},
        {"type": "BoxCollider", "center": CHASSIS_CENTRE, "size": CHASSIS_SIZE}],
        children=[_body(name), *(_wheel(f"Wheel{side}", x, z) for side, x, z in WHEELS), *looks.car_trim(name, colour)])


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

