#!/usr/bin/env bash
# The whole program at rest: zintaro started with nothing to play, left alone for 10 s once it
# has settled, with the portal reachable (the demo portal on a free port) and unreachable
# (nothing listens at the portal's address). Prints, for all its processes together (the player
# and the browser's helper processes), the CPU used in per cent of one core (target < 1%) and
# the wake-ups (context switches) per second, per process.
#   bench/rest/run_rest_bench.sh [BUILD_DIR] [SETTLE_S]      (default build, 20 s)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(readlink -f "${1:-build}")
settle=${2:-20}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# ZT_BENCH_NO_BUILD=1: measure the build as it is (another tree's, for a before/after).
[ -n "${ZT_BENCH_NO_BUILD:-}" ] || cmake --build "$build" --target zintaro zt-portal -j2 >/dev/null

# shellcheck source=bench/xvfb.sh
source bench/xvfb.sh
start_xvfb 1600x1000x24
pids+=("$xvfb_pid")
export ZINTARO_AUDIO_SINK="fakesink sync=true" QTWEBENGINE_DISABLE_SANDBOX=1

# A program folder of the run's own (links to the built one) whose server.ini names the portal.
folder_for() {
    local folder=$work/program-$1
    mkdir -p "$folder/system"
    for item in "$build"/dist/*; do
        [ "$(basename "$item")" = system ] || ln -s "$item" "$folder/"
    done
    printf '[SITE]\nSETPOS=1\nSITE1=%s\n\n[VOIP]\nA_IP=127.0.0.1\n' "$2" >"$folder/system/server.ini"
    # A first start registers the file types; that is not rest.
    printf '[EXTENSION]\nAPPLY=1\n' >"$folder/system/system.ini"
    echo "$folder"
}

"$build/tools/zt-portal" --port 0 >"$work/portal.out" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do grep -q listening "$work/portal.out" && break; sleep 0.1; done
portal=$(sed -n 's|.*http://\(127.0.0.1:[0-9]*\)/.*|\1|p' "$work/portal.out")
# A loopback port that nothing listens on: connections are refused at once.
closed=127.0.0.1:9

for row in "reachable $portal" "unreachable $closed"; do
    set -- $row
    folder=$(folder_for "$1" "$2")
    HOME=$work/home-$1 XDG_CONFIG_HOME=$work/home-$1/config XDG_DATA_HOME=$work/home-$1/data \
        python3 - "$1" "$build/dist/zintaro" "$folder" "$settle" <<'PY'
import os, subprocess, sys, time
name, program, folder, settle = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
env = dict(os.environ, ZINTARO_PROGRAM_FOLDER=folder)
tick = os.sysconf("SC_CLK_TCK")

def tree(pid):
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        try:
            todo += [int(c) for c in open(f"/proc/{p}/task/{p}/children").read().split()]
        except OSError:
            pass
    return out

def sample(pids):
    rows = {}
    for p in pids:
        try:
            fields = open(f"/proc/{p}/stat").read().rsplit(")", 1)[1].split()
            comm = open(f"/proc/{p}/comm").read().strip()
            switches = 0
            for t in os.listdir(f"/proc/{p}/task"):
                for line in open(f"/proc/{p}/task/{t}/status"):
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
            rows[p] = (comm, (int(fields[11]) + int(fields[12])) / tick, switches)
        except OSError:
            pass
    return rows

player = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(settle)
pids = tree(player.pid)
before, start = sample(pids), time.monotonic()
time.sleep(10)
after, wall = sample(pids), time.monotonic() - start
player.terminate()
player.wait(timeout=20)
total_cpu = sum(after[p][1] - before[p][1] for p in after if p in before)
print(f"portal {name:12} all processes: {100 * total_cpu / wall:5.2f}% of a core (target < 1%)")
for p in sorted(after):
    if p in before:
        comm, cpu, sw = after[p]
        print(f"    {comm:18} pid {p:7}  {100 * (cpu - before[p][1]) / wall:5.2f}%"
              f"  {(sw - before[p][2]) / wall:7.1f} wake-ups/s")
PY
done
