#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, when any is missing.
set -euo pipefail
packages=(
  # the build and its libraries
  build-essential cmake ninja-build pkg-config ccache
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  # the sanitizer build and the fuzz targets (tools/fuzz)
  clang-14 libclang-rt-14-dev
  libcpp-httplib-dev
  # the tools: python3 (tools/coverage, the journey and sound makers), ImageMagick's convert and
  # montage (tools/level-sheet, run by the tests), rsvg-convert (tools/art/export.sh) and sox
  # with its OGG writer (tools/sounds)
  python3 imagemagick librsvg2-bin sox libsox-fmt-base
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
