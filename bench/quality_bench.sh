#!/usr/bin/env bash
# Output size and quality: tarvoclipsqueeze-cli at each level against the plain tools that are best at the
# same job, on inputs made from Debian packages and ImageMagick. Per file: bytes and SSIM against the
# source (ffmpeg's ssim filter on decoded RGB; for an animation the mean over its frames); then totals per
# format and level, and a last line of JSON.
#
# Image section: photos from the mate-backgrounds wallpaper package (installed when missing), a
# photo-like PNG and BMP made from them, a text screenshot (PNG and BMP), a gradient and an animated GIF.
# The tools: pngquant at the level's colour count, cjpeg -optimize at the level's JPEG quality and
# gifsicle -O3 on the source animation, each where installed. The still pictures are also written as WebP
# and as AVIF (--image-format), each compared with the source and with our file in its own format.
#
# Video section: a camera-like 720p clip (a wallpaper photo zoomed and panned, with a little sensor
# noise) and a synthetic one (testsrc2), 3 seconds each, kept losslessly (FFV1). Each is compressed at
# every level with every codec (h264, h265, av1) at every speed (fastest, balanced, smallest) into MP4;
# the summary gives H.265's and AV1's bytes as a share of H.264's at the same level and speed, with their
# SSIM beside H.264's. The goal column says whether a codec is at most 0.6x H.264's bytes at no lower SSIM.
#
#   bench/quality_bench.sh                               # uses build/bin/tarvoclipsqueeze-cli
#   BASELINE_CLI=/old/build/bin/tarvoclipsqueeze-cli bench/quality_bench.sh   # also an older build
#   LEVELS="general" SECTIONS="images" bench/quality_bench.sh
#   SECTIONS="video" bench/quality_bench.sh                # CODECS and SPEEDS narrow the video runs
#   SECTIONS="images video" bench/quality_bench.sh
#
# A further section is a function NAME_section that fills "$work/in-NAME" and calls add_row for each
# measured file; it is listed in SECTIONS.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${CLI:-$root/build/bin/tarvoclipsqueeze-cli}
baseline=${BASELINE_CLI:-}
levels=${LEVELS:-"general deep limit"}
sections=${SECTIONS:-"images"}
codecs=${CODECS:-"h264 h265 av1"}
speeds=${SPEEDS:-"fastest balanced smallest"}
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

# Runs one front end on every file of a folder at a level, keeping the format or writing FORMAT (webp,
# avif); one row a file, plus a "time" row for the run.
run_front_end() {
    local section=$1 tool=$2 program=$3 level=$4 in=$5 format=${6:-original}
    local out="$work/out-$section-$tool-$level"
    mkdir -p "$out"
    local start end
    start=$(now)
    "$program" -o "$out" --image-level "$level" --image-format "$format" "$in"/* >/dev/null 2>&1 || true
    end=$(now)
    local count=0
    for source in "$in"/*; do
        local name=${source##*/}
        local result="$out/$name"
        [ "$format" = original ] || result="$out/${name%.*}.$format"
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
    local in="$work/in-images" stills="$work/in-stills"
    echo "making pictures in $in ..." >&2
    make_image_inputs "$in"
    # WebP and AVIF from the still pictures (an animation's SSIM would need its frames decoded), one
    # picture a name: the PNG and the BMP of the screenshot would both become screenshot.webp.
    mkdir -p "$stills"
    for source in "$in"/*; do
        local name=${source##*/}
        if [ "${name##*.}" != gif ] && ! compgen -G "$stills/${name%.*}.*" >/dev/null; then
            ln "$source" "$stills/"
        fi
    done
    for level in $levels; do
        echo "images at level $level ..." >&2
        run_front_end images ours "$cli" "$level" "$in"
        run_front_end images webp "$cli" "$level" "$stills" webp
        run_front_end images avif "$cli" "$level" "$stills" avif
        [ -z "$baseline" ] || run_front_end images baseline "$baseline" "$level" "$in"
        for source in "$in"/*; do
            run_plain_tools images "$level" "$source"
        done
    done
}

# Two 720p clips of 3 seconds at 25 frames a second, kept losslessly in 4:2:0 like a camera's.
make_video_inputs() {
    local in=$1 photo=/usr/share/backgrounds/mate/nature/RainDrops.jpg
    ensure_package mate-backgrounds
    mkdir -p "$in"
    # A slow zoom and pan over a photo (scaled up first so the pan moves smoothly), with sensor noise.
    nice ffmpeg -hide_banner -nostdin -loglevel error -loop 1 -i "$photo" \
        -vf "crop=1920:1080,scale=3840:2160,zoompan=z='1+0.004*on':x='iw/2-iw/zoom/2+on*2':y='ih/2-ih/zoom/2':d=1:s=1280x720:fps=25,noise=alls=2:allf=t,format=yuv420p" \
        -frames:v 75 -c:v ffv1 "$in/camera.mkv"
    nice ffmpeg -hide_banner -nostdin -loglevel error -f lavfi -i testsrc2=s=1280x720:r=25:d=3 \
        -vf format=yuv420p -c:v ffv1 "$in/synthetic.mkv"
}

video_section() {
    local in="$work/in-video"
    echo "making clips in $in ..." >&2
    make_video_inputs "$in"
    for level in $levels; do
        for speed in $speeds; do
            for codec in $codecs; do
                echo "video at level $level, $codec $speed ..." >&2
                local out="$work/out-video-$codec-$speed-$level"
                mkdir -p "$out"
                for source in "$in"/*; do
                    local name=${source##*/} start seconds
                    local result="$out/${name%.*}.mp4"
                    start=$(now)
                    nice "$cli" -o "$out" --level "$level" --format mp4 --codec "$codec" --speed "$speed" \
                        "$source" >/dev/null 2>&1 || true
                    seconds=$(echo "$(now) - $start" | bc)
                    if [ -f "$result" ]; then
                        add_row video "$name" "$level" "$codec-$speed" "$(stat -c %s "$result")" \
                            "$(ssim "$source" "$result")" "$seconds"
                    else
                        add_row video "$name" "$level" "$codec-$speed" "" "" "$seconds"
                    fi
                done
            done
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
by_key = {(r["section"], r["file"], r["level"], r["tool"]): r for r in files}
LEVELS = ["general", "deep", "limit"]
SPEEDS = ["fastest", "balanced", "smallest"]
CODECS = ["h264", "h265", "av1"]

