#!/usr/bin/env bash
# The window's peak memory in a race against two opponents and its start-up to the first drawn
# frame, each beside the bare GLES3 program (bench/window/bare_gles.cpp) in the same run:
#   1. the game plays docs/screens/menus.txt (the menu, the garage, the lobby, the versus race)
#      with the GL recorder preloaded, which writes every GL call and swap to a trace;
#   2. memory: the game plays the same script again, turn about with the bare program playing
#      the trace (the same frames, shaders, meshes and textures, at the same 60 frames a second);
#   3. start-up: the game and the bare program, turn about, each stopped at its first frame on
#      the screen (bench/window/first_frame_exit.cpp, preloaded into both).
# Both are timed by farm-bench, which reads each run's peak memory from the operating system;
# the figures are medians. Goals: the game's peak at most the bare program's + 20 MiB, its
# start-up at most 1.5 times the bare program's.
# The memory runs draw with Mesa's software renderer on the calling thread (LP_NUM_THREADS=0):
# with rasterising threads, how many frames queue up for them follows the machine's load, and
# moves either program's peak by 20 MiB or more from run to run. Start-up is timed with two
# threads, as the frame-time benchmark draws.
#   scripts/bench-window.sh [RUNS]     (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
build="${BUILD:-build}/release"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target crashway crashway_bare_gles crashway_gl_recorder crashway_first_frame_exit > /dev/null
game="$PWD/$build/src/crashway"
bare="$PWD/$build/bench/crashway_bare_gles"
recorder="$PWD/$build/bench/libcrashway_gl_recorder.so"
stop="$PWD/$build/bench/libcrashway_first_frame_exit.so"
script="$PWD/docs/screens/menus.txt"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0
seconds=16  # the race starts at 10 s

# Each race starts from no saved progress, as the recorded one did.
race="rm -f $scratch/race.db $scratch/race.db-wal $scratch/race.db-shm $scratch/race.db.lock; \
exec $game --prefs $scratch/race.db --seed 1 --script $script --seconds $seconds"
CRASHWAY_GL_TRACE="$scratch/trace" LD_PRELOAD="$recorder" sh -c "$race" > /dev/null

figures() {  # farm-bench's report -> "A-peak B-peak A/B-wall" medians
  awk '$1 == "A" && $2 == "peak" {a = $5} $1 == "B" && $2 == "peak" {b = $5}
       $1 == "A/B" && $2 == "wall" {r = $4} END {print a, b, r}'
}

echo "memory: the versus race, $runs runs each"
farm-bench -n "$runs" --timeout 900 --vs "$bare $scratch/trace" -- sh -c "$race" > "$scratch/memory"
grep -E "^farm-bench|peak" "$scratch/memory"
read -r gamePeak barePeak _ < <(figures < "$scratch/memory")

echo "start-up: to the first frame, $runs runs each"
"$game" --headless --prefs "$scratch/start.db" --seconds 0.1 > /dev/null  # a player who has played before
LP_NUM_THREADS=2 farm-bench -n "$runs" --timeout 300 --vs "env LD_PRELOAD=$stop $bare $scratch/trace" -- \
  env LD_PRELOAD="$stop" "$game" --prefs "$scratch/start.db" --seed 1 --script "$script" > "$scratch/start"
grep -E "wall" "$scratch/start"
startRatio=$(figures < "$scratch/start" | awk '{print $3}')
startFigures=$(awk '$1 == "A" && $2 == "wall" {a = $5} $1 == "B" && $2 == "wall" {b = $5} END {print a * 1000, b * 1000}' "$scratch/start")
read -r gameStart bareStart <<< "$startFigures"

awk -v g="$gamePeak" -v b="$barePeak" -v gs="$gameStart" -v bs="$bareStart" -v r="$startRatio" 'BEGIN {
  printf "peak memory: window %.1f MiB, bare %.1f MiB: %+.1f MiB (goal at most +20): %s\n", g, b, g - b,
         g - b <= 20 ? "met" : "NOT met"
  printf "start-up to the first frame: window %.0f ms, bare %.0f ms: %.2fx (goal at most 1.5x): %s\n", gs, bs, r,
         r <= 1.5 ? "met" : "NOT met"
}'
