#!/usr/bin/env python3
"""A two-way video call with voice between two zt-phone processes through zt-agent on loopback
(phones on 127.0.0.2 and 127.0.0.3, the same media ports), each with a 30 frames per second
test-pattern camera and a test tone as microphone. The camera gives 176 x 144, the size the
engine asks a device for (--camera-size gives another; the engine then scales each frame):

- CPU of one side: B's process (camera conversion, one picture in eleven coded and sent, A's
  pictures decoded and drawn, the cam window painted, the voice both ways) over the measured
  part of the call, as a share of one core;

Prints B's CPU beside the target (under 5 % of a core).

usage: run_video_bench.py [--seconds 20] [--camera-size 176x144] [--build BUILD_DIR]
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

CAMERA = "videotestsrc is-live=true pattern={} ! video/x-raw,width={},height={},framerate=30/1"


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wait_for_line(path, line, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if os.path.exists(path) and line in open(path, encoding="utf-8").read().splitlines():
            return True
        time.sleep(0.05)
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--camera-size", default="176x144", help="WIDTHxHEIGHT")
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()
    width, height = args.camera_size.split("x")
    dist = os.path.join(args.build, "dist")
    work = tempfile.mkdtemp(prefix="video-bench-")

    agent = subprocess.Popen([os.path.join(args.build, "tools", "zt-agent"), "--listen",
                              "127.0.0.1", "--tcp-port", "0", "--udp-port", "0"],
                             stdout=subprocess.PIPE, text=True)
    words = agent.stdout.readline().split()  # "zt-agent tcp PORT udp PORT"
    agent_address = f"127.0.0.1:{words[2]}"
    base = 30000 + 4 * random.randrange(0, 6000)

    def phone(name, number, ip, pattern, freq, extra):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                   ZINTARO_PHONE_CAMERA=CAMERA.format(pattern, width, height),
                   ZINTARO_PHONE_AUDIO_SRC=f"audiotestsrc is-live=true freq={freq}",
                   ZINTARO_PHONE_AUDIO_SINK="fakesink sync=true")
        return subprocess.Popen([os.path.join(dist, "zt-phone"), "--agent", agent_address,
                                 "--id", name, "--number", number, "--local-ip", ip,
                                 "--media-port", str(base), "--events",
                                 os.path.join(work, name + ".events")] + extra,
                                env=env, cwd=work, stderr=subprocess.DEVNULL)

    b = phone("bob", "0702", "127.0.0.3", "ball", 660, ["--answer"])
    wait_for_line(os.path.join(work, "bob.events"), "0 1", 15)
    a = phone("alice", "0701", "127.0.0.2", "smpte", 440, ["--call", "0702"])
    try:
        if not wait_for_line(os.path.join(work, "alice.events"), "5 1", 20):
            sys.exit("the call did not connect")
        time.sleep(2.0)
        cpu0, t0 = cpu_seconds(b.pid), time.monotonic()
        time.sleep(args.seconds)
        cpu1, t1 = cpu_seconds(b.pid), time.monotonic()
    finally:
        for p in (a, b, agent):
            p.terminate()
        for p in (a, b, agent):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()

    cpu = 100.0 * (cpu1 - cpu0) / (t1 - t0)
    print(f"CPU of one side of a two-way video call with voice (B's zt-phone, 30 frames per "
          f"second test-pattern camera at {width} x {height}, the pattern drawn in the same "
          f"process): {cpu:.2f} % of one core (target under 5 %)")


if __name__ == "__main__":
    main()
