#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Crashway need.
# Skips apt-get entirely when everything is already present, so repeated
# `make play` / `make test` runs stay fast and work offline.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev libglm-dev nlohmann-json3-dev libsqlite3-dev
  libsdl2-dev libsdl2-ttf-dev libgles-dev libegl-dev libgl1-mesa-dri fonts-dejavu-core
  libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
# Extra packages a target asks for (make fuzz: clang).
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
