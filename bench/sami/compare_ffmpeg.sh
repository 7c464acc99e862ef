#!/usr/bin/env bash
# Reading a 2-hour, 3,000-block bilingual SAMI file: our reader against FFmpeg's SAMI demuxer and
# decoder on the same file, in one run. Both are timed as whole processes (start, read, decode,
# parse), best of RUNS; our in-process parse time is printed beside it.
#   bench/sami/compare_ffmpeg.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-${ZT_BUILD_DIR:-build}}
runs=${2:-10}
ours=$build/bench/bench_sami_parse
[ -x "$ours" ] || { echo "build $ours first (target bench_sami_parse)" >&2; exit 1; }

if ! command -v ffmpeg >/dev/null; then
    echo "installing ffmpeg for the comparison" >&2
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd=sudo
    $sudo_cmd apt-get install -y -qq ffmpeg >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/film.smi
"$ours" generate "$file"

# Best wall time in milliseconds of a command over $runs runs.
best_ms() {
    local best=""
    for _ in $(seq "$runs"); do
        local t0 t1
        t0=$(date +%s%N)
        "$@" >/dev/null 2>&1
        t1=$(date +%s%N)
        local ms=$(( (t1 - t0) / 1000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"  # microseconds
}

# The plain "-f null" output has no subtitle codec and stops at once ("does not contain any
# stream"); then FFmpeg decodes the SAMI markup to ASS into the null output, which is the work we
# do (split blocks, read starts, convert the markup), and only demuxes when that is refused.
ffmpeg_cmd=(ffmpeg -nostdin -v error -i "$file" -f null -)
for alt in "-map 0 -c:s ass" "-map 0 -c copy"; do
    "${ffmpeg_cmd[@]}" >/dev/null 2>&1 && break
    # shellcheck disable=SC2206
    ffmpeg_cmd=(ffmpeg -nostdin -v error -i "$file" $alt -f null -)
done
packets=$(ffprobe -v error -select_streams s -count_packets -show_entries stream=nb_read_packets \
          -of csv=p=0 "$file")

ours_us=$(best_ms "$ours" parse "$file" 1)
ffmpeg_us=$(best_ms "${ffmpeg_cmd[@]}")
inproc=$("$ours" parse "$file" 20)

echo "file: $(wc -c <"$file") bytes, 3000 sync blocks over 2 hours, Korean and English classes"
echo "ours, in process (read+decode+parse+sort, best of 20): $inproc"
echo "ffmpeg subtitle packets read: $packets"
awk -v o="$ours_us" -v f="$ffmpeg_us" -v c="${ffmpeg_cmd[*]}" 'BEGIN {
    printf "ours   process: %8.2f ms\n", o / 1000
    printf "ffmpeg process: %8.2f ms   (%s)\n", f / 1000, c
    printf "ratio ffmpeg/ours: %.1fx (above 1: ours is faster)\n", f / o
}' 
