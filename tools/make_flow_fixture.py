#!/usr/bin/env python3
"""Writes tests/data/flow_levels.json: the game scene in miniature for the flow tests.

Sixty tiny normal levels and three bonus levels, each with a camera rig, a "LevelEnd" anchor
and an "AI" holder of two opponents; the menu, fail-screen and coin labels; a lobby; a
four-step countdown; a results screen; a catalogue of four cars and three skins.
Run it again after changing it:  python3 tools/make_flow_fixture.py
"""
import argparse
import json
import pathlib

import fixture_parts


def level(name):
    return {
        "name": name, "active": False,
        "components": [{"type": "LevelScript", "GC": "Game",
                        "CameraParent": f"{path_of[name]}/Rig", "TotalLength": 30.6}],
        "children": [
            {"name": "Rig", "children": [{"name": "Cam", "components": [{"type": "Camera"}]}]},
            {"name": "LevelEnd", "position": [0, 0, 30]},
            {"name": "AI", "children": [{"name": "Opponent1"}, {"name": "Opponent2"}]},
        ],
    }


path_of = {}
normal = [f"L{i}" for i in range(60)]
bonus = [f"B{i}" for i in range(3)]
for n in normal:
    path_of[n] = f"Levels/{n}"
for n in bonus:
    path_of[n] = f"Bonus/{n}"


def car(i):
    return {"name": f"Car{i}", "active": False,
            "components": [{"type": "CarPlayerScript"}],
            "children": [{"name": "Body"}]}


scene = {
    "materials": {"Red": {"_Color": [1, 0, 0, 1]}, "Blue": {"_Color": [0, 0, 1, 1]},
                  "Green": {"_Color": [0, 1, 0, 1]}},
    "templates": {f"Car{i}": car(i) for i in range(4)},
    "scene": [
        {"name": "Game", "components": [{
            "type": "GameController", "UseCars": True,
            "LevelsParent": "Levels", "LCUIS": "UI/Results", "Skins": "Catalogue",
            "MenuCurrLevel": "UI/Menu/Current", "MenuNextLevel": "UI/Menu/Next",
            "LevelFailCurrLevel": "UI/Fail/Current", "LevelFailNextLevel": "UI/Fail/Next",
            "CoinText": "UI/Coins", **fixture_parts.lobby_fields(),
            "LevelEndObjects": "Finish",
            "OnBonusLevel": [{"target": "UI/BonusBanner", "method": "SetActive", "arg": True}],
        }]},
        {"name": "Catalogue", "components": [{
            "type": "Characters",
            "AvailableCars": [{"name": f"Racer {i}", "CarPrefab": f"@Car{i}", "price": 500 * i} for i in range(4)],
            "AvailableSkins": [{"name": n, "mat": n} for n in ("Red", "Blue", "Green")],
        }]},
        {"name": "Levels",
         "components": [{"type": "LevelsParentScript", "Levels": [path_of[n] for n in normal],
                         "BonusLevels": [path_of[n] for n in bonus]}],
         "children": [level(n) for n in normal]},
        {"name": "Bonus", "children": [level(n) for n in bonus]},
        {"name": "Finish", "position": [5, 5, 5], "rotation": [0, 45, 0], "scale": [2, 2, 2]},
        {"name": "UI", "children": [
            {"name": "Menu", "children": [{"name": "Current", "components": [{"type": "Text"}]},
                                          {"name": "Next", "components": [{"type": "Text"}]}]},
            {"name": "Fail", "children": [{"name": "Current", "components": [{"type": "Text"}]},
                                          {"name": "Next", "components": [{"type": "Text"}]}]},
            {"name": "Coins", "components": [{"type": "Text"}]},
            {"name": "BonusBanner", "active": False},
            fixture_parts.lobby(), fixture_parts.countdown(), fixture_parts.sliders(),
            {"name": "Results", "active": False, "components": [{
                "type": "LevelCompleteUIScript", "GC": "Game", "CurrentLevel": "UI/Results/Level",
                "NextLevel": "UI/Results/Next", "Stars": ["UI/Results/S1", "UI/Results/S2", "UI/Results/S3"]}],
             "children": [{"name": "Level", "components": [{"type": "Text"}]},
                          {"name": "Next", "components": [{"type": "Text"}]},
                          {"name": "S1", "active": False}, {"name": "S2", "active": False},
                          {"name": "S3", "active": False}]},
        ]},
    ],
}

parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent / "tests" / "data",
                    help="folder to write into (default: tests/data/)")
out = parser.parse_args().out / "flow_levels.json"
out.parent.mkdir(parents=True, exist_ok=True)
out.write_text(json.dumps(scene, indent=1) + "\n")
print(f"wrote {out}")
