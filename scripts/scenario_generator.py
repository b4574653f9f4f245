#!/usr/bin/env python3
"""Writes random scenario scripts for the differential pass.

    scripts/scenario_generator.py COUNT SEED DIR

Each script lays out a drive for a normal start (with or without the edit
option and the password file), starts the program and plays a random run of
operator actions, looking at the window between them. No `fail`: the
scripts are meant for both targets, whose transcripts must agree. The same
COUNT and SEED always give the same scripts (random.Random(SEED)).
"""
import random
import sys
from pathlib import Path

PRELUDE = r"""today 2026-12-05
mkdir C:\KOV0
mkdir C:\KOV
mkdir C:\KOV2
write C:\KOV0\INSTMIRR.DEZ "DON'T REMOVE THIS \r\n"
write C:\KOV0\FRMDAY.txt "1 2 3 4 5 6 7 8 9 10\r\n"
write C:\KOV0\TOP.txt "山田 佐藤 鈴木 高橋 田中 伊藤 渡辺 中村 小林 加藤 吉田 山本\r\n"
"""

FIELDS = [501, 502, 503]
BUTTONS = [102, 103, 230] + list(range(211, 221))
CHECKS = list(range(104, 121))
LOOKS = [501, 502, 503, 103, 211, 104, 106, 109]

# Keys, weighted towards those with a meaning here: F5 and the menu's keys.
KEYS = (
    ["F5"] * 6 + ["F10"] * 3 + ["Alt+F", "Alt+H"] * 2 +
    ["Escape"] * 4 + ["Enter", "Space", "Tab", "Backspace", "Delete", "F3", "F1",
                      "Alt+F5", "Alt+Q", "Alt+5", "Alt+Enter", "Alt+Backspace",
                      "Ctrl+Alt+F5", "Ctrl+F10", "Ctrl+Delete", "Shift+Insert",
                      "Shift+Delete", "Ctrl+Insert", "Ctrl+V", "Ctrl+Z", "Ctrl+X",
                      "Ctrl+C", "X", "A", "H", "F", "Q", "Shift+A"] +
    [str(d) for d in range(10)] * 2)


def digits(rng, low=1, high=8):
    return "".join(rng.choice("0123456789") for _ in range(rng.randint(low, high)))


def text(rng):
    kind = rng.random()
    if kind < 0.6:
        return digits(rng)
    if kind < 0.8:
        return digits(rng, 0, 3) + rng.choice(["a", " ", "x1", "Z"]) + digits(rng, 0, 2)
    return rng.choice(["1234", "586", "001234", "9999999"])


def action(rng, code):
    """One operator action, or a look."""
    roll = rng.random()
    if roll < 0.22:
        return "key " + rng.choice(KEYS)
    if roll < 0.32:
        field = rng.choice(FIELDS)
        # The right code now and then, so that Close and Exit may end a run.
        words = code if field == 502 and rng.random() < 0.3 else text(rng)
        return f'type {field} "{words}"'
    if roll < 0.37:
        return f'paste {rng.choice(FIELDS)} "{text(rng)}"'
    if roll < 0.47:
        return f"click {rng.choice(BUTTONS)}"
    if roll < 0.54:
        return f"click {rng.choice(CHECKS)}"
    if roll < 0.58:
        return f"focus {rng.choice(FIELDS + BUTTONS[:3])}"
    if roll < 0.62:
        return "menu 2009"
    if roll < 0.65:
        return "menu 24310"
    if roll < 0.68:
        return "close"
    if roll < 0.70:
        return "drop a.txt"
    if roll < 0.71:
        return f"move {rng.randint(0, 50)} {rng.randint(0, 50)}"
    if roll < 0.86:
        return "show window"
    return f"show {rng.choice(LOOKS)}"


def scenario(rng):
    lines = [PRELUDE.rstrip("\n")]
    if rng.random() < 0.7:
        lines.append(r'write C:\KOV0\MIREOP.txt "1\r\n"')
    code = "586"
    if rng.random() < 0.7:
        lines.append(r'write C:\KOV0\MIRPASW.txt "1234\r\n"')
        code = "1234"
    lines.append("start")
    lines.append("show window")
    for _ in range(rng.randint(6, 24)):
        lines.append(action(rng, code))
    lines.append("show window")
    lines.append("show 501")
    lines.append("show 502")
    lines.append(r"ls C:\KOV")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 4:
        print("usage: scripts/scenario_generator.py COUNT SEED DIR", file=sys.stderr)
        return 2
    count, seed, out = int(argv[1]), int(argv[2]), Path(argv[3])
    out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(seed)
    for number in range(1, count + 1):
        (out / f"gen-{number:04d}.scn").write_text(scenario(rng), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
