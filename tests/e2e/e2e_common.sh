# The common part of the end-to-end scripts, sourced by each after it sets `name` (its prefix in
# messages and screenshot names). Takes the build folder as $1; makes a work folder of its own
# with private XDG folders and a temp folder, and ends at exit what the run started: its own
# children and any program it installed or copied into its work folder (the updater, the
# installer and the player start each other).
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "/tmp/zt-$name-e2e.XXXXXX")
shots=${ZT_SHOTS:-$work}
mkdir -p "$shots" "$work/run" "$work/config" "$work/data" "$work/tmp"
chmod 700 "$work/run"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for proc in /proc/[0-9]*; do
        case "$(readlink "$proc/exe" 2>/dev/null)" in
            "$work"/*) kill "${proc#/proc/}" 2>/dev/null || true ;;
        esac
    done
}
trap cleanup EXIT
# Hook for a script's own last words before a failure exits (e.g. printing a log).
on_failure() { :; }
fail() {
    echo "$name: $*" >&2
    import -window root "$shots/$name-failure.png" 2>/dev/null || true
    on_failure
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

export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export TMPDIR=$work/tmp ZINTARO_AUDIO_SINK="fakesink sync=true" QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox"
