#!/usr/bin/env bash
# Redraws every image of the program into resources/images/.
#
#   tools/drawresources/draw.sh            build the drawing program and redraw everything
#   BUILD_DIR=/some/dir tools/drawresources/draw.sh   build somewhere else (default: /tmp)
#
# Needs qt6-base-dev, cmake, a C++ compiler and ImageMagick (convert), which assembles the
# spinner frames into wait.gif and the icon sizes into app.ico. The program is not part of
# the main build; run this by hand after changing the drawing code and commit the images.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-${TMPDIR:-/tmp}/drawresources-build}
images=$repo/resources/images
frames=$build/frames

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

rm -rf "$frames"
"$build/drawresources" "$images" "$repo/resources/fonts/OSP-DIN.ttf" "$frames"

# 12 frames of 80 ms, looping forever; each frame replaces the last one whole
convert -delay 8 -dispose Background -loop 0 "$frames"/wait-*.png "$images/wait.gif"
convert "$frames"/icon-*.png "$images/app.ico"

echo "images written to $images"
