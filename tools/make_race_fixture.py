#!/usr/bin/env python3
"""Writes tests/data/race_level.json: one playable level for the racer and level tests.

A straight path for each racer (60 units along +Z), checkpoints at 5, 12 and 20, a climbing
stretch from 10 to 20, the finish at 30 (30.4 before the level takes its 0.4 off), the
player's racer and two opponents, two car models with a body part and four wheels each, a
catalogue of both cars and two skins, the lobby, countdown and results widgets.
Run it again after changing it:  python3 tools/make_race_fixture.py
"""
import argparse
import json
import pathlib

import fixture_parts

L = "Levels/L0"


def wheel(name, x, z):
    return {"name": name, "position": [x, 0, z], "tag": "Player",
            "components": [{"type": "CarWheel"}, {"type": "RigidBody"}, {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}]}


def car(name):
    return {"name": name, "active": False,
            "components": [{"type": "CarPlayerScript"}, {"type": "RigidBody"}, {"type": "BoxCollider"}],
            "children": [{"name": "Body", "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]},
                         wheel("WheelFL", -0.5, 0.7), wheel("WheelFR", 0.5, 0.7),
                         wheel("WheelRL", -0.5, -0.7), wheel("WheelRR", 0.5, -0.7)]}


def racer(name, tag, track, main, label):
    """A racer root with its follower; its first child carries the collision box."""
    box_child = {"name": "Box", "tag": tag,
                 "components": [{"type": "BoxCollider", "isTrigger": False}],
                 "children": [{"name": "Human", "children": [
                     {"name": "HumanSkin", "components": [{"type": "Renderer", "materials": ["Red", "Red"]}]}]},
                              {"name": "Anchor", "children": [{"name": "Figure", "components": [
                                  {"type": "Renderer", "materials": ["Red", "Red"]}]}]}]}
    comps = [{"type": "PathFollower", "followedPath": f"{L}/{track}", "speed": 0},
             {"type": "Animator", "controller": "Racer"},
             {"type": "PlayerScript", "MainPlayer": main, "GC": "Game", "LevelParentScript": L, "Name": label,
              "Human": f"{path[name]}/Box/Human", "Anim": path[name], "PF": path[name],
              "LevelEndCam": f"{L}/EndCam", "ClimbingOffset": f"{L}/ClimbPose"}]
    if not main:
        comps.append({"type": "AiScript", "PF": path[name], "PS": path[name]})
    return {"name": name, "tag": tag, "components": comps, "children": [box_child]}


path = {"Player": f"{L}/Player", "Op1": f"{L}/AI/Op1", "Op2": f"{L}/AI/Op2"}


def track(name, x):
    return {"name": name, "components": [{"type": "Path", "points": [[x, 0, 0], [x, 0, 30], [x, 0, 60]]}]}


level = {
    "name": "L0", "active": False,
    "components": [{"type": "LevelScript", "GC": "Game", "Player": path["Player"], "AIParent": f"{L}/AI",
                    "AIP1": f"{path['Op1']}/Box/Anchor", "AIP2": f"{path['Op2']}/Box/Anchor",
                    "AIScriptP1": path["Op1"], "AIScriptP2": path["Op2"],
                    "AIP1_PlayerScript": path["Op1"], "AIP2_PlayerScript": path["Op2"],
                    "CameraParent": f"{L}/Rig", "TotalLength": 30.4, "Checkpoints": [5, 12, 20],
                    "LevelClimb": True, "ClimbStartPoint": 10, "ClimbEndPoint": 20}],
    "children": [
        track("Track1", 0), track("Track2", -3), track("Track3", 3),
        {"name": "Rig", "children": [{"name": "Cam", "components": [{"type": "Camera", "main": True}]}]},
        {"name": "LevelEnd", "position": [0, 0, 30]},
        {"name": "EndCam", "position": [0, 4, 36]},
        {"name": "ClimbPose", "position": [0, 0.3, 0], "rotation": [0, 0, 60]},
        racer("Player", "Player", "Track1", True, "Player"),
        {"name": "AI", "children": [racer("Op1", "AI", "Track2", False, "Op1"),
                                    racer("Op2", "AI", "Track3", False, "Op2")]},
    ],
}

racer_anim = {
    "parameters": {"Run": False, "CareWalk": False},
    "start": "Idle",
    "states": {s: {} for s in ("Idle", "Climbing", "Dance1", "Dance2", "Dance3", "Dance4")},
}

scene = {
    "materials": {"Red": {"_Color": [1, 0, 0, 1]}, "Blue": {"_Color": [0, 0, 1, 1]},
                  "Green": {"_Color": [0, 1, 0, 1]}},
    "animations": {"Racer": racer_anim},
    "templates": {"CarA": car("CarA"), "CarB": car("CarB")},
    "scene": [
        {"name": "Game", "components": [{
            "type": "GameController", "UseCars": True, "MultiPlayerMode": 3, "SM": "Sound",
            "LevelsParent": "Levels", "LCUIS": "UI/Results", "Skins": "Catalogue", **fixture_parts.lobby_fields(),
            "LevelEndObjects": "Finish", "CoinText": "UI/Coins", "Ads": "Ads"}]},
        {"name": "Sound", "components": [{"type": "SoundManager", "CarCollision": "Sound"},
                                         {"type": "AudioSource", "clip": "crash"}]},
        {"name": "Catalogue", "components": [{
            "type": "Characters",
            "AvailableCars": [{"name": "Blaze", "CarPrefab": "@CarA", "price": 0},
                              {"name": "Comet", "CarPrefab": "@CarB", "price": 500},
                              {"name": "Dart", "CarPrefab": "@CarA", "price": 900}],
            "AvailableSkins": [{"name": "Ruby", "mat": "Blue"}, {"name": "Jade", "mat": "Green"},
                               {"name": "Onyx", "mat": "Red"}]}]},
        {"name": "Levels", "components": [{"type": "LevelsParentScript", "Levels": [L] * 60,
                                           "BonusLevels": ["Bonus/B0"]}],
         "children": [level]},
        {"name": "Bonus", "children": [{"name": "B0", "active": False,
                                        "components": [{"type": "LevelScript", "GC": "Game", "TotalLength": 20.6}]}]},
        {"name": "Finish"},
        {"name": "Ads", "components": [{"type": "Adcontrol"}]},
        {"name": "UI", "children": [
            {"name": "Coins", "components": [{"type": "Text"}]},
            fixture_parts.lobby(), fixture_parts.countdown(), fixture_parts.sliders(),
            {"name": "Results", "active": False, "components": [{
                "type": "LevelCompleteUIScript", "GC": "Game", "CurrentLevel": "UI/Results/Level",
                "NextLevel": "UI/Results/Next", "ThreePlayers": "UI/Results/Three", "TwoPlayers": "UI/Results/Two",
                "NameA": "UI/Results/A", "NameB": "UI/Results/B", "NameC": "UI/Results/C",
                "NextRaceButton": "UI/Results/NextRace", "NextRaceBtn": "UI/Results/NextRace",
                "RetryBtn": "UI/Results/Retry", "CoinsEarned": "UI/Results/Coins",
                "LevelNumberCompleted": "UI/Results/Text", "CG": "UI/Results",
                "Stars": ["UI/Results/S1", "UI/Results/S2", "UI/Results/S3"]}, {"type": "UiGroup"}],
             "children": [{"name": "Level", "components": [{"type": "Text"}]},
                          {"name": "Next", "components": [{"type": "Text"}]},
                          {"name": "Three", "active": False}, {"name": "Two", "active": False},
                          {"name": "A", "components": [{"type": "RichText"}]},
                          {"name": "B", "components": [{"type": "RichText"}]},
                          {"name": "C", "components": [{"type": "RichText"}]},
                          {"name": "NextRace", "active": False}, {"name": "Retry", "active": False},
                          {"name": "Coins", "components": [{"type": "RichText"}]},
                          {"name": "Text", "components": [{"type": "RichText"}]},
                          {"name": "S1", "active": False}, {"name": "S2", "active": False},
                          {"name": "S3", "active": False}]},
        ]},
    ],
}

parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent / "tests" / "data",
                    help="folder to write into (default: tests/data/)")
out = parser.parse_args().out / "race_level.json"
out.parent.mkdir(parents=True, exist_ok=True)
out.write_text(json.dumps(scene, indent=1) + "\n")
print(f"wrote {out}")
