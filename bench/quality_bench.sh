#!/usr/bin/env bash
# Output size and quality: tarvoclipsqueeze-cli at each level against the plain tools that are best at the
# same job, on inputs made from Debian packages and ImageMagick. Per file: bytes and SSIM against the
# source (ffmpeg's ssim filter on decoded RGB; for an animation the mean over its frames); then totals per
# format and level, and a last line of JSON.
#
# Image section: photos from the mate-backgrounds wallpaper package (installed when missing), a
# photo-like PNG and BMP made from them, a text screenshot (PNG and BMP), a gradient and an animated GIF.
# The tools: pngquant at the level's colour count, cjpeg -optimize at the level's JPEG quality and
# gifsicle -O3 on the source animation, each where installed.
#
#   bench/quality_bench.sh                               # uses build/bin/tarvoclipsqueeze-cli
#   BASELINE_CLI=/old/build/bin/tarvoclipsqueeze-cli bench/quality_bench.sh   # also an older build
#   LEVELS="general" SECTIONS="images" bench/quality_bench.sh
#
# A further section is a function NAME_section that fills "$work/in-NAME" and calls add_row for each
# measured file; it is listed in SECTIONS.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${CLI:-$root/build/bin/tarvoclipsqueeze-cli}
baseline=${BASELINE_CLI:-}
levels=${LEVELS:-"general deep limit"}
sections=${SECTIONS:-"images"}
convert=/usr/bin/convert # ImageMagick's own, whatever else is first on PATH

[ -x "$cli" ] || { echo "build the front end first: $cli" >&2; exit 1; }
[ -z "$baseline" ] || [ -x "$baseline" ] || { echo "no baseline front end: $baseline" >&2; exit 1; }
command -v ffmpeg >/dev/null || { echo "ffmpeg is needed for the SSIM" >&2; exit 1; }
[ -x "$convert" ] || { echo "ImageMagick's convert is missing: $convert" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rows=$work/rows.tsv # section, file, level, tool, bytes, ssim, seconds
: >"$rows"
# The front end reads configure.ini: give it an empty one of its own.
export XDG_CONFIG_HOME="$work/config"

add_row() { printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$@" >>"$rows"; }

have() { command -v "$1" >/dev/null; }

# Installs a Debian package when it is missing (as root, or through sudo).
ensure_package() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed" && return 0
    local sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    echo "installing $1 ..." >&2
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "$1" >/dev/null
}

# Mean SSIM of the second file against the first, both decoded to RGB.
ssim() {
    ffmpeg -hide_banner -nostdin -i "$1" -i "$2" \
        -lavfi "[0:v]format=rgb24[a];[1:v]format=rgb24[b];[a][b]ssim" -f null - 2>&1 |
        sed -n 's/.* All:\([0-9.]*\).*/\1/p' | tail -1
}

now() { date +%s.%N; }

level_colours() { case $1 in general) echo 256 ;; deep) echo 220 ;; limit) echo 200 ;; esac; }
level_quality() { case $1 in general) echo 80 ;; deep) echo 65 ;; limit) echo 55 ;; esac; }

# Runs one front end on every file of a folder at a level; one row a file, plus a "time" row for the run.
run_front_end() {
    local section=$1 tool=$2 program=$3 level=$4 in=$5
    local out="$work/out-$section-$tool-$level"
    mkdir -p "$out"
    local start end
    start=$(now)
    "$program" -o "$out" --image-level "$level" --image-format original "$in"/* >/dev/null 2>&1 || true
    end=$(now)
    local count=0
    for source in "$in"/*; do
        local name=${source##*/}
        local result="$out/$name"
        if [ -f "$result" ]; then
            add_row "$section" "$name" "$level" "$tool" "$(stat -c %s "$result")" "$(ssim "$source" "$result")" ""
        else
            add_row "$section" "$name" "$level" "$tool" "" "" ""
        fi
        count=$((count + 1))
    done
    add_row "$section" "*" "$level" "$tool" "" "" "$(echo "$end - $start" | bc)"
}

# The plain tools on one file at a level, where they apply and are installed.
run_plain_tools() {
    local section=$1 level=$2 source=$3
    local name=${source##*/} out="$work/plain-$level"
    mkdir -p "$out"
    local start result
    start=$(now)
    case ${name##*.} in
        png)
            have pngquant || return 0
            result="$out/$name"
            pngquant --force --speed 4 --output "$result" "$(level_colours "$level")" -- "$source" 2>/dev/null || return 0
            add_row "$section" "$name" "$level" pngquant "$(stat -c %s "$result")" "$(ssim "$source" "$result")" \
                "$(echo "$(now) - $start" | bc)"
            ;;
        jpg)
            have cjpeg && have djpeg || return 0
            result="$out/$name"
            djpeg "$source" | cjpeg -quality "$(level_quality "$level")" -optimize >"$result"
            add_row "$section" "$name" "$level" cjpeg "$(stat -c %s "$result")" "$(ssim "$source" "$result")" \
                "$(echo "$(now) - $start" | bc)"
            ;;
        gif)
            have gifsicle || return 0
            result="$out/$name"
            gifsicle -O3 --no-warnings "$source" -o "$result"
            add_row "$section" "$name" "$level" gifsicle "$(stat -c %s "$result")" "$(ssim "$source" "$result")" \
                "$(echo "$(now) - $start" | bc)"
            ;;
    esac
}

