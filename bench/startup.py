#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Start-up cost of the editor against an empty Qt main window of the same size.

Both run offscreen with --screenshot to a BMP file (shown, painted, saved, ended); the CPU time
(user + system) of each run is measured, and the medians of RUNS interleaved runs are compared.

    bench/startup.py [BUILD_DIR] [--runs N] [--file]

BUILD_DIR defaults to build/. The editor starts with a settings folder of its own that needs no
first-run Preferences, so the figure is that of an ordinary start. With --file the editor is
given a large mission to open (256 flight groups, 256 messages, a full briefing); the empty
window is the same yardstick. The last line reads "ratio: N".
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile

from editor_runs import large_mission, offscreen_env, programs


def cpu_ms(cmd, env):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(cmd, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return 1000.0 * ((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--file", action="store_true", help="start the editor with a large mission")
    args = parser.parse_args()

    editor, empty = programs(args.build)
    with tempfile.TemporaryDirectory() as tmp:
        env = offscreen_env(tmp)
        shot = os.path.join(tmp, "shot.bmp")
        given = []
        if args.file:
            given = [os.path.join(tmp, "large.tie")]
            with open(given[0], "wb") as f:
                f.write(large_mission(1))
        commands = (("empty window", [empty]), ("vornak", [editor] + given))
        for _, command in commands:
            cpu_ms(command + ["--screenshot", shot], env)   # warm the file cache
        # Runs of the two alternate, so a change in the machine's load falls on both alike.
        times = {name: [] for name, _ in commands}
        for _ in range(args.runs):
            for name, command in commands:
                times[name].append(cpu_ms(command + ["--screenshot", shot], env))
        figures = {}
        for name, t in times.items():
            figures[name] = statistics.median(t)
            print(f"{name:>13}: median {figures[name]:6.1f} ms CPU  (min {min(t):.1f}, max {max(t):.1f}, {args.runs} runs)")
    print(f"ratio: {figures['vornak'] / figures['empty window']:.2f}")


if __name__ == "__main__":
    main()
