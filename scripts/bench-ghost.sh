#!/usr/bin/env bash
# What a ghost run costs: its size in the progress file, and the window's frame with a ghost
# driving ahead of the player against the same frame with ghost runs switched off.
#   1. sizes: the bot wins levels 1, 30 and 59 solo, one race each on a fresh progress file,
#      and the size of each level's kept run is read from the file;
#   2. frame time: the bot wins a solo race of level LEVEL (default 15) headless, which is kept
#      as the level's ghost; the window then plays the same level from a copy of that file and
#      --bench-frames times its first 300 frames (the countdown, then the ghost driving off
#      while the player stands at the start), RUNS times turn about with ghost runs switched on
#      and off in the copy. Mesa's software renderer with two threads (LP_NUM_THREADS=2) at
#      720 x 1280, as the README's frame-time figures. Each run gives the bench's mean frame
#      (wall clock) and the process's processor time (all its threads, start-up included: the
#      same with or without a ghost) over the 300 frames, which the load of a shared machine
#      moves far less than the wall clock. Goal: a ghost adds under 0.5 ms to the frame.
#   scripts/bench-ghost.sh [RUNS] [LEVEL]     (defaults 5 and 15)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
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

frame() {  # ON (1 or 0) -> "mean-frame-ms cpu-ms-per-frame"
  cp "$scratch/kept.db" "$scratch/run.db"
  python3 - "$scratch/run.db" "$1" "$game" "$level" <<'PY'
import re, resource, sqlite3, subprocess, sys, os
file, on, game, level = sys.argv[1:]
db = sqlite3.connect(file)
db.execute("INSERT INTO progress (key, value) VALUES ('GhostsOn', ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
           (int(on),))
db.commit()
db.close()
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="2")
out = subprocess.run([game, "--level", level, "--prefs", file, "--seed", "1", "--bench-frames", "300"],
                     env=env, capture_output=True, text=True).stdout
used = resource.getrusage(resource.RUSAGE_CHILDREN)
mean = re.search(r"^bench: 300 frames .*mean ([0-9.]+) ms", out, re.M).group(1)
print(mean, "%.2f" % ((used.ru_utime + used.ru_stime) * 1000 / 300))
PY
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
declare -a wall_on wall_off cpu_on cpu_off
for ((i = 0; i < runs; i++)); do
  read -r w c <<< "$(frame 1)"
  wall_on+=("$w")
  cpu_on+=("$c")
  read -r w c <<< "$(frame 0)"
  wall_off+=("$w")
  cpu_off+=("$c")
done
report() {  # WHAT ON... -- OFF...
  local what="$1"
  shift
  local -a with=() without=()
  while [ "$1" != "--" ]; do with+=("$1"); shift; done
  shift
  without=("$@")
  echo "$what with a ghost:    ${with[*]} ms (median $(median "${with[@]}"))"
  echo "$what without a ghost: ${without[*]} ms (median $(median "${without[@]}"))"
  awk -v a="$(median "${with[@]}")" -v b="$(median "${without[@]}")" -v w="$what" \
    'BEGIN {printf "a ghost adds %.2f ms to the %s (medians)\n", a - b, w}'
}
report "mean frame" "${wall_on[@]}" -- "${wall_off[@]}"
report "processor time a frame" "${cpu_on[@]}" -- "${cpu_off[@]}"
