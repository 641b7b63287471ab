#!/usr/bin/env python3
"""Checks that content/ and the test fixtures in tests/data/ are what tools/ writes today: every
generator runs into a temporary folder and every file it writes must equal the committed one,
byte for byte. A committed file in a generated folder that the tools no longer write counts
too, since the game (or a test) would still load it.

  python3 tests/content/content_matches_tools.py [REPO]   (REPO defaults to this checkout)
Exit 0 when they match; otherwise the differing, missing and stale files are listed.
"""
import pathlib
import subprocess
import sys
import tempfile

# What each tool writes: its folder in the repository, the files it writes directly in that
# folder, and the subfolder it fills entirely (None: it fills none). content/samples/ and
# tests/data/fuzz_crashes/ are written by hand.
GENERATED = {
    "make_game_scene.py": ("content", ["scene.json", "models.json", "ui.json"], "levels"),
    "make_sounds.py": ("content/sounds", [], ""),
    "make_flow_fixture.py": ("tests/data", ["flow_levels.json"], None),
    "make_race_fixture.py": ("tests/data", ["race_level.json"], None),
}


def differences(repo, tmp):
    """Lists how the committed files differ from what the tools write now (each into its own
    folder under `tmp`)."""
    problems = []
    for tool, (folder, top_files, filled) in GENERATED.items():
        out = tmp / tool
        content = repo / folder
        subprocess.run([sys.executable, str(repo / "tools" / tool), "--out", str(out)], check=True,
                       stdout=subprocess.DEVNULL)
        written = {p.relative_to(out) for p in out.rglob("*") if p.is_file()}
        committed = set()
        if filled is not None:
            committed = {p.relative_to(content) for p in (content / filled).rglob("*") if p.is_file()}
        committed |= {pathlib.Path(f) for f in top_files if (content / f).is_file()}
        shown = pathlib.Path(folder)
        for rel in sorted(written - committed):
            problems.append(f"missing: {shown / rel} (run tools/{tool})")
        for rel in sorted(committed - written):
            problems.append(f"stale: {shown / rel} (tools/{tool} no longer writes it)")
        for rel in sorted(written & committed):
            if (out / rel).read_bytes() != (content / rel).read_bytes():
                problems.append(f"differs from what tools/{tool} writes: {shown / rel}")
    return problems


def main():
    repo = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    with tempfile.TemporaryDirectory() as tmp:
        problems = differences(repo.resolve(), pathlib.Path(tmp))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} generated file(s) out of date: regenerate with the tools and commit them")
        return 1
    print("content/ and tests/data/ match what tools/ writes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