def order(values, value):
    return values.index(value) if value in values else len(values)

# What a row is measured against: our file in its own format for pictures, H.264 at the same level and
# speed for videos.
def reference_tool(r):
    if r["section"] == "video":
        codec, speed = r["tool"].split("-", 1)
        return None if codec == "h264" else f"h264-{speed}"
    return None if r["tool"] == "ours" else "ours"

def sort_key(r):
    if r["section"] == "video":
        codec, speed = r["tool"].split("-", 1)
        return (r["section"], r["file"], order(LEVELS, r["level"]), order(SPEEDS, speed), order(CODECS, codec))
    return (r["section"], r["file"], order(LEVELS, r["level"]), r["tool"] != "ours", r["tool"])

print("ratio: bytes against ours in the source's format (pictures), against H.264 at the same level and speed (videos)")
print(f"{'file':<18} {'level':<8} {'tool':<14} {'bytes':>10} {'ssim':>8} {'ratio':>6} {'seconds':>8}")
for r in sorted(files, key=sort_key):
    tool = reference_tool(r)
    mine = by_key.get((r["section"], r["file"], r["level"], tool)) if tool else None
    ratio = ""
    if mine and mine["bytes"] and r["bytes"]:
        ratio = f"{r['bytes'] / mine['bytes']:.2f}"
    size = r["bytes"] if r["bytes"] is not None else "failed"
    ssim = f"{r['ssim']:.4f}" if r["ssim"] is not None else "-"
    seconds = f"{r['seconds']:.2f}" if r["seconds"] is not None else ""
    print(f"{r['file']:<18} {r['level']:<8} {r['tool']:<14} {size:>10} {ssim:>8} {ratio:>6} {seconds:>8}")

# Totals per section, format, level and tool, over the files that every tool of that group compressed.
groups = collections.defaultdict(list)
for r in files:
    groups[(r["section"], r["file"].rsplit(".", 1)[-1], r["level"], r["tool"])].append(r)
totals = []
print()
print(f"{'total':<10} {'format':<6} {'level':<8} {'tool':<14} {'files':>5} {'bytes':>10} {'mean ssim':>9}")
for (section, fmt, level, tool), members in sorted(groups.items()):
    done = [m for m in members if m["bytes"] is not None]
    if not done:
        continue
    total = sum(m["bytes"] for m in done)
    mean = sum(m["ssim"] or 0 for m in done) / len(done)
    totals.append(dict(section=section, format=fmt, level=level, tool=tool, files=len(done), bytes=total,
                       meanSsim=round(mean, 5)))
    print(f"{section:<10} {fmt:<6} {level:<8} {tool:<14} {len(done):>5} {total:>10} {mean:>9.4f}")

