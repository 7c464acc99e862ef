# Sourced by the benchmark scripts: start_xvfb SCREEN starts an X server on a display it picks
# itself (no race with other servers starting at the same time), waits until it accepts
# clients, exports DISPLAY and sets xvfb_pid. The server never resets (a client connecting
# while the last one leaves would be refused). Needs $work, the script's scratch folder.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3> "$work/display" 2> /dev/null &
    xvfb_pid=$!
    for _ in $(seq 1 100); do grep -q '^[0-9]' "$work/display" 2>/dev/null && break; sleep 0.1; done
    grep -q '^[0-9]' "$work/display" || { echo "no X server" >&2; exit 1; }
    export DISPLAY=":$(head -1 "$work/display")"
}
