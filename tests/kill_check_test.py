#!/usr/bin/env python3
"""The kill test's checker on drives and transcripts made here: it passes a
sound run, and fails each planted fault."""
import contextlib
import importlib.util
import os
import shutil
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location(
    "kill_check", os.path.join(HERE, "..", "scripts", "kill_check.py"))
kc = importlib.util.module_from_spec(spec)
spec.loader.exec_module(kc)

START = [kc.START_BOX, "ready"]
SHOW = "control 102 button \"登録\" visible enabled at 130 310 size 120 44"


def position(n):
    return f'box owned "{n:>2} 番目 です " "登録 は " -> ok'


def records(*numbers):
    return b"".join(kc.record(n).encode() + b"\r\n" for n in numbers)


def backup(*numbers):
    return "".join(kc.backup_line(kc.record(n)) for n in numbers).encode()


def list_file(*slots):
    return b"".join(f"{s:>10} \r\n".encode() for s in slots)


# The first kill: two entries into 5, a close with the exit code, one entry
# into 10 after the new start, and the kill in the registration after it.
PLAN_1 = """2 start
7 register 104 106 1001
13 register 104 106 1002
19 close
20 start
25 register 104 107 1003
31 register 104 107 1004
"""
TRANSCRIPT_1 = START + [position(1), SHOW, position(2), SHOW, kc.UNLOCK_BOX, "exit 0"] + START + [
    position(1), SHOW, "killed"]
REPORT_1 = "kill: line 31 click 5000 us after input 2: busy in msvcrt.dll!fwrite\n"
DRIVE_1 = {
    "KOV/5.txt": records(1001, 1002),
    "KOV/10.txt": records(1003),
    "KOV2/5.txt": backup(1001, 1002),
    "KOV0/XXX3.DEZ": list_file(10),
    "KOV0/XXX4.DEZ": list_file(10),
}
# The second kill comes in its start.
PLAN_2 = "2 start\n7 register 104 106 2001\n"
TRANSCRIPT_2 = ["killed"]
REPORT_2 = "kill: line 2 start 300000 us after input 0: busy in USER32.dll!GetDC\n"


class KillCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.c = os.path.join(self.dir, "c")
        for folder in ("KOV", "KOV0", "KOV2"):
            os.makedirs(os.path.join(self.c, folder))
        self.state = os.path.join(self.dir, "state.json")
        kc.init(self.state, self.c)
        self.kill = 0

    def tearDown(self):
        shutil.rmtree(self.dir)

    def lay(self, files):
        for path, data in files.items():
            full = os.path.join(self.c, path)
            if data is None:
                if os.path.exists(full):
                    os.remove(full)
                continue
            with open(full, "wb") as f:
                f.write(data)

    def run_kill(self, plan, transcript, report, files):
        """The failures the checker prints for one kill."""
        self.kill += 1
        self.lay(files)
        paths = {}
        for name, text in (("plan", plan), ("transcript", "\n".join(transcript) + "\n"),
                           ("report", report)):
            paths[name] = os.path.join(self.dir, f"{name}-{self.kill}")
            with open(paths[name], "w", encoding="utf-8") as f:
                f.write(text)
        out = os.path.join(self.dir, "out")
        with open(out, "w") as f, contextlib.redirect_stdout(f):
            status = kc.check(self.state, self.c, paths["plan"], paths["transcript"],
                              paths["report"], kill=str(self.kill))
        with open(out) as f:
            failures = f.read().splitlines()
        self.assertEqual(status != 0, bool(failures))
        return failures

    def sound_first_kill(self):
        self.assertEqual(self.run_kill(PLAN_1, TRANSCRIPT_1, REPORT_1, DRIVE_1), [])

    def test_a_sound_run_passes_and_is_counted(self):
        self.sound_first_kill()
        self.assertEqual(self.run_kill(PLAN_2, TRANSCRIPT_2, REPORT_2, {}), [])
        state = kc.load(self.state)
        self.assertEqual(state["during"], {"registration": 1, "start-up": 1})
        self.assertEqual(state["in_file_call"], {"write (fwrite)": 1})
        self.assertEqual(state["replays"], 1)
        self.assertEqual(len(state["shown"]) - kc.SEEDED_RECORDS, 3)

    def test_planted_faults_fail(self):
        # Each fault, laid after a sound first kill, and the failure it must give.
        faults = [
            ("a record shown in an earlier kill is dropped",
             {"KOV/5.txt": records(1002)}, TRANSCRIPT_2, "1001 shown at 1"),
            ("a backup is cut short in its last line",
             {"KOV2/5.txt": backup(1001, 1002)[:-9]}, TRANSCRIPT_2, "backup 5.txt"),
            ("a backup older than the last replay",
             {"KOV2/5.txt": backup(1001)}, TRANSCRIPT_2, "older than the last replay"),
            ("a record ending in a bare CR",
             {"KOV/10.txt": records(1003)[:-1]}, TRANSCRIPT_2, "without CR LF"),
            ("a bare CR inside a line",
             {"KOV/10.txt": records(1003)[:-2] + b"\r" + records(2001)}, TRANSCRIPT_2,
             "bare CR"),
            ("the backup list forgets a slot",
             {"KOV0/XXX4.DEZ": list_file(5)}, TRANSCRIPT_2, "XXX4.DEZ does not name"),
            ("a torn list line", {"KOV0/XXX3.DEZ": b"        10"}, TRANSCRIPT_2, "torn line"),
            ("a start that ends silently", {}, [kc.START_BOX, "exit 1"], "without a word"),
            ("a start after which the driver stops", {}, [kc.START_BOX],
             "neither reached the operator"),
            ("a box being built, not at the kill", {}, ['box owned "" "" -> ok', "ready",
                                                        "killed"], "unexpected"),
            ("a record twice", {"KOV/10.txt": records(1003, 1003)}, TRANSCRIPT_2, "twice"),
        ]
        for what, files, transcript, expected in faults:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                self.sound_first_kill()
                failures = self.run_kill(PLAN_2, transcript, REPORT_2, files)
                self.assertTrue(any(expected in f for f in failures), f"{what}: {failures}")

    def test_a_record_never_shown_is_not_owed_to_the_backup(self):
        # 1002 was written, but the kill came before its position was shown
        # (and before its slot was listed): a later replay need not copy it.
        self.assertEqual(self.run_kill("2 start\n7 register 104 106 1001\n13 register 104 106 1002\n",
                                       START + [position(1), SHOW, "killed"], REPORT_1,
                                       {"KOV/5.txt": records(1001, 1002),
                                        "KOV0/XXX3.DEZ": list_file(5),
                                        "KOV0/XXX4.DEZ": list_file(5)}), [])
        self.assertEqual(self.run_kill("2 start\n7 close\n8 start\n",
                                       START + [kc.UNLOCK_BOX, "exit 0", "killed"], REPORT_2,
                                       {"KOV2/5.txt": backup(1001), "KOV0/XXX3.DEZ": None,
                                        "KOV0/XXX4.DEZ": None}), [])
        # But one shown is.
        failures = self.run_kill("2 start\n7 close\n8 start\n",
                                 START + [kc.UNLOCK_BOX, "exit 0", "killed"], REPORT_2,
                                 {"KOV2/5.txt": b""})
        self.assertTrue(any("older than the last replay" in f for f in failures), failures)

    def test_a_box_being_built_at_the_kill_is_excused_and_counted(self):
        self.sound_first_kill()
        self.assertEqual(
            self.run_kill(PLAN_2, ['box free "" "" -> ok', "killed"], REPORT_2, {}), [])
        self.assertEqual(kc.load(self.state)["excused"], 1)

    def test_a_refusal_of_a_full_slot_is_checked(self):
        plan = "2 start\n7 register 104 108 3001\n"
        full = {"KOV/12.txt": records(*range(1, kc.SEEDED_RECORDS + 1))}
        # The slot holds 146 records: a refusal there is wrong.
        failures = self.run_kill(plan, START + [kc.FULL_BOX, SHOW, "killed"], REPORT_2, full)
        self.assertTrue(any("which holds 146" in f for f in failures), failures)


if __name__ == "__main__":
    unittest.main()
