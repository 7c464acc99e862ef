#!/usr/bin/env bash
# The whole program playing a file against mpv on the same file, in one run, at two sizes
# (640x360 and 1280x720, 30 s of 30 fps H.264 + Vorbis each), all under one Xvfb:
#   paced     gst-launch-1.0 decoding both streams paced to real time (fakesink sync=true): what
#             any player pays for the decoding alone
#   mpv       mpv --vo=x11 --ao=null, its window at the clip's size
#   zintaro   build/dist/zintaro with the file (all its processes: the player and the browser's
#             helper processes), its picture area as it opens; it does not quit at the end, so its
#             CPU is read from /proc just after the media's end
# Prints CPU seconds and the ratios zintaro / mpv (target <= 1.0) and zintaro / paced (target
# <= 1.2), also without what the program's start costs (the same time started without a file).
# The four runs are made ZT_BENCH_ROUNDS times in turn (default 3); each round's ratios are
# printed and the medians quoted: one round's ratio moves by a tenth from one run to the next.
#   bench/playback/run_app_bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(readlink -f "${1:-build}")
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
[ -n "${ZT_BENCH_NO_BUILD:-}" ] || cmake --build "$build" --target zintaro -j2 >/dev/null
command -v mpv >/dev/null || { echo "mpv is missing (scripts/install-deps installs it)"; exit 1; }

seconds=30
# shellcheck source=bench/xvfb.sh
source bench/xvfb.sh
start_xvfb 1920x1080x24
pids+=("$xvfb_pid")
export ZINTARO_AUDIO_SINK="fakesink sync=true" QTWEBENGINE_DISABLE_SANDBOX=1

# A program folder of the run's own: links to the built one, the file types already registered
# (a first start is not playback), the portal at a port where nothing listens.
folder=$work/program
mkdir -p "$folder/system"
for item in "$build"/dist/*; do [ "$(basename "$item")" = system ] || ln -s "$item" "$folder/"; done
printf '[SITE]\nSETPOS=1\nSITE1=127.0.0.1:9\n' >"$folder/system/server.ini"
printf '[EXTENSION]\nAPPLY=1\n' >"$folder/system/system.ini"

for size in 640x360 1280x720; do
    w=${size%x*}
    h=${size#*x}
    media=$work/clip-$size.mkv
    gst-launch-1.0 -q videotestsrc num-buffers=$((seconds * 30)) pattern=ball motion=sweep \
        ! video/x-raw,format=I420,width=$w,height=$h,framerate=30/1 \
        ! x264enc speed-preset=veryfast key-int-max=60 bitrate=$((w * h / 300)) ! h264parse \
        ! matroskamux name=mux ! filesink location="$media" \
        audiotestsrc num-buffers=$((seconds * 44100 / 1024 + 1)) samplesperbuffer=1024 \
        ! audioconvert ! vorbisenc ! mux.
    # A runtime folder of its own: a player already running under the user's would take the
    # file over (hand-over) and this one would exit at once.
    mkdir -m 700 -p "$work/runtime"
    XDG_RUNTIME_DIR=$work/runtime HOME=$work/home XDG_CONFIG_HOME=$work/home/config \
        XDG_DATA_HOME=$work/home/data python3 - "$size" "$media" "$build/dist/zintaro" "$folder" \
        "$seconds" "${ZT_BENCH_ROUNDS:-3}" <<'PY'
import os, resource, statistics, subprocess, sys, time
size, media, program, folder, seconds, rounds = sys.argv[1:7]
rounds = int(rounds)
seconds = float(seconds)
tick = os.sysconf("SC_CLK_TCK")

def finished(cmd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime + after.ru_stime) - (before.ru_utime + before.ru_stime)

def tree_cpu(pid):
    total, todo = 0.0, [pid]
    while todo:
        p = todo.pop()
        try:
            fields = open(f"/proc/{p}/stat").read().rsplit(")", 1)[1].split()
            # own time and that of reaped children
            total += sum(int(f) for f in fields[11:15]) / tick
            todo += [int(c) for c in open(f"/proc/{p}/task/{p}/children").read().split()]
        except OSError:
            pass
    return total

w, h = size.split("x")
decode = (f"filesrc location={media} ! decodebin name=d d. ! audio/x-raw ! queue ! fakesink "
          f"sync=true d. ! video/x-raw ! queue ! fakesink sync=true").split()
env = dict(os.environ, ZINTARO_PROGRAM_FOLDER=folder)

def program_run(arguments):
    player = subprocess.Popen([program] + arguments, env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    time.sleep(seconds + 4)  # start-up and the whole clip
    cpu = tree_cpu(player.pid)
    player.terminate()
    player.wait(timeout=20)
    return cpu

ratios = {"/mpv": [], "/paced": [], "/mpv without the start": [], "/paced without the start": []}
for round in range(1, rounds + 1):
    paced = finished(["gst-launch-1.0", "-q"] + decode)
    mpv = finished(["mpv", "--no-config", "--really-quiet", "--vo=x11", "--ao=null",
                    f"--geometry={w}x{h}", media])
    ours = program_run([media])
    # The same time without a file: what starting the program (its browser panels) costs.
    start = program_run([])
    print(f"{size:9} round {round}: paced {paced:5.2f} s   mpv {mpv:5.2f} s   zintaro {ours:5.2f} s "
          f"(start alone {start:4.2f} s)   zintaro/mpv {ours / mpv:4.2f}   "
          f"zintaro/paced {ours / paced:4.2f}", flush=True)
    ratios["/mpv"].append(ours / mpv)
    ratios["/paced"].append(ours / paced)
    ratios["/mpv without the start"].append((ours - start) / mpv)
    ratios["/paced without the start"].append((ours - start) / paced)
median = {key: statistics.median(values) for key, values in ratios.items()}
print(f"{size:9} median of {rounds}: zintaro/mpv {median['/mpv']:4.2f} (target <= 1.0)   "
      f"zintaro/paced {median['/paced']:4.2f} (target <= 1.2)   without the start: "
      f"/mpv {median['/mpv without the start']:4.2f}, "
      f"/paced {median['/paced without the start']:4.2f}")
PY
done
