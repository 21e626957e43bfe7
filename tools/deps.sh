#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the tools need, when any is missing.
#   tools/deps.sh           install what is missing (apt-get, as root or through sudo)
#   tools/deps.sh --check   install nothing: name every missing program with its package, exit 1
set -euo pipefail
# Libraries and headers: checked as installed packages.
packages=(
  build-essential cmake ninja-build pkg-config ccache
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  libcpp-httplib-dev python3
  fonts-dejavu-core
  libsox-fmt-base                   # sox's OGG writer (tools/sounds)
)
# Programs that the build, the tests and the tools run, each with the package that brings it.
programs=(
  "cmake cmake"
  "clang-format clang-format"       # tools/check-format (version 14)
  "ninja ninja-build"
  "pkg-config pkg-config"
  "c++ build-essential"
  "objdump binutils"
  "clang++-14 clang-14"
  "python3 python3"
  "gzip gzip"
  "montage imagemagick"             # tools/level-sheet
  "convert imagemagick"             # tools/level-sheet
  "sox sox"                         # tools/sounds
  "rsvg-convert librsvg2-bin"       # tools/art/export.sh, tools/art/export-icons.sh
  "desktop-file-validate desktop-file-utils"
  "appstreamcli appstream"
  "dpkg-shlibdeps dpkg-dev"         # cpack -G DEB
  "lintian lintian"                 # tools/package.sh
  "xvfb-run xvfb"                   # tools/install-check.sh: the window icon under a real X server
  "xauth xauth"
  "xprop x11-utils"
  "xdotool xdotool"                 # tools/window-check
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
for entry in "${programs[@]}"; do
  read -r program package <<<"$entry"
  command -v "$program" >/dev/null 2>&1 && continue
  [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
  [ "${1:-}" = "--check" ] && echo "deps: '$program' is missing: install the Debian package $package (tools/deps.sh)" >&2
done
if [ "${1:-}" = "--check" ]; then
  [ ${#missing[@]} -eq 0 ] && { echo "deps: every program and library is installed"; exit 0; }
  echo "deps: missing Debian packages: ${missing[*]}" >&2
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
