#!/usr/bin/env python3
"""Builds a data folder from the file layouts, runs `zunta-data results` on
it and reads the CSV back with Python's csv module, as a spreadsheet would:
the byte-order mark, ";" between cells, CR LF rows, quoted cells and rows of
one width.

    csv_readback.py ZUNTA-DATA
"""
import csv
import io
import os
import struct
import subprocess
import sys
import tempfile


def cp866(text):
    return text.encode("cp866")


def counted(data):
    assert len(data) <= 255
    return bytes([len(data)]) + data


def stamp(day, month, year, hour, minute, second):
    return struct.pack("<6H", day, month, year, hour, minute, second)


def start(pupil, class_name, test, when):
    return counted(b"\x1a" + cp866(pupil) + b" (" + cp866(class_name) + b")") + bytes([test]) + when


def right():
    return counted(b"\x01")


def wrong(answer):
    return counted(b"\x02" + cp866(answer))


def mark(digit, when):
    return counted(b"\x0c" + digit.encode()) + when


def abort(when):
    return counted(b"\x1b") + when


def main():
    program = sys.argv[1]
    failures = []

    def expect(what, got, wanted):
        if got != wanted:
            failures.append(f"{what}: got {got!r}, wanted {wanted!r}")

    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "Class.dat"), "wb") as f:
            f.write(counted(cp866("5А")) + struct.pack("<H", 1) + counted(cp866("15А")) + struct.pack("<H", 2))
        log = (
            start("Иванов И.", "5А", 7, stamp(21, 12, 1997, 10, 30, 5)) + right() + wrong('Лион; "Марсель"')
            + mark("3", stamp(21, 12, 1997, 10, 41, 0))
            + start("Петров П.", "15А", 7, stamp(22, 12, 1997, 9, 0, 0)) + right()
            + mark("5", stamp(22, 12, 1997, 9, 5, 0))
            + start("Сидоров С.", "5А", 7, stamp(23, 12, 1997, 8, 1, 2)) + wrong("=1+1")
            + abort(stamp(23, 12, 1997, 8, 2, 3))
            + start("Фёдоров Ф.", "5А", 3, stamp(24, 12, 1997, 7, 0, 0)) + right()
            + start("Орлова О.", "5А", 7, stamp(25, 1, 1998, 12, 0, 59)) + right() + right() + wrong("-5")
        )
        with open(os.path.join(folder, "Statist.prn"), "wb") as f:
            f.write(log)
        out = os.path.join(folder, "results.csv")
        run = subprocess.run([program, "--dir", folder, "results", "--class", "5А", "--test", "7", "-o", out],
                             capture_output=True)
        expect("exit code", run.returncode, 0)
        with open(out, "rb") as f:
            data = f.read()
        expect("byte-order mark", data[:3], b"\xef\xbb\xbf")
        body = data[3:].decode("utf-8")
        expect("every row ends in CR LF", body.count("\n"), body.count("\r\n"))
        rows = list(csv.reader(io.StringIO(body, newline=""), delimiter=";"))
        expect("rows", len(rows), 4)
        widths = {len(row) for row in rows}
        expect("one width", widths, {15})
        expect("header", rows[0], ["Ученик", "Класс", "Контрольная", "Начало", "Конец", "Отметка", "Баллы",
                                   "Из возможных", "Доля, %", "Состояние", "Верных", "Неверных", "Ответ 1",
                                   "Ответ 2", "Ответ 3"])
        expect("first session", rows[1], ["Иванов И.", "5А", "7", "1997-12-21 10:30:05", "1997-12-21 10:41:00",
                                          "3", "", "", "", "завершён", "1", "1", "+", 'Лион; "Марсель"', ""])
        expect("abandoned session", rows[2], ["Сидоров С.", "5А", "7", "1997-12-23 08:01:02",
                                              "1997-12-23 08:02:03", "", "", "", "", "прерван учеником", "0", "1",
                                              "'=1+1", "", ""])
        expect("unfinished session", rows[3], ["Орлова О.", "5А", "7", "1998-01-25 12:00:59", "", "", "", "", "",
                                               "не завершён", "2", "1", "+", "+", "-5"])

        # Every session, each class told by the class list.
        run = subprocess.run([program, "--dir", folder, "results", "--all"], capture_output=True)
        expect("--all exit code", run.returncode, 0)
        expect("--all goes to standard output with its mark", run.stdout[:3], b"\xef\xbb\xbf")
        rows = list(csv.reader(io.StringIO(run.stdout[3:].decode("utf-8"), newline=""), delimiter=";"))
        expect("--all rows", [(row[0], row[1], row[2]) for row in rows[1:]],
               [("Иванов И.", "5А", "7"), ("Петров П.", "15А", "7"), ("Сидоров С.", "5А", "7"),
                ("Фёдоров Ф.", "5А", "3"), ("Орлова О.", "5А", "7")])
        expect("--all one width", {len(row) for row in rows}, {15})
        expect("Фёдоров's session ends where the next begins", rows[4][9], "не завершён")

    for failure in failures:
        print("csv_readback:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
