#!/usr/bin/env python3
"""Checks that content/ is what tools/ writes today: both generators run into a temporary folder
and every file they write must equal the committed one, byte for byte. A committed file in a
generated folder that the tools no longer write counts too, since the game would still load it.

  python3 tests/content/content_matches_tools.py [REPO]   (REPO defaults to this checkout)
Exit 0 when they match; otherwise the differing, missing and stale files are listed.
"""
import pathlib
import subprocess
import sys
import tempfile

# What each tool writes, relative to content/: its own folder, the files it writes directly in
# that folder, and the subfolder it fills entirely. content/samples/ is written by hand.
GENERATED = {
    "make_game_scene.py": ("", ["scene.json", "models.json", "ui.json"], "levels"),
    "make_sounds.py": ("sounds", [], ""),
}


def differences(repo, tmp):
    """Lists how the committed content/ differs from what the tools write now (each into its own
    folder under `tmp`)."""
    problems = []
    for tool, (subdir, top_files, filled) in GENERATED.items():
        out = tmp / tool
        content = repo / "content" / subdir
        subprocess.run([sys.executable, str(repo / "tools" / tool), "--out", str(out)], check=True,
                       stdout=subprocess.DEVNULL)
        written = {p.relative_to(out) for p in out.rglob("*") if p.is_file()}
        committed = {p.relative_to(content) for p in (content / filled).rglob("*") if p.is_file()}
        committed |= {pathlib.Path(f) for f in top_files if (content / f).is_file()}
        shown = pathlib.Path("content") / subdir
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
        print(f"{len(problems)} content file(s) out of date: regenerate with the tools and commit content/")
        return 1
    print("content/ matches what tools/ writes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
