#!/usr/bin/env bash
# A start while the running player shuts down (run inside Xvfb, on a session bus of its own):
# the player is asked to quit over the session bus and started again at once with a film. A
# player that is going takes no more files, so the new start runs a player of its own, which
# plays the film; before, the file went to the going player and no player was left.
#
#   restart_while_closing.sh BUILD_DIR
if [ -z "${ZT_OWN_BUS:-}" ]; then
    ZT_OWN_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
name=restart_while_closing
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

gst-launch-1.0 -q videotestsrc num-buffers=250 ! video/x-raw,width=320,height=240,framerate=25/1 \
    ! jpegenc ! avimux ! filesink location="$work/film.avi"
cp -a "$build/dist" "$work/folder"
# No portal: the player starts on its local pages.
printf '[SITE]\nSETPOS=1\nSITE1=127.0.0.1:9\n' > "$work/folder/system/server.ini"

# The names on the bus that belong to players.
players() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.ListNames | grep -o "org\.mpris\.MediaPlayer2\.zintaro[^']*"
}
status() {
    gdbus call --session --dest "$1" --object-path /org/mpris/MediaPlayer2 \
        --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player \
        PlaybackStatus 2>/dev/null || true
}

(cd "$work/folder" && exec ./zintaro) > "$work/first.log" 2>&1 &
first=$!
pids+=("$first")
for _ in $(seq 1 150); do
    [ -S "$work/run/zintaro/ZINTARO" ] && [ -n "$(players || true)" ] && break
    sleep 0.2
done
[ -S "$work/run/zintaro/ZINTARO" ] || fail "the first player has no local socket"
[ -n "$(players || true)" ] || fail "the first player is not on the session bus"
sleep 2

gdbus call --session --dest org.mpris.MediaPlayer2.zintaro --object-path /org/mpris/MediaPlayer2 \
    --method org.mpris.MediaPlayer2.Quit > /dev/null || fail "the first player took no Quit"
(cd "$work/folder" && exec ./zintaro "$work/film.avi") > "$work/second.log" 2>&1 &
second=$!
pids+=("$second")

for _ in $(seq 1 40); do kill -0 "$first" 2>/dev/null || break; sleep 0.25; done
kill -0 "$first" 2>/dev/null && fail "the first player did not quit"
sleep 1
kill -0 "$second" 2>/dev/null || fail "the second start handed its film to the player that was going"
# The going player gave its bus name up with its local socket: the new one has it.
playing=""
for _ in $(seq 1 60); do
    playing=$(status org.mpris.MediaPlayer2.zintaro)
    [ "$playing" = "(<'Playing'>,)" ] && break
    sleep 0.5
done
[ "$playing" = "(<'Playing'>,)" ] ||
    fail "the second player does not play the film under the player's name: $(players || true)"
shot restart-while-closing
echo "restart_while_closing: passed"
