#!/usr/bin/env python3
"""Checks drive C and the transcript after each kill of the kill test.

    kill_check.py init STATE DRIVE_C
        starts a run: puts the seeded records in drive C (a slot close to
        full) and makes the run's state file
    kill_check.py check STATE DRIVE_C PLAN TRANSCRIPT KILL_REPORT K
        checks kill K against everything the run has shown so far, adds it
        to the state, prints what failed ("kill K: ..."), exit status 1 then
    kill_check.py summary STATE SEED
        prints the run's figures, the last line for scripts/test

PLAN has one line a step of the kill's script: "LINE start", "LINE register
HALF DAY NUMBER" (LINE is that of its click on 登録) or "LINE close" (LINE is
that of its Exit). KILL_REPORT is what velkorin-drive said of its kill
("kill: line L COMMAND T us after input N: busy|waiting in CALL"), empty when the
script ended before the kill came.

What must hold after every kill, for the whole run and not only this kill:
- every record whose position was ever shown is that line of its slot file,
  and a registration refused as the slot was full is in no file;
- a slot file is whole records, each ending with CR LF (a bare CR or LF is
  no line end), each registered in this run into that slot, once, 151 at most;
- every backup in C:\\KOV2 is the copy of the first records of its slot file,
  whole, and not older than the last complete replay; after each close that
  ended with the exit code, the backups of the slots with records shown since
  the replay before hold every record shown there by then;
- the backup list names each slot with a shown record that its backup lacks;
  both lists are whole lines and name only slots of this run;
- every start reaches `ready` or ends with one of the program's own boxes; a
  silent end, a crash or an error of the driver is a failure. A box read
  while it was being built (empty text and caption) is excused only when
  the kill came right then.
"""
import json
import os
import re
import sys

DAY_OF_BOX = {"106": 5, "107": 10, "108": 12}
AFTERNOON_BOX = "105"
RECORD_LIMIT = 151
# The slot close to full at the start of a run: 12 in the morning.
SEEDED_SLOT = "12.txt"
SEEDED_RECORDS = 146
FILE_CALLS = {
    "_wfopen": "open", "fwrite": "write", "fflush": "flush", "_commit": "flush",
    "fclose": "close", "fgetc": "read", "_read": "read", "MoveFileW": "rename",
    "MoveFileExW": "replace", "DeleteFileW": "remove", "CreateDirectoryW": "mkdir",
    "RemoveDirectoryW": "rmdir", "WriteFile": "write", "ReadFile": "read",
    "FlushFileBuffers": "flush", "CreateFileW": "open",
}
START_BOX = 'box free "KOV0" "FIND" -> ok'
UNLOCK_BOX = 'box owned "UNLOCK" "EXIT " -> ok'
FULL_BOX = 'box owned "バックアップできません" "EEOR" -> ok'
POSITION_BOX = re.compile(r'^box owned " ?(\d+) 番目 です " "登録 は " -> ok$')
BUILDING_BOX = re.compile(r'^box (owned|free) "" ""')
KILL_REPORT = re.compile(
    r"^kill: line (\d+) (\S+) (\d+) us after input \d+: (busy|waiting) in (\S+)$")


def record(number):
    return f"{number:>15}  {'A':>18}   ----  "


def backup_line(line):
    return line.rstrip(" \t") + " \r\n"


def slot_of(half, day):
    afternoon = half == AFTERNOON_BOX
    return f"{DAY_OF_BOX[day]}{'p' if afternoon else ''}.txt", DAY_OF_BOX[day] + (32 if afternoon else 0)


def split_crlf(data):
    """The lines of a file that only CR LF ends, and what follows the last."""
    parts = data.split(b"\r\n")
    return parts[:-1], parts[-1]


def new_state():
    return {
        "numbers": {},       # number -> slot file it was registered into
        "shown": [],         # [slot file, position, number]
        "refused": [],       # [slot file, number]
        "min_backup": {},    # slot file -> records its backup holds at least
        "kills": 0, "landed": 0, "during": {}, "in_file_call": {}, "excused": 0,
        "starts": 0, "replays": 0, "failures": 0,
    }


