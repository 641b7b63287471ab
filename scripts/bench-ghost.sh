#!/usr/bin/env bash
# What a ghost run costs: its size in the progress file, and the window's frame with a ghost
# driving ahead of the player against the same frame with ghost runs switched off.
#   1. sizes: the bot wins levels 1, 30 and 59 solo, one race each on a fresh progress file,
#      and the size of each level's kept run is read from the file;
#   2. the ghost's draws: how many parts the ghost car draws (the window draws each on its own,
#      blended over what lies behind it);
#   3. frame time: the bot wins a solo race of level LEVEL (default 15) headless, which is kept
#      as the level's ghost; the window then plays the same level from a copy of that file and
#      --bench-frames times its first 300 frames (the countdown, then the ghost driving off
#      while the player stands at the start), in RUNS pairs of runs with ghost runs switched on
#      and off, the pair's order swapped each time so that a machine growing busier or quieter
#      meanwhile weighs on both alike. Mesa's software renderer with two threads
#      (LP_NUM_THREADS=2) at 720 x 1280, as the README's frame-time figures. Each run gives the
#      bench's mean frame (wall clock) and the processor time the program used a timed frame
#      (all its threads, the renderer's included; start-up left out), which the load of a
#      shared machine moves far less than the clock. Printed: each pair, the medians, and the
#      median of the pairs' differences, with the load average before and after. Goal: a ghost
#      adds under 0.5 ms to the frame.
#   scripts/bench-ghost.sh [RUNS] [LEVEL]     (defaults 9 and 15)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-9}"
level="${2:-15}"
build="${BUILD:-build}/release"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target crashway > /dev/null
game="$PWD/$build/src/crashway"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

kept_bytes() {  # FILE KEY -> the size of the kept run, 0 when there is none
  python3 - "$1" "$2" <<'PY'
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("SELECT length(value) FROM records WHERE key = ?", (sys.argv[2],)).fetchall()
print(rows[0][0] if rows else 0)
PY
}

echo "kept run sizes (the bot's solo race):"
for n in 1 30 59; do
  file="$scratch/size-$n.db"
  "$game" --headless --level "$n" --prefs "$file" --seconds 0.1 > /dev/null  # n - 1 levels done
  line=$("$game" --headless --autoplay --races 1 --prefs "$file" --seed 1 --seconds 300 | grep "Autoplay race")
  seconds=$(echo "$line" | awk '{print $6}')
  echo "  level $n: $(kept_bytes "$file" "GhostLevel$((n - 1))") bytes for a race of $seconds s"
done

"$game" --headless --level "$level" --prefs "$scratch/kept.db" --seconds 0.1 > /dev/null
"$game" --headless --autoplay --races 1 --prefs "$scratch/kept.db" --seed 1 --seconds 300 > /dev/null
echo "level $level's kept run: $(kept_bytes "$scratch/kept.db" "GhostLevel$((level - 1))") bytes"
cp "$scratch/kept.db" "$scratch/look.db"
"$game" --headless --level "$level" --prefs "$scratch/look.db" --seed 1 --seconds 5 --verbose | grep -m1 "drives beside" || true

frame() {  # ON (1 or 0) -> "mean-frame-ms processor-ms-a-frame"
  cp "$scratch/kept.db" "$scratch/run.db"
  python3 - "$scratch/run.db" "$1" "$game" "$level" <<'PY'
import re, sqlite3, subprocess, sys, os
file, on, game, level = sys.argv[1:]
db = sqlite3.connect(file)
db.execute("INSERT INTO progress (key, value) VALUES ('GhostsOn', ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
           (int(on),))
db.commit()
db.close()
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="2")
out = subprocess.run([game, "--level", level, "--prefs", file, "--seed", "1", "--bench-frames", "300"],
                     env=env, capture_output=True, text=True).stdout
m = re.search(r"^bench: 300 frames .*mean ([0-9.]+) ms.*processor ([0-9.]+) ms a frame", out, re.M)
print(m.group(1), m.group(2))
PY
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -a wall_on wall_off cpu_on cpu_off wall_diff cpu_diff
for ((i = 0; i < runs; i++)); do
  if ((i % 2 == 0)); then
    read -r won con <<< "$(frame 1)"
    read -r woff coff <<< "$(frame 0)"
  else
    read -r woff coff <<< "$(frame 0)"
    read -r won con <<< "$(frame 1)"
  fi
  wall_on+=("$won"); wall_off+=("$woff"); cpu_on+=("$con"); cpu_off+=("$coff")
  wall_diff+=("$(awk -v a="$won" -v b="$woff" 'BEGIN {printf "%.2f", a - b}')")
  cpu_diff+=("$(awk -v a="$con" -v b="$coff" 'BEGIN {printf "%.2f", a - b}')")
  echo "  pair $((i + 1)): mean frame $won ms with a ghost, $woff without; processor $con ms a frame with, $coff without"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "mean frame: median $(median "${wall_on[@]}") ms with a ghost, $(median "${wall_off[@]}") without;" \
  "the pairs' differences ${wall_diff[*]}, median $(median "${wall_diff[@]}") ms"
echo "processor time a frame: median $(median "${cpu_on[@]}") ms with a ghost, $(median "${cpu_off[@]}") without;" \
  "the pairs' differences ${cpu_diff[*]}, median $(median "${cpu_diff[@]}") ms"
