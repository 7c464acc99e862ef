#!/usr/bin/env bash
# MorvaFinder on one desktop (run inside Xvfb), as the desktop starts it for a `zintaro:` URL:
# with no player installed it asks to install, downloads NFILE from the demo portal with its
# progress window, runs the installer, waits for "Ver", starts the installed player and hands
# it the request; started again while that player runs, it hands the request over at once
# without a question. Screenshots go to $ZT_SHOTS (default: the work folder).
#
#   finder_flow.sh BUILD_DIR
name=finder_flow
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
mkdir -p "$work/installers"
export ZINTARO_SETUP_TARGET=$work/new ZINTARO_SETUP_AUTO=1

start_portal --latest-version 1.0.7 --installers "$work/installers"

# The program folder names this portal; the full installer carries it as version 1.0.7.
cp -a "$build/dist" "$work/folder"
printf '[SITE]\nSETPOS=1\nSITE1=127.0.0.1:%s\n' "$port" > "$work/folder/system/server.ini"
"$build/tools/zt-setup" --pack "$work/folder" --version 1.0.7 --kind full \
    --output "$work/installers/ZintaroSetup" --exclude '*demo*'

nfile="http%3A%2F%2F127.0.0.1%3A${port}%2FUpdate%2Ffiles%2FZintaroSetup"
"$work/folder/MorvaFinder" "zintaro:?CODE=1&NUM=123&SAMPLE=1&KEY=5&VER=1.0.7&NFILE=$nfile" \
    > "$work/finder1.out" 2> "$work/finder1.log" &
finder=$!
pids+=($finder)
question=$(wait_window "확인" 20) || fail "no install question"
sleep 0.5
shot finder-1-question
xdotool windowfocus --sync "$question" key Return
wait_window "진타로\(ZINTARO\) - InstallShield Wizard" 60 > /dev/null || fail "no installer window"
shot finder-2-installer
for _ in $(seq 1 120); do kill -0 "$finder" 2>/dev/null || break; sleep 0.5; done
kill -0 "$finder" 2>/dev/null && fail "MorvaFinder did not end"
wait "$finder" || fail "MorvaFinder failed"
grep -qx QuitMsg "$work/finder1.out" || fail "no QuitMsg"
grep -q '^Ver="1.0.7"' "$work/config/zintaro/registry/HKLM.ini" || fail "no Ver 1.0.7"
[ -S "$work/run/zintaro/ZINTARO" ] || fail "no player runs"
grep -q "GET /Update/files/ZintaroSetup 200" "$work/portal.log" || fail "NFILE was not fetched"
sleep 2
shot finder-3-player

# The installed player holds the request until its start-up ends: the portal announces a newer
# version, so the update question comes first; declined, the player opens the request.
film='zt_movieplay\.asp'
question=$(wait_window "버젼확인" 60) || fail "the installed player asked no update question"
xdotool windowfocus --sync "$question" key Escape
wait_request "POST /ZintarSection/Process/$film\?force=5&tfont=[^ ]*&caption=123 200 [0-9]+ form sample=1\$" 30 ||
    fail "the launched player did not start the sample page of film 123 with force 5"
sleep 2
shot finder-4-film

# The player runs now: the request goes straight to it, without a question.
timeout 20 "$work/folder/MorvaFinder" "zintaro:?CODE=1&NUM=123&SAMPLE=1&KEY=5&VER=1.0.6" \
    > "$work/finder2.out" 2> "$work/finder2.log" || fail "second MorvaFinder failed"
[ "$(cat "$work/finder2.out")" = "QuitMsg" ] || fail "expected one QuitMsg: $(cat "$work/finder2.out")"
for _ in $(seq 1 150); do
    [ "$(grep -c "$film" "$work/portal.log")" = 2 ] && break
    sleep 0.2
done
[ "$(grep -c "$film" "$work/portal.log")" = 2 ] || fail "the running player did not take the second request"
echo "finder_flow: passed ($work)"
