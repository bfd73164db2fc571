#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking Ostrelle need,
# only those that are missing, so a second run is quick.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev wordnet-base xvfb fortunes bible-kjv bible-kjv-text
          fonts-wqy-microhei clang-format chromium chromium-driver python3-selenium wamerican
          desktop-file-utils appstream lintian dpkg-dev file man-db debootstrap python3 poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
