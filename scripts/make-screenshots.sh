#!/usr/bin/env bash
# Makes the README's screenshots (docs/screens/*.png) with the release build, drawn off screen
# at 720 x 1280: the menu, the garage, the lobby and a race from docs/screens/menus.txt, the
# results of a solo race from docs/screens/solo.txt, the hazards of level 15 from
# docs/screens/hazards.txt, and a solo race of level 5 beside the ghost of a run driven before
# it (docs/screens/ghost-kept.txt, then docs/screens/ghost.txt). Run `make screenshots`.
set -euo pipefail
cd "$(dirname "$0")/.."
game="${BUILD:-build}/release/src/crashway"
out=docs/screens
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"  # pictures need no sound card
"$game" --prefs "$scratch/menus.db" --seed 2 --script "$out/menus.txt" --seconds 13 \
  --screenshot-at 0.8 "$out/menu.png" --screenshot-at 2.5 "$out/garage.png" \
  --screenshot-at 6.2 "$out/lobby.png" --screenshot-at 12.5 "$out/race.png" > /dev/null
"$game" --prefs "$scratch/solo.db" --seed 3 --script "$out/solo.txt" --seconds 26 \
  --screenshot-at 25.5 "$out/results.png" > /dev/null
"$game" --level 15 --seed 1 --script "$out/hazards.txt" --seconds 4.5 \
  --screenshot-at 4 "$out/hazards.png" > /dev/null
"$game" --headless --level 5 --prefs "$scratch/ghost.db" --seed 1 --script "$out/ghost-kept.txt" --seconds 40 > /dev/null
"$game" --level 5 --prefs "$scratch/ghost.db" --seed 1 --script "$out/ghost.txt" --seconds 6 \
  --screenshot-at 5.2 "$out/ghost.png" > /dev/null
ls -l "$out"/*.png
