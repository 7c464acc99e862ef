#!/usr/bin/env python3
"""A voice call between two zt-phone processes through zt-agent on loopback (phones on
127.0.0.2 and 127.0.0.3), with GStreamer descriptions for their sound devices:

- one-way latency: A's microphone is a UDP source fed by this script with 20 ms frames of
  silence and, every 250 ms, a frame of loud tone; B's speaker is a UDP sink read by this script.
  The time from sending the tone frame to the first loud samples out of B's speaker is one
  sample: capture, A-law coding, RTP through both engines, decoding and playback hand-over.
  (A real sound card adds its own buffer on top; the test devices have none.)
- CPU of one side: B's process (capturing, coding and sending silence, receiving, decoding and
  playing A's sound) over the measured part of the call, as a share of one core.

With --pulse, B's speaker is a real sound server's device instead: a PulseAudio server of its
own with a null sink, played through pulsesink, and the script hears it on the sink's monitor
(parec), so the figure includes the device's buffer and the monitor's capture period.

Prints the median and 95th percentile latency and B's CPU beside the targets (under 100 ms,
under 3 % of a core).

usage: run_voice_bench.py [--seconds 15] [--build BUILD_DIR] [--pulse]
"""
import argparse
import array
import os
import random
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

FRAME = 160  # samples of 20 ms at 8 kHz
RAW = "audio/x-raw,format=S16LE,rate=8000,channels=1,layout=interleaved"


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def thread_seconds(pid):
    """CPU seconds of each thread of the process, by thread name (threads of one name summed)."""
    tick = os.sysconf("SC_CLK_TCK")
    seconds = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                head, tail = f.read().rsplit(")", 1)
            fields = tail.split()
            name = head.split("(", 1)[1]
            seconds[name] = seconds.get(name, 0.0) + (int(fields[11]) + int(fields[12])) / tick
        except OSError:
            pass  # the thread ended meanwhile
    return seconds


def free_udp_port(ip="127.0.0.1"):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind((ip, 0))
    port = s.getsockname()[1]
    s.close()
    return port


