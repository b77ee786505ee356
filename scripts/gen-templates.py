#!/usr/bin/python3
"""Writes the import templates shipped beside the program into resources/templates/:
materials.xls and products.xls (Excel 97-2003, with Debian's python3-xlwt, hence the system's
python3) and their .xlsx twins (with libxlsxwriter, package libxlsxwriter-dev, through ctypes).

Usage: scripts/gen-templates.py

Each template is one sheet whose first row holds the default captions of the fields the import
fills, in the order of its mapping page, so a filled-in template needs no manual mapping. The
class code column is formatted as text, or a code such as 0101 typed into it would arrive as the
number 101. The files are checked in, so a build never needs this script; run it again when a
default caption changes (tests/masterdata/timporttemplates_test.cpp compares them).
"""
import ctypes
import ctypes.util
import pathlib

import xlwt

OUT = pathlib.Path(__file__).resolve().parent.parent / "resources" / "templates"

COMMON = ["助查码", "货号", "品名", "规格", "型号", "品牌", "包装", "单位"]
TAIL = ["出库价", "库存下限", "库存上限", "其他", "备注", "分类编码(Id号)"]
TEMPLATES = {
    "materials": ("材料", COMMON + ["价格"] + TAIL),
    "products": ("产品", COMMON + ["入库价"] + TAIL),
}
CLASS_COLUMN = len(COMMON) + 1 + len(TAIL) - 1
TEXT = "@"
# The built-in text format's number in an .xlsx workbook.
TEXT_INDEX = 49


def width(title):
    return 22 if title.startswith("分类编码") else 12


def write_xls(path, sheet_name, titles):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet(sheet_name)
    title_style = xlwt.easyxf("font: bold on")
    class_title_style = xlwt.easyxf("font: bold on", num_format_str=TEXT)
    for column, title in enumerate(titles):
        sheet.col(column).width = 256 * width(title)
        if column == CLASS_COLUMN:
            sheet.col(column).set_style(xlwt.easyxf(num_format_str=TEXT))
        sheet.write(0, column, title, class_title_style if column == CLASS_COLUMN else title_style)
    book.save(str(path))


def write_xlsx(path, sheet_name, titles):
    library = ctypes.CDLL(ctypes.util.find_library("xlsxwriter") or "libxlsxwriter.so")
    pointer = ctypes.c_void_p
    library.workbook_new.restype = pointer
    library.workbook_new.argtypes = [ctypes.c_char_p]
    library.workbook_add_worksheet.restype = pointer
    library.workbook_add_worksheet.argtypes = [pointer, ctypes.c_char_p]
    library.workbook_add_format.restype = pointer
    library.workbook_add_format.argtypes = [pointer]
    library.format_set_bold.argtypes = [pointer]
    library.format_set_num_format_index.argtypes = [pointer, ctypes.c_uint8]
    library.worksheet_set_column.argtypes = [pointer, ctypes.c_uint16, ctypes.c_uint16, ctypes.c_double, pointer]
    library.worksheet_write_string.argtypes = [pointer, ctypes.c_uint32, ctypes.c_uint16, ctypes.c_char_p, pointer]
    library.workbook_close.argtypes = [pointer]

    book = library.workbook_new(str(path).encode())
    sheet = library.workbook_add_worksheet(book, sheet_name.encode())
    title_format = library.workbook_add_format(book)
    library.format_set_bold(title_format)
    text_format = library.workbook_add_format(book)
    library.format_set_num_format_index(text_format, TEXT_INDEX)
    class_title_format = library.workbook_add_format(book)
    library.format_set_bold(class_title_format)
    library.format_set_num_format_index(class_title_format, TEXT_INDEX)
    for column, title in enumerate(titles):
        library.worksheet_set_column(sheet, column, column, width(title), text_format if column == CLASS_COLUMN else None)
        library.worksheet_write_string(sheet, 0, column, title.encode(),
                                       class_title_format if column == CLASS_COLUMN else title_format)
    if library.workbook_close(book) != 0:
        raise SystemExit(f"cannot write {path}")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, (sheet_name, titles) in TEMPLATES.items():
        write_xls(OUT / f"{name}.xls", sheet_name, titles)
        write_xlsx(OUT / f"{name}.xlsx", sheet_name, titles)


if __name__ == "__main__":
    main()
