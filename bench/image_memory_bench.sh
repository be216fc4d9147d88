#!/usr/bin/env bash
# Large pictures at once against one after another: tarvoclipsqueeze-cli compresses COUNT PNGs of
# SIDE x SIDE pixels in one run (its image queue admits jobs by their pixel memory against the image
# library's limit), then the same files in COUNT runs of one file each. Prints both wall times, their
# ratio and every failure; with the jobs admitted by memory the ratio stays near 1 and nothing fails.
#
#   bench/image_memory_bench.sh               # three 5000 x 5000 PNGs
#   COUNT=3 SIDE=4000 bench/image_memory_bench.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${CLI:-$root/build/bin/tarvoclipsqueeze-cli}
convert=/usr/bin/convert
count=${COUNT:-3}
side=${SIDE:-5000}

[ -x "$cli" ] || { echo "build the front end first: $cli" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/together" "$work/apart"
export XDG_CONFIG_HOME="$work/config"

echo "making $count PNGs of ${side}x${side} ..."
"$convert" -size 500x500 plasma:fractal -resize "${side}x${side}!" "$work/in/large-0.png"
for ((i = 1; i < count; i++)); do
    cp "$work/in/large-0.png" "$work/in/large-$i.png"
done
files=("$work/in"/*.png)

seconds() { date +%s.%N; }

start=$(seconds)
"$cli" --json -o "$work/together" "${files[@]}" >"$work/together.json" || true
together=$(echo "$(seconds) - $start" | bc)

start=$(seconds)
for file in "${files[@]}"; do
    "$cli" --json -o "$work/apart" "$file" >>"$work/apart.json" || true
done
apart=$(echo "$(seconds) - $start" | bc)

failed=$( (grep -c '"status" : "failed"' "$work/together.json" "$work/apart.json" || true) | paste -sd' ')
printf 'at once: %.1f s  one after another: %.1f s  ratio %.2f\n' "$together" "$apart" \
    "$(echo "$together / $apart" | bc -l)"
echo "failures (at once, apart): $failed"
grep '"error"' "$work/together.json" | grep -v '"error" : ""' || true
