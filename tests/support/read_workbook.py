#!/usr/bin/env python3
"""Reads a workbook back with openpyxl, as a spreadsheet program would, and
prints what it holds with each cell's type to be seen:

    sheet NAME
    title TITLE
    "text" | 3 | 2.5 | date 2024-03-05 09:07:00 |  | "more"

one line per row, trailing empty cells left out: texts in quotes, numbers
bare, dates after "date", an empty cell as nothing.

    read_workbook.py FILE.xlsx
"""
import datetime
import sys

import openpyxl


def shown(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return f"bool {value}"
    if isinstance(value, datetime.datetime):
        return "date " + value.strftime("%Y-%m-%d %H:%M:%S")
    if isinstance(value, (int, float)):
        return str(int(value)) if float(value).is_integer() else repr(float(value))
    if isinstance(value, str):
        return '"' + value + '"'
    return f"{type(value).__name__} {value}"


def main():
    workbook = openpyxl.load_workbook(sys.argv[1])
    for sheet in workbook.worksheets:
        print("sheet", sheet.title)
        print("title", workbook.properties.title or "")
        for row in sheet.iter_rows(values_only=True):
            cells = [shown(value) for value in row]
            while cells and cells[-1] == "":
                cells.pop()
            print(" | ".join(cells))
    return 0


if __name__ == "__main__":
    sys.exit(main())
