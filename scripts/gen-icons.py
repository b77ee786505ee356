#!/usr/bin/env python3
"""Draws the program's pictures into resources/: the menu and tool bar icons and the picture
at the top of the main window's left panel.

Usage: scripts/gen-icons.py

Every icon is a rounded tile in the colour of its menu with a white glyph, described below as
SVG on a 32 by 32 grid, and rendered by rsvg-convert (package librsvg2-bin) at 16 and 32 pixels
into resources/icons/16/ and resources/icons/32/. The pictures are checked in, so a build never
needs this script; run it again after changing a drawing, then list new files in
resources/lanhe.qrc.
"""
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
RESOURCES = ROOT / "resources"

# Tile colours (top, bottom) by menu.
BLUE = ("#4f95f7", "#2366d1")
GREEN = ("#3ccf91", "#16a06a")
ORANGE = ("#ffb347", "#f27a1a")
PURPLE = ("#a07cf4", "#6f45d6")
CYAN = ("#35bdf5", "#0a8fd6")
TEAL = ("#2ec4c4", "#11908f")
RED = ("#f77b7b", "#d83b3b")
SLATE = ("#7d8ea6", "#55667f")

W = 'fill="#fff"'
S = 'fill="none" stroke="#fff" stroke-linecap="round" stroke-linejoin="round"'

