# SPDX-License-Identifier: MIT
"""What the start-up and memory scripts share: the two programs they run, the editor's own settings
folder that needs no first-run Preferences, and the large mission they give it (256 flight groups,
256 messages, a briefing stream of 400 words, every tag, string and question filled)."""
import os
import random
import struct
import sys


def programs(build):
    """The editor and the empty Qt main window of the build folder."""
    editor = os.path.join(build, "src", "vornak")
    empty = os.path.join(build, "bench", "vornak-empty-window")
    for p in (editor, empty):
        if not os.access(p, os.X_OK):
            sys.exit(f"{p} is missing: build the project first")
    return editor, empty


def offscreen_env(tmp):
    """An offscreen environment whose settings folder lies in `tmp`."""
    config = os.path.join(tmp, "config")
    os.mkdir(config)
    with open(os.path.join(config, "vrk.ini"), "w") as f:
        f.write("[]\nVersion=24\n")
    return dict(os.environ, QT_QPA_PLATFORM="offscreen", VORNAK_CONFIG_DIR=config)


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
