#!/usr/bin/env python3
"""Checks drive C after one kill of the kill test.

kill_check.py DRIVE_C PLAN TRANSCRIPT KILL prints "CHECKS FAILURES" and, on
standard error, what failed. PLAN has one line a registration: the half-day
box, the day box and the number.
"""
import os
import re
import sys

DAY_OF_BOX = {"106": 5, "107": 10, "108": 12}
POSITION = "番目 です"


def record(number):
    return f"{number:>15}  {'A':>18}   ----  "


def record_lines(data):
    return [line for line in re.split(rb"[\r\n]", data) if line.strip(b" \t")]


def main():
    drive_c, plan_path, transcript_path, kill = sys.argv[1:5]
    plan = [line.split() for line in open(plan_path)]
    transcript = open(transcript_path, encoding="utf-8", errors="replace").read().splitlines()
    checks = 0
    failures = []

    def check(condition, what):
        nonlocal checks
        checks += 1
        if not condition:
            failures.append(what)

    # The position each registration showed, 0 for none.
    positions = [0]
    for at, line in enumerate(transcript):
        following = transcript[at + 1] if at + 1 < len(transcript) else ""
        if line.startswith("control 102"):
            positions.append(0)
        elif POSITION in line:
            positions[-1] = int(line.split('"')[1].split()[0])
        elif "バックアップできません" in line:
            positions[-1] = -1  # refused: the slot is full
        elif line.startswith('box owned "" ""') and following.startswith("exit"):
            pass  # a box still being made when the kill came: the driver read it empty
        elif line.startswith("box ") and '"FIND"' not in line:
            check(False, f"kill {kill}: unexpected box: {line}")

    slot_files = {}
    for name in os.listdir(os.path.join(drive_c, "KOV")):
        with open(os.path.join(drive_c, "KOV", name), "rb") as f:
            slot_files[name.lower()] = [l.decode("cp932", "replace") for l in record_lines(f.read())]
    entries = []
    try:
        with open(os.path.join(drive_c, "KOV0", "XXX4.DEZ"), "rb") as f:
            entries = [int(t) for t in f.read().split() if t.isdigit()]
    except FileNotFoundError:
        pass
    listed = set(entries)
    check(len(entries) == len(listed), f"kill {kill}: a slot twice in the backup list: {entries}")

    for (half, day, number), position in zip(plan, positions):
        if position == 0:
            continue
        slot = DAY_OF_BOX[day] + (32 if half == "105" else 0)
        name = f"{DAY_OF_BOX[day]}{'p' if half == '105' else ''}.txt"
        lines = slot_files.get(name, [])
        if position == -1:
            check(len(lines) >= 151, f"kill {kill}: {number} refused as full, {name} holds {len(lines)}")
            check(record(number) not in lines, f"kill {kill}: {number} refused but written")
            continue
        check(position <= len(lines) and lines[position - 1] == record(number),
              f"kill {kill}: {number} shown at {position} is not that line of {name}")
        check(slot in listed, f"kill {kill}: slot {slot} of {number} is not in the backup list")

    seen = set()
    for name, lines in slot_files.items():
        for line in lines:
            number = line.split()[0] if line.split() else ""
            check(number.isdigit() and line == record(int(number)),
                  f"kill {kill}: torn line in {name}: {line!r}")
            check(line not in seen, f"kill {kill}: doubled line in {name}: {line!r}")
            seen.add(line)

    print(checks, len(failures))
    for failure in failures:
        print(failure, file=sys.stderr)


if __name__ == "__main__":
    main()
