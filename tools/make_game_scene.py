#!/usr/bin/env python3
"""Writes the game's scene: content/scene.json and the files it includes.

  content/scene.json      the root entities: game controller, ads, coins, sound, music, catalogue,
                          light, menu camera, finish decorations, the level lists and the UI
  content/models.json     materials, animation controllers and templates (cars, coin, shop entry)
  content/ui.json         every screen, under the root "UI"
  content/levels/Lnn.json the 60 levels (Levels/L00 .. Levels/L59), switched off
  content/levels/Bn.json  the 3 bonus levels (Bonus/B0 .. Bonus/B2): short, coin-rich, no race

Run it again after changing anything here or in tools/game_scene/:
  python3 tools/make_game_scene.py
`--out DIR` writes the same files under DIR instead (the content check compares them with content/).
  python3 tools/make_game_scene.py --levels   # prints the README's table of what each level brings
"""
import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from game_scene import hazards, level, looks, models, opponents, progression, settings, sounds, ui  # noqa: E402
from game_scene.nodes import entity  # noqa: E402

LEVEL_COUNT = 60
BONUS_COUNT = 3
CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"


def normal_level(k):
    path = f"Levels/L{k:02d}"
    plan = level.normal_plan(k)
    slots, care, plan.checkpoints = progression.plan_level(k, plan)
    opponents.time_opponents(k, plan, slots, care, plan.checkpoints)
    extras = hazards.level_hazards(path, plan, slots, care, level.racer_paths(path))
    extras += looks.scenery(plan, [s.d for s in slots] + ([care[0], care[1]] if care else []))
    return level.level(path, plan, "Grass", ("Asphalt", "AsphaltLight"), True, ui.LEVEL_START_EVENTS, extras)


def bonus_level(b):
    # Opponents are dressed and shown but never started: a bonus level is a coin run.
    plan = level.bonus_plan(b)
    return level.level(f"Bonus/B{b}", plan, "Sand", ("Gold", "Asphalt"), False, ui.LEVEL_START_EVENTS,
                       looks.scenery(plan))


def game_controller():
    fields = {"type": "GameController", "UseCars": True, "MultiPlayerMode": 3, "SM": "Sound",
              "LevelsParent": "Levels", "Skins": "Catalogue", "LevelEndObjects": "Finish", "Ads": "Ads",
              **ui.CONTROLLER_WIDGETS}
    return entity("Game", components=[fields])


def scene(level_files, bonus_files):
    return {
        "include": ["models.json"],
        "scene": [
            game_controller(),
            entity("Ads", components=[{"type": "Adcontrol"}]),
            sounds.sound_root(settings.label_fields()),
            sounds.music_root(),
            entity("Coins", components=[{"type": "CoinManager", "Coin": "@Coin", "GC": "Game"}]),
            models.catalogue(),
            entity("Light", rotation=[50, -30, 0], components=[
                {"type": "Light", "color": [1, 0.97, 0.9, 1], "intensity": 1}]),
            # Shows the menus while no level is switched on (every level camera is marked main).
            entity("MenuCamera", [0, 4, -10], [15, 0, 0], components=[{"type": "Camera", "main": False,
                                                                      "fieldOfView": 55}]),
            looks.finish_arch(),
            entity("Levels", components=[{"type": "LevelsParentScript",
                                          "Levels": [f"Levels/L{k:02d}" for k in range(LEVEL_COUNT)],
                                          "BonusLevels": [f"Bonus/B{b}" for b in range(BONUS_COUNT)]}],
                   children=[{"include": f} for f in level_files]),
            entity("Bonus", children=[{"include": f} for f in bonus_files]),
            {"include": "ui.json"},
        ],
    }


def models_file():
    return {"materials": {**models.materials(), **looks.materials()},
            "animations": {**models.animations(), **hazards.animations(), **ui.animations(), **looks.animations()},
            "templates": {**models.templates(), "ShopItem": ui.shop_item()}}


def to_json(value, indent=0):
    """JSON with one key or list entry per line, but short flat lists (vectors, paths, colours)
    and flat objects (event entries, catalogue records) kept on one line."""
    flat = json.dumps(value)
    simple = not isinstance(value, (list, dict)) or all(not isinstance(v, (list, dict)) for v in
                                                         (value.values() if isinstance(value, dict) else value))
    if simple and len(flat) + indent <= 110:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {to_json(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + to_json(v, indent + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(out, name, data):
    path = out / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(to_json(data) + "\n")


def levels_table():
    """Markdown rows: level as the player sees it, its hazards in track order, cycles, spacing,
    checkpoints, climb and mud."""
    letters = {"hammer": "H", "cannon": "C", "bar": "B", "rotator": "R"}
    rows = ["| level | hazards (track order) | cycle s | apart | checkpoints | climb | mud |",
            "|---|---|---|---|---|---|---|"]
    for k in range(LEVEL_COUNT):
        plan = level.normal_plan(k)
        slots, care, checkpoints = progression.plan_level(k, plan)
        kinds = " ".join(letters[s.kind] for s in slots) or "-"
        cycles = f"{min(s.period for s in slots):.1f}-{max(s.period for s in slots):.1f}" if slots else "-"
        apart = f"{progression.spacing(k):.1f}" if len(slots) > 1 else "-"
        rows.append(f"| {k + 1} | {kinds} | {cycles} | {apart} | {len(checkpoints)} | {'yes' if plan.climb else ''} "
                    f"| {'yes' if care else ''} |")
    return "\n".join(rows)


def main():
    parser = argparse.ArgumentParser(description="Writes the game's scene files.")
    parser.add_argument("--out", type=pathlib.Path, default=CONTENT, help="folder to write into (default: content/)")
    parser.add_argument("--levels", action="store_true", help="print the table of what each level brings, write nothing")
    args = parser.parse_args()
    if args.levels:
        print(levels_table())
        return
    out = args.out
    level_files = [f"levels/L{k:02d}.json" for k in range(LEVEL_COUNT)]
    bonus_files = [f"levels/B{b}.json" for b in range(BONUS_COUNT)]
    for k, name in enumerate(level_files):
        write(out, name, normal_level(k))
    for b, name in enumerate(bonus_files):
        write(out, name, bonus_level(b))
    write(out, "models.json", models_file())
    write(out, "ui.json", ui.ui_root())
    write(out, "scene.json", scene(level_files, bonus_files))
    print(f"wrote {out}/scene.json, models.json, ui.json and {len(level_files) + len(bonus_files)} levels")


if __name__ == "__main__":
    main()
