#!/usr/bin/env python3
"""Draws the drawing window toolbar's images: one 32-point SVG per name, rendered at two pixels per point
into resources/shared/Toolbar/<name>.png with rsvg-convert. Run it again after changing a drawing; the
SVG files are kept beside the PNG files as the source."""

import math
import os
import subprocess
import sys

INK = "#2b3a55"
BLUE = "#3d7fd6"
ORANGE = "#e39a2d"
GREEN = "#4a9a5a"
RED = "#c8453b"
PAPER = "#ffffff"
GREY = "#9aa3b2"


def line(x1, y1, x2, y2, w=2, c=INK, extra=""):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{c}" stroke-width="{w}" stroke-linecap="round" {extra}/>'


def rect(x, y, w, h, fill="none", stroke=INK, sw=2, rx=0, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" {extra}/>'


def circle(cx, cy, r, fill="none", stroke=INK, sw=2, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" {extra}/>'


def ellipse(cx, cy, rx, ry, fill="none", stroke=INK, sw=2, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" {extra}/>'


def path(d, fill="none", stroke=INK, sw=2, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round" {extra}/>'


def poly(points, fill="none", stroke=INK, sw=2):
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


def text(s, x=16, y=22, size=16, c=INK, weight="bold", style="normal", extra="", family="DejaVu Sans"):
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'font-style="{style}" fill="{c}" text-anchor="middle" {extra}>{s}</text>')


def regular(n, cx, cy, r, start=-90):
    return [(cx + r * math.cos(math.radians(start + 360 * i / n)), cy + r * math.sin(math.radians(start + 360 * i / n)))
            for i in range(n)]


def star(n, cx, cy, r1, r2):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(-90 + 180 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def head(x, y, angle, size=6, c=INK, kind="normal"):
    a = math.radians(angle)
    left = (x - size * math.cos(a - 0.45), y - size * math.sin(a - 0.45))
    right = (x - size * math.cos(a + 0.45), y - size * math.sin(a + 0.45))
    back = (x - size * 0.6 * math.cos(a), y - size * 0.6 * math.sin(a))
    if kind == "open":
        return path(f"M{left[0]:.2f},{left[1]:.2f} L{x},{y} L{right[0]:.2f},{right[1]:.2f}", stroke=c)
    if kind == "swept":
        return poly([(x, y), left, back, right], fill=c, stroke=c, sw=1)
    return poly([(x, y), left, right], fill=c, stroke=c, sw=1)


def arrow_icon(kind, where):
    body = [line(5, 16, 27, 16)]
    if where in ("End", "Both"):
        body.append(head(28, 16, 0, 8, kind=kind))
    if where in ("Start", "Both"):
        body.append(head(4, 16, 180, 8, kind=kind))
    return "".join(body)


def panel(letter, accent=BLUE):
    return rect(4, 4, 24, 24, fill=PAPER, rx=4) + rect(4, 4, 24, 7, fill=accent, stroke=INK, rx=3) + text(letter, 16, 26, 13)


def magnifier(inner=""):
    return circle(13, 13, 8, fill=PAPER) + line(19, 19, 27, 27, 3) + inner


def stack(front_top):
    back = rect(11, 4, 15, 15, fill=GREY)
    front = rect(5, 12, 15, 15, fill=BLUE)
    return back + front if front_top else front + back


def align(bars, guide):
    return "".join(bars) + guide


ICONS = {}


def icon(name, body):
    ICONS[name] = body


# Window, document and editing.
icon("VLDCustomizeButton", rect(3, 8, 26, 16, fill=PAPER, rx=3) + rect(6, 11, 6, 10, fill=BLUE, sw=1) + rect(14, 11, 6, 10, fill=ORANGE, sw=1) + line(23, 12, 26, 12, 1.5) + line(23, 16, 26, 16, 1.5) + line(23, 20, 26, 20, 1.5))
icon("VLDSpellCheckButton", text("abc", 16, 15, 10) + path("M8,22 L13,27 L25,17", stroke=GREEN, sw=3))
icon("VLDOutlineButton", rect(6, 6, 20, 20, sw=1.5, extra='stroke-dasharray="3 2"') + circle(16, 16, 6, sw=1.5))
icon("VLDOutlineButton_1", rect(6, 6, 20, 20, fill=BLUE, sw=1.5) + circle(16, 16, 6, fill=ORANGE, sw=1.5))
icon("VLDUndoButton", path("M10,12 A9,9 0 1 1 9,22", sw=2.5) + head(10, 12, 200, 8))
icon("VLDRedoButton", path("M22,12 A9,9 0 1 0 23,22", sw=2.5) + head(22, 12, -20, 8))
icon("VLDCutButton", circle(10, 23, 4) + circle(22, 23, 4) + line(12, 20, 22, 5) + line(20, 20, 10, 5))
icon("VLDCopyButton", rect(5, 9, 15, 18, fill=PAPER, rx=2) + rect(12, 4, 15, 18, fill=PAPER, rx=2))
icon("VLDPasteButton", rect(6, 6, 20, 22, fill=ORANGE, rx=2) + rect(12, 3, 8, 6, fill=GREY, rx=1) + rect(11, 12, 13, 14, fill=PAPER, sw=1.5))
icon("VLDDeleteButton", path("M8,10 L10,28 L22,28 L24,10 Z", fill=PAPER) + line(6, 8, 26, 8) + line(13, 5, 19, 5) + line(13, 14, 14, 24, 1.5) + line(19, 14, 18, 24, 1.5))
icon("VLDPrintButton", rect(6, 4, 20, 10, fill=PAPER) + rect(3, 12, 26, 11, fill=GREY, rx=2) + rect(8, 19, 16, 9, fill=PAPER))
icon("VLDColorsButton", circle(12, 13, 7, fill=RED, sw=1) + circle(20, 13, 7, fill=BLUE, sw=1, extra='fill-opacity="0.8"') + circle(16, 20, 7, fill=GREEN, sw=1, extra='fill-opacity="0.8"'))
icon("VLDSpaceTool", line(4, 16, 28, 16, 1, GREY, 'stroke-dasharray="2 3"'))

# Selection, zoom and action tools.
icon("VLDArrow", path("M9,4 L9,26 L14,21 L18,29 L21,27 L17,20 L24,20 Z", fill=INK))
icon("VLDTopPickButton", rect(12, 4, 14, 14, fill=GREY) + rect(6, 10, 14, 14, fill=BLUE) + path("M22,18 L22,29 L25,26 L27,30", sw=1.5))
icon("VLDBottomPickButton", rect(6, 10, 14, 14, fill=BLUE) + rect(12, 4, 14, 14, fill=GREY) + path("M22,18 L22,29 L25,26 L27,30", sw=1.5))
icon("VLDFreeLassoIncludeButton", path("M6,14 C4,5 24,3 27,11 C30,19 18,22 12,20 C8,19 6,24 10,28", sw=1.5, extra='stroke-dasharray="3 2"') + circle(16, 12, 4, fill=BLUE, sw=1))
icon("VLDFreeLassoTouchButton", path("M6,14 C4,5 24,3 27,11 C30,19 18,22 12,20 C8,19 6,24 10,28", sw=1.5, extra='stroke-dasharray="3 2"') + circle(24, 14, 5, fill=ORANGE, sw=1))
icon("VLDRectLassoIncludeButton", rect(4, 5, 24, 20, sw=1.5, extra='stroke-dasharray="3 2"') + circle(16, 15, 5, fill=BLUE, sw=1))
icon("VLDRectLassoTouchButton", rect(4, 5, 18, 20, sw=1.5, extra='stroke-dasharray="3 2"') + circle(23, 15, 6, fill=ORANGE, sw=1))
icon("VLDZm100", magnifier(text("1", 13, 17, 11)))
icon("VLDZmDoc", magnifier(rect(9, 8, 8, 10, fill=PAPER, sw=1)))
icon("VLDZmCal", magnifier(line(8, 13, 18, 13, 1.5) + line(10, 10, 10, 16, 1) + line(13, 11, 13, 15, 1) + line(16, 10, 16, 16, 1)))
icon("VLDZmDrag", magnifier(path("M9,9 L17,17 M17,12 L17,17 L12,17", sw=1.5)))
icon("VLDZmInteractive", magnifier(path("M9,13 L17,13 M13,9 L13,17", sw=1) + circle(13, 13, 3, sw=1)))
icon("VLDZmSel", magnifier(rect(9, 9, 8, 8, fill=BLUE, sw=1, extra='stroke-dasharray="2 1"')))
icon("VLDZmOut", magnifier(line(9, 13, 17, 13, 2.5)))
icon("VLDZmIn", magnifier(line(9, 13, 17, 13, 2.5) + line(13, 9, 13, 17, 2.5)))
icon("VLDRotateTool", path("M16,6 A10,10 0 1 1 6,16", sw=2.5) + head(6, 16, 90, 7) + circle(16, 16, 2, fill=INK))
icon("VLDInsertButton", path("M4,24 Q16,2 28,24", sw=2) + rect(13, 10, 6, 6, fill=ORANGE, sw=1.5) + line(16, 20, 16, 29, 1.5) + line(12, 25, 20, 25, 1.5))
icon("VLDKnifeTool", path("M5,27 L20,12 L27,5 L24,14 L9,29 Z", fill=GREY) + line(20, 12, 24, 16, 1.5))
icon("VLDHandTool", path("M10,28 L7,18 C6,15 9,14 10,17 L11,19 L11,7 C11,5 14,5 14,7 L14,15 L14,5 C14,3 17,3 17,5 L17,15 L17,6 C17,4 20,4 20,6 L20,16 L20,9 C20,7 23,7 23,9 L23,21 C23,25 21,28 19,28 Z", fill=PAPER, sw=1.5))
icon("VLDNodeArrow", path("M4,24 C10,6 22,26 28,8", sw=1.5) + rect(13, 13, 6, 6, fill=BLUE, sw=1) + rect(2, 22, 5, 5, fill=PAPER, sw=1) + rect(25, 5, 5, 5, fill=PAPER, sw=1))
icon("VLDBrushForTabletPanel", path("M6,26 C10,14 18,20 26,6", sw=4, stroke=BLUE) + path("M6,26 C10,14 18,20 26,6", sw=1))
icon("VLDPencilTool", path("M6,26 L8,20 L22,6 L26,10 L12,24 Z", fill=ORANGE, sw=1.5) + line(8, 20, 12, 24, 1.5))
icon("VLDTextTool", text("A", 16, 26, 24, family="DejaVu Serif"))

# Creation tools.
icon("VLDDiamond", poly([(16, 3), (29, 16), (16, 29), (3, 16)], fill=PAPER))
icon("VLDRadiusRect", poly([(9, 6), (23, 6), (27, 10), (27, 22), (23, 26), (9, 26), (5, 22), (5, 10)], fill=PAPER))
icon("VLDRoundedRect", rect(5, 6, 22, 20, fill=PAPER, rx=6))
spiral = "M16,16 " + " ".join(f"L{16 + (t / 2.4) * math.cos(t):.2f},{16 + (t / 2.4) * math.sin(t):.2f}" for t in [i * 0.3 for i in range(1, 90)])
icon("VLDSpiralTool", path(spiral, sw=1.5))
icon("VLDCrossStarTool", poly([regular(5, 16, 17, 12)[i * 2 % 5] for i in range(5)], sw=1.5))
icon("VLDStarTool", poly(star(5, 16, 17, 13, 5.5), fill=ORANGE, sw=1.5))
icon("VLDConnectorTool", rect(3, 4, 9, 8, fill=PAPER, sw=1.5) + rect(20, 20, 9, 8, fill=PAPER, sw=1.5) + path("M12,8 L18,8 L18,24 L20,24", sw=1.5) + circle(12, 8, 1.5, fill=BLUE, sw=1) + circle(20, 24, 1.5, fill=BLUE, sw=1))
icon("VLDContinousBezierTool", path("M4,22 C8,6 14,6 16,16 C18,26 24,26 28,10", sw=2))
icon("VLDBezierTool", path("M4,24 C6,4 26,28 28,8", sw=2) + line(4, 24, 6, 4, 1, BLUE) + line(28, 8, 26, 28, 1, BLUE) + circle(6, 4, 2, fill=BLUE, sw=1) + circle(26, 28, 2, fill=BLUE, sw=1))
icon("VLDPathTool", path("M4,26 L10,8 L18,20 L28,6", sw=2))
icon("VLDLineTool", line(5, 27, 27, 5, 2.5))
icon("VLDPieTool", path("M16,16 L28,16 A12,12 0 1 1 16,4 Z", fill=PAPER))
icon("VLDCorner", path("M6,26 L6,6 A20,20 0 0 1 26,26 Z", fill=PAPER))
icon("VLDArcTool", path("M28,16 A12,12 0 1 1 16,4", sw=2.5))
icon("VLDOvalTool", ellipse(16, 16, 13, 9, fill=PAPER))
icon("VLDCircleTool", circle(16, 16, 12, fill=PAPER))
icon("VLDPolygonTool", poly([(6, 8), (20, 4), (28, 14), (22, 28), (8, 24)], fill=PAPER))
icon("VLDEquilateralPolygonTool", poly(regular(6, 16, 16, 13), fill=PAPER))
icon("VLDSquareTool", rect(6, 6, 20, 20, fill=PAPER))
icon("VLDRectangleTool", rect(3, 8, 26, 16, fill=PAPER))
icon("VLDRotatedRect", poly([(9, 4), (28, 12), (23, 28), (4, 20)], fill=PAPER))
icon("VLDRotatedOval", ellipse(16, 16, 13, 7, fill=PAPER, extra='transform="rotate(-35 16 16)"'))
icon("VLDRndTxtBubble", rect(3, 4, 26, 18, fill=PAPER, rx=6) + path("M9,22 L7,29 L15,22", fill=PAPER) + line(8, 11, 24, 11, 1.5, GREY) + line(8, 15, 20, 15, 1.5, GREY))
icon("VLDOvalTxtBubble", ellipse(16, 13, 13, 9, fill=PAPER) + path("M9,20 L6,29 L15,21", fill=PAPER))
icon("VLDCloudTxtBubble", path("M8,20 C2,20 2,12 7,11 C7,5 14,4 16,8 C19,3 27,5 26,11 C31,12 30,20 24,20 Z", fill=PAPER) + circle(8, 25, 2, fill=PAPER, sw=1.5) + circle(5, 29, 1.2, fill=PAPER, sw=1))
icon("VLDShoutTxtBubble", poly(star(9, 16, 14, 13, 8), fill=PAPER, sw=1.5) + text("!", 16, 19, 12, c=RED))
cog = star(8, 16, 16, 13, 10)
icon("VLDCogTechButton", poly(cog, fill=GREY, sw=1.5) + circle(16, 16, 4, fill=PAPER, sw=1.5))
icon("VLDKeyTechButton", circle(16, 16, 12, fill=PAPER) + rect(13, 2, 6, 7, fill=INK, sw=0))
icon("VLDFlatCircleTechButton", path("M7,24 A12,12 0 1 1 25,24 Z", fill=PAPER))
icon("VLDDoubleFlatCircleTechButton", path("M9,6 L23,6 A12,12 0 0 1 23,26 L9,26 A12,12 0 0 1 9,6 Z", fill=PAPER))

# Text commands.
icon("VLDTextBiggerButton", text("A", 12, 26, 22) + path("M22,10 L26,5 L30,10", sw=1.5))
icon("VLDTextSmallerButton", text("A", 12, 26, 14) + path("M22,5 L26,10 L30,5", sw=1.5))
icon("VLDTextBoldButton", text("B", 16, 25, 22))
icon("VLDTextItalicButton", text("I", 16, 25, 22, weight="normal", style="italic", family="DejaVu Serif"))
icon("VLDTextUnderlineButton", text("U", 16, 22, 19, weight="normal") + line(7, 27, 25, 27, 2))
icon("VLDTextSuperscriptButton", text("x", 12, 26, 18, weight="normal") + text("2", 24, 13, 11, c=BLUE))
icon("VLDTextSubscriptButton", text("x", 12, 20, 18, weight="normal") + text("2", 24, 29, 11, c=BLUE))
icon("VLDTextTightenButton", text("AV", 16, 22, 14) + path("M3,27 L8,27 M24,27 L29,27", sw=1.5) + head(13, 27, 0, 4) + head(19, 27, 180, 4))
icon("VLDTextLoosenButton", text("A V", 16, 22, 13) + line(4, 27, 28, 27, 1.5) + head(3, 27, 180, 4) + head(29, 27, 0, 4))
icon("VLDPaintBucket", path("M6,14 L16,4 L26,14 L16,24 Z", fill=PAPER) + path("M26,14 C29,19 28,24 26,24 C24,24 23,19 26,14", fill=BLUE, sw=1))
icon("VLDNumerateButton", text("1", 7, 14, 10) + text("2", 16, 21, 10) + text("3", 25, 28, 10))
icon("VLDFitText", rect(4, 7, 24, 18, sw=1.5, extra='stroke-dasharray="3 2"') + text("Ab", 16, 21, 11) + head(2, 16, 180, 4) + head(30, 16, 0, 4))
icon("VLDInstantAlpha", rect(4, 4, 24, 24, fill=PAPER) + rect(4, 4, 12, 12, fill=GREY, sw=0) + rect(16, 16, 12, 12, fill=GREY, sw=0) + path("M10,24 L24,10", sw=2.5, stroke=RED))


def para(lines):
    return "".join(line(x1, y, x2, y, 2) for (x1, x2), y in zip(lines, (7, 12, 17, 22, 27)))


icon("VLDTextLeftButton", para([(4, 28), (4, 20), (4, 26), (4, 16), (4, 24)]))
icon("VLDTextRightButton", para([(4, 28), (12, 28), (6, 28), (16, 28), (8, 28)]))
icon("VLDTextCenterButton", para([(4, 28), (8, 24), (6, 26), (10, 22), (7, 25)]))
icon("VLDTextJustifyButton", para([(4, 28), (4, 28), (4, 28), (4, 28), (4, 18)]))
icon("VLDTextFlowButton", circle(16, 17, 5, fill=BLUE, sw=1) + para([(4, 28), (4, 9), (4, 9), (4, 9), (4, 28)]) + line(23, 12, 28, 12) + line(23, 17, 28, 17) + line(23, 22, 28, 22))

# Graphic commands.
icon("VLDConvert-FilledShapeButton", path("M4,24 C8,6 24,6 28,24 Z", fill=BLUE))
icon("VLDConvert-BezierButton", path("M4,24 C8,6 24,6 28,24", sw=2) + circle(4, 24, 2, fill=PAPER, sw=1) + circle(28, 24, 2, fill=PAPER, sw=1))
icon("VLDConvert-WeldedBezierButton", path("M4,24 C8,10 14,10 16,16 C18,22 24,22 28,8", sw=3, stroke=BLUE))
icon("VLDConvert-UnJoinedBezierButton", path("M4,24 C8,10 12,10 14,14", sw=2) + path("M18,18 C20,22 24,22 28,8", sw=2))
icon("VLDConvert-JoinedBezierButton", path("M4,24 C8,10 14,10 16,16 C18,22 24,22 28,8", sw=2) + rect(14, 14, 4, 4, fill=ORANGE, sw=1))
icon("VLDSendFrontButton", stack(True) + head(26, 4, -90, 6))
icon("VLDSendBackButton", stack(False) + head(26, 28, 90, 6))
icon("VLDSendBackwardButton", rect(11, 4, 15, 15, fill=GREY) + rect(5, 12, 15, 15, fill=BLUE, extra='fill-opacity="0.5"') + line(28, 20, 28, 28, 1.5) + head(28, 29, 90, 5))
icon("VLDSendForwardButton", rect(5, 12, 15, 15, fill=BLUE) + rect(11, 4, 15, 15, fill=GREY, extra='fill-opacity="0.5"') + line(4, 4, 4, 11, 1.5) + head(4, 3, -90, 5))
icon("VLDAlignLeftButton", line(5, 3, 5, 29, 2, RED) + rect(6, 6, 20, 8, fill=BLUE, sw=1.5) + rect(6, 18, 12, 8, fill=ORANGE, sw=1.5))
icon("VLDAlignRightButton", line(27, 3, 27, 29, 2, RED) + rect(6, 6, 20, 8, fill=BLUE, sw=1.5) + rect(14, 18, 12, 8, fill=ORANGE, sw=1.5))
icon("VLDAlignTopButton", line(3, 5, 29, 5, 2, RED) + rect(6, 6, 8, 20, fill=BLUE, sw=1.5) + rect(18, 6, 8, 12, fill=ORANGE, sw=1.5))
icon("VLDAlignBottomButton", line(3, 27, 29, 27, 2, RED) + rect(6, 6, 8, 20, fill=BLUE, sw=1.5) + rect(18, 14, 8, 12, fill=ORANGE, sw=1.5))
icon("VLDAlignHCenters", rect(6, 6, 20, 8, fill=BLUE, sw=1.5) + rect(10, 18, 12, 8, fill=ORANGE, sw=1.5) + line(16, 3, 16, 29, 2, RED))
icon("VLDAlignVCenters", rect(6, 6, 8, 20, fill=BLUE, sw=1.5) + rect(18, 10, 8, 12, fill=ORANGE, sw=1.5) + line(3, 16, 29, 16, 2, RED))
icon("VLDAlignCenters", rect(5, 5, 22, 22, fill=BLUE, sw=1.5) + rect(11, 11, 10, 10, fill=ORANGE, sw=1.5) + line(16, 2, 16, 30, 1.5, RED) + line(2, 16, 30, 16, 1.5, RED))
icon("VLDFlipHorizontalButton", poly([(14, 6), (14, 26), (4, 26)], fill=BLUE, sw=1.5) + poly([(18, 6), (18, 26), (28, 26)], sw=1.5) + line(16, 2, 16, 30, 1, RED, 'stroke-dasharray="2 2"'))
icon("VLDFlipVerticalButton", poly([(6, 14), (26, 14), (26, 4)], fill=BLUE, sw=1.5) + poly([(6, 18), (26, 18), (26, 28)], sw=1.5) + line(2, 16, 30, 16, 1, RED, 'stroke-dasharray="2 2"'))
icon("VLDFlipNinetyCWButton", rect(6, 10, 12, 18, fill=BLUE, sw=1.5) + path("M14,5 A12,12 0 0 1 27,16", sw=2) + head(27, 17, 90, 6))
icon("VLDFlipNinetyCCWButton", rect(14, 10, 12, 18, fill=BLUE, sw=1.5) + path("M18,5 A12,12 0 0 0 5,16", sw=2) + head(5, 17, 90, 6))
icon("VLDFlipMirrorButton", poly([(14, 6), (14, 26), (4, 16)], fill=BLUE, sw=1.5) + poly([(18, 6), (18, 26), (28, 16)], fill=BLUE, sw=1.5, ))
icon("VLDFlipReversePathButton", path("M4,22 C10,6 22,6 28,22", sw=2) + head(4, 22, 110, 7) + circle(28, 22, 2, fill=PAPER, sw=1.5))
icon("VLDUnionButton", path("M12,6 A8,8 0 0 1 19,10 A8,8 0 1 1 13,26 A8,8 0 0 1 4,14 A8,8 0 0 1 12,6 Z", fill=BLUE))
icon("VLDDifferenceButton", circle(12, 14, 8, fill=BLUE) + circle(20, 18, 8, fill=PAPER))
icon("VLDIntersectionButton", circle(12, 14, 8, sw=1.5) + circle(20, 18, 8, sw=1.5) + path("M19.8,10 A8,8 0 0 1 12.2,22 A8,8 0 0 1 19.8,10 Z", fill=BLUE, sw=0))
icon("VLDFilletButton", path("M5,27 L5,14 Q5,5 14,5 L27,5", sw=2.5) + circle(14, 14, 9, stroke=BLUE, sw=1, extra='stroke-dasharray="2 2"'))
icon("VLDChamferButton", path("M5,27 L5,13 L13,5 L27,5", sw=2.5) + line(5, 13, 13, 5, 3, BLUE))
icon("VLDGroupGroupButton", rect(3, 3, 26, 26, sw=1, extra='stroke-dasharray="3 2"') + rect(7, 7, 10, 10, fill=BLUE, sw=1.5) + circle(20, 20, 5, fill=ORANGE, sw=1.5))
icon("VLDGroupJoinButton", path("M4,24 L12,8 L16,16", sw=2) + path("M16,16 L20,24 L28,8", sw=2, stroke=BLUE) + circle(16, 16, 2.5, fill=ORANGE, sw=1))
icon("VLDGroupWeldButton", path("M4,24 L12,8 L20,24 L28,8", sw=3, stroke=BLUE))
icon("VLDGroupCropButton", rect(4, 4, 20, 20, fill=BLUE, extra='fill-opacity="0.5"') + rect(10, 10, 18, 18, sw=2, extra='stroke-dasharray="3 2"'))
icon("VLDGroupFrameButton", rect(3, 3, 26, 26, fill=ORANGE, sw=1.5) + rect(8, 8, 16, 16, fill=PAPER, sw=1.5) + circle(16, 16, 5, fill=BLUE, sw=1))
icon("VLDGroupBlendButton", rect(3, 10, 8, 12, fill=BLUE, sw=1) + rect(12, 10, 8, 12, fill="#8f8db3", sw=1) + rect(21, 10, 8, 12, fill=ORANGE, sw=1))
icon("VLDGroupUngroupButton", rect(3, 3, 12, 12, fill=BLUE, sw=1.5) + circle(22, 22, 6, fill=ORANGE, sw=1.5) + line(18, 6, 27, 6, 1, GREY) + line(5, 20, 5, 28, 1, GREY))

# Attribute commands.
icon("VLDArrowButton", panel("\u2192"))
icon("VLDArrowNoneButton", line(5, 16, 27, 16))
for number, kind in ((0, "normal"), (1, "swept"), (2, "open")):
    for where in ("Start", "End", "Both"):
        icon(f"VLDArrow{number}{where}Button", arrow_icon(kind, where))
icon("VLDStyleButton", panel("S", ORANGE))
for index, width in enumerate((0.8, 2, 3.5, 6)):
    icon(f"VLDLineThicknessButton_{index}", line(4, 16, 28, 16, width))
icon("VLDLineThickerButton", line(4, 22, 20, 22, 2) + line(4, 12, 20, 12, 5) + path("M24,20 L27,14 L30,20", sw=1.5))
icon("VLDLineThinnerButton", line(4, 12, 20, 12, 5) + line(4, 22, 20, 22, 2) + path("M24,14 L27,20 L30,14", sw=1.5))
icon("VLDDashesButton", panel("- -"))
dashes = ["", "6 3", "8 3 2 3", "8 2 2 2 2 2", "10 4", "3 5", "6 2 2 6", "2 2"]
for index, pattern in enumerate(dashes):
    extra = f'stroke-dasharray="{pattern}"' if pattern else ""
    icon(f"VLDDashesButton_{index}", f'<line x1="3" y1="16" x2="29" y2="16" stroke="{INK}" stroke-width="2.5" {extra}/>')
icon("VLDFillYesButton", rect(5, 5, 22, 22, fill=BLUE, rx=3))
icon("VLDFillNoButton", rect(5, 5, 22, 22, fill=PAPER, rx=3) + line(6, 26, 26, 6, 2, RED))
icon("VLDStrokeYesButton", rect(6, 6, 20, 20, stroke=BLUE, sw=4, rx=2))
icon("VLDStrokeNoButton", rect(6, 6, 20, 20, stroke=GREY, sw=4, rx=2) + line(4, 28, 28, 4, 2, RED))
icon("VLDPatternYesButton", rect(5, 5, 22, 22, fill=PAPER, rx=2) + "".join(circle(9 + 7 * (i % 3), 9 + 7 * (i // 3), 2, fill=ORANGE, sw=0) for i in range(9)))
icon("VLDGradientYesButton", '<defs><linearGradient id="g" x1="0" x2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#3d7fd6"/></linearGradient></defs>' + rect(5, 5, 22, 22, fill="url(#g)", rx=3))

# Drawers, panels and palettes.
icon("VLDGDetailsDrawerButton", rect(3, 5, 18, 22, fill=PAPER, rx=2) + rect(21, 8, 8, 16, fill=BLUE, sw=1.5) + line(6, 11, 17, 11, 1.5, GREY) + line(6, 16, 17, 16, 1.5, GREY) + line(6, 21, 14, 21, 1.5, GREY))
icon("VLDLayerDrawerButton", poly([(16, 4), (29, 10), (16, 16), (3, 10)], fill=BLUE, sw=1.5) + path("M3,16 L16,22 L29,16", sw=1.5) + path("M3,22 L16,28 L29,22", sw=1.5))
icon("VLDDuplicateButton", rect(3, 3, 12, 12, fill=BLUE, sw=1.5) + rect(10, 10, 12, 12, fill=BLUE, sw=1.5, extra='fill-opacity="0.6"') + rect(17, 17, 12, 12, fill=BLUE, sw=1.5, extra='fill-opacity="0.3"'))
icon("VLDMorphButton", rect(4, 12, 12, 12, fill=BLUE, sw=1.5) + poly([(18, 4), (29, 8), (27, 26), (16, 22)], sw=1.5) + path("M13,9 L18,6", sw=1))
icon("VLDFontButton", text("Aa", 16, 23, 16, family="DejaVu Serif"))
icon("VLDShadowButton", rect(10, 10, 18, 18, fill=GREY, sw=0, rx=2) + rect(4, 4, 18, 18, fill=PAPER, rx=2))
icon("VLDBrushButton", path("M20,4 L28,12 L16,20 L12,16 Z", fill=ORANGE, sw=1.5) + path("M12,16 C6,16 8,24 4,28 C10,28 16,26 16,20", fill=BLUE, sw=1.5))
icon("VLDHatchButton", rect(4, 4, 24, 24, fill=PAPER) + "".join(line(4 + 6 * i, 28, 4 + 6 * i + 8, 20, 1.5) for i in range(-1, 1)) + "".join(line(4, 28 - 6 * i, 4 + 6 * i, 28 - 6 * i - 6 * i + 6 * i, 0) for i in range(0)) + '<clipPath id="c"><rect x="4" y="4" width="24" height="24"/></clipPath>' + '<g clip-path="url(#c)">' + "".join(line(-20 + 6 * i, 30, 6 * i, 2, 1.5) for i in range(10)) + "</g>")
icon("VLDPatternButton", panel("\u2237", ORANGE))
icon("VLDGradientButton", '<defs><linearGradient id="h" x1="0" x2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e39a2d"/></linearGradient></defs>' + rect(4, 4, 24, 24, fill="url(#h)", rx=4) + rect(4, 4, 24, 7, fill=BLUE, rx=3))
icon("VLDChartButton", rect(4, 18, 6, 10, fill=BLUE, sw=1.5) + rect(13, 10, 6, 18, fill=ORANGE, sw=1.5) + rect(22, 4, 6, 24, fill=GREEN, sw=1.5))
icon("VLDTechButton", line(4, 24, 28, 24, 1.5) + line(4, 20, 4, 28, 1.5) + line(28, 20, 28, 28, 1.5) + head(5, 24, 180, 5) + head(27, 24, 0, 5) + rect(8, 6, 16, 10, fill=PAPER, sw=1.5))
icon("VLDMathButton", text("\u222b", 11, 25, 22, weight="normal") + path("M16,18 C19,6 22,6 23,14 C24,22 27,22 30,10", sw=1.5, stroke=BLUE))
icon("VLDStellateButton", poly(star(6, 16, 16, 13, 6), fill=BLUE, sw=1.5))
icon("VLDWallButton", path("M4,24 L12,8 L28,8", sw=6, stroke=GREY) + path("M4,24 L12,8 L28,8", sw=1))
icon("VLDDimensionButton", line(4, 8, 4, 24, 1.5) + line(28, 8, 28, 24, 1.5) + line(5, 16, 27, 16, 1.5) + head(5, 16, 180, 5) + head(27, 16, 0, 5) + text("12", 16, 13, 8))
icon("VLDTabletToolbarButton", rect(3, 6, 26, 20, fill=PAPER, rx=3) + path("M22,10 L26,6 M14,20 L24,10", sw=2, stroke=BLUE) + circle(7, 22, 1.5, fill=INK, sw=0))
icon("VLDAnnoButton", path("M4,24 C10,8 22,8 28,24", sw=1, stroke=GREY) + text("abc", 16, 18, 10, extra='transform="rotate(-10 16 16)"'))
icon("VLDTabButton", line(3, 26, 29, 26, 1.5) + path("M8,26 L8,18 L12,18", sw=2) + path("M20,26 L20,18 L16,18", sw=2) + line(3, 10, 29, 10, 1.5, GREY))
icon("VLDParagraphButton", text("\u00b6", 16, 25, 22))
icon("VLDGridButton", "".join(line(4 + 8 * i, 4, 4 + 8 * i, 28, 1.2) for i in range(4)) + "".join(line(4, 4 + 8 * i, 28, 4 + 8 * i, 1.2) for i in range(4)))
icon("VLDRulerButton", rect(2, 10, 28, 12, fill=ORANGE, rx=1) + "".join(line(4 + 3 * i, 10, 4 + 3 * i, 14 + (3 if i % 3 == 0 else 0), 1) for i in range(9)))
icon("VLDScaleButton", rect(4, 16, 12, 12, fill=BLUE, sw=1.5) + rect(4, 4, 24, 24, sw=1.5, extra='stroke-dasharray="3 2"') + line(14, 18, 25, 7, 1.5) + head(26, 6, -45, 5))
icon("VLDPageSetupButton", path("M7,3 L20,3 L26,9 L26,29 L7,29 Z", fill=PAPER) + path("M20,3 L20,9 L26,9", sw=1.5) + circle(16, 19, 4, stroke=BLUE, sw=2))
icon("VLDLayoutButton", rect(3, 5, 12, 16, fill=PAPER, sw=1.5) + rect(17, 5, 12, 16, fill=PAPER, sw=1.5) + rect(10, 19, 12, 10, fill=BLUE, sw=1.5))
icon("VLDBlendButton", '<defs><linearGradient id="b" x1="0" x2="1"><stop offset="0" stop-color="#3d7fd6"/><stop offset="0.5" stop-color="#ffffff"/><stop offset="1" stop-color="#e39a2d"/></linearGradient></defs>' + rect(3, 8, 26, 16, fill="url(#b)", rx=3))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "resources", "shared", "Toolbar")
    os.makedirs(folder, exist_ok=True)
    wanted = sys.argv[1:]
    for name, body in sorted(ICONS.items()):
        if wanted and name not in wanted:
            continue
        svg_path = os.path.join(folder, name + ".svg")
        with open(svg_path, "w", encoding="utf-8") as svg:
            svg.write('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">'
                      + body + "</svg>\n")
        subprocess.run(["rsvg-convert", "-w", "64", "-h", "64", "-o",
                        os.path.join(folder, name + ".png"), svg_path], check=True)
    print(f"{len(ICONS)} toolbar images in {folder}")


if __name__ == "__main__":
    main()
