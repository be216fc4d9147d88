#!/usr/bin/env bash
# Compresses a batch of generated clips twice over: through tarvoclipsqueeze-cli and through the same
# ffmpeg command lines run directly, one file at a time in both cases. Prints the wall time of each and
# the ratio front end / direct (the front end's overhead; the target is at most 1.05).
#
#   bench/video_bench.sh            (after building; CLIPS, CLIP_SECONDS, ROUNDS and TARVO_CLI may be set)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${TARVO_CLI:-$root/build/bin/tarvoclipsqueeze-cli}
clips=${CLIPS:-6}
clip_seconds=${CLIP_SECONDS:-4}
rounds=${ROUNDS:-3}
ffmpeg_bin=$(command -v ffmpeg)

[ -x "$cli" ] || { echo "build the front end first: $cli not found" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A fresh account: the front end runs with the default configuration, which the direct lines repeat.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

echo "making $clips clips of $clip_seconds s (640x360, with sound)..."
files=()
for ((i = 1; i <= clips; i++)); do
  clip="$work/clip$i.mov"
  "$ffmpeg_bin" -nostdin -loglevel error -f lavfi -i "testsrc2=size=640x360:rate=25:duration=$clip_seconds" \
    -f lavfi -i "sine=frequency=$((220 * i)):duration=$clip_seconds" \
    -c:v mpeg4 -q:v 3 -c:a pcm_s16le -shortest "$clip"
  files+=("$clip")
done

now() { date +%s.%N; }
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# The front end with its defaults: preset ultrafast, crf 28, AAC 128000 bit/s, 44100 Hz, 2 channels.
run_cli() {
  local out=$1
  "$cli" -o "$out" "${files[@]}" >/dev/null
}

# The command lines the front end forms for the same files, run one after another.
run_direct() {
  local out=$1 clip name
  mkdir -p "$out"
  for clip in "${files[@]}"; do
    name=$(basename "$clip" .mov)
    "$ffmpeg_bin" -y -i "$clip" -vcodec h264 -acodec aac -preset ultrafast -crf 28 -ab 128000 -ar 44100 -ac 2 \
      "$out/$name.mp4" </dev/null >/dev/null 2>&1
  done
}

echo "warming up..."
run_direct "$work/warm-direct"
run_cli "$work/warm-cli"

cli_total=0
direct_total=0
for ((r = 1; r <= rounds; r++)); do
  start=$(now); run_direct "$work/direct-$r"; end=$(now)
  direct=$(calc "$end - $start")
  start=$(now); run_cli "$work/cli-$r"; end=$(now)
  front=$(calc "$end - $start")
  printf 'round %d: direct %.3f s, front end %.3f s\n' "$r" "$direct" "$front"
  direct_total=$(calc "$direct_total + $direct")
  cli_total=$(calc "$cli_total + $front")
done

# Both ways must have made the same files.
same=yes
for clip in "${files[@]}"; do
  name=$(basename "$clip" .mov)
  [ "$(stat -c %s "$work/direct-1/$name.mp4")" = "$(stat -c %s "$work/cli-1/$name.mp4")" ] || same=no
done

printf 'direct total:    %.3f s\n' "$direct_total"
printf 'front end total: %.3f s\n' "$cli_total"
printf 'same output sizes: %s\n' "$same"
printf 'ratio front end / direct: %.3f\n' "$(calc "$cli_total / $direct_total")"
