#!/usr/bin/env python3
"""Peak memory of the game loading scenes near the 64 MB file limit, against its size.

Each scene is the game's own content with one more root entity holding about 60 MB of one
shape: entities like the levels' (a path of eight points each, indented), one path of
millions of points written tightly, one switched-off collider mesh of millions of vertices and
a flat list of their triangles' indices, or millions of bare entities written tightly (the
loader refuses those beyond its bound of entities). Prints the peak resident memory of
`crashway --headless --scene FILE --seconds 0.1` for each, less that of the game's own scene.

    python3 scripts/scene-memory.py [build/release/src/crashway]   (needs GNU time)
"""
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
GAME = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build/release/src/crashway"


def level_like(count):
    return {"name": "Extra", "children": [
        {"name": f"J{i}", "position": [i * 0.5, 0.0, 1.25], "rotation": [0, 90, 0],
         "components": [{"type": "Path", "points": [[0.0, 0.0, float(k)] for k in range(8)]}]}
        for i in range(count)]}


def dense_numbers(count):
    return {"name": "Extra", "components": [{"type": "Path", "points": [[0, 0, k % 10] for k in range(count)]}]}


# Switched off, so that the scene keeps it unbuilt: the figure is the loader's, not the physics'.
def dense_mesh(count):
    return {"name": "Extra", "active": False, "components": [
        {"type": "MeshCollider", "vertices": [[k % 100, 0, k % 7] for k in range(count)],
         "triangles": [(k * 7) % count for k in range(3 * count)]}]}


def bare_entities(count):
    return {"name": "Extra", "children": [{"name": f"J{i}"} for i in range(count)]}


SHAPES = [("entities like the levels'", level_like, 83_000, {"indent": 1}),
          ("one path of dense numbers", dense_numbers, 7_500_000, {"separators": (",", ":")}),
          ("one mesh of dense numbers", dense_mesh, 2_000_000, {"separators": (",", ":")}),
          ("bare entities", bare_entities, 3_000_000, {"separators": (",", ":")})]


# Measured by GNU time, a small process of its own: a child forked from this script would
# count the script's own memory until it starts the game.
def peak_mb(scene):
    run = subprocess.run(["/usr/bin/time", "-f", "peak %M", str(GAME), "--headless", "--scene", str(scene),
                          "--seconds", "0.1"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    lines = run.stderr.strip().splitlines()
    peak_kb = int(lines[-1].split()[-1])
    return peak_kb / 1024, (lines[0] if len(lines) > 1 else "loaded")[:100]


def main():
    with tempfile.TemporaryDirectory() as tmp:
        content = pathlib.Path(tmp) / "content"
        shutil.copytree(ROOT / "content", content)
        base, _ = peak_mb(content / "scene.json")
        print(f"the game's own scene: peak {base:.0f} MB")
        game_scene = json.loads((ROOT / "content/scene.json").read_text())
        for name, make, count, style in SHAPES:
            scene = dict(game_scene, scene=game_scene["scene"] + [make(count)])
            path = content / "big.json"
            path.write_text(json.dumps(scene, **style))
            size = path.stat().st_size / (1024 * 1024)
            peak, outcome = peak_mb(path)
            print(f"{name}: {size:.1f} MB of text, peak {peak:.0f} MB, {peak - base:.0f} MB more than the game's "
                  f"({(peak - base) / size:.1f} x the text); {outcome}")


if __name__ == "__main__":
    main()