GLYPHS = {
    # 文件
    "company": (BLUE, f"""
        <rect x="9" y="8" width="14" height="17" rx="1.5" {W}/>
        <g fill="#2a6fd6"><rect x="11.5" y="11" width="3" height="3"/><rect x="17.5" y="11" width="3" height="3"/>
        <rect x="11.5" y="16" width="3" height="3"/><rect x="17.5" y="16" width="3" height="3"/>
        <rect x="14.5" y="21" width="3" height="4"/></g>
        <rect x="7" y="24.5" width="18" height="2" rx="1" {W}/>"""),
    "operators": (BLUE, f"""
        <circle cx="12.5" cy="12" r="3.6" {W}/><path d="M5.5 24.5c0-4.2 3.1-7 7-7s7 2.8 7 7z" {W}/>
        <circle cx="21" cy="11" r="3" {W} opacity=".8"/><path d="M20.5 24.5h6c0-3.8-2.4-6.3-5.6-6.3-1.2 0-2.3.3-3.1.9 1.6 1.4 2.6 3.3 2.7 5.4z" {W} opacity=".8"/>"""),
    "cleardata": (BLUE, f"""
        <path d="M17.5 7.5l7 7-9.5 9.5h-5l-3.5-3.5z" {W}/>
        <path d="M12.8 12.2l7 7" stroke="#2a6fd6" stroke-width="2"/>
        <path d="M16 24h9" {S} stroke-width="2.2"/>"""),
    "backup": (BLUE, f"""
        <ellipse cx="16" cy="9.5" rx="8" ry="3" {W}/>
        <path d="M8 11.5v4.5c0 1.7 3.6 3 8 3s8-1.3 8-3v-4.5c0 1.7-3.6 3-8 3s-8-1.3-8-3z" {W}/>
        <path d="M8 18.5v4.5c0 1.7 3.6 3 8 3s8-1.3 8-3v-4.5c0 1.7-3.6 3-8 3s-8-1.3-8-3z" {W}/>"""),
    "upgrade": (BLUE, f"""
        <circle cx="16" cy="16" r="9.5" {S} stroke-width="2.4"/>
        <path d="M16 21.5v-10M11.5 15.5l4.5-4.5 4.5 4.5" {S} stroke-width="2.6"/>"""),
    "relogin": (BLUE, f"""
        <path d="M17 7.5h5.5a2 2 0 0 1 2 2v13a2 2 0 0 1-2 2H17" {S} stroke-width="2.4"/>
        <path d="M7 16h11M14 11.5l4.5 4.5-4.5 4.5" {S} stroke-width="2.6"/>"""),
    "password": (BLUE, f"""
        <path d="M11 14v-3a5 5 0 0 1 10 0v3" {S} stroke-width="2.4"/>
        <rect x="8.5" y="14" width="15" height="11" rx="2" {W}/>
        <circle cx="16" cy="18.8" r="1.7" fill="#2a6fd6"/><rect x="15.2" y="19" width="1.6" height="3.2" fill="#2a6fd6"/>"""),
    "desktop": (BLUE, f"""
        <rect x="6.5" y="8" width="19" height="13" rx="1.5" {S} stroke-width="2.2"/>
        <path d="M13 25h6M16 21v4" {S} stroke-width="2.2"/>
        <rect x="9.5" y="11" width="4" height="3" {W}/><rect x="9.5" y="15.5" width="4" height="3" {W}/>"""),
    "exit": (RED, f"""
        <path d="M11 10.5a8 8 0 1 0 10 0" {S} stroke-width="2.6"/>
        <path d="M16 7v9" {S} stroke-width="2.6"/>"""),
    # 资料
    "materials": (GREEN, f"""
        <path d="M16 6.5l9 4.5v10l-9 4.5-9-4.5v-10z" {W}/>
        <path d="M7 11l9 4.5 9-4.5M16 15.5v10" fill="none" stroke="#1fa874" stroke-width="1.6" stroke-linejoin="round"/>"""),
    "products": (GREEN, f"""
        <rect x="12" y="6.5" width="8" height="6" rx="1" {W}/>
        <rect x="6" y="19.5" width="8" height="6" rx="1" {W}/><rect x="18" y="19.5" width="8" height="6" rx="1" {W}/>
        <path d="M16 12.5v3.5M10 19.5v-3.5h12v3.5" {S} stroke-width="1.8"/>"""),
    # 业务
    "orders": (ORANGE, f"""
        <path d="M6 25.5v-11l5 3v-3l5 3v-3l5 3v-9h4v17z" {W}/>
        <g fill="#f28a26"><rect x="9" y="20" width="2.5" height="2.5"/><rect x="14" y="20" width="2.5" height="2.5"/>
        <rect x="19" y="20" width="2.5" height="2.5"/></g>"""),
    "requirements": (ORANGE, f"""
        <rect x="8" y="8" width="16" height="18" rx="2" {W}/>
        <rect x="12" y="6" width="8" height="4" rx="1" fill="#f28a26" stroke="#fff" stroke-width="1.4"/>
        <path d="M11.5 14.5h9M11.5 18.5h9M11.5 22.5h5.5" stroke="#f28a26" stroke-width="1.8" stroke-linecap="round"/>"""),
    "requisitions": (ORANGE, f"""
        <path d="M5.5 8h3l2.6 11.5h11l2.4-8H10" {S} stroke-width="2.3"/>
        <circle cx="12.5" cy="24" r="1.9" {W}/><circle cx="21" cy="24" r="1.9" {W}/>"""),
    "receipts": (ORANGE, f"""
        <path d="M16 5.5v10M11.5 11l4.5 4.5 4.5-4.5" {S} stroke-width="2.6"/>
        <path d="M6.5 17.5h5l1.5 3h6l1.5-3h5v7a1.5 1.5 0 0 1-1.5 1.5h-16a1.5 1.5 0 0 1-1.5-1.5z" {W}/>"""),
    "issues": (ORANGE, f"""
        <path d="M16 16V6M11.5 10.5L16 6l4.5 4.5" {S} stroke-width="2.6"/>
        <path d="M6.5 17.5h5l1.5 3h6l1.5-3h5v7a1.5 1.5 0 0 1-1.5 1.5h-16a1.5 1.5 0 0 1-1.5-1.5z" {W}/>"""),
    "productreceipts": (ORANGE, f"""
        <path d="M16 6.5l9 4.5v10l-9 4.5-9-4.5v-10z" {W}/>
        <path d="M11.5 16l3.2 3.2 6-6.2" fill="none" stroke="#f28a26" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>"""),
    "progress": (ORANGE, f"""
        <rect x="7" y="18" width="4" height="7" rx="1" {W}/><rect x="14" y="13" width="4" height="12" rx="1" {W}/>
        <rect x="21" y="8" width="4" height="17" rx="1" {W}/>"""),
    # 报表
    "statistics": (TEAL, f"""
        <path d="M15 7.5a9 9 0 1 0 9.5 9.5H15z" {W}/>
        <path d="M17.5 5.5a9 9 0 0 1 9 9h-9z" {W} opacity=".75"/>"""),
    # 工具
    "notepad": (PURPLE, f"""
        <rect x="8.5" y="8" width="15" height="18" rx="2" {W}/>
        <path d="M12 6v4M16 6v4M20 6v4" {S} stroke-width="1.8"/>
        <path d="M11.5 14.5h9M11.5 18.5h9M11.5 22.5h6" stroke="#7a52dd" stroke-width="1.6" stroke-linecap="round"/>"""),
    "calculator": (PURPLE, f"""
        <rect x="9" y="6" width="14" height="20" rx="2" {W}/>
        <rect x="11.5" y="8.5" width="9" height="4" rx=".8" fill="#7a52dd"/>
        <g fill="#7a52dd"><circle cx="12.8" cy="16" r="1.2"/><circle cx="16" cy="16" r="1.2"/><circle cx="19.2" cy="16" r="1.2"/>
        <circle cx="12.8" cy="19.5" r="1.2"/><circle cx="16" cy="19.5" r="1.2"/><circle cx="19.2" cy="19.5" r="1.2"/>
        <circle cx="12.8" cy="23" r="1.2"/><circle cx="16" cy="23" r="1.2"/><circle cx="19.2" cy="23" r="1.2"/></g>"""),
    "settings": (PURPLE, f"""
        <path d="M14.2 5.5h3.6l.6 3 2.2 1.2 2.9-1 1.8 3.1-2.3 2v2.4l2.3 2-1.8 3.1-2.9-1-2.2 1.2-.6 3h-3.6l-.6-3-2.2-1.2-2.9 1-1.8-3.1 2.3-2v-2.4l-2.3-2 1.8-3.1 2.9 1 2.2-1.2z" {W}/>
        <circle cx="16" cy="16" r="3.4" fill="#7a52dd"/>"""),
    # 帮助
    "helpfile": (CYAN, f"""
        <path d="M16 9.5c-2.5-2-6-2.5-9-2v16c3-.5 6.5 0 9 2 2.5-2 6-2.5 9-2v-16c-3-.5-6.5 0-9 2z" {W}/>
        <path d="M16 9.5v16" stroke="#1d9be0" stroke-width="1.6"/>"""),
    "tips": (CYAN, f"""
        <path d="M16 5.5a7 7 0 0 0-4.2 12.6c.8.6 1.2 1.4 1.2 2.4v.5h6v-.5c0-1 .4-1.8 1.2-2.4A7 7 0 0 0 16 5.5z" {W}/>
        <rect x="13" y="22.5" width="6" height="1.8" rx=".9" {W}/><rect x="14" y="25.3" width="4" height="1.6" rx=".8" {W}/>"""),
    "faq": (CYAN, f"""
        <path d="M7 9a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2v10a2 2 0 0 1-2 2h-8l-5 4.5V21H9a2 2 0 0 1-2-2z" {W}/>
        <path d="M13.5 11.8a2.5 2.5 0 1 1 3.4 2.3c-.6.3-.9.8-.9 1.4v.4" fill="none" stroke="#1d9be0" stroke-width="1.8" stroke-linecap="round"/>
        <circle cx="16" cy="18.3" r="1.1" fill="#1d9be0"/>"""),
    "readme": (CYAN, f"""
        <path d="M9 6h9.5l5.5 5.5V24a2 2 0 0 1-2 2H9a2 2 0 0 1-2-2V8a2 2 0 0 1 2-2z" {W}/>
        <path d="M18.5 6v5.5H24" fill="#bde6fb"/>
        <path d="M10.5 15.5h10M10.5 19h10M10.5 22.5h6" stroke="#1d9be0" stroke-width="1.6" stroke-linecap="round"/>"""),
    "whatsnew": (CYAN, f"""
        <path d="M16 5.5l3.1 6.4 7 1-5.1 4.9 1.2 7L16 21.5l-6.2 3.3 1.2-7-5.1-4.9 7-1z" {W}/>"""),
    "website": (CYAN, f"""
        <circle cx="16" cy="16" r="9.5" {S} stroke-width="2"/>
        <ellipse cx="16" cy="16" rx="4" ry="9.5" {S} stroke-width="1.8"/>
        <path d="M6.5 16h19M8 11h16M8 21h16" {S} stroke-width="1.6"/>"""),
    "email": (CYAN, f"""
        <rect x="6" y="9" width="20" height="14" rx="2" {W}/>
        <path d="M7 10.5l9 6.5 9-6.5" fill="none" stroke="#1d9be0" stroke-width="1.8" stroke-linejoin="round"/>"""),
    "feedback": (CYAN, f"""
        <path d="M7 9a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2v10a2 2 0 0 1-2 2h-8l-5 4.5V21H9a2 2 0 0 1-2-2z" {W}/>
        <path d="M11 12h10M11 16h6.5" stroke="#1d9be0" stroke-width="1.8" stroke-linecap="round"/>"""),
    "about": (CYAN, f"""
        <circle cx="16" cy="16" r="9.5" {S} stroke-width="2.2"/>
        <circle cx="16" cy="11" r="1.6" {W}/><rect x="14.6" y="14" width="2.8" height="8.5" rx="1.2" {W}/>"""),
    # 工具栏
    "help": (CYAN, f"""
        <path d="M11.5 12a4.5 4.5 0 1 1 6.3 4.1c-1.1.5-1.8 1.4-1.8 2.6v.8" {S} stroke-width="3"/>
        <circle cx="16" cy="24" r="1.9" {W}/>"""),
    "lanhe": (GREEN, f"""
        <path d="M4 24l7.5-10 4.5 5.5 4-4.5 8 9z" {W} opacity=".55"/>
        <path d="M16 25.5V12" {S} stroke-width="2.2"/>
        <path d="M16 15.5c-3.5 0-5.5-2.2-5.8-5.5 3.3.1 5.6 2 5.8 5.5zM16 13c.3-3.6 2.5-6 6-6.2-.2 3.5-2.5 6-6 6.2z" {W}/>
        <path d="M16 21c-3.1 0-5-1.9-5.3-4.8 3 .1 5 1.7 5.3 4.8zM16 19.5c.3-3.1 2.2-5 5.3-5.2-.2 3-2.2 5-5.3 5.2z" {W}/>"""),
    # 打印窗口和预览
    "report_preview": (TEAL, f"""
        <path d="M9 5.5h9.5l5 5V20" {S} stroke-width="2.2"/><path d="M9 5.5v20h6" {S} stroke-width="2.2"/>
        <circle cx="19.5" cy="20.5" r="4.2" {S} stroke-width="2.4"/><path d="M22.6 23.6l3.4 3.4" {S} stroke-width="2.8"/>"""),
    "report_design": (TEAL, f"""
        <rect x="6.5" y="6.5" width="19" height="19" rx="1.5" {S} stroke-width="2"/>
        <path d="M6.5 12h19M12 12v13.5" {S} stroke-width="1.8" opacity=".8"/>
        <path d="M15.5 23.5l1-4 7-7 3 3-7 7z" {W}/>"""),
    "report_new": (TEAL, f"""
        <path d="M9 5.5h9l5.5 5.5v14.5H9z" {W}/><path d="M18 5.5V11h5.5" fill="#bde8e8"/>
        <path d="M16.2 14.5v7.5M12.5 18.2H20" stroke="#11908f" stroke-width="2.4" stroke-linecap="round"/>"""),
    "report_delete": (RED, f"""
        <path d="M8 10h16M13 10V7.5h6V10" {S} stroke-width="2.2"/>
        <path d="M10 12.5h12l-1.2 13h-9.6z" {W}/>
        <path d="M14 15.5v7M18 15.5v7" stroke="#d83b3b" stroke-width="1.6" stroke-linecap="round"/>"""),
    "report_rename": (TEAL, f"""
        <rect x="5" y="10" width="22" height="12" rx="2" {S} stroke-width="2"/>
        <path d="M9 19l2.5-6 2.5 6M9.8 17.2h3.4" {S} stroke-width="1.6"/>
        <path d="M19 7v18M16.5 7h5M16.5 25h5" {S} stroke-width="2"/>"""),
    "report_print": (TEAL, f"""
        <rect x="10" y="5.5" width="12" height="7" {W}/>
        <rect x="5.5" y="12" width="21" height="10" rx="2" {W}/>
        <rect x="10" y="18.5" width="12" height="8" fill="#fff" stroke="#11908f" stroke-width="1.4"/>
        <circle cx="22.5" cy="15" r="1.1" fill="#11908f"/>"""),
    "report_pdf": (RED, f"""
        <path d="M9 5.5h9.5l5 5v16H9z" {W}/>
        <text x="16.2" y="22.5" font-family="DejaVu Sans" font-weight="bold" font-size="7.2" text-anchor="middle" fill="#d83b3b">PDF</text>"""),
    "report_jpeg": (GREEN, f"""
        <rect x="5.5" y="7.5" width="21" height="17" rx="2" {W}/>
        <path d="M8 22l5.5-7 4 5 2.5-3 4 5z" fill="#16a06a"/><circle cx="20.5" cy="12.5" r="2" fill="#16a06a"/>"""),
    "report_first": (SLATE, f"""<path d="M10 8v16" {S} stroke-width="2.8"/><path d="M23 8l-9 8 9 8z" {W}/>"""),
    "report_prior": (SLATE, f"""<path d="M21 8l-9 8 9 8z" {W}/>"""),
    "report_next": (SLATE, f"""<path d="M11 8l9 8-9 8z" {W}/>"""),
    "report_last": (SLATE, f"""<path d="M22 8v16" {S} stroke-width="2.8"/><path d="M9 8l9 8-9 8z" {W}/>"""),
    "report_zoomin": (SLATE, f"""
        <circle cx="14" cy="14" r="7.5" {S} stroke-width="2.4"/><path d="M19.5 19.5l6 6" {S} stroke-width="3"/>
        <path d="M14 10.5v7M10.5 14h7" {S} stroke-width="2.2"/>"""),
    "report_zoomout": (SLATE, f"""
        <circle cx="14" cy="14" r="7.5" {S} stroke-width="2.4"/><path d="M19.5 19.5l6 6" {S} stroke-width="3"/>
        <path d="M10.5 14h7" {S} stroke-width="2.2"/>"""),
    # 报表设计
    "design_open": (BLUE, f"""
        <path d="M5.5 9a1.5 1.5 0 0 1 1.5-1.5h5.5l2 2.5H24a1.5 1.5 0 0 1 1.5 1.5V13H9.5l-4 11z" {W} opacity=".75"/>
        <path d="M9.5 13.5h19l-4 11.5H5.5z" {W}/>"""),
    "design_saveas": (BLUE, f"""
        <path d="M6 7.5a1 1 0 0 1 1-1h11.5l3 3V14l-6.5 6.5-1 4.5H7a1 1 0 0 1-1-1z" {W}/>
        <rect x="9.5" y="6.5" width="7" height="5" fill="#2a6fd6"/>
        <path d="M16 25.5l1-4 7-7 3 3-7 7z" {W}/>"""),
    "design_save": (BLUE, f"""
        <path d="M7 7.5a1 1 0 0 1 1-1h13.5l3.5 3.5v14.5a1 1 0 0 1-1 1H8a1 1 0 0 1-1-1z" {W}/>
        <rect x="11" y="6.5" width="9" height="6" fill="#2a6fd6"/><rect x="10" y="17" width="12" height="8.5" fill="#2a6fd6"/>"""),
    "design_undo": (SLATE, f"""<path d="M10 13h9a5.5 5.5 0 0 1 0 11h-6" {S} stroke-width="2.6"/><path d="M14 8l-5 5 5 5" {S} stroke-width="2.6"/>"""),
    "design_redo": (SLATE, f"""<path d="M22 13h-9a5.5 5.5 0 0 0 0 11h6" {S} stroke-width="2.6"/><path d="M18 8l5 5-5 5" {S} stroke-width="2.6"/>"""),
    "design_delete": (RED, f"""<path d="M10 10l12 12M22 10L10 22" {S} stroke-width="3"/>"""),
    "design_select": (SLATE, f"""<path d="M10 6.5v17l4.2-4 3 6.5 3-1.4-3-6.4h5.8z" {W}/>"""),
    "design_text": (PURPLE, f"""<path d="M8 8.5h16M16 8.5V25M12.5 25h7" {S} stroke-width="3"/>"""),
    "design_line": (PURPLE, f"""<path d="M7 24L25 8" {S} stroke-width="3"/>"""),
    "design_rectangle": (PURPLE, f"""<rect x="7" y="9" width="18" height="14" rx="1" {S} stroke-width="2.6"/>"""),
    "design_picture": (PURPLE, f"""
        <rect x="6" y="8" width="20" height="16" rx="2" {W}/>
        <path d="M8.5 21.5l5-6.5 3.5 4.5 2.5-3 4 5z" fill="#7a52dd"/><circle cx="20.5" cy="12.5" r="1.9" fill="#7a52dd"/>"""),
    "design_barcode": (PURPLE, f"""
        <g {W}><rect x="7" y="8" width="2" height="16"/><rect x="10.5" y="8" width="1" height="16"/><rect x="13" y="8" width="3" height="16"/>
        <rect x="17.5" y="8" width="1" height="16"/><rect x="20" y="8" width="2" height="16"/><rect x="23.5" y="8" width="1.5" height="16"/></g>"""),
    "design_band": (PURPLE, f"""
        <rect x="6" y="7" width="20" height="5" rx="1" {W}/><rect x="6" y="13.5" width="20" height="5" rx="1" {W} opacity=".7"/>
        <rect x="6" y="20" width="20" height="5" rx="1" {W}/>"""),
    # 分类树
    "class_root": (GREEN, f"""
        <rect x="6" y="5.5" width="10" height="7" rx="1.5" {W}/>
        <path d="M10 12.5v11.5h6M10 17h6" {S} stroke-width="2"/>
        <rect x="16" y="14" width="10" height="6" rx="1.5" {W}/>
        <rect x="16" y="21" width="10" height="6" rx="1.5" {W}/>"""),
    "class_node": (ORANGE, f"""
        <path d="M6 10.5a2 2 0 0 1 2-2h5l2.5 2.5H24a2 2 0 0 1 2 2V22a2 2 0 0 1-2 2H8a2 2 0 0 1-2-2z" {W}/>"""),
    "options": (SLATE, f"""
        <path d="M8 10h16M8 16h16M8 22h16" {S} stroke-width="2" opacity=".7"/>
        <circle cx="19" cy="10" r="2.8" {W}/><circle cx="12" cy="16" r="2.8" {W}/><circle cx="21" cy="22" r="2.8" {W}/>"""),
}


