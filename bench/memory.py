#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Resident memory of the editor: idle against an empty Qt main window, and with ten large missions
open against the idle editor.

Each program runs offscreen until its resident set has stopped changing (the window is shown and
painted, the event loop is waiting); then its VmRSS is read and it is ended. Runs of the three
alternate, and the medians of RUNS runs are compared.

    bench/memory.py [BUILD_DIR] [--runs N]

The ten missions are built here: 256 flight groups, 256 messages, a briefing stream of 400 words,
and every tag, string and question filled.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

from editor_runs import large_mission, offscreen_env, programs


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def settled_rss(cmd, env, settle=1.5, timeout=60.0):
    """VmRSS in KiB once it has stayed within 64 KiB for `settle` seconds."""
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        start = time.monotonic()
        last = -1
        since = start
        while True:
            time.sleep(0.05)
            if p.poll() is not None:
                sys.exit(f"{cmd[0]} ended early")
            rss = rss_kib(p.pid)
            now = time.monotonic()
            if abs(rss - last) > 64:
                last, since = rss, now
            elif now - since >= settle or now - start >= timeout:
                return rss
    finally:
        p.terminate()
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    editor, empty = programs(args.build)
    with tempfile.TemporaryDirectory() as tmp:
        env = offscreen_env(tmp)
        files = []
        for i in range(10):
            path = os.path.join(tmp, f"large{i + 1}.tie")
            with open(path, "wb") as f:
                f.write(large_mission(i + 1))
            files.append(path)
        runs = (("empty window", [empty]), ("idle editor", [editor]), ("ten missions", [editor] + files))
        rss = {name: [] for name, _ in runs}
        for _ in range(args.runs):
            for name, cmd in runs:
                rss[name].append(settled_rss(cmd, env))
        mib = {}
        for name, values in rss.items():
            mib[name] = statistics.median(values) / 1024.0
            print(f"{name:>13}: median {mib[name]:6.1f} MiB  "
                  f"(min {min(values) / 1024.0:.1f}, max {max(values) / 1024.0:.1f}, {args.runs} runs)")
    idle = mib["idle editor"] - mib["empty window"]
    missions = mib["ten missions"] - mib["idle editor"]
    print(f"idle: {idle:+.1f} MiB, ten missions: {missions:+.1f} MiB")


if __name__ == "__main__":
    main()
