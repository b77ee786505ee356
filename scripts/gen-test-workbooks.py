#!/usr/bin/python3
"""Writes the Excel 97-2003 workbooks the workbook reader is tested on into tests/data/workbooks/.

Usage: scripts/gen-test-workbooks.py

Needs Debian's python3-xlwt (hence the system's python3). The files are checked in, so a build
never needs this script. Their cells match what tests/core/tworkbook_test.cpp expects of the
.xlsx workbooks it writes itself, so change both together.

- values.xls: the sheets "材料" (titles empty and repeated, texts, numbers, dates, gaps),
  "格式" (one number under each number format) and "空表" (nothing).
- encrypted.xls: a workbook whose globals start with a FILEPASS record, as one saved with a
  password to open has (its cells are left plain: the reader must stop at the record).
- encrypted.xlsx: a compound file holding the stream "EncryptionInfo", as an Excel 2007 workbook
  saved with a password is.
"""
import datetime
import io
import pathlib
import struct

import xlwt

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data" / "workbooks"

# (number format, value) of the sheet "格式", in its order.
FORMATS = [
    ("General", 1001),
    ("0.00", 0.1 + 0.7),
    ('0.0 "days"', 2.5),
    ("[Red]0.00", -3),
    ("yyyy-mm-dd", 45356),
    ('yyyy"年"m"月"d"日"', 45356),
    ("m/d/yyyy", 45356.75),
    ("yyyy-mm-dd hh:mm:ss", 45356 + (14 * 3600 + 30 * 60 + 15) / 86400),
    ("hh:mm", 0.5),
    ("yyyy-mm-dd", 59),
    ("yyyy-mm-dd", 61),
    ("M/D/YY", 45356),  # built-in format 14
    ("M/D/YY h:mm", 45356.5),  # built-in format 22
]


def values_workbook():
    book = xlwt.Workbook(encoding="utf-8")
    date = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    moment = xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss")
    bold = xlwt.easyxf("font: bold on")

    sheet = book.add_sheet("材料")
    for column, title in enumerate(["货号", "", "品名", "货号", "日期", "时间"]):
        if title:
            sheet.write(0, column, title)
    sheet.write(1, 0, "0101")
    sheet.write(1, 1, 1001)
    sheet.write_rich_text(1, 2, [("红色", xlwt.Font()), ("螺丝", bold.font)])
    sheet.write(1, 3, 0.1 + 0.7)
    sheet.write(1, 4, datetime.date(2024, 3, 5), date)
    sheet.write(1, 5, datetime.datetime(2024, 3, 5, 14, 30, 15), moment)
    sheet.write(2, 0, "A-2")
    sheet.write(2, 2, "垫片")
    sheet.write(4, 0, " 12 ")
    sheet.write(4, 1, 2.5)
    sheet.write(4, 6, 7)
    # Formatted but empty: no record.
    sheet.write(6, 2, None, date)

    formats = book.add_sheet("格式")
    formats.write(0, 0, "格式")
    formats.write(0, 1, "值")
    for row, (code, value) in enumerate(FORMATS, start=1):
        formats.write(row, 0, code)
        formats.write(row, 1, value, xlwt.easyxf(num_format_str=code))

    book.add_sheet("空表")
    return book


def encrypted_workbook():
    book = xlwt.Workbook(encoding="utf-8")
    book.add_sheet("Sheet1").write(0, 0, "机密")
    # RC4 encryption header: type 1, version 1.1, salt, verifier and its hash.
    body = struct.pack("<HHH", 1, 1, 1) + bytes((i * 37 + 11) % 256 for i in range(48))
    filepass = struct.pack("<HH", 0x002F, len(body)) + body
    after_bof = book._Workbook__intf_hdr_rec
    book._Workbook__intf_hdr_rec = lambda: filepass + after_bof()
    return book


def encrypted_package():
    stream = io.BytesIO()
    xlwt.CompoundDoc.XlsDoc().save(stream, b"\x04\x00\x04\x00" + bytes(i % 251 for i in range(4088)))
    data = bytearray(stream.getvalue())
    old = "Workbook\x00".encode("utf-16-le")
    new = "EncryptionInfo\x00".encode("utf-16-le")
    at = data.index(old + b"\x00" * (64 - len(old)))
    data[at:at + 66] = new + b"\x00" * (64 - len(new)) + struct.pack("<H", len(new))
    return bytes(data)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    values_workbook().save(str(OUT / "values.xls"))
    encrypted_workbook().save(str(OUT / "encrypted.xls"))
    (OUT / "encrypted.xlsx").write_bytes(encrypted_package())


if __name__ == "__main__":
    main()
