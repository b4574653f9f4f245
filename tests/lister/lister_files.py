#!/usr/bin/env python3
"""The day list's files under Wine, checked from outside the program.

  lister_files.py make DRIVE_C MONTH     writes the schedule and slot files
  lister_files.py page DRIVE_C DATE      compares the page's tables with the files
  lister_files.py csv DRIVE_C MONTH      reads the CSV back and compares it

The slot files are read here as the registration numbers them: CR and LF end
a line, a line with more than blanks and tabs is a record, the Nth record is
position N; a record is "%15s  %18s   %s  " (bytes), else it gives no row.
Prints PASS: and FAIL: lines; exits 1 after a failure.
"""
import csv
import datetime
import html.parser
import pathlib
import re
import sys

SCHEDULE = b"3 5 10 12 20 25\r\n"
NAMES = ["山田", "佐藤,一郎", 'A"B', "鈴木", "N" * 20]
TEXTS = ["----", "受付済み", 'x, "y"', " 空白 ", "ソ表"]
WEEKDAYS = "月火水木金土日"

failures = 0


def check(what, ok, detail=""):
    global failures
    if ok:
        print(f"PASS: {what}")
    else:
        failures += 1
        print(f"FAIL: {what}{': ' + detail if detail else ''}")


def record(number, name, text):
    return b"%15s  %18s   %s  \r\n" % (str(number).encode(), name.encode("cp932"),
                                       text.encode("cp932"))


def slot_files():
    """Name -> bytes of the live slot files the test puts on drive C."""
    full = b""
    for i in range(1, 151):
        full += record(i * 7, NAMES[i % 5], TEXTS[i % 5])
        if i == 10:
            full += b"\r\n  \r\n"
        if i == 50:
            full += b"\t\r\n"
    return {
        "5.txt": b"".join(record(n, NAMES[n % 5], TEXTS[n % 5]) for n in (1234, 56, 7, 8901)) +
                 b"\r\n" + record(1234567, "山田", "----"),
        "5p.txt": record(1, "山田", "----") + record(22, "佐藤,一郎", "急ぎ") +
                  record(3, "鈴木", "<b>&</b>") + b"           77",
        "10.txt": full,
        "10p.txt": record(9, "鈴木", "----") + record(10, "山田", "夕方")[:-2],
        "12.txt": b"",
        "20p.txt": record(4711, "N" * 20, 'x, "y"'),
    }


RECORD = re.compile(rb"^( *)([0-9]{1,7})  ( *)([^ \t]+)   (.+)  $", re.S)


def rows_of(data):
    """(position, number, name, text) of each whole record; text '' for ----."""
    rows, position = [], 0
    for line in re.split(rb"\r|\n", data):
        if not line.strip(b" \t"):
            continue
        position += 1
        m = RECORD.match(line)
        if not m or len(m[1]) + len(m[2]) != 15 or len(m[3]) != max(0, 18 - len(m[4])):
            continue
        text = m[5].decode("cp932")
        rows.append((position, m[2].decode(), m[4].decode("cp932"), "" if text == "----" else text))
    return rows


def slot_name(day, half):
    return f"{day}{'p' if half == '午後' else ''}.txt"


def written(date):
    return f"{date.year}年{date.month}月{date.day}日({WEEKDAYS[date.weekday()]})"


def make(drive, month):
    drive = pathlib.Path(drive)
    for folder in ("KOV0", "KOV", "KOV2"):
        (drive / folder).mkdir(parents=True, exist_ok=True)
    (drive / "KOV0" / "INSTMIRR.DEZ").write_bytes(b"DON'T REMOVE THIS \r\n")
    (drive / "KOV0" / "FRMDAY.txt").write_bytes(SCHEDULE)
    for name, data in slot_files().items():
        (drive / "KOV" / name).write_bytes(data)


