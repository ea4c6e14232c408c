#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building, running and testing Trivek need, if missing;
# with --programs only those that building and running the programs need.
set -euo pipefail

packages=(
  g++ make cmake pkg-config nettle-dev libexpat1-dev libzip-dev
  qt6-base-dev libgl-dev libx11-dev
  fonts-dejavu-core fonts-liberation
  librsvg2-bin
  libxlsxwriter-dev
)
if [ "${1:-}" != --programs ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils xdotool openbox wmctrl
    dpkg-dev fakeroot lintian desktop-file-utils appstream unzip
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