print()
rates = []
for r in runs:
    count = len([f for f in files if (f["section"], f["level"], f["tool"]) == (r["section"], r["level"], r["tool"])])
    per_second = count / r["seconds"] if r["seconds"] else None
    rates.append(dict(section=r["section"], level=r["level"], tool=r["tool"], files=count,
                      seconds=round(r["seconds"], 3), filesPerSecond=round(per_second, 3) if per_second else None))
    print(f"{r['section']} {r['level']} {r['tool']}: {count} files in {r['seconds']:.2f} s"
          + (f" ({per_second:.2f} files/s)" if per_second else ""))

# Videos: per clip, level and speed, H.265's and AV1's bytes as a share of H.264's and their SSIM beside
# H.264's; the goal is at most 0.6x the bytes at no lower SSIM.
GOAL_RATIO = 0.6
video = []
goal = {}
for (section, name, level, tool), r in sorted(by_key.items()):
    if section != "video" or not tool.startswith("h264-") or r["bytes"] is None or r["ssim"] is None:
        continue
    speed = tool.split("-", 1)[1]
    entry = dict(file=name, level=level, speed=speed, h264Bytes=r["bytes"], h264Ssim=r["ssim"],
                 h264Seconds=r["seconds"])
    for codec in CODECS[1:]:
        other = by_key.get((section, name, level, f"{codec}-{speed}"))
        if not other or other["bytes"] is None or other["ssim"] is None:
            continue
        ratio = other["bytes"] / r["bytes"]
        met = ratio <= GOAL_RATIO and other["ssim"] >= r["ssim"]
        entry.update({f"{codec}Ratio": round(ratio, 3), f"{codec}Ssim": other["ssim"],
                      f"{codec}Seconds": other["seconds"], f"{codec}Goal": met})
        summary = goal.setdefault((level, speed, codec), dict(level=level, speed=speed, codec=codec, clips=0,
                                                               met=0, maxRatio=0.0, minSsimGain=1.0))
        summary["clips"] += 1
        summary["met"] += met
        summary["maxRatio"] = round(max(summary["maxRatio"], ratio), 3)
        summary["minSsimGain"] = round(min(summary["minSsimGain"], other["ssim"] - r["ssim"]), 5)
    video.append(entry)
video.sort(key=lambda e: (e["file"], order(LEVELS, e["level"]), order(SPEEDS, e["speed"])))
goals = sorted(goal.values(), key=lambda g: (order(LEVELS, g["level"]), order(SPEEDS, g["speed"]),
                                             order(CODECS, g["codec"])))
if video:
    print()
    print(f"video: bytes x H.264's at the same level and speed, SSIM beside H.264's "
          f"(goal: <= {GOAL_RATIO}x at no lower SSIM)")
    head = f"{'file':<15} {'level':<8} {'speed':<9} {'h264 B':>9} {'ssim':>7} {'s':>6}"
    for codec in CODECS[1:]:
        head += f" | {codec + ' x':>6} {'ssim':>7} {'s':>6} {'goal':<4}"
    print(head)
    for e in video:
        line = (f"{e['file']:<15} {e['level']:<8} {e['speed']:<9} {e['h264Bytes']:>9} {e['h264Ssim']:>7.4f} "
                f"{e['h264Seconds']:>6.1f}")
        for codec in CODECS[1:]:
            if f"{codec}Ratio" in e:
                line += (f" | {e[codec + 'Ratio']:>6.2f} {e[codec + 'Ssim']:>7.4f} {e[codec + 'Seconds']:>6.1f} "
                         f"{'yes' if e[codec + 'Goal'] else 'no':<4}")
            else:
                line += f" | {'-':>6} {'-':>7} {'-':>6} {'-':<4}"
        print(line)
    print()
    print("video goal per level and speed: clips that meet it, the largest share of H.264's bytes, "
          "the smallest SSIM gain over H.264")
    for g in goals:
        print(f"{g['codec']:<5} {g['level']:<8} {g['speed']:<9} {g['met']}/{g['clips']}  "
              f"max {g['maxRatio']:.2f}x  ssim {g['minSsimGain']:+.4f}")

print(json.dumps(dict(files=files, totals=totals, runs=rates, video=video, videoGoal=goals), separators=(",", ":")))
EOF