class Tables(html.parser.HTMLParser):
    """Each table's title row and the cells of its body rows."""

    def __init__(self):
        super().__init__()
        self.tables, self.cell, self.row, self.in_head = [], None, None, False

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.tables.append({"title": "", "rows": []})
        elif tag == "thead":
            self.in_head = True
        elif tag == "tr":
            self.row = []
        elif tag in ("td", "th"):
            self.cell = ""

    def handle_endtag(self, tag):
        if tag == "thead":
            self.in_head = False
        elif tag in ("td", "th") and self.cell is not None:
            self.row.append(self.cell)
            self.cell = None
        elif tag == "tr" and self.row is not None:
            table = self.tables[-1]
            if self.in_head and not table["title"]:
                table["title"] = self.row[0]
            elif not self.in_head:
                table["rows"].append(self.row)
            self.row = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def page(drive, date_text):
    drive = pathlib.Path(drive)
    date = datetime.date.fromisoformat(date_text)
    path = drive / "KOV0" / "LIST" / f"{date_text}.html"
    check(f"the page {path.name} is written", path.is_file())
    if not path.is_file():
        return
    raw = path.read_bytes()
    check("the page is UTF-8 and says so", b'<meta charset="UTF-8">' in raw and
          raw.decode("utf-8", "strict") is not None)
    parser = Tables()
    parser.feed(raw.decode("utf-8"))
    days = [date] + [date.replace(day=d) for d in (10, 12)]
    files = slot_files()
    expected = []
    for day in days:
        for half in ("午前", "午後"):
            rows = rows_of(files.get(slot_name(day.day, half), b""))
            expected.append((f"{written(day)} {half}{len(rows)} 件",
                             [[str(p), n, m, t] for p, n, m, t in rows] or
                             [["登録はありません"]]))
    got = [(t["title"], t["rows"]) for t in parser.tables]
    check("six half-days, in order", [g[0] for g in got] == [e[0] for e in expected],
          f"{[g[0] for g in got]}")
    for (title, rows), (want_title, want_rows) in zip(got, expected):
        check(f"the rows of {want_title} are those of the file", rows == want_rows,
              f"{len(rows)} rows, wanted {len(want_rows)}; first difference "
              f"{next((r, w) for r, w in zip(rows + [None], want_rows + [None]) if r != w)}"
              if rows != want_rows else "")
    check("the note counts the torn line of 5p.txt",
          "5p.txt: 形の合わない記録行 1 行（4 番目）" in raw.decode("utf-8"))
    check("the note counts the blank lines of 10.txt",
          "10.txt: 空白だけの行 2 行" in raw.decode("utf-8"))


def month_csv(drive, month_text):
    drive = pathlib.Path(drive)
    path = drive / "KOV0" / "LIST" / f"{month_text}.csv"
    check(f"the CSV {path.name} is written", path.is_file())
    if not path.is_file():
        return
    raw = path.read_bytes()
    check("every line of the CSV ends in CR LF",
          raw.endswith(b"\r\n") and raw.count(b"\n") == raw.count(b"\r\n"))
    with open(path, encoding="cp932", newline="") as f:
        got = list(csv.reader(f))
    check("the CSV's header row", got[:1] == [["日付", "半日", "番目", "番号", "名前", "文字"]],
          f"{got[:1]}")
    data = [r for r in got[1:] if r[0] != "注記"]
    files = slot_files()
    expected = []
    for day in range(1, 32):
        for half in ("午前", "午後"):
            for p, n, m, t in rows_of(files.get(slot_name(day, half), b"")):
                expected.append([f"{month_text}-{day:02d}", half, str(p), n, m, t])
    check(f"the CSV holds the {len(expected)} registrations of the files, in order",
          data == expected, f"{len(data)} rows; first difference "
          f"{next(((g, w) for g, w in zip(data + [None], expected + [None]) if g != w), None)}")
    notes = [r[5] for r in got[1:] if r[0] == "注記"]
    check("the CSV's note counts the lines left out",
          any("5p.txt: 形の合わない記録行 1 行（4 番目）" in n for n in notes), f"{notes}")


def main():
    command, drive, arg = sys.argv[1:4]
    {"make": make, "page": page, "csv": month_csv}[command](drive, arg)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
