#!/usr/bin/env bash
# Replays play back the same natively and in node: the campaign replay test's races (an early,
# a middle and a late level of the solo campaign, a late one against the opponents, and a race
# the bot lost against them on content where level 56's first opponent starts a unit short of
# the line, as tests/app/unbeatable_level.h makes it), recorded by the native program, each end
# with "replay matches" in node; and races the node program records (solo levels 0 to 2) match
# when the native program plays them back.
#   replays_match_in_node.sh NATIVE_PROGRAM NODE_PROGRAM CONTENT_DIR
set -euo pipefail
native="$1"
in_node="$2"
content="$3"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

failed=0
check() {  # WHAT FILE PROGRAM... : plays FILE back with PROGRAM
  local what="$1" file="$2" said
  shift 2
  said=$("$@" --headless --replay "$file" 2>&1) || true
  echo "$what: $(basename "$file"): $said"
  [ "$said" = "replay matches" ] || failed=1
}

"$native" --headless --campaign 0-59 --seed 1 --record-dir "$dir/solo" > /dev/null
"$native" --headless --campaign 0-59 --seed 1 --mode versus --record-dir "$dir/versus" > /dev/null
for file in "$dir/solo/solo-level-01.replay" "$dir/solo/solo-level-30.replay" "$dir/solo/solo-level-58.replay" \
            "$dir/versus/versus-level-41.replay"; do
  check "recorded natively, played in node" "$file" node "$in_node"
done

# The lost race: the game's content with level 56 (L55.json) changed, every other file linked.
python3 - "$content" "$dir/content" <<'PY'
import os, re, sys
game, copy = sys.argv[1:]
os.makedirs(os.path.join(copy, "levels"))
for name in os.listdir(game):
    if name != "levels":
        os.symlink(os.path.join(game, name), os.path.join(copy, name))
for name in os.listdir(os.path.join(game, "levels")):
    if name != "L55.json":
        os.symlink(os.path.join(game, "levels", name), os.path.join(copy, "levels", name))
text = open(os.path.join(game, "levels", "L55.json")).read()
start = '"distanceTravelled": 0.5'
if text.count(start) != 1 or '"TotalLength": ' not in text:
    sys.exit("level 56's content no longer reads as this expects")
end = float(re.search(r'"TotalLength": ([-0-9.eE]+)', text).group(1))
open(os.path.join(copy, "levels", "L55.json"), "w").write(text.replace(start, '"distanceTravelled": %f' % (end - 1.0)))
PY
lost=$("$native" --headless --campaign 55-55 --seed 1 --mode versus --scene "$dir/content/scene.json" \
  --record-dir "$dir/lost")
if ! grep -q "^   55  versus  lost" <<< "$lost"; then
  echo "level 56 was not lost on the changed content:"
  echo "$lost"
  exit 1
fi
check "recorded natively, played in node (a lost race)" "$dir/lost/versus-level-55.replay" \
  node "$in_node" --scene "$dir/content/scene.json"

node "$in_node" --headless --campaign 0-2 --seed 1 --record-dir "$dir/from-node" > /dev/null
for file in "$dir"/from-node/*.replay; do
  check "recorded in node, played natively" "$file" "$native"
done
exit "$failed"
