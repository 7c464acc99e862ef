# The common part of the end-to-end scripts, sourced by each after it sets `name` (its prefix in
# messages and screenshot names). Takes the build folder as $1; makes a work folder of its own
# with private XDG folders and a temp folder, starts an X server of its own, and ends at exit
# what the run started: its own children and any program it installed or copied into its work
# folder (the updater, the installer and the player start each other). The work folder goes
# with a passing run.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "/tmp/zt-$name-e2e.XXXXXX")
shots=${ZT_SHOTS:-$work}
mkdir -p "$shots" "$work/run" "$work/config" "$work/data" "$work/tmp"
chmod 700 "$work/run"
pids=()
# Prints the ids of the processes running a program from the work folder.
work_processes() {
    for proc in /proc/[0-9]*; do
        case "$(readlink "$proc/exe" 2>/dev/null)" in
            "$work"/*) echo "${proc#/proc/}" ;;
        esac
    done
}
cleanup() {
    local status=$?
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in $(work_processes); do kill "$pid" 2>/dev/null || true; done
    # Each run copies the program folder (over 100 MB): a passing run removes its work folder
    # once what ran from it has ended. A failing run keeps it for its logs, and so does a run
    # whose screenshots are in it or that sets ZT_KEEP_WORK.
    if [ "$status" != 0 ] || [ "$shots" = "$work" ] || [ -n "${ZT_KEEP_WORK:-}" ]; then
        return
    fi
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    for _ in $(seq 1 50); do
        [ -z "$(work_processes)" ] && break
        sleep 0.1
    done
    rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT
# Hook for a script's own last words before a failure exits (e.g. printing a log).
on_failure() { :; }
fail() {
    echo "$name: $*" >&2
    import -window root "$shots/$name-failure.png" 2>/dev/null || true
    on_failure
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- ${log##*/}" >&2; tail -n 15 "$log" >&2; }
    done
    exit 1
}
shot() { import -window root "$shots/$1.png"; }
# Waits (up to $2 s) for a window titled exactly $1; prints its id.
wait_window() {
    local id=""
    for _ in $(seq 1 $(( $2 * 5 ))); do
        id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
# Waits up to $2 seconds for a line of the portal log matching the extended regex $1.
wait_request() {
    for _ in $(seq 1 $(( $2 * 5 ))); do
        grep -Eq "$1" "$work/portal.log" && return 0
        sleep 0.2
    done
    return 1
}
# Starts the demo portal on a free port with the arguments given and sets `port`.
start_portal() {
    "$build/tools/zt-portal" --port 0 "$@" > "$work/portal.out" 2> "$work/portal.log" &
    pids+=($!)
    for _ in $(seq 1 50); do grep -q listening "$work/portal.out" && break; sleep 0.2; done
    port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/portal.out" | head -1)
    [ -n "$port" ] || fail "the portal did not start"
}

export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export TMPDIR=$work/tmp ZINTARO_AUDIO_SINK="fakesink sync=true" QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox"

# The X server picks a free display itself and writes its number once it accepts clients, so
# scripts run side by side never race for one display. It never resets, as a desktop's server
# does not: a server resets when its last client leaves, and a client connecting meanwhile is
# refused (3 in 300 tries here). The player quits for an update just as the updater it started
# connects, and with no other client on the display the updater then failed to start.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3> "$work/display" \
    2> "$work/xvfb.log" &
pids+=($!)
for _ in $(seq 1 100); do grep -q '^[0-9]' "$work/display" 2>/dev/null && break; sleep 0.1; done
grep -q '^[0-9]' "$work/display" || fail "no X server: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
xdotool getdisplaygeometry > /dev/null 2>&1 || fail "X server $DISPLAY accepts no client: $(cat "$work/xvfb.log")"
