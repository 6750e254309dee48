#!/usr/bin/env python3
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
import random
import statistics
import struct
import subprocess
import sys
import tempfile
import time


def large_mission(seed):
    rng = random.Random(seed)
    out = bytearray()
    header = bytearray(458)
    struct.pack_into("<hhhh", header, 0, -1, 256, 256, 3)
    for line in range(6):
        text = f"End of mission line {line + 1} of mission {seed}".encode()
        header[24 + 64 * line:24 + 64 * line + len(text)] = text
    for code, name in enumerate((b"Rebel Alliance", b"1Pirates", b"Traders", b"Smugglers")):
        header[410 + 12 * code:410 + 12 * code + min(12, len(name))] = name[:12]
    out += header
    names = (b"Alpha", b"Beta", b"Gamma", b"Delta", b"Epsilon", b"Zeta", b"Eta", b"Theta")
    for i in range(256):
        fg = bytearray(292)
        name = names[i % 8] + str(i // 8).encode()
        fg[0:len(name)] = name
        fg[12:12 + 5] = b"Cargo"
        fg[50] = 1 + rng.randrange(60)      # craft
        fg[51] = 1 + rng.randrange(6)       # ships
        fg[55] = rng.randrange(6)           # side
        for p in range(15):
            struct.pack_into("<h", fg, 168 + 2 * p, rng.randrange(-8000, 8000))
            struct.pack_into("<h", fg, 198 + 2 * p, rng.randrange(-8000, 8000))
            struct.pack_into("<h", fg, 228 + 2 * p, rng.randrange(-2000, 2000))
            struct.pack_into("<H", fg, 258 + 2 * p, 1 if p < 6 or p == 14 else 0)
        out += fg
    for i in range(256):
        msg = bytearray(90)
        text = f"{i % 4}Message {i} to every flight group of the mission".encode()[:64]
        msg[0:len(text)] = text
        msg[64] = 10
        msg[68] = 10
        short = f"Short {i}".encode()
        msg[72:72 + len(short)] = short
        out += msg
    goals = bytearray(84)
    for at in (0, 4, 28, 32, 56, 60):
        goals[at] = 10
    out += goals
    # Briefing: titles, captions, moves, zooms, flight group and text tags, up to 400 words.
    words = []
    t = 0
    kinds = ((4, 1), (5, 1), (6, 2), (7, 2), (9, 1), (18, 4), (3, 0))
    k = 0
    while True:
        kind, params = kinds[k % len(kinds)]
        if len(words) + 2 + params + 2 > 400:
            break
        words += [t, kind] + [rng.randrange(32) if n == 0 else rng.randrange(-500, 500) & 0xFFFF
                              for n in range(params)]
        t += 12
        k += 1
    words += [9999, 34]
    block = bytearray(810)
    struct.pack_into("<hhhhh", block, 0, 9998, 0, 0, len(words), 0)
    struct.pack_into(f"<{len(words)}H", block, 10, *words)
    out += block
    for kind in ("Tag", "String"):
        for i in range(32):
            text = f"{kind} {i}: the convoy arrives from the third sector".encode()
            out += struct.pack("<H", len(text)) + text
    for i in range(10):
        text = f"Question {i}?\nThe answer to question {i}, \2highlighted\1, over two\nlines.".encode()
        out += struct.pack("<H", len(text)) + text
    for i in range(10):
        text = f"After question {i}?\nThe answer after the mission, {i}.".encode()
        out += struct.pack("<HBB", len(text) + 2, 4, 1) + text
    return bytes(out)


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

    editor = os.path.join(args.build, "src", "vornak")
    empty = os.path.join(args.build, "bench", "vornak-empty-window")
    for p in (editor, empty):
        if not os.access(p, os.X_OK):
            sys.exit(f"{p} is missing: build the project first")

    with tempfile.TemporaryDirectory() as tmp:
        config = os.path.join(tmp, "config")
        os.mkdir(config)
        with open(os.path.join(config, "vrk.ini"), "w") as f:
            f.write("[]\nVersion=24\n")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", VORNAK_CONFIG_DIR=config)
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
