#!/usr/bin/env bash
# Plays a 60 s 1280x720 30 fps H.264 + Vorbis file to the end, all under one Xvfb, and prints CPU
# seconds per media second, peak RSS and the ratios of:
#   floor        gst-launch-1.0 decoding both streams to fakesink as fast as it can (median of 3)
#   floor-paced  the same decoding paced to real time (fakesink sync=true), what any player pays
#   ximagesink   GStreamer's own X11 picture sink on the same decoding, for reference
#   mpv          mpv --vo=x11 --ao=null at the same window size
#   zintaro      our video pane (play_file) in overlay mode, the player's default: the pane
#                converts the decoder's pictures straight into the window's buffer
#   zintaro-filter  the same in filter mode, through the converter and the caption element
#   zintaro-app  the whole program (build/dist/zintaro) playing the file in its main window as it
#                starts (picture scaled into its picture area, web panels showing their off-line
#                page): the main process, and in brackets its browser helper processes
# Then measures +-10 s seek latency in our pane.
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

# shellcheck source=bench/xvfb.sh
source bench/xvfb.sh
start_xvfb 1920x1080x24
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
decode="filesrc location=$media ! decodebin name=d d. ! audio/x-raw ! queue ! fakesink sync=SYNC"
decode="$decode d. ! video/x-raw ! queue"
for run in 1 2 3; do
    # shellcheck disable=SC2086
    measure floor-$run gst-launch-1.0 -q ${decode//SYNC/false} ! fakesink sync=false >>"$results"
done
# shellcheck disable=SC2086
measure floor-paced gst-launch-1.0 -q ${decode//SYNC/true} ! fakesink sync=true >>"$results"
# shellcheck disable=SC2086
measure ximagesink gst-launch-1.0 -q ${decode//SYNC/true} ! videoconvert ! ximagesink \
    >>"$results"
measure mpv mpv --no-config --really-quiet --vo=x11 --ao=null --geometry=1280x720 \
    "$media" >>"$results"
measure zintaro "$player" "$media" --size 1280x720 --overlay >>"$results"
measure zintaro-filter "$player" "$media" --size 1280x720 >>"$results"
# The whole program does not quit at the end of the media: it runs 62 s, and its CPU is read from
# /proc before it is stopped.
cmake --build "$build" --target zintaro -j2 >/dev/null
python3 - "$build/dist/zintaro" "$media" "$work" >>"$results" <<'PY'
import os, subprocess, sys, time
program, media, work = sys.argv[1:]
env = dict(os.environ, XDG_CONFIG_HOME=f"{work}/config", XDG_RUNTIME_DIR=f"{work}/runtime")
os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
tick = os.sysconf("SC_CLK_TCK")
def cpu(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick
def children(pid):
    out = subprocess.run(["pgrep", "-P", str(pid)], capture_output=True, text=True).stdout
    return [int(p) for p in out.split()]
player = subprocess.Popen([program, media], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
time.sleep(62)
main = cpu(player.pid)
helpers = sum(cpu(c) for c in children(player.pid))
rss = max(int(l.split()[1]) for l in open(f"/proc/{player.pid}/status") if l.startswith("VmHWM"))
player.terminate()
player.wait()
print(f"zintaro-app {main:.2f} {rss / 1024:.1f} 62.0 {helpers:.2f}")
PY

python3 - "$results" <<'PY'
import statistics, sys
rows = {}
helpers = 0.0
for line in open(sys.argv[1]):
    name, cpu, rss, wall, *extra = line.split()
    rows[name] = (float(cpu), float(rss), float(wall))
    if extra:
        helpers = float(extra[0])
floors = sorted((rows.pop(f"floor-{i}") for i in (1, 2, 3)), key=lambda r: r[0])
rows["floor"] = floors[1]
media_s = 60.0
names = ("floor", "floor-paced", "ximagesink", "mpv", "zintaro", "zintaro-filter", "zintaro-app")
print(f"{'run':15} {'cpu s':>8} {'cpu s/media s':>14} {'peak RSS MB':>12} {'wall s':>7}")
for name in names:
    cpu, rss, wall = rows[name]
    print(f"{name:15} {cpu:8.2f} {cpu / media_s:14.3f} {rss:12.1f} {wall:7.1f}")
print(f"floor runs (cpu s): {', '.join(f'{r[0]:.2f}' for r in floors)}")
for ours in ("zintaro", "zintaro-filter", "zintaro-app"):
    cpu = rows[ours][0]
    print(f"{ours:15} / floor {cpu / rows['floor'][0]:.2f} (target <= 1.5), "
          f"/ floor-paced {cpu / rows['floor-paced'][0]:.2f}, "
          f"/ mpv {cpu / rows['mpv'][0]:.2f} (target <= 1.0)")
print(f"zintaro-app: browser helper processes {helpers:.2f} cpu s besides the main process")
print(f"ximagesink      / floor {rows['ximagesink'][0] / rows['floor'][0]:.2f}, "
      f"/ floor-paced {rows['ximagesink'][0] / rows['floor-paced'][0]:.2f}")
PY

echo "overlay mode:"
"$player" "$media" --size 1280x720 --overlay --seek 2>/dev/null
echo "filter mode:"
"$player" "$media" --size 1280x720 --seek 2>/dev/null
