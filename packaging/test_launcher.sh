#!/usr/bin/env bash
# The launcher of an installed player, with a stand-in program that reports what it got:
# installed under a prefix with a quote, a blank and a dollar in it, started twice. Checks that
# the program runs with the user's own program folder and the arguments as given, that the
# user's settings survive the next start while files new in the installation arrive, and that
# the folder's own `zintaro` (what the desktop entry runs) starts it the same way.
#   packaging/test_launcher.sh BUILD_DIR
set -euo pipefail
build=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/pre fix'\$x"
cmake --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/lib/zintaro"
printf '#!/bin/sh\necho "folder=$ZINTARO_PROGRAM_FOLDER"\nfor a in "$@"; do echo "arg=[$a]"; done\n' \
    >"$program/zintaro"
export HOME="$work/home"
unset XDG_DATA_HOME
user="$HOME/.local/share/zintaro/program"
fail() { echo "FAIL: $*"; exit 1; }

out=$("$prefix/bin/zintaro" "a b" 'c"d')
[ "$out" = "folder=$user
arg=[a b]
arg=[c\"d]" ] || fail "first start: $out"
[ -w "$user/system/server.ini" ] || fail "system/ is not the user's"
[ "$(readlink -f "$user/web")" = "$(readlink -f "$program/web")" ] || fail "web is not linked"

echo "[SITE]" >"$user/system/server.ini"  # the user's change
echo "new" >"$program/system/new.ini"     # a file new in the installation
out=$("$user/zintaro" x)
[ "$out" = "folder=$user
arg=[x]" ] || fail "the folder's own start: $out"
"$prefix/bin/zintaro" >/dev/null
[ "$(cat "$user/system/server.ini")" = "[SITE]" ] || fail "the user's settings were replaced"
[ -f "$user/system/new.ini" ] || fail "a new installed file did not arrive"
echo "launcher: ok"