def tile(colours, glyph):
    top, bottom = colours
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>
<rect x="1.5" y="1.5" width="29" height="29" rx="7" fill="url(#g)"/>
<rect x="1.5" y="1.5" width="29" height="29" rx="7" fill="none" stroke="#000" stroke-opacity=".12"/>
{glyph}
</svg>"""


def left_panel_picture():
    logo = GLYPHS["lanhe"][1]
    top, bottom = GREEN
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="225" height="65" viewBox="0 0 225 65">
<defs>
<linearGradient id="sky" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="#1f63c6"/><stop offset="1" stop-color="#169a9c"/></linearGradient>
<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>
</defs>
<rect width="225" height="65" fill="url(#sky)"/>
<path d="M0 65V50l30-16 22 12 28-20 34 24 26-14 30 18 25-12 30 16v7z" fill="#fff" opacity=".10"/>
<path d="M0 65V57l40-12 30 9 40-14 45 15 35-9 35 11v8z" fill="#fff" opacity=".12"/>
<g transform="translate(12 14) scale(1.15)">
<rect x="1.5" y="1.5" width="29" height="29" rx="7" fill="url(#g)"/>
<rect x="1.5" y="1.5" width="29" height="29" rx="7" fill="none" stroke="#fff" stroke-opacity=".6"/>
{logo}
</g>
<text x="56" y="31" font-family="Noto Sans CJK SC" font-weight="bold" font-size="17" fill="#fff">岚禾生产管理系统</text>
<text x="57" y="48" font-family="Noto Sans CJK SC" font-size="9.5" fill="#fff" fill-opacity=".85">生产 · 库存 · 物料需求</text>
</svg>"""


def render(svg, path, width, height):
    path.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(path)],
                   input=svg.encode("utf-8"), check=True)


def main():
    if not shutil.which("rsvg-convert"):
        sys.exit("rsvg-convert is missing: apt-get install librsvg2-bin")
    for name, (colours, glyph) in GLYPHS.items():
        svg = tile(colours, glyph)
        for size in (16, 32):
            render(svg, RESOURCES / "icons" / str(size) / f"{name}.png", size, size)
    render(tile(*GLYPHS["lanhe"]), RESOURCES / "icons" / "app.png", 64, 64)
    render(left_panel_picture(), RESOURCES / "pictures" / "mainpanel.png", 225, 65)


if __name__ == "__main__":
    main()
