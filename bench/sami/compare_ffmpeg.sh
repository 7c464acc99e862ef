#!/usr/bin/env bash
# Reading 2-hour bilingual SAMI files: our reader (parse, choice of the Korean language, and a
# caption choice for every 500 ms tick of the film) against FFmpeg's SAMI demuxer and decoder on
# the same file, in one run. Two files: both languages in each block (3,000 blocks), and all
# Korean blocks before all English ones, each language with its own starts (6,000 blocks). Both
# readers are timed as whole processes (start, read, decode, parse), best of RUNS; our
# in-process time is printed beside it.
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

# Best wall time in microseconds of a command over $runs runs.
best_us() {
    local best=""
    for _ in $(seq "$runs"); do
        local t0 t1
        t0=$(date +%s%N)
        "$@" >/dev/null 2>&1
        t1=$(date +%s%N)
        local us=$(( (t1 - t0) / 1000 ))
        if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
    done
    echo "$best"
}

compare() {
    local layout=$1 file=$work/$1.smi
    "$ours" generate "$file" "$layout"
    # The plain "-f null" output has no subtitle codec and stops at once ("does not contain any
    # stream"); then FFmpeg decodes the SAMI markup to ASS into the null output, which is the
    # work we do (split blocks, read starts, convert the markup), and only demuxes when that is
    # refused.
    local ffmpeg_cmd=(ffmpeg -nostdin -v error -i "$file" -f null -)
    for alt in "-map 0 -c:s ass" "-map 0 -c copy"; do
        "${ffmpeg_cmd[@]}" >/dev/null 2>&1 && break
        # shellcheck disable=SC2206
        ffmpeg_cmd=(ffmpeg -nostdin -v error -i "$file" $alt -f null -)
    done
    local packets ours_us ffmpeg_us inproc
    packets=$(ffprobe -v error -select_streams s -count_packets \
              -show_entries stream=nb_read_packets -of csv=p=0 "$file")
    ours_us=$(best_us "$ours" parse "$file" 1)
    ffmpeg_us=$(best_us "${ffmpeg_cmd[@]}")
    inproc=$("$ours" parse "$file" 20)

    echo "== $layout: $(wc -c <"$file") bytes, $(grep -c '<SYNC' "$file") sync blocks over 2 hours"
    echo "ours, in process (read+decode+parse+choose+sort+14,400 ticks, best of 20): $inproc"
    echo "ffmpeg subtitle packets read: $packets"
    awk -v o="$ours_us" -v f="$ffmpeg_us" -v c="${ffmpeg_cmd[*]}" 'BEGIN {
        printf "ours   process: %8.2f ms\n", o / 1000
        printf "ffmpeg process: %8.2f ms   (%s)\n", f / 1000, c
        printf "ratio ffmpeg/ours: %.1fx (above 1: ours is faster)\n", f / o
    }'
}

compare mixed
compare separate
