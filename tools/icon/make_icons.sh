#!/usr/bin/env bash
# Writes the PNG sizes of the application icon from its SVG (needs rsvg-convert, Debian's
# librsvg2-bin). The PNGs are committed; run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../../app/gui/icons"
for n in 16 32 48 64 128 256; do
  rsvg-convert -w "$n" -h "$n" strakel.svg -o "strakel-$n.png"
done