def wait_for_line(path, line, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if os.path.exists(path) and line in open(path, encoding="utf-8").read().splitlines():
            return True
        time.sleep(0.05)
    return False


class UdpSpeaker:
    """B's speaker as a UDP sink: datagrams of samples."""

    def __init__(self):
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind(("127.0.0.1", 0))
        self.socket.settimeout(0.01)
        self.sink = (f"audioconvert ! {RAW} ! udpsink host=127.0.0.1 "
                     f"port={self.socket.getsockname()[1]} sync=false")
        self.env = {}

    def read(self):
        """(arrival time, bytes); bytes empty when nothing came."""
        try:
            data = self.socket.recv(4096)
        except socket.timeout:
            data = b""
        return time.monotonic(), data

    def close(self):
        self.socket.close()


class PulseSpeaker:
    """B's speaker as a null sink of a PulseAudio server of our own, heard on its monitor."""

    def __init__(self, work):
        native = os.path.join(work, "native")
        env = dict(os.environ, XDG_RUNTIME_DIR=work, HOME=work)
        self.server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disable-shm=yes", "-L", f"module-native-protocol-unix auth-anonymous=1 socket={native}",
             "-L", "module-null-sink sink_name=voicebench"], env=env,
            stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(native):
                break
            time.sleep(0.05)
        time.sleep(0.3)
        self.env = {"PULSE_SERVER": f"unix:{native}"}
        self.sink = "pulsesink device=voicebench"
        self.monitor = subprocess.Popen(
            ["parec", "--device=voicebench.monitor", "--latency-msec=5", "--format=s16le",
             "--rate=8000", "--channels=1", "--raw"],
            env=dict(os.environ, **self.env), stdout=subprocess.PIPE)
        self.chunks = []
        self.lock = threading.Lock()
        threading.Thread(target=self._pump, daemon=True).start()

    def _pump(self):
        while True:
            data = os.read(self.monitor.stdout.fileno(), 320)
            if not data:
                return
            with self.lock:
                self.chunks.append((time.monotonic(), data))

    def read(self):
        with self.lock:
            if self.chunks:
                return self.chunks.pop(0)
        time.sleep(0.001)
        return time.monotonic(), b""

    def close(self):
        for p in (self.monitor, self.server):
            p.terminate()
            p.wait(5)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=15)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--pulse", action="store_true")
    args = parser.parse_args()
    dist = os.path.join(args.build, "dist")
    work = tempfile.mkdtemp(prefix="voice-bench-")

    agent = subprocess.Popen([os.path.join(args.build, "tools", "zt-agent"), "--listen",
                              "127.0.0.1", "--tcp-port", "0", "--udp-port", "0"],
                             stdout=subprocess.PIPE, text=True)
    words = agent.stdout.readline().split()  # "zt-agent tcp PORT udp PORT"
    agent_address = f"127.0.0.1:{words[2]}"
    base = 30000 + 2 * random.randrange(0, 12000)
    mic_port = free_udp_port()
    speaker = PulseSpeaker(work) if args.pulse else UdpSpeaker()

    def phone(name, number, ip, src, sink, extra):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ZINTARO_PHONE_AUDIO_SRC=src,
                   ZINTARO_PHONE_AUDIO_SINK=sink, **speaker.env)
        return subprocess.Popen([os.path.join(dist, "zt-phone"), "--agent", agent_address,
                                 "--id", name, "--number", number, "--local-ip", ip,
                                 "--media-port", str(base), "--events",
                                 os.path.join(work, name + ".events")] + extra,
                                env=env, stderr=subprocess.DEVNULL)

    b = phone("bob", "0702", "127.0.0.3", "audiotestsrc is-live=true wave=silence",
              speaker.sink, ["--answer"])
    wait_for_line(os.path.join(work, "bob.events"), "0 1", 15)
    a = phone("alice", "0701", "127.0.0.2", f'udpsrc port={mic_port} caps="{RAW}"',
              "fakesink sync=true", ["--call", "0702"])
    try:
        if not wait_for_line(os.path.join(work, "alice.events"), "5 1", 20):
            sys.exit("the call did not connect")
        time.sleep(1.0)
        mic = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        silence = array.array("h", [0] * FRAME).tobytes()
        tone = array.array("h", [12000 if (i // 4) % 2 else -12000 for i in range(FRAME)]).tobytes()
        latencies = []
        lost = 0
        pending = None  # send time of the tone frame not yet heard
        start = time.monotonic()
        cpu0, t0 = cpu_seconds(b.pid), time.monotonic()
        threads0 = thread_seconds(b.pid)
        frame_index = 0
        while time.monotonic() - start < args.seconds:
            due = start + frame_index * 0.020
            while time.monotonic() < due:
                arrived, data = speaker.read()
                if not data:
                    continue
                samples = array.array("h", data[: len(data) // 2 * 2])
                if pending is not None and samples and max(abs(s) for s in samples) > 4000:
                    latencies.append((arrived - pending) * 1000)
                    pending = None
            if pending is not None and time.monotonic() - pending > 1.0:
                lost += 1  # never came out: counted, not timed
                pending = None
            loud = frame_index % 12 == 0 and pending is None
            mic.sendto(tone if loud else silence, ("127.0.0.1", mic_port))
            if loud:
                pending = time.monotonic()
            frame_index += 1
        cpu1, t1 = cpu_seconds(b.pid), time.monotonic()
        threads1 = thread_seconds(b.pid)
    finally:
        for p in (a, b, agent):
            p.terminate()
        for p in (a, b, agent):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        speaker.close()

    if not latencies:
        sys.exit("no tone came out of B's speaker")
    latencies.sort()
    median = statistics.median(latencies)
    p95 = latencies[int(0.95 * (len(latencies) - 1))]
    cpu = 100.0 * (cpu1 - cpu0) / (t1 - t0)
    where = "a PulseAudio null sink, heard on its monitor" if args.pulse else "a UDP sink"
    print(f"one-way latency, microphone to speaker ({where}) through two engines: "
          f"{len(latencies)} tones ({lost} lost), "
          f"median {median:.1f} ms, p95 {p95:.1f} ms, max {latencies[-1]:.1f} ms "
          f"(target under 100 ms)")
    print(f"CPU of one side of the call (B's zt-phone): {cpu:.2f} % of one core (target under 3 %)")
    shares = sorted(((100.0 * (threads1.get(n, 0.0) - threads0.get(n, 0.0)) / (t1 - t0), n)
                     for n in threads1), reverse=True)
    print("  by thread: " + ", ".join(f"{n} {c:.2f} %" for c, n in shares if c >= 0.05))


if __name__ == "__main__":
    main()
