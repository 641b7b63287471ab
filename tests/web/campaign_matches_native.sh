#!/usr/bin/env bash
# The bot's campaign prints the same table natively and in node: a seed plays the same races
# whatever the C++ library and the machine code.
#   campaign_matches_native.sh NATIVE_PROGRAM NODE_PROGRAM MODE
set -euo pipefail
native="$1"
in_node="$2"
mode="$3"
args=(--headless --campaign 0-59 --mode "$mode" --seed 1)
if diff <("$native" "${args[@]}") <(node "$in_node" "${args[@]}"); then
  echo "the $mode campaign's table is the same natively and in node"
else
  echo "the $mode campaign's table differs between the native program and node (above: < native, > node)"
  exit 1
fi
