#!/bin/sh
# Exports every SVG in assets/art/ to a PNG of the same name in assets/sprites/.
# Each SVG carries its own pixel size (100 px = 1 world unit), so no sizes here.
# Needs rsvg-convert (Debian: librsvg2-bin). The PNGs are committed, so the
# game build never runs this.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$root/assets/sprites"
for svg in "$root"/assets/art/*.svg; do
    name=$(basename "$svg" .svg)
    rsvg-convert --format=png -o "$root/assets/sprites/$name.png" "$svg"
    echo "exported $name.png"
done
