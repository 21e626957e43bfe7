#!/bin/sh
# Exports the application icon (assets/art/app_icon.svg) in the hicolor theme's sizes to
# packaging/icons/hicolor/<N>x<N>/apps/starlock.png; the SVG itself is installed as the scalable
# icon. Needs rsvg-convert (Debian: librsvg2-bin). The PNGs are committed, so the build never
# runs this.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
for size in 16 22 24 32 48 64 128 256 512; do
    folder="$root/packaging/icons/hicolor/${size}x${size}/apps"
    mkdir -p "$folder"
    rsvg-convert --format=png --width="$size" --height="$size" -o "$folder/starlock.png" \
        "$root/assets/art/app_icon.svg"
    echo "exported ${size}x${size}/apps/starlock.png"
done
