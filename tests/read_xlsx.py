#!/usr/bin/env python3
"""Prints every cell of an .xlsx file's first sheet as "A1 type value", as openpyxl reads it."""
import sys

import openpyxl

sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            print(f"{cell.coordinate} {cell.data_type} {cell.value!r}")
