#!/usr/bin/env bash
# The whole update on one desktop (run inside Xvfb): the player started against the demo
# portal that announces 1.0.7 asks the update question; OK starts the updater, which shows the
# update page, downloads the installer with progress and starts it; when the installer's window
# is up the player quits; the installer installs into a temporary folder and records "Ver"
# 1.0.7 and "Path". Screenshots of each step go to $ZT_SHOTS (default: the work folder).
#
#   update_flow.sh BUILD_DIR
name=update_flow
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
mkdir -p "$work/installers"
export ZINTARO_SETUP_TARGET=$work/new ZINTARO_SETUP_AUTO=1

# The installer the portal offers carries this build's program folder as version 1.0.7.
"$build/tools/zt-setup" --pack "$build/dist" --version 1.0.7 --kind upgrade \
    --output "$work/installers/ZintaroUpgrade" --exclude '*demo*' --exclude system
start_portal --latest-version 1.0.7 --installers "$work/installers"

# The installed 1.0.6 player: a copy of the program folder naming this portal.
cp -a "$build/dist" "$work/old"
printf '[SITE]\nSETPOS=1\nSITE1=127.0.0.1:%s\n' "$port" > "$work/old/system/server.ini"
(cd "$work/old" && exec ./zintaro) > "$work/player.log" 2>&1 &
player=$!
pids+=($player)

question=$(wait_window "버젼확인" 90) || fail "no update question"
sleep 1
shot 1-update-question
xdotool windowfocus --sync "$question" key Return

updater=$(wait_window "진타로\(ZINTARO\) 업데이트" 30) || fail "the updater did not start"
for _ in $(seq 1 60); do kill -0 "$player" 2>/dev/null || break; sleep 0.5; done
sleep 3  # the update page
shot 2-updater-ready
xdotool windowfocus --sync "$updater" key Return

installer=$(wait_window "진타로\(ZINTARO\) - InstallShield Wizard" 60) || fail "no installer window"
shot 3-installer
for _ in $(seq 1 40); do kill -0 "$player" 2>/dev/null || break; sleep 0.5; done
kill -0 "$player" 2>/dev/null && fail "the player did not quit"
for _ in $(seq 1 60); do
    grep -q '^Ver="1.0.7"' "$work/config/zintaro/registry/HKLM.ini" 2>/dev/null && break
    sleep 0.5
done
shot 4-installed
hive=$work/config/zintaro/registry/HKLM.ini
grep -q '^Ver="1.0.7"' "$hive" || fail "no Ver 1.0.7 in $hive"
grep -q "^Path=\"$work/new/zintaro\"" "$hive" || fail "no Path in $hive"
[ -x "$work/new/zintaro" ] || fail "the player was not installed"
grep -q "ZintaroUpgrade" "$work/portal.log" || fail "the installer was not fetched"
echo "update_flow: passed ($work)"
