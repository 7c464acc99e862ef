#!/usr/bin/env bash
# CPU of playing a 20 s 1280x720 30 fps H.264 + Vorbis file to its end in the video pane
# (bench/playback's play_file, overlay mode, under one Xvfb), with the equalizer and picture
# adjustments
#   off       switched off (the stored default)
#   neutral   switched on at their neutral values: the elements pass everything through
#   on        switched on and set (preset "저음강조", brightness, contrast, saturation, gamma,
#             hue and colour all moved)
#   bcs       as "on" with only brightness, contrast, saturation and colour moved (hue and gamma
#             neutral): the scaler's own colour tables do them in the conversion
#   huegamma  as "on" with only hue and gamma moved: the planes go through tables of their own
#             before the conversion
# In every mode the elements stay idle on these YUV pictures: the conversion to the window's
# pixels does all of it. Each is run three times, interleaved; the medians and the ratios to
# "off" are printed (target: on / off under 1.1).
#   bench/adjust/run_bench.sh [BUILD_DIR] [--filter]   (default build; --filter draws captions
#                                                       into the picture instead of overlay mode)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
drawing=--overlay
if [ "${2:-}" = "--filter" ]; then drawing=; fi
player="$build/bench/play_file"
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

cmake --build "$build" --target play_file gstcaptrel -j2 >/dev/null
# Filter mode's caption element, where the program folder keeps it.
export GST_PLUGIN_PATH="$PWD/$build/dist/gstreamer-1.0"

media="$work/bench.mkv"
echo "making 20 s of 1280x720 30 fps ..."
gst-launch-1.0 -q videotestsrc num-buffers=600 pattern=ball motion=sweep \
    ! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 \
    ! x264enc speed-preset=veryfast key-int-max=60 bitrate=3000 ! h264parse \
    ! matroskamux name=mux ! filesink location="$media" \
    audiotestsrc num-buffers=862 samplesperbuffer=1024 ! audioconvert ! vorbisenc ! mux.

# shellcheck source=bench/xvfb.sh
source bench/xvfb.sh
start_xvfb 1920x1080x24
export ZINTARO_AUDIO_SINK="fakesink sync=true"

results="$work/results"
for run in 1 2 3; do
    for mode in off neutral on bcs huegamma; do
        case $mode in
            off) flag=() ;;
            neutral) flag=(--adjust-neutral) ;;
            on) flag=(--adjust) ;;
            bcs) flag=(--adjust --picture 20,140,80,100,0,30) ;;
            huegamma) flag=(--adjust --picture 0,128,64,120,10,0) ;;
        esac
        # shellcheck disable=SC2086 # $drawing is one flag or none
        python3 - "$mode" "$player" "$media" --size 1280x720 $drawing "${flag[@]}" >>"$results" <<'PY'
import resource, subprocess, sys
name, cmd = sys.argv[1], sys.argv[2:]
subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
use = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{name} {use.ru_utime + use.ru_stime:.2f}")
PY
    done
done

python3 - "$results" <<'PY'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    name, cpu = line.split()
    runs.setdefault(name, []).append(float(cpu))
off = statistics.median(runs["off"])
print(f"{'adjustments':12} {'cpu s (median of 3)':>20} {'runs':>22} {'/ off':>7}")
for name in ("off", "neutral", "on", "bcs", "huegamma"):
    cpu = statistics.median(runs[name])
    each = ", ".join(f"{c:.2f}" for c in runs[name])
    print(f"{name:12} {cpu:20.2f} {each:>22} {cpu / off:7.3f}")
for name in ("on", "bcs", "huegamma"):
    print(f"{name} / off = {statistics.median(runs[name]) / off:.3f} (target < 1.1)")
PY
