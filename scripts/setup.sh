#!/usr/bin/env bash
# Installs the system packages the project needs, only those that are missing.
# Idempotent: when everything is present it does nothing and returns at once.
set -euo pipefail

packages=(
  build-essential cmake
  libfltk1.3-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xfonts-base xdotool x11-utils libxtst-dev imagemagick
  clang libclang-rt-14-dev locales python3
  nlohmann-json3-dev
  appstream
  desktop-file-utils
  lintian
  help2man
  dpkg-dev
  man-db
  bash-completion
  fakeroot
  file
  libgl2ps-dev libpng-dev libegl-dev libegl-mesa0 libfreetype-dev fonts-dejavu-core
  librsvg2-bin poppler-utils
  valgrind
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^ii'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