make_image_inputs() {
    local in=$1 backgrounds=/usr/share/backgrounds/mate
    ensure_package mate-backgrounds
    mkdir -p "$in"
    cp "$backgrounds/nature/LadyBird.jpg" "$in/ladybird.jpg"
    cp "$backgrounds/nature/Storm.jpg" "$in/storm.jpg"
    cp "$backgrounds/abstract/Elephants.jpg" "$in/elephants.jpg"
    "$convert" "$backgrounds/nature/Garden.jpg" "$in/garden.png"
    "$convert" "$backgrounds/nature/Aqua.jpg" -resize 1280x "$in/aqua.bmp"
    cp "$backgrounds/desktop/Ubuntu-Mate-Cold-no-logo.png" "$in/cold.png"
    "$convert" -size 1024x640 gradient:'#1d4e89'-'#d6e6f5' "$in/gradient.png"
    # A window with text: a title bar, a menu line, paragraphs, a coloured button.
    local font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
    [ -f "$font" ] || font=DejaVu-Sans
    local text="The quick brown fox jumps over the lazy dog. 0123456789 (compress, settings, help)"
    "$convert" -size 1280x800 xc:'#f4f4f4' -fill '#2b5797' -draw 'rectangle 0 0 1280 36' \
        -font "$font" -pointsize 16 -fill white -annotate +12+24 'Tarvoclipsqueeze - document.txt' \
        -fill '#202020' -annotate +12+60 'File   Edit   View   Tools   Help' \
        -fill '#333333' -pointsize 14 \
        -annotate +24+110 "$text" -annotate +24+132 "$text" -annotate +24+154 "$text" \
        -annotate +24+196 "$text" -annotate +24+218 "$text" -annotate +24+240 "$text" \
        -annotate +24+282 "视频压缩 图片压缩 设置 帮助 $text" -annotate +24+304 "$text" \
        -fill '#3a87d9' -draw 'roundrectangle 1100 740 1260 780 6 6' \
        -fill white -pointsize 16 -annotate +1150+766 'OK' "$in/screenshot.png"
    "$convert" "$in/screenshot.png" "$in/screenshot.bmp"
    # An animation panning over a photo.
    local frames=()
    for i in $(seq 0 11); do frames+=("(" "$backgrounds/nature/Storm.jpg" -resize 960x -crop "480x270+$((i * 30))+100" +repage ")"); done
    "$convert" -delay 8 "${frames[@]}" -loop 0 "$in/pan.gif"
}

images_section() {
    local in="$work/in-images"
    echo "making pictures in $in ..." >&2
    make_image_inputs "$in"
    for level in $levels; do
        echo "images at level $level ..." >&2
        run_front_end images ours "$cli" "$level" "$in"
        [ -z "$baseline" ] || run_front_end images baseline "$baseline" "$level" "$in"
        for source in "$in"/*; do
            run_plain_tools images "$level" "$source"
        done
    done
}

for section in $sections; do
    "${section}_section"
done

# The table and the JSON, from the rows.
python3 - "$rows" <<'EOF'
import collections, json, sys

rows = []
with open(sys.argv[1]) as f:
    for line in f:
        section, name, level, tool, size, ssim, seconds = line.rstrip("\n").split("\t")
        rows.append(dict(section=section, file=name, level=level, tool=tool,
                         bytes=int(size) if size else None, ssim=float(ssim) if ssim else None,
                         seconds=float(seconds) if seconds else None))

files = [r for r in rows if r["file"] != "*"]
runs = [r for r in rows if r["file"] == "*"]
ours = {(r["section"], r["file"], r["level"]): r for r in files if r["tool"] == "ours"}

print(f"{'file':<18} {'level':<8} {'tool':<9} {'bytes':>10} {'ssim':>8} {'x ours':>7}")
for r in sorted(files, key=lambda r: (r["section"], r["file"], r["level"], r["tool"] != "ours", r["tool"])):
    mine = ours.get((r["section"], r["file"], r["level"]))
    ratio = ""
    if r["tool"] != "ours" and mine and mine["bytes"] and r["bytes"]:
        ratio = f"{r['bytes'] / mine['bytes']:.2f}"
    size = r["bytes"] if r["bytes"] is not None else "failed"
    ssim = f"{r['ssim']:.4f}" if r["ssim"] is not None else "-"
    print(f"{r['file']:<18} {r['level']:<8} {r['tool']:<9} {size:>10} {ssim:>8} {ratio:>7}")

# Totals per section, format, level and tool, over the files that every tool of that group compressed.
groups = collections.defaultdict(list)
for r in files:
    groups[(r["section"], r["file"].rsplit(".", 1)[-1], r["level"], r["tool"])].append(r)
totals = []
print()
print(f"{'total':<10} {'format':<6} {'level':<8} {'tool':<9} {'files':>5} {'bytes':>10} {'mean ssim':>9}")
for (section, fmt, level, tool), members in sorted(groups.items()):
    done = [m for m in members if m["bytes"] is not None]
    if not done:
        continue
    total = sum(m["bytes"] for m in done)
    mean = sum(m["ssim"] or 0 for m in done) / len(done)
    totals.append(dict(section=section, format=fmt, level=level, tool=tool, files=len(done), bytes=total,
                       meanSsim=round(mean, 5)))
    print(f"{section:<10} {fmt:<6} {level:<8} {tool:<9} {len(done):>5} {total:>10} {mean:>9.4f}")

print()
speed = []
for r in runs:
    count = len([f for f in files if (f["section"], f["level"], f["tool"]) == (r["section"], r["level"], r["tool"])])
    per_second = count / r["seconds"] if r["seconds"] else None
    speed.append(dict(section=r["section"], level=r["level"], tool=r["tool"], files=count,
                      seconds=round(r["seconds"], 3), filesPerSecond=round(per_second, 3) if per_second else None))
    print(f"{r['section']} {r['level']} {r['tool']}: {count} files in {r['seconds']:.2f} s"
          + (f" ({per_second:.2f} files/s)" if per_second else ""))

print(json.dumps(dict(files=files, totals=totals, runs=speed), separators=(",", ":")))
EOF
