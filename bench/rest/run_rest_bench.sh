#!/usr/bin/env bash
# The whole program at rest: zintaro started with nothing to play, left alone for 10 s once it
# has settled, with the portal reachable (the demo portal on a free port) and unreachable
# (nothing listens at the portal's address). Prints, for all its processes together (the player
# and the browser's helper processes), the CPU used in per cent of one core (target < 1%) and
# the wake-ups (context switches) per second, per process and, below each process, per thread
# (threads that used at least 0.05% or woke at least once a second). On a shared machine a
# single 10 s figure moves by a factor of two from one run to the next (each wake-up costs what
# the caches left by the neighbours make it cost): each row measures several 10 s windows in a
# row (ZT_BENCH_WINDOWS, default 3) and quotes their median, with every window's figure and the
# host's steal time during it beside it.
#   bench/rest/run_rest_bench.sh [BUILD_DIR] [SETTLE_S]      (default build, 20 s)
# ZT_BENCH_ROWS="reachable" (or "unreachable") measures one of the two rows only.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(readlink -f "${1:-build}")
settle=${2:-20}
windows=${ZT_BENCH_WINDOWS:-3}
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

rows=${ZT_BENCH_ROWS:-reachable unreachable}
for row in "reachable $portal" "unreachable $closed"; do
    set -- $row
    [[ " $rows " == *" $1 "* ]] || continue
    folder=$(folder_for "$1" "$2")
    # A runtime folder of its own: a player already running under the user's would take the
    # start over (hand-over) and this one would exit at once.
    mkdir -m 700 -p "$work/runtime-$1"
    XDG_RUNTIME_DIR=$work/runtime-$1 \
        HOME=$work/home-$1 XDG_CONFIG_HOME=$work/home-$1/config XDG_DATA_HOME=$work/home-$1/data \
        python3 - "$1" "$build/dist/zintaro" "$folder" "$settle" "$windows" <<'PY'
import os, subprocess, sys, time
name, program, folder, settle = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
count = int(sys.argv[5])
env = dict(os.environ, ZINTARO_PROGRAM_FOLDER=folder)

def tree(pid):
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        try:
            # children of every thread: the browser starts its helpers from a thread of its own
            for t in os.listdir(f"/proc/{p}/task"):
                todo += [int(c) for c in open(f"/proc/{p}/task/{t}/children").read().split()]
        except OSError:
            pass
    return out

# CPU seconds of one thread, to the nanosecond (the clock ticks of /proc/PID/stat are 10 ms:
# too coarse for a few tenths of a per cent over 10 s).
def cpu_seconds(task):
    return int(open(f"{task}/schedstat").read().split()[0]) / 1e9

def switches(path):
    count = 0
    for line in open(path):
        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
            count += int(line.split()[1])
    return count

# pid -> (comm, {tid: (comm, cpu s, switches)})
def sample(pids):
    rows = {}
    for p in pids:
        try:
            threads = {}
            for t in os.listdir(f"/proc/{p}/task"):
                base = f"/proc/{p}/task/{t}"
                try:
                    threads[t] = (open(f"{base}/comm").read().strip(), cpu_seconds(base),
                                  switches(f"{base}/status"))
                except OSError:
                    pass
            rows[p] = (open(f"/proc/{p}/comm").read().strip(), threads)
        except OSError:
            pass
    return rows

player = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(settle)
if player.poll() is not None:
    sys.exit(f"portal {name}: the player ended before the measurement (code {player.returncode})")
def steal_seconds():
    # time the host gave the machine's processors to others (/proc/stat, in clock ticks): the
    # threads' own counts grow with it when the host is busy
    fields = open("/proc/stat").readline().split()
    return int(fields[8]) / os.sysconf("SC_CLK_TCK")

windows = []  # (total per cent, steal s, before, after, wall)
for _ in range(count):
    pids = tree(player.pid)
    before, steal, start = sample(pids), steal_seconds(), time.monotonic()
    time.sleep(10)
    after, wall = sample(pids), time.monotonic() - start
    windows.append((before, after, wall, steal_seconds() - steal))
player.terminate()
player.wait(timeout=20)

# (per cent of a core, wake-ups/s, name, tid) of the threads of process p alive in both samples
def thread_rows(before, after, wall, p):
    old = before[p][1]
    return [(100 * (cpu - old[t][1]) / wall, (sw - old[t][2]) / wall, tname, t)
            for t, (tname, cpu, sw) in after[p][1].items() if t in old]

def measured(before, after):
    return [p for p in sorted(after) if p in before]

def total(window):
    before, after, wall, _ = window
    return sum(row[0] for p in measured(before, after)
               for row in thread_rows(before, after, wall, p))

totals = [total(w) for w in windows]
ranked = sorted(range(len(windows)), key=lambda i: totals[i])
middle = ranked[len(ranked) // 2]
print(f"portal {name:12} all processes: {totals[middle]:5.2f}% of a core, median of "
      f"{len(windows)} windows of 10 s (target < 1%)")
print("    windows: " + ", ".join(f"{t:.2f}% (host steal {w[3]:.2f} s)"
                                   for t, w in zip(totals, windows)))
before, after, wall, _ = windows[middle]
for p in measured(before, after):
    rows = thread_rows(before, after, wall, p)
    print(f"    {after[p][0]:18} pid {p:7}  {sum(r[0] for r in rows):5.2f}%"
          f"  {sum(r[1] for r in rows):7.1f} wake-ups/s")
    for share, wakes, tname, tid in sorted(rows, reverse=True):
        if share >= 0.05 or wakes >= 1:
            print(f"        {tname:18} tid {tid:>7}  {share:5.2f}%  {wakes:7.1f} wake-ups/s")
PY
done