def init(state_path, drive_c):
    """The seeded slot, as a replay of an earlier day left it: its records
    and their backup."""
    state = new_state()
    slot, copy = b"", ""
    for number in range(1, SEEDED_RECORDS + 1):
        slot += record(number).encode() + b"\r\n"
        copy += backup_line(record(number))
        state["numbers"][str(number)] = SEEDED_SLOT
        state["shown"].append([SEEDED_SLOT, number, number])
    state["min_backup"][SEEDED_SLOT] = SEEDED_RECORDS
    for folder, data in (("KOV", slot), ("KOV2", copy.encode())):
        os.makedirs(os.path.join(drive_c, folder), exist_ok=True)
        with open(os.path.join(drive_c, folder, SEEDED_SLOT), "wb") as f:
            f.write(data)
    save(state_path, state)


def load(path):
    with open(path) as f:
        return json.load(f)


def save(path, state):
    with open(path, "w") as f:
        json.dump(state, f)


def read_plan(path):
    steps = []
    with open(path) as f:
        text = f.read()
    for line in text.splitlines():
        words = line.split()
        if words:
            steps.append((int(words[0]), words[1], words[2:]))
    return steps


class Kill:
    def __init__(self, state, kill):
        self.state = state
        self.kill = kill
        self.failures = []

    def fail(self, what):
        self.failures.append(f"kill {self.kill}: {what}")

    # --- the transcript -------------------------------------------------------

    def read_transcript(self, plan, lines):
        """Walks the transcript along the plan. Returns the registrations shown
        ([slot, position, number]), those refused, and the closes that ended
        with the exit code (index of the step)."""
        at = 0
        shown, refused, closes = [], [], []

        def event():
            return lines[at] if at < len(lines) else None

        def excused_or_failed(line, where):
            following = lines[at + 1] if at + 1 < len(lines) else None
            if BUILDING_BOX.match(line) and following == "killed":
                self.state["excused"] += 1
            else:
                self.fail(f"{where}: unexpected {line!r}")

        for index, (_, step, words) in enumerate(plan):
            if step == "start":
                self.state["starts"] += 1
                last_box = None
                while True:
                    line = event()
                    if line is None:
                        self.fail("a start neither reached the operator nor ended: "
                                  "the driver stopped")
                        return shown, refused, closes
                    at += 1
                    if line == "killed":
                        return shown, refused, closes
                    if line == "ready":
                        break
                    if line.startswith("exit "):
                        if last_box is None or last_box == START_BOX:
                            self.fail(f"a start ended without a word ({line})")
                        # Ended with its own message: nothing more runs.
                        return shown, refused, closes
                    if line == START_BOX:
                        last_box = line
                    elif BUILDING_BOX.match(line):
                        at -= 1
                        excused_or_failed(line, "a start")
                        at += 1
                    elif line.startswith("box "):
                        last_box = line  # a message of the program
                    else:
                        self.fail(f"a start: unexpected {line!r}")
            elif step == "register":
                half, day, number = words
                slot, _ = slot_of(half, day)
                while True:
                    line = event()
                    if line is None:
                        self.fail(f"registration of {number}: the driver stopped")
                        return shown, refused, closes
                    at += 1
                    if line == "killed":
                        return shown, refused, closes
                    if line.startswith("control 102"):
                        break
                    position = POSITION_BOX.match(line)
                    if position:
                        shown.append([slot, int(position.group(1)), int(number)])
                    elif line == FULL_BOX:
                        refused.append([slot, int(number)])
                    else:
                        at -= 1
                        excused_or_failed(line, f"registration of {number}")
                        at += 1
            elif step == "close":
                expected = [UNLOCK_BOX, "exit 0"]
                for want in expected:
                    line = event()
                    if line is None:
                        self.fail("a close: the driver stopped")
                        return shown, refused, closes
                    at += 1
                    if line == "killed":
                        return shown, refused, closes
                    if line != want:
                        at -= 1
                        excused_or_failed(line, "a close")
                        return shown, refused, closes
                closes.append(index)
        if event() is not None and event() != "killed":
            self.fail(f"after the script: unexpected {event()!r}")
        return shown, refused, closes

    def note_kill(self, plan, report):
        self.state["kills"] += 1
        if not report:
            return
        found = KILL_REPORT.match(report.strip())
        if not found:
            self.fail(f"unreadable kill report {report!r}")
            return
        self.state["landed"] += 1
        line, busy, call = int(found.group(1)), found.group(4) == "busy", found.group(5)
        step = next((s for (l, s, _) in plan if l == line), None)
        function = call.split("!")[-1]
        if step == "start":
            during = "start-up"
        elif busy and step == "register":
            during = "registration"
        elif busy and step == "close":
            during = "replay" if function in FILE_CALLS else "close, outside its file work"
        elif busy:
            during = "other action"
        else:
            during = "waiting for the operator"
        self.state["during"][during] = self.state["during"].get(during, 0) + 1
        if function in FILE_CALLS:
            key = f"{FILE_CALLS[function]} ({function})"
            self.state["in_file_call"][key] = self.state["in_file_call"].get(key, 0) + 1

    # --- drive C --------------------------------------------------------------

    def read_slots(self, drive_c):
        slots = {}
        folder = os.path.join(drive_c, "KOV")
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            lines, rest = split_crlf(data)
            if rest:
                self.fail(f"{name} ends in a line without CR LF: {rest!r}")
            records = []
            for line in lines:
                text = line.decode("cp932", "replace")
                if b"\r" in line or b"\n" in line:
                    self.fail(f"{name}: a line holds a bare CR or LF: {text!r}")
                words = text.split()
                number = words[0] if words else ""
                if not (number.isdigit() and text == record(int(number))):
                    self.fail(f"{name}: torn or foreign line {text!r}")
                elif self.state["numbers"].get(number) != name.lower():
                    self.fail(f"{name}: {number} was not registered into this slot")
                records.append(text)
            if len(set(records)) != len(records):
                self.fail(f"{name}: a record twice")
            if len(records) > RECORD_LIMIT:
                self.fail(f"{name} holds {len(records)} records, over {RECORD_LIMIT}")
            slots[name.lower()] = records
        return slots

    def check_records(self, slots):
        for slot, position, number in self.state["shown"]:
            lines = slots.get(slot, [])
            if not (position <= len(lines) and lines[position - 1] == record(number)):
                self.fail(f"{number} shown at {position} of {slot} is not that line "
                          f"({len(lines)} records)")
        for slot, number in self.state["refused"]:
            lines = slots.get(slot, [])
            if record(number) in lines:
                self.fail(f"{number} refused as {slot} was full, but written")
            if len(lines) < RECORD_LIMIT:
                self.fail(f"{number} refused as {slot} was full, which holds {len(lines)}")

    def read_backups(self, drive_c, slots):
        """The records each backup holds; a backup must be the copy of the
        first records of its slot file."""
        held = {}
        folder = os.path.join(drive_c, "KOV2")
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if name.lower().endswith(".tmp"):
                continue  # a copy under way when the kill came; the next replay redoes it
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            lines, rest = split_crlf(data)
            source = slots.get(name.lower(), [])
            copy = "".join(backup_line(r) for r in source[:len(lines)]).encode("cp932")
            if rest or data != copy:
                self.fail(f"backup {name} is not a whole copy of its slot's first "
                          f"{len(lines)} records: {data[-80:]!r}")
            held[name.lower()] = len(lines)
        for slot, least in self.state["min_backup"].items():
            if held.get(slot, 0) < least:
                self.fail(f"backup {slot} holds {held.get(slot, 0)} records, "
                          f"older than the last replay's {least}")
        return held

    def read_list(self, drive_c, name):
        path = os.path.join(drive_c, "KOV0", name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            data = f.read()
        lines, rest = split_crlf(data)
        entries = []
        for line in lines:
            if not re.fullmatch(rb" {0,9}\d{1,10} ", line) or len(line) != 11:
                self.fail(f"{name}: a line not of the list's form: {line!r}")
                continue
            entries.append(int(line))
        if rest:
            self.fail(f"{name} ends in a torn line: {rest!r}")
        known = {slot_of(h, d)[1] for h in ("104", "105") for d in DAY_OF_BOX}
        for entry in entries:
            if entry not in known:
                self.fail(f"{name} names {entry}, no slot of this run")
        return entries

    def check_lists(self, drive_c, held):
        self.read_list(drive_c, "XXX3.DEZ")
        listed = self.read_list(drive_c, "XXX4.DEZ") or []
        if len(set(listed)) != len(listed):
            self.fail(f"XXX4.DEZ names a slot twice: {listed}")
        for slot, position, number in self.state["shown"]:
            if position > held.get(slot, 0):
                number_of_slot = int(slot[:-4].rstrip("p")) + (32 if "p" in slot else 0)
                if number_of_slot not in listed:
                    self.fail(f"{number} shown in {slot}, which the backup lacks and "
                              f"XXX4.DEZ does not name")
                    break

    def check_closes(self, plan, closes, slots, held, shown_before):
        """A close that ended with the exit code copied every slot with a
        record shown since the replay before: its backup holds at least every
        record shown by then. (A record written but never shown, by a kill
        before its slot was listed, may be missing there.)"""
        for _ in closes:
            owed = {}
            for slot, position, _ in shown_before:
                if position > self.state["min_backup"].get(slot, 0):
                    owed[slot] = max(owed.get(slot, 0), position)
            for slot, count in owed.items():
                if held.get(slot, 0) < count:
                    self.fail(f"after a close, backup {slot} holds {held.get(slot, 0)} of "
                              f"the {count} records shown there")
                self.state["min_backup"][slot] = max(count, self.state["min_backup"].get(slot, 0))
            self.state["replays"] += 1


def check(state_path, drive_c, plan_path, transcript_path, report_path, kill):
    state = load(state_path)
    plan = read_plan(plan_path)
    for _, step, words in plan:
        if step == "register":
            state["numbers"][words[2]] = slot_of(words[0], words[1])[0]
    with open(transcript_path, encoding="utf-8", errors="replace") as f:
        transcript = f.read().splitlines()
    report = ""
    if os.path.exists(report_path):
        with open(report_path, errors="replace") as f:
            report = f.read()
    report = next((l for l in report.splitlines() if l.startswith("kill:")), "")
    k = Kill(state, kill)
    k.note_kill(plan, report)
    if transcript and transcript[-1] == "killed" and not report:
        k.fail("killed, and the driver did not say where")
    shown, refused, closes = k.read_transcript(plan, transcript)
    state["refused"] += refused
    slots = k.read_slots(drive_c)
    held = k.read_backups(drive_c, slots)
    # A close copies the slots shown before it: this kill's up to the close,
    # and every earlier one.
    if closes:
        last_close = plan[closes[-1]][0]
        before = state["shown"] + [s for s in shown if s[2] < min(
            (int(w[2]) for (l, st, w) in plan if st == "register" and l > last_close),
            default=10**9)]
        k.check_closes(plan, closes, slots, held, before)
    state["shown"] += shown
    k.check_records(slots)
    k.check_lists(drive_c, held)
    state["failures"] += len(k.failures)
    save(state_path, state)
    for failure in k.failures:
        print(failure)
    return 1 if k.failures else 0


def summary(state_path, seed):
    s = load(state_path)
    during = ", ".join(f"{what} {n}" for what, n in sorted(s["during"].items()))
    inside = sum(s["in_file_call"].values())
    calls = ", ".join(f"{what} {n}" for what, n in sorted(s["in_file_call"].items()))
    registrations = len(s["shown"]) - SEEDED_RECORDS
    print(f"kills: {s['kills']}, landed {s['landed']}: {during}")
    print(f"inside a file operation: {inside} ({calls or 'none'})")
    print(f"verified after every later kill: {registrations} registrations shown, "
          f"{len(s['refused'])} refused as the slot was full; {s['replays']} replays; "
          f"{s['starts']} starts; {s['excused']} boxes excused (read while being built)")
    print(f"kill test: {s['kills']} kills, {inside} in file work; {registrations} registrations, "
          f"{s['replays']} replays verified; {s['failures']} failures (seed {seed})")


def main(argv):
    if len(argv) == 3 and argv[0] == "init":
        init(argv[1], argv[2])
        return 0
    if len(argv) == 3 and argv[0] == "summary":
        summary(argv[1], argv[2])
        return 0
    if len(argv) == 7 and argv[0] == "check":
        return check(*argv[1:6], kill=argv[6])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
