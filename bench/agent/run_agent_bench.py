#!/usr/bin/env python3
"""zt-agent under simulated clients on loopback: each logs in and keeps alive every 2 s, a
tenth of them call each other. Prints the agent's CPU (share of one core, measured over the
steady part of the run), its peak memory, and the MAKE_CALL -> CALL_ARRIVE times, beside the
targets (CPU under 30 %, memory under 200 MB, p99 under 20 ms).

usage: run_agent_bench.py [--clients 5000] [--seconds 40] [--build BUILD_DIR]
"""
import argparse
import os
import resource
import subprocess
import sys
import time


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the whole line (12 and 13 after the name).
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--clients", type=int, default=5000)
    parser.add_argument("--seconds", type=int, default=40)
    parser.add_argument("--build", default=os.path.dirname(here))
    args = parser.parse_args()

    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, max(soft, args.clients * 2 + 100)), hard))

    agent = subprocess.Popen(
        [os.path.join(args.build, "tools", "zt-agent"), "--listen", "127.0.0.1",
         "--tcp-port", "0", "--udp-port", "0", "--keep-alive", "2"],
        stdout=subprocess.PIPE, text=True)
    try:
        words = agent.stdout.readline().split()
        tcp_port = int(words[2])
        load = subprocess.Popen(
            [os.path.join(args.build, "bench", "agent_load"), "--agent", f"127.0.0.1:{tcp_port}",
             "--clients", str(args.clients), "--seconds", str(args.seconds),
             "--keep-alive-ms", "2000"],
            stdout=subprocess.PIPE, text=True)
        # The steady part: after every client has connected and logged in.
        warm_up = min(10, args.seconds // 3)
        time.sleep(warm_up)
        cpu0, load0, t0 = cpu_seconds(agent.pid), cpu_seconds(load.pid), time.monotonic()
        time.sleep(args.seconds - warm_up - 3)
        cpu1, load1, t1 = cpu_seconds(agent.pid), cpu_seconds(load.pid), time.monotonic()
        machine_load = os.getloadavg()[0]
        memory = peak_rss_mb(agent.pid)
        out = load.communicate()[0].split()
    finally:
        agent.terminate()
        agent.wait()
    figures = dict(zip(out[0::2], out[1::2]))
    cpu = 100.0 * (cpu1 - cpu0) / (t1 - t0)
    p99 = float(figures["p99_ms"])
    print(f"clients            {figures['clients']} ({figures['logged_in']} logged in)")
    # The times below include waits for a CPU: on a busy machine they measure the machine.
    print(f"machine            {os.cpu_count()} cores, load average {machine_load:.1f}; "
          f"the client simulator took {100.0 * (load1 - load0) / (t1 - t0):.1f} % of a core")
    print(f"agent CPU          {cpu:6.1f} % of a core   (target < 30 %)   "
          f"{'ok' if cpu < 30 else 'MISSED'}")
    print(f"agent peak memory  {memory:6.1f} MB          (target < 200 MB) "
          f"{'ok' if memory < 200 else 'MISSED'}")
    print(f"MAKE_CALL->ARRIVE  p50 {figures['p50_ms']} ms, p99 {p99:.2f} ms, max "
          f"{figures['max_ms']} ms over {figures['calls']} calls (target p99 < 20 ms) "
          f"{'ok' if p99 < 20 else 'MISSED'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
