#!/usr/bin/env bash
# The Debian package as a fresh machine gets it: builds it (cpack), installs it with dpkg -i
# (apt-get -f install brings what is missing), starts `zintaro` from PATH with a video under
# Xvfb and a session bus of its own, and asks the player on that bus whether it plays. The
# package is removed again at the end. Needs root (it installs into /usr).
#   packaging/test_deb_install.sh BUILD_DIR
set -euo pipefail
build=$(readlink -f "$1")
work=$(mktemp -d)
installed=""
cleanup() {
    if [ -n "$installed" ]; then dpkg -P zintaro >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && rm -f zintaro_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zintaro_*.deb)
installed=yes
if ! dpkg -i "$deb" >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get -f install -y -q >/dev/null
fi
[ "$(command -v zintaro)" = /usr/bin/zintaro ] || { echo "zintaro is not on PATH"; exit 1; }
desktop-file-validate /usr/share/applications/zintaro.desktop

gst-launch-1.0 -q videotestsrc num-buffers=250 ! video/x-raw,width=320,height=240,framerate=25/1 \
    ! jpegenc ! avimux ! filesink location="$work/film.avi"

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export ZINTARO_AUDIO_SINK="fakesink sync=true" QTWEBENGINE_DISABLE_SANDBOX=1
mkdir -p "$HOME"
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
    zintaro "$1" >/dev/null 2>&1 &
    player=$!
    ask() {
        gdbus call --session --dest org.mpris.MediaPlayer2.zintaro \
            --object-path /org/mpris/MediaPlayer2 \
            --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$1" \
            2>/dev/null || true
    }
    status=""
    for _ in $(seq 60); do
        status=$(ask PlaybackStatus)
        [ "$status" = "(<'"'"'Playing'"'"'>,)" ] && break
        sleep 0.5
    done
    echo "playback status: $status"
    ask Metadata
    gdbus call --session --dest org.mpris.MediaPlayer2.zintaro --object-path /org/mpris/MediaPlayer2 \
        --method org.mpris.MediaPlayer2.Quit >/dev/null 2>&1 || true
    for _ in $(seq 20); do kill -0 $player 2>/dev/null || break; sleep 0.5; done
    kill $player 2>/dev/null || true
    [ "$status" = "(<'"'"'Playing'"'"'>,)" ]
' _ "$work/film.avi"
echo "package installed, started from PATH and played"
