#!/usr/bin/env bash
# Draws the PNG sizes of the icon for desktops without SVG icons, with ImageMagick primitives
# that follow packaging/vorlakine.svg (this ImageMagick may lack an SVG reader).
#
#   packaging/make-icon-png.sh      writes packaging/vorlakine-48.png and vorlakine-128.png
set -euo pipefail
cd "$(dirname "$0")"
convert -size 128x128 xc:none \
  -fill '#181a26' -draw 'roundrectangle 4,4 123,123 22,22' \
  -fill '#23304d' -stroke '#f5f5f0' -strokewidth 3 -draw 'circle 64,64 114,64' \
  -stroke '#ffc828' -strokewidth 2.5 \
  -fill '#ff962873' -draw 'polygon 64,24 98.6,84 111,46' \
  -fill '#78dc8c73' -draw 'polygon 64,24 29.4,84 17,46' \
  -fill '#b478ff73' -draw 'polygon 29.4,84 98.6,84 64,113' \
  -strokewidth 3.5 -fill '#4696ff8c' -draw 'polygon 64,24 29.4,84 98.6,84' \
  -stroke none -fill '#ff5a3c' -draw 'circle 64,24 69,24' -draw 'circle 29.4,84 34.4,84' \
  -draw 'circle 98.6,84 103.6,84' \
  -strip vorlakine-128.png
convert vorlakine-128.png -resize 48x48 -strip vorlakine-48.png
