#!/usr/bin/env python3
"""Start-up time of zintaro beside a bare two-view browser program (the floor).

Serves two portal pages from a small HTTP server on 127.0.0.1, then starts each program
several times (alternating) and reads their timing lines. Prints, per program, the median time
from launch to the window shown and to both portal pages ready, and the ratio player / floor.

    run_startup_bench.py [--build BUILD_DIR] [--runs N]

Needs an X display (DISPLAY) or runs on the offscreen platform.
"""
import argparse
import http.server
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

PAGE = (b"<!DOCTYPE html><html><head><meta charset='utf-8'><title>portal</title>"
        b"<script>function GetWebPage0(){return 0;}</script></head>"
        b"<body style='background:#222;color:#ddd'>portal page</body></html>")


class Portal(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(PAGE)))
        self.end_headers()
        self.wfile.write(PAGE)

    def log_message(self, *args):
        pass


def run_once(command, env, timeout=30.0):
    """Launches `command`; returns (window ms, both pages ms) after launch, or None."""
    marks = {}
    start = time.monotonic() * 1000.0
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True, errors="replace")
    deadline = time.monotonic() + timeout
    try:
        for line in proc.stderr:
            if line.startswith("zintaro-trace "):
                _, mark, value = line.split()
                marks[mark] = float(value) - start
            if {"window-shown", "play-panel-ready", "mode-panel-ready"} <= marks.keys():
                break
            if time.monotonic() > deadline:
                break
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    if not {"window-shown", "play-panel-ready", "mode-panel-ready"} <= marks.keys():
        return None
    return marks["window-shown"], max(marks["play-panel-ready"], marks["mode-panel-ready"])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.dirname(here))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    player = os.path.join(args.build, "dist", "zintaro")
    bare = os.path.join(args.build, "bench", "bare_webview")
    for program in (player, bare):
        if not os.access(program, os.X_OK):
            sys.exit(f"missing {program}: build zintaro and bare_webview first")

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Portal)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    host = f"127.0.0.1:{server.server_address[1]}"

    work = tempfile.mkdtemp(prefix="zt-startup-")
    try:
        # A program folder of its own: the player, its local pages and a server list.
        folder = os.path.join(work, "program")
        os.makedirs(os.path.join(folder, "system"))
        shutil.copy2(player, folder)
        shutil.copytree(os.path.join(args.build, "dist", "web"), os.path.join(folder, "web"))
        with open(os.path.join(folder, "system", "server.ini"), "w") as f:
            f.write(f"[SITE]\nSETPOS=1\nSITE1={host}\n")
        with open(os.path.join(folder, "system", "system.ini"), "w") as f:
            f.write("[COMMON]\nLOADTRAY=0\nMULTIEXEC=1\n")
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)

        env = dict(os.environ, ZINTARO_TRACE_STARTUP="1", XDG_RUNTIME_DIR=runtime,
                   QTWEBENGINE_DISABLE_SANDBOX="1")
        if not env.get("DISPLAY"):
            env["QT_QPA_PLATFORM"] = "offscreen"
        left = f"http://{host}/ZintarSection/Process/g_logo.asp"
        right = f"http://{host}/ZintarSection/Process/g_main.asp?page=0&subpage=0"
        commands = {"zintaro": [os.path.join(folder, "zintaro")],
                    "bare webview": [bare, left, right]}
        results = {name: [] for name in commands}
        run_once(commands["bare webview"], env)  # warm the disk cache for both
        run_once(commands["zintaro"], env)
        for _ in range(args.runs):
            for name, command in commands.items():
                result = run_once(command, env)
                if result:
                    results[name].append(result)
    finally:
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)

    medians = {}
    print(f"{'program':<14}{'runs':>6}{'window shown ms':>18}{'pages ready ms':>17}")
    for name, values in results.items():
        if not values:
            sys.exit(f"{name}: no complete run")
        window = statistics.median(v[0] for v in values)
        ready = statistics.median(v[1] for v in values)
        medians[name] = (window, ready)
        print(f"{name:<14}{len(values):>6}{window:>18.0f}{ready:>17.0f}")
    (pw, pr), (bw, br) = medians["zintaro"], medians["bare webview"]
    print(f"ratio zintaro / bare: window shown {pw / bw:.2f}x, pages ready {pr / br:.2f}x "
          f"(target within 1.30x)")


if __name__ == "__main__":
    main()
