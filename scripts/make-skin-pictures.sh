#!/usr/bin/env bash
# Draws the pictures of the skin: the program icon (a film frame squeezed from both sides) at the
# sizes the skin uses, and the small pictures of the style sheet.
set -euo pipefail
cd "$(dirname "$0")/../skin"
convert -size 256x256 -define gradient:direction=SouthEast gradient:'#4F8BFF-#6A4CF5' \
  \( -size 256x256 xc:none -fill white -draw 'roundrectangle 8,8 247,247 56,56' \) \
  -compose DstIn -composite -compose Over \
  -fill 'rgba(255,255,255,0.96)' -draw 'roundrectangle 80,70 176,186 16,16' \
  -fill '#5B6CF9' -draw 'polygon 114,100 114,156 154,128' \
  -fill white -draw 'polygon 64,128 30,102 30,154' -draw 'polygon 192,128 226,102 226,154' \
  -depth 8 app-icon-256.png
for size in 64 32 16; do
  convert app-icon-256.png -resize ${size}x${size} -depth 8 app-icon-$size.png
done
# Small pictures of the style sheet: the tick of a check box and the arrow of a combo box.
convert -size 28x28 xc:none -stroke white -strokewidth 4 -fill none -draw 'polyline 6,14 12,20 22,8' \
  -resize 14x14 -depth 8 check.png
convert -size 20x12 xc:none -fill '#6B7280' -draw 'polygon 1,1 19,1 10,11' -resize 10x6 -depth 8 arrow-down.png
