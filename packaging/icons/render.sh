#!/bin/sh
# Renders the PNG sizes of the icon from yandrel.svg (needs rsvg-convert, Debian package
# librsvg2-bin). The PNGs are kept in the repository so that building needs no SVG renderer.
set -eu
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" yandrel.svg -o "yandrel-$size.png"
done
