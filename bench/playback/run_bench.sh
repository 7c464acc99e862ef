#!/usr/bin/env bash
# Plays a 60 s 1280x720 30 fps H.264 + Vorbis file to the end with (a) the decode floor
# (gst-launch-1.0 decoding to fakesink), (b) mpv --vo=x11 --ao=null and (c) our video pane
# (play_file, filter mode with the caption element), all under one Xvfb, and prints CPU
# seconds per media second, peak RSS and the ratios. Then measures +-10 s seek latency in our
# pane.
#   bench/playback/run_bench.sh [BUILD_DIR]      (default build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
player="$build/bench/play_file"
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The player with its caption element in the picture path, as filter mode plays.
cmake --build "$build" --target play_file gstcaptrel -j2 >/dev/null
export GST_PLUGIN_PATH="$PWD/$build/dist/gstreamer-1.0"
if ! command -v mpv >/dev/null; then
    apt-get install -y -q mpv >/dev/null || { apt-get update -q >/dev/null && apt-get install -y -q mpv >/dev/null; }
fi

media="$work/bench.mkv"
echo "making 60 s of 1280x720 30 fps ..."
gst-launch-1.0 -q videotestsrc num-buffers=1800 pattern=ball motion=sweep \
    ! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 \
    ! x264enc speed-preset=veryfast key-int-max=60 bitrate=3000 ! h264parse \
    ! matroskamux name=mux ! filesink location="$media" \
    audiotestsrc num-buffers=2584 samplesperbuffer=1024 ! audioconvert ! vorbisenc ! mux.

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display
export ZINTARO_AUDIO_SINK="fakesink sync=true"

# measure NAME COMMAND...: runs it, prints "NAME cpu_s rss_mb wall_s"
measure() {
    local name=$1
    shift
    python3 - "$name" "$@" <<'PY'
import resource, subprocess, sys, time
name, cmd = sys.argv[1], sys.argv[2:]
start = time.monotonic()
subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
wall = time.monotonic() - start
use = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{name} {use.ru_utime + use.ru_stime:.2f} {use.ru_maxrss / 1024:.1f} {wall:.1f}")
PY
}

results="$work/results"
measure floor gst-launch-1.0 -q filesrc location="$media" ! decodebin name=d \
    d. ! queue ! fakesink sync=false d. ! queue ! fakesink sync=false >>"$results"
measure mpv mpv --no-config --really-quiet --vo=x11 --ao=null --geometry=1280x720 \
    "$media" >>"$results"
measure zintaro "$player" "$media" --size 1280x720 >>"$results"

python3 - "$results" <<'PY'
import sys
rows = {}
for line in open(sys.argv[1]):
    name, cpu, rss, wall = line.split()
    rows[name] = (float(cpu), float(rss), float(wall))
media_s = 60.0
print(f"{'run':10} {'cpu s':>8} {'cpu s/media s':>14} {'peak RSS MB':>12} {'wall s':>7}")
for name in ("floor", "mpv", "zintaro"):
    cpu, rss, wall = rows[name]
    print(f"{name:10} {cpu:8.2f} {cpu / media_s:14.3f} {rss:12.1f} {wall:7.1f}")
ours = rows["zintaro"][0]
print(f"ratio zintaro / decode floor: {ours / rows['floor'][0]:.2f} (target <= 1.5)")
print(f"ratio zintaro / mpv:          {ours / rows['mpv'][0]:.2f} (target <= 1.0)")
PY

"$player" "$media" --size 1280x720 --seek 2>/dev/null
