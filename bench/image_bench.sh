#!/usr/bin/env bash
# Image compression speed: tarvoclipsqueeze-cli against ImageMagick's own convert doing the same
# operations (level general, ratio index 2, GIF frame dropping with index 0), on generated pictures:
# a large PNG, a large JPEG, a BMP and an animated GIF, COPIES of each.
#
# Each tool runs the files one after another, then three at a time (ours: one run of the front end,
# whose image queue runs three jobs at once; convert: three processes at once through xargs -P3).
# The library thread limits in THREADS are tried in turn for both (MAGICK_THREAD_LIMIT).
#
#   bench/image_bench.sh                 # uses build/bin/tarvoclipsqueeze-cli
#   COPIES=3 REPEAT=3 THREADS="1 2 4" bench/image_bench.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${CLI:-$root/build/bin/tarvoclipsqueeze-cli}
convert=/usr/bin/convert  # ImageMagick's own, whatever else is first on PATH
identify=/usr/bin/identify
copies=${COPIES:-2}
repeat=${REPEAT:-2}
threads=${THREADS:-"1 2"}

[ -x "$cli" ] || { echo "build the front end first: $cli" >&2; exit 1; }
[ -x "$convert" ] || { echo "ImageMagick's convert is missing: $convert" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in"
# The front end reads configure.ini: give it an empty one of its own.
export XDG_CONFIG_HOME="$work/config"

echo "making pictures in $work/in ..."
# Plasma made small and enlarged: a photo-like picture with many colours, quickly.
"$convert" -size 750x500 plasma:fractal -resize 3000x2000! "$work/in/large-0.png"
"$convert" -size 1000x750 plasma:fractal -resize 4000x3000! -quality 95 "$work/in/photo-0.jpg"
"$convert" -size 2000x1500 gradient:red-blue -swirl 180 "$work/in/scan-0.bmp"
"$convert" -size 480x360 -delay 8 plasma:fractal plasma:fractal plasma:fractal plasma:fractal \
    plasma:fractal plasma:fractal plasma:fractal plasma:fractal plasma:fractal plasma:fractal \
    plasma:fractal plasma:fractal -loop 0 "$work/in/anim-0.gif"
for ((i = 1; i < copies; i++)); do
    for kind in large-0.png photo-0.jpg scan-0.bmp anim-0.gif; do
        cp "$work/in/$kind" "$work/in/${kind/-0/-$i}"
    done
done
files=("$work/in"/*)
echo "${#files[@]} files, $(du -sh "$work/in" | cut -f1)"

# The same operations with convert; the box is ratio index 2: 80 % of the width, 16/9 of that high.
# Dithering with the method left open is Floyd-Steinberg in this library version.
convert_one() {
    local in=$1 out=$2
    local name=${in##*/}
    local w h frames
    read -r w h < <("$identify" -format '%w %h\n' "$in[0]")
    local nw=$((w - (2 * w) / 10))
    local geometry="${nw}x$(((16 * nw) / 9))"
    case "${name##*.}" in
        jpg) "$convert" "$in" -strip -quality 80 -resize "$geometry" "$out/$name" ;;
        png) "$convert" "$in" -strip -resize "$geometry" -dither FloydSteinberg -colors 256 "$out/$name" ;;
        bmp)
            local tmp="$out/image-tmp-$$-$RANDOM.png"
            "$convert" "$in" -strip -dither FloydSteinberg -colors 256 "$tmp"
            "$convert" "$tmp" -resize "$geometry" -dither FloydSteinberg -colors 256 "BMP:$out/$name"
            rm -f "$tmp"
            ;;
        gif)
            frames=$("$identify" -format '%n\n' "$in" | head -n1)
            local drop
            drop=$(seq -s, 0 6 $((frames - 1)))
            "$convert" "$in" -delete "$drop" -strip -fuzz 4% -resize "$geometry" \
                -layers OptimizeTransparency "$out/$name"
            ;;
    esac
}
export -f convert_one
export convert identify

ours_args=(--image-level general --image-format original --ratio 2 --gif-drop 0)

# Runs the command REPEAT times; prints the shortest wall time and the processor time (user + system,
# children included) of that run, in seconds. The shortest run is the one least disturbed by whatever
# else the machine is doing; the processor time shows the work itself.
measure() {
    local best_wall="" best_cpu="" times wall user sys
    for ((r = 0; r < repeat; r++)); do
        rm -rf "${@: -1}" && mkdir -p "${@: -1}"
        times=$( { TIMEFORMAT='%R %U %S'; time "$@" >/dev/null 2>&1; } 2>&1 )
        read -r wall user sys <<<"$times"
        if [ -z "$best_wall" ] || (($(echo "$wall < $best_wall" | bc))); then
            best_wall=$wall
            best_cpu=$(echo "$user + $sys" | bc)
        fi
    done
    echo "$best_wall $best_cpu"
}

run_ours_serial() {
    local out=$1
    for f in "${files[@]}"; do "$cli" -o "$out" "${ours_args[@]}" "$f"; done
}
run_ours_parallel() { "$cli" -o "$1" "${ours_args[@]}" "${files[@]}"; }
run_convert_serial() { for f in "${files[@]}"; do convert_one "$f" "$1"; done; }
run_convert_parallel() { printf '%s\n' "${files[@]}" | xargs -P3 -I{} bash -c 'convert_one "$1" "$2"' _ {} "$1"; }

total_size() { du -cb "$1"/* | tail -n1 | cut -f1; }

ratio() { echo "scale=2; $1 / $2" | bc; }

printf '\n%-8s %-18s %8s %8s %12s\n' threads run wall-s cpu-s "output bytes"
for t in $threads; do
    export MAGICK_THREAD_LIMIT=$t
    declare -A wall=() cpu=()
    for run in ours_serial ours_parallel convert_serial convert_parallel; do
        out="$work/out-$run-$t"
        read -r "wall[$run]" "cpu[$run]" < <(measure "run_$run" "$out")
        printf '%-8s %-18s %8.2f %8.2f %12s\n' "$t" "$run" "${wall[$run]}" "${cpu[$run]}" "$(total_size "$out")"
    done
    echo "$t threads, ours / convert (wall, cpu): one after another $(ratio "${wall[ours_serial]}" "${wall[convert_serial]}"), $(ratio "${cpu[ours_serial]}" "${cpu[convert_serial]}"); three at a time $(ratio "${wall[ours_parallel]}" "${wall[convert_parallel]}"), $(ratio "${cpu[ours_parallel]}" "${cpu[convert_parallel]}")"
    unset wall cpu
done
