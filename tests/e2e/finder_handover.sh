#!/usr/bin/env bash
# A `zintaro:` URL handed to a running player (run inside Xvfb): the player runs against the
# demo portal, MorvaFinder is started with the URL as the desktop starts it, and the portal's
# request log shows the film page the player asked for: film 123 as a sample with force text 5.
# Screenshots go to $ZT_SHOTS (default: the work folder).
#
#   finder_handover.sh BUILD_DIR
name=finder_handover
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
on_failure() {
    echo "--- portal log" >&2
    cat "$work/portal.log" >&2 || true
}

start_portal

# The installed player: a copy of the program folder naming this portal.
cp -a "$build/dist" "$work/folder"
printf '[SITE]\nSETPOS=1\nSITE1=127.0.0.1:%s\n' "$port" > "$work/folder/system/server.ini"
(cd "$work/folder" && exec ./zintaro) > "$work/player.log" 2>&1 &
pids+=($!)
wait_request 'GET /ZintarSection/Process/g_logo\.asp[? ]' 60 ||
    fail "the player did not open its start page"
[ -S "$work/run/zintaro/ZINTARO" ] || fail "the player has no local socket"
sleep 2
shot handover-1-player
film='zt_movieplay\.asp'
grep -q "$film" "$work/portal.log" && fail "a film page was asked for before the hand-over"

timeout 20 "$work/folder/MorvaFinder" 'zintaro:?CODE=1&NUM=123&SAMPLE=1&KEY=5&VER=1.0.6' \
    > "$work/finder.out" 2> "$work/finder.log" || fail "MorvaFinder failed: $(cat "$work/finder.log")"
[ "$(cat "$work/finder.out")" = "QuitMsg" ] || fail "expected one QuitMsg: $(cat "$work/finder.out")"

# The film page of film 123, forced with text 5, posted as a sample.
wait_request "POST /ZintarSection/Process/$film\?force=5&tfont=[^ ]*&caption=123 200 [0-9]+ form sample=1\$" 30 ||
    fail "no sample film page of film 123 with force 5"
[ "$(grep -c "$film" "$work/portal.log")" = 1 ] || fail "more than one film page was asked for"
# The sample page has the player read the sample list of the same film.
wait_request 'GET /gxml/template/g_s_sample\.xml\?num=123 200 ' 30 || fail "no sample list of film 123"
sleep 2
shot handover-2-film
echo "finder_handover: passed ($work)"
