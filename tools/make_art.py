#!/usr/bin/env python3
"""Draws the levels' art, the item icons, the month badges, the digits and
the achievement pictures as SVG, in the style of assets/README.md ("Art
style"): flat fills from the palette, a 6 px ink outline, no words.

    tools/make_art.py          # writes under assets/

The UI kit (Sprites/UI) is drawn by hand and not touched here. Stage
pictures and answer pages are composed from the level scenes by
tools/make_levels.py.
"""

import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

INK = "#3B2C4F"
CREAM = "#FFF4DE"
SAND = "#F2D7A6"
SAND_D = "#D9B98A"
ORANGE = "#F28C38"
ORANGE_D = "#C9641E"
ORANGE_L = "#FFC27A"
TEAL = "#3FA7A0"
TEAL_D = "#2C807A"
TEAL_L = "#A8E0D9"
SKY = "#7EC8E3"
GOLD = "#FFC93C"
RED = "#E0524A"
GREEN = "#7BC65A"
GREEN_D = "#4E9437"
GREEN_L = "#E6F5DA"
GRAY = "#A89FB2"
GRAY_D = "#6E6680"
GRAY_L = "#CFC8D8"
VIOLET = "#9A7BC4"
VIOLET_D = "#5A4378"
WOOD = "#A8693A"
WOOD_D = "#8C5A34"
WALL_BEIGE = "#E8D5C0"
WALL_MINT = "#CFE3D4"
WALL_LILAC = "#D8CFE8"
WALL_PEACH = "#F3D9C6"
NIGHT = "#2E3A5C"
NIGHT_L = "#46557E"
WATER = "#5BB4D9"
WATER_D = "#3A86B0"
STONE = "#9C93A6"
METAL = "#B8C4CC"

W = 6  # outline
S = f'stroke="{INK}" stroke-width="{W}" stroke-linejoin="round" stroke-linecap="round"'
S4 = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'

written = []


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def save(path, w, h, body, meta=None):
    full = os.path.join(ROOT, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(svg(w, h, body))
    if meta:
        with open(full + ".meta", "w") as f:
            f.write(meta + "\n")
    written.append(path)


def rect(x, y, w, h, fill, rx=8, stroke=S):
    return f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" {stroke}/>\n'


def circle(cx, cy, r, fill, stroke=S):
    return f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {stroke}/>\n'


def ellipse(cx, cy, rx, ry, fill, stroke=S):
    return f'  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {stroke}/>\n'


def path(d, fill="none", stroke=S):
    return f'  <path d="{d}" fill="{fill}" {stroke}/>\n'


def line(x1, y1, x2, y2, color=INK, width=W):
    return (f'  <path d="M{x1} {y1} L{x2} {y2}" fill="none" stroke="{color}" '
            f'stroke-width="{width}" stroke-linecap="round"/>\n')


def poly(points, fill, stroke=S):
    d = "M" + " L".join(f"{x} {y}" for x, y in points) + " Z"
    return path(d, fill, stroke)


def star_path(cx, cy, r1, r2, n=5):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(-90 + i * 180 / n)
        pts.append((round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1)))
    return pts


NO = ""  # no stroke


# --- items (96 px icons; also used for the things lying in the rooms) ---------

def key(color, shade, small=False):
    s = 0.8 if small else 1.0
    b = f'  <g transform="translate({48 - 48 * s} {48 - 48 * s}) scale({s})">\n'
    b += circle(30, 48, 18, color)
    b += circle(30, 48, 7, CREAM)
    b += path("M46 44 L86 44 L86 52 L80 52 L80 62 L72 62 L72 52 L64 52 L64 60 L56 60 L56 52 L46 52 Z", color)
    b += line(50, 48, 82, 48, shade, 3)
    return b + "  </g>\n"


def items():
    save("Sprites/Items/item_key", 96, 96, key(GOLD, ORANGE_D))
    save("Sprites/Items/item_key_small", 96, 96, key(METAL, GRAY_D, small=True))
    save("Sprites/Items/item_key_brass", 96, 96, key(ORANGE_L, ORANGE_D))
    save("Sprites/Items/item_key_green", 96, 96, key(GREEN, GREEN_D))
    save("Sprites/Items/item_key_silver", 96, 96, key(GRAY_L, GRAY_D))
    save("Sprites/Items/item_key_iron", 96, 96, key(GRAY_D, INK))
    save("Sprites/Items/item_key_gold", 96, 96, key(GOLD, RED))
    save("Sprites/Items/item_card", 96, 96,
         rect(10, 24, 76, 50, TEAL, 8) + rect(18, 34, 22, 16, GOLD, 3, S4) + line(48, 60, 76, 60, TEAL_D, 5))
    save("Sprites/Items/item_coin", 96, 96,
         circle(48, 48, 34, GOLD) + circle(48, 48, 22, "none", S4) + line(48, 36, 48, 60, ORANGE_D, 6))
    save("Sprites/Items/item_stick", 96, 96,
         path("M14 84 L82 14", stroke=f'stroke="{INK}" stroke-width="16" stroke-linecap="round"')
         + path("M14 84 L82 14", stroke=f'stroke="{WOOD}" stroke-width="6" stroke-linecap="round"'))
    save("Sprites/Items/item_hook", 96, 96,
         path("M48 10 L48 58 A16 16 0 1 1 24 58", stroke=f'stroke="{INK}" stroke-width="14" stroke-linecap="round"')
         + path("M48 10 L48 58 A16 16 0 1 1 24 58", stroke=f'stroke="{METAL}" stroke-width="5" stroke-linecap="round"')
         + circle(48, 12, 6, METAL, S4))
    save("Sprites/Items/item_rod", 96, 96,
         path("M10 88 L78 10", stroke=f'stroke="{INK}" stroke-width="14" stroke-linecap="round"')
         + path("M10 88 L78 10", stroke=f'stroke="{WOOD}" stroke-width="5" stroke-linecap="round"')
         + path("M78 10 Q90 40 84 66", stroke=f'stroke="{INK}" stroke-width="3"')
         + path("M84 66 L84 76 A6 6 0 1 1 76 76", stroke=f'stroke="{INK}" stroke-width="4" stroke-linecap="round"'))
    save("Sprites/Items/item_crank", 96, 96,
         circle(30, 66, 14, GRAY) + path("M30 66 L30 26 L70 26",
                                         stroke=f'stroke="{INK}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"')
         + path("M30 66 L30 26 L70 26",
                stroke=f'stroke="{METAL}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"')
         + rect(64, 16, 22, 40, RED, 8))
    save("Sprites/Items/item_screwdriver", 96, 96,
         path("M46 50 L84 12", stroke=f'stroke="{INK}" stroke-width="12" stroke-linecap="round"')
         + path("M46 50 L84 12", stroke=f'stroke="{METAL}" stroke-width="4" stroke-linecap="round"')
         + poly([(12, 70), (38, 44), (52, 58), (26, 84)], ORANGE))
    save("Sprites/Items/item_fuse", 96, 96,
         rect(30, 14, 36, 68, CREAM, 10) + rect(30, 14, 36, 14, METAL, 4) + rect(30, 68, 36, 14, METAL, 4)
         + path("M48 32 L40 48 L56 48 L48 64", stroke=f'stroke="{ORANGE}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"'))
    save("Sprites/Items/item_ticket", 96, 96,
         path("M8 26 L88 26 L88 40 A8 8 0 0 0 88 56 L88 70 L8 70 L8 56 A8 8 0 0 0 8 40 Z", ORANGE_L)
         + line(64, 30, 64, 66, ORANGE_D, 3) + line(20, 40, 52, 40, ORANGE_D, 4) + line(20, 54, 44, 54, ORANGE_D, 4))
    save("Sprites/Items/item_wrench", 96, 96,
         path("M26 70 L62 34", stroke=f'stroke="{INK}" stroke-width="16" stroke-linecap="round"')
         + path("M26 70 L62 34", stroke=f'stroke="{METAL}" stroke-width="6" stroke-linecap="round"')
         + path("M60 14 A20 20 0 1 0 82 36 L70 36 L60 26 Z", METAL)
         + circle(22, 74, 10, METAL))
    save("Sprites/Items/item_plank", 96, 96,
         rect(6, 34, 84, 28, WOOD, 6) + line(18, 44, 46, 44, WOOD_D, 3) + line(52, 52, 80, 52, WOOD_D, 3)
         + circle(14, 48, 3, INK, NO) + circle(82, 48, 3, INK, NO))
    save("Sprites/Items/item_bulb", 96, 96,
         path("M48 8 A26 26 0 0 1 64 55 L62 66 L34 66 L32 55 A26 26 0 0 1 48 8 Z", CREAM)
         + path("M40 40 L48 50 L56 40", stroke=f'stroke="{ORANGE}" stroke-width="4" stroke-linecap="round"')
         + rect(34, 66, 28, 18, GRAY, 4))


# --- digits and month badges ---------------------------------------------------

SEGMENTS = {  # a b c d e f g
    0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc",
    5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcfgd",
}


def digit_body(d, color=GOLD, x0=0, y0=0, scale=1.0):
    seg = {
        "a": (12, 8, 36, 10), "g": (12, 45, 36, 10), "d": (12, 82, 36, 10),
        "f": (4, 14, 10, 34), "b": (46, 14, 10, 34), "e": (4, 52, 10, 34), "c": (46, 52, 10, 34),
    }
    b = f'  <g transform="translate({x0} {y0}) scale({scale})">\n'
    for s in SEGMENTS[d]:
        x, y, w, h = seg[s]
        b += rect(x, y, w, h, color, 4, S4)
    return b + "  </g>\n"


def digits():
    for d in range(10):
        save(f"Sprites/Digits/d{d}", 60, 100, digit_body(d))


MONTH_SYMBOL = {
    1: "snow", 2: "heart", 3: "sprout", 4: "rain", 5: "flower", 6: "sun",
    7: "wave", 8: "melon", 9: "leaf", 10: "moon", 11: "acorn", 12: "star",
}


def symbol(name, cx, cy, accent):
    if name == "snow":
        b = ""
        for a in (0, 60, 120):
            r = math.radians(a)
            b += line(round(cx - 26 * math.cos(r), 1), round(cy - 26 * math.sin(r), 1),
                      round(cx + 26 * math.cos(r), 1), round(cy + 26 * math.sin(r), 1), SKY, 8)
        return b + circle(cx, cy, 6, CREAM, S4)
    if name == "heart":
        return path(f"M{cx} {cy + 24} C{cx - 40} {cy} {cx - 24} {cy - 30} {cx} {cy - 12} "
                    f"C{cx + 24} {cy - 30} {cx + 40} {cy} {cx} {cy + 24} Z", RED)
    if name == "sprout":
        return (line(cx, cy + 26, cx, cy - 4, GREEN_D, 6)
                + ellipse(cx - 14, cy - 10, 14, 8, GREEN) + ellipse(cx + 14, cy - 16, 14, 8, GREEN))
    if name == "rain":
        return (ellipse(cx, cy - 10, 28, 16, GRAY_L)
                + line(cx - 14, cy + 12, cx - 18, cy + 24, WATER, 6) + line(cx + 10, cy + 12, cx + 6, cy + 24, WATER, 6))
    if name == "flower":
        b = ""
        for k in range(5):
            a = math.radians(k * 72 - 90)
            b += circle(round(cx + 14 * math.cos(a), 1), round(cy + 14 * math.sin(a), 1), 10, accent, S4)
        return b + circle(cx, cy, 8, GOLD, S4)
    if name == "sun":
        b = ""
        for k in range(8):
            a = math.radians(k * 45)
            b += line(round(cx + 20 * math.cos(a), 1), round(cy + 20 * math.sin(a), 1),
                      round(cx + 30 * math.cos(a), 1), round(cy + 30 * math.sin(a), 1), ORANGE, 5)
        return b + circle(cx, cy, 15, GOLD)
    if name == "wave":
        return (path(f"M{cx - 30} {cy} Q{cx - 15} {cy - 16} {cx} {cy} T{cx + 30} {cy}",
                     stroke=f'stroke="{WATER_D}" stroke-width="7" stroke-linecap="round"')
                + path(f"M{cx - 30} {cy + 16} Q{cx - 15} {cy} {cx} {cy + 16} T{cx + 30} {cy + 16}",
                       stroke=f'stroke="{WATER}" stroke-width="7" stroke-linecap="round"'))
    if name == "melon":
        return (path(f"M{cx - 30} {cy - 8} A30 30 0 0 0 {cx + 30} {cy - 8} Z", GREEN)
                + path(f"M{cx - 22} {cy - 8} A22 22 0 0 0 {cx + 22} {cy - 8} Z", RED, S4))
    if name == "leaf":
        return (path(f"M{cx - 24} {cy + 24} Q{cx - 24} {cy - 24} {cx + 24} {cy - 24} "
                     f"Q{cx + 24} {cy + 24} {cx - 24} {cy + 24} Z", ORANGE)
                + line(cx - 20, cy + 20, cx + 10, cy - 10, ORANGE_D, 4))
    if name == "moon":
        return path(f"M{cx + 8} {cy - 26} A26 26 0 1 0 {cx + 20} {cy + 18} A20 20 0 1 1 {cx + 8} {cy - 26} Z", GOLD)
    if name == "acorn":
        return (ellipse(cx, cy + 8, 16, 20, WOOD)
                + path(f"M{cx - 20} {cy - 4} Q{cx} {cy - 26} {cx + 20} {cy - 4} Z", WOOD_D)
                + line(cx, cy - 16, cx + 4, cy - 26, INK, 5))
    if name == "star":
        return poly(star_path(cx, cy, 28, 12), GOLD)
    raise ValueError(name)


def months():
    for m in range(1, 13):
        sym = MONTH_SYMBOL[m]
        # A calendar page: rings on top, the month's picture and as many dots
        # as the month's number in rows of four below.
        for zh in (False, True):
            head, page = (RED, CREAM) if zh else (TEAL, CREAM)
            b = rect(6, 14, 108, 120, page, 16)
            b += path("M6 50 L6 30 Q6 14 22 14 L98 14 Q114 14 114 30 L114 50 Z", head)
            b += circle(36, 14, 6, GRAY_L, S4) + circle(84, 14, 6, GRAY_L, S4)
            if zh:
                b += rect(14, 58, 92, 68, "none", 8, f'stroke="{GOLD}" stroke-width="4"')
            b += symbol(sym, 60, 82, VIOLET if zh else ORANGE)
            for k in range(m):
                cx = 26 + (k % 6) * 14
                cy = 30 + (k // 6) * 12
                b += circle(cx, cy, 4, GOLD if zh else CREAM, NO)
            save(f"Sprites/Months/mon{m}" + ("_zh" if zh else ""), 120, 140, b)


# --- achievements --------------------------------------------------------------

def achievements():
    pics = {
        "ach_study": lambda: rect(20, 60, 80, 40, ORANGE, 10) + path("M30 60 Q60 30 90 60", fill="none") + key(METAL, GRAY_D, True).replace("translate(", "translate(10 ", 0),
        "ach_safe": lambda: rect(20, 24, 80, 76, GRAY, 10) + circle(60, 62, 20, METAL) + line(60, 62, 72, 52),
        "ach_coins": lambda: circle(42, 70, 22, GOLD) + circle(62, 56, 22, GOLD) + circle(78, 76, 22, GOLD),
        "ach_bat": lambda: path("M60 50 Q40 30 14 44 Q30 52 28 66 Q44 58 60 72 Q76 58 92 66 Q90 52 106 44 Q80 30 60 50 Z", VIOLET_D) + circle(52, 56, 3, GOLD, NO) + circle(68, 56, 3, GOLD, NO),
        "ach_fuse": lambda: path("M66 14 L34 64 L58 64 L46 106 L86 48 L62 48 Z", GOLD),
        "ach_memo": lambda: rect(24, 24, 72, 72, GOLD, 6) + rect(36, 40, 20, 20, CREAM, 4, S4) + rect(64, 60, 20, 20, CREAM, 4, S4),
        "ach_ticket": lambda: path("M10 40 L110 40 L110 54 A8 8 0 0 0 110 70 L110 84 L10 84 L10 70 A8 8 0 0 0 10 54 Z", ORANGE_L) + line(80, 44, 80, 80, ORANGE_D, 3),
        "ach_valve": lambda: circle(60, 62, 34, RED) + circle(60, 62, 10, METAL) + line(60, 28, 60, 96, INK, 6) + line(26, 62, 94, 62, INK, 6),
        "ach_runner": lambda: rect(16, 70, 88, 24, WOOD, 4) + rect(40, 30, 40, 40, ORANGE, 6) + line(40, 30, 80, 70, ORANGE_D, 4) + line(80, 30, 40, 70, ORANGE_D, 4),
        "ach_lighthouse": lambda: poly([(44, 106), (50, 40), (70, 40), (76, 106)], CREAM) + rect(46, 22, 28, 20, GOLD, 4) + line(50, 62, 70, 62, RED, 8) + line(48, 86, 72, 86, RED, 8),
        "ach_all": lambda: poly(star_path(60, 64, 44, 20), GOLD) + poly(star_path(60, 64, 20, 9), ORANGE_L, S4),
    }
    for name, draw in pics.items():
        body = circle(60, 60, 54, SAND, f'stroke="{SAND_D}" stroke-width="6"') + draw()
        save("AchievementImg/" + name, 120, 120, body)
    # The lock look of an achievement not earned yet.
    save("AchievementImg/ach_locked", 120, 120,
         circle(60, 60, 54, GRAY_L, f'stroke="{GRAY}" stroke-width="6"')
         + path("M44 58 L44 46 A16 16 0 0 1 76 46 L76 58", stroke=S)
         + rect(36, 56, 48, 38, GRAY, 8))
    for grade, color, shade in (("A", GOLD, ORANGE_D), ("B", METAL, GRAY_D), ("C", ORANGE_L, WOOD)):
        save("Sprites/UI/ach_frame_" + grade, 150, 150,
             rect(6, 6, 138, 138, color, 30) + rect(18, 18, 114, 114, CREAM, 22, f'stroke="{shade}" stroke-width="4"'))


# --- rooms ---------------------------------------------------------------------

def background(name, wall, floor, trim=WOOD_D, pattern=None, floor_y=760, w=720, h=1136):
    b = rect(-10, -10, w + 20, floor_y + 10, wall, 0, NO)
    if pattern == "stripes":
        for x in range(30, w, 80):
            b += f'  <rect x="{x}" y="0" width="30" height="{floor_y}" fill="#FFFFFF" fill-opacity="0.18"/>\n'
    elif pattern == "dots":
        for y in range(60, floor_y - 40, 90):
            for x in range(40 + (y // 90 % 2) * 45, w, 90):
                b += f'  <circle cx="{x}" cy="{y}" r="8" fill="#FFFFFF" fill-opacity="0.25"/>\n'
    elif pattern == "bricks":
        for row, y in enumerate(range(0, floor_y, 60)):
            for x in range(-60 + (row % 2) * 60, w, 120):
                b += f'  <rect x="{x + 4}" y="{y + 4}" width="112" height="52" rx="6" fill="#FFFFFF" fill-opacity="0.08"/>\n'
    b += rect(-10, floor_y, w + 20, h - floor_y + 10, floor, 0, NO)
    for x in range(0, w, 120):
        b += line(x, floor_y + 20, x - 60, h, trim, 4)
    b += line(-10, floor_y, w + 10, floor_y, INK, W)
    b += rect(-10, floor_y - 26, w + 20, 26, trim, 0, S)
    save(name, w, h, b)


def door(prefix, color=WOOD, shade=WOOD_D):
    closed = rect(8, 8, 164, 304, shade, 12) + rect(24, 24, 132, 288, color, 8)
    closed += rect(40, 44, 100, 100, "none", 8, f'stroke="{shade}" stroke-width="4"')
    closed += rect(40, 170, 100, 120, "none", 8, f'stroke="{shade}" stroke-width="4"')
    closed += circle(136, 170, 10, GOLD)
    save(prefix + "door_closed", 180, 320, closed)
    opened = rect(8, 8, 164, 304, shade, 12) + rect(24, 24, 132, 288, NIGHT, 8)
    opened += poly([(24, 24), (70, 44), (70, 296), (24, 312)], color)
    opened += path("M70 200 L156 240 L156 312 L70 312 Z", "#FFF4DE", NO).replace("fill=\"#FFF4DE\"", 'fill="#FFF4DE" fill-opacity="0.35"')
    save(prefix + "door_open", 180, 320, opened)


def level0():
    p = "Sprites/Levels/L0/"
    background(p + "bg", WALL_MINT, SAND, pattern="dots")
    door(p)
    save(p + "box_closed", 200, 160, rect(10, 40, 180, 110, WOOD, 10) + rect(4, 24, 192, 40, WOOD_D, 10)
         + rect(86, 50, 28, 24, GOLD, 4))
    save(p + "box_open", 200, 160, rect(10, 40, 180, 110, WOOD, 10) + rect(18, 48, 164, 30, NIGHT, 6)
         + poly([(4, 40), (30, 0), (196, 0), (170, 40)], WOOD_D))


def level1():
    p = "Sprites/Levels/L1/"
    background(p + "bg", WALL_BEIGE, WOOD, pattern="stripes")
    door(p, TEAL, TEAL_D)
    save(p + "rug", 360, 120, ellipse(180, 60, 172, 52, RED) + ellipse(180, 60, 140, 34, "none", f'stroke="{GOLD}" stroke-width="5"')
         + ellipse(230, 56, 30, 10, ORANGE_D, NO))
    save(p + "rug_rolled", 360, 120, rect(20, 56, 320, 44, RED, 22) + circle(42, 78, 20, ORANGE_D))
    save(p + "desk", 300, 220, rect(10, 10, 280, 36, WOOD_D, 8) + rect(20, 46, 40, 164, WOOD, 6)
         + rect(150, 46, 130, 150, WOOD, 6))
    save(p + "drawer_closed", 120, 60, rect(6, 6, 108, 48, ORANGE_L, 6) + circle(60, 30, 7, GOLD, S4)
         + circle(88, 30, 5, INK, NO))
    save(p + "drawer_open", 120, 90, rect(6, 6, 108, 78, ORANGE_L, 6) + rect(16, 12, 88, 36, WOOD_D, 4, S4)
         + circle(60, 64, 7, GOLD, S4))
    save(p + "card_reader_red", 60, 90, rect(6, 6, 48, 78, GRAY, 8) + rect(14, 40, 32, 8, INK, 2, NO) + circle(30, 22, 8, RED, S4))
    save(p + "card_reader_green", 60, 90, rect(6, 6, 48, 78, GRAY, 8) + rect(14, 40, 32, 8, INK, 2, NO) + circle(30, 22, 8, GREEN, S4))
    # The poster: one picture per language, all without words.
    posters = {"en": (SKY, "sun"), "ch": (RED, "flower"), "hk": (VIOLET, "moon"), "jp": (CREAM, "wave"), "ko": (GREEN_L, "leaf")}
    for lang, (bgc, sym) in posters.items():
        save(p + "poster_" + lang, 160, 200, rect(6, 6, 148, 188, bgc, 6) + rect(18, 18, 124, 164, "none", 4, S4)
             + symbol(sym, 80, 100, ORANGE))
    save(p + "plant", 120, 220, poly([(24, 150), (96, 150), (86, 214), (34, 214)], ORANGE)
         + ellipse(40, 80, 26, 60, GREEN) + ellipse(80, 70, 26, 66, GREEN) + ellipse(60, 100, 22, 50, GREEN_D))


def level2():
    p = "Sprites/Levels/L2/"
    background(p + "bg", WALL_LILAC, WOOD_D, pattern="dots")
    door(p, ORANGE, ORANGE_D)
    save(p + "painting", 220, 180, rect(8, 8, 204, 164, GOLD, 8) + rect(24, 24, 172, 132, SKY, 4, S4)
         + poly([(24, 156), (90, 70), (140, 130), (170, 96), (196, 156)], GREEN, S4) + circle(160, 56, 14, CREAM, S4))
    b = rect(8, 8, 204, 164, WALL_LILAC, 8, f'stroke="{GRAY}" stroke-width="4"')
    for k, (cx, n) in enumerate(((50, 3), (110, 1), (170, 5))):
        for j in range(n):
            b += circle(cx + (j % 2) * 18 - (9 if n > 1 else 0), 40 + (j // 2) * 30 + (k * 0), 10, RED, S4)
    save(p + "clue", 220, 180, b)
    save(p + "clock", 140, 140, circle(70, 70, 62, CREAM) + line(70, 70, 70, 30) + line(70, 70, 100, 70)
         + circle(70, 70, 6, INK, NO))
    save(p + "safe_closed", 240, 240, rect(10, 10, 220, 220, GRAY, 16) + rect(30, 30, 180, 180, METAL, 10)
         + circle(120, 120, 40, GRAY) + line(120, 120, 146, 100) + rect(170, 100, 16, 40, GRAY_D, 4))
    save(p + "safe_open", 240, 240, rect(10, 10, 220, 220, GRAY, 16) + rect(30, 30, 180, 180, NIGHT, 10)
         + poly([(10, 10), (-10, 40), (-10, 200), (10, 230)], METAL))
    save(p + "pad", 420, 620, rect(8, 8, 404, 604, GRAY_D, 24) + rect(28, 28, 364, 120, INK, 12, f'stroke="{GRAY}" stroke-width="4"'))
    save(p + "pad_key", 100, 90, rect(6, 6, 88, 78, CREAM, 16) + line(20, 70, 80, 70, SAND_D, 4))


def level3():
    p = "Sprites/Levels/L3/"
    background(p + "bg", SKY, GREEN, GREEN_D, floor_y=700)
    save(p + "shed", 340, 420, poly([(0, 130), (170, 10), (340, 130)], RED) + rect(20, 126, 300, 290, WOOD, 6)
         + line(20, 200, 320, 200, WOOD_D, 4) + line(20, 280, 320, 280, WOOD_D, 4) + line(20, 360, 320, 360, WOOD_D, 4))
    door(p + "shed_", GREEN, GREEN_D)
    save(p + "pot", 120, 120, poly([(14, 40), (106, 40), (90, 114), (30, 114)], ORANGE) + rect(8, 28, 104, 20, ORANGE_D, 6)
         + ellipse(60, 22, 20, 14, GREEN))
    save(p + "shards", 140, 60, poly([(10, 50), (40, 20), (60, 50)], ORANGE) + poly([(70, 50), (90, 14), (130, 50)], ORANGE_D))
    save(p + "birdhouse", 140, 220, poly([(10, 70), (70, 10), (130, 70)], RED) + rect(22, 66, 96, 90, CREAM, 6)
         + circle(70, 106, 18, INK, NO) + rect(62, 156, 16, 60, WOOD_D, 2))
    save(p + "pond", 300, 140, ellipse(150, 70, 142, 60, WATER) + ellipse(150, 62, 100, 30, "none", f'stroke="{SKY}" stroke-width="5"')
         + ellipse(210, 80, 18, 8, GOLD, NO))
    save(p + "wheelbarrow", 240, 160, poly([(20, 30), (200, 30), (170, 100), (50, 100)], RED) + circle(70, 124, 26, GRAY)
         + line(200, 40, 236, 20) + line(60, 100, 50, 150))
    save(p + "gumball", 160, 300, circle(80, 90, 72, CREAM) + circle(50, 70, 12, RED, S4) + circle(96, 60, 12, GOLD, S4)
         + circle(80, 110, 12, TEAL, S4) + circle(114, 100, 12, VIOLET, S4) + poly([(30, 156), (130, 156), (146, 290), (14, 290)], RED)
         + rect(66, 196, 28, 14, INK, 4, NO) + rect(56, 240, 48, 30, GRAY_D, 6))
    save(p + "capsule", 80, 80, circle(40, 40, 30, GOLD) + path("M10 40 L70 40", stroke=S4))


def level4():
    p = "Sprites/Levels/L4/"
    background(p + "bg", NIGHT_L, STONE, GRAY_D, pattern="bricks")
    door(p, GRAY, GRAY_D)
    save(p + "lamp_off", 80, 120, rect(34, 0, 12, 30, GRAY_D, 2, S4) + path("M10 70 Q40 10 70 70 Z", GRAY) + circle(40, 80, 14, GRAY_L))
    save(p + "lamp_on", 80, 120, rect(34, 0, 12, 30, GRAY_D, 2, S4) + path("M10 70 Q40 10 70 70 Z", ORANGE)
         + circle(40, 80, 14, GOLD) + circle(40, 84, 30, "none", f'stroke="{GOLD}" stroke-width="4"'))
    save(p + "switch", 80, 120, rect(6, 6, 68, 108, CREAM, 10) + rect(28, 30, 24, 60, GRAY, 8, S4))
    save(p + "bat", 200, 120, path("M100 50 Q70 10 10 30 Q40 50 36 80 Q70 60 100 94 Q130 60 164 80 Q160 50 190 30 Q130 10 100 50 Z", VIOLET_D)
         + circle(88, 56, 5, GOLD, NO) + circle(112, 56, 5, GOLD, NO))
    save(p + "music_box", 160, 120, rect(8, 30, 144, 84, RED, 10) + rect(8, 14, 144, 26, ORANGE_D, 8) + circle(80, 76, 14, GOLD))
    save(p + "music_box_wound", 160, 120, rect(8, 30, 144, 84, RED, 10) + rect(8, 14, 144, 26, ORANGE_D, 8) + circle(80, 76, 14, GOLD)
         + path("M146 70 L176 70", stroke=S) + rect(150, 50, 10, 30, METAL, 3, S4))
    save(p + "vase", 120, 200, path("M40 10 L80 10 L76 40 Q114 80 100 150 Q90 194 60 194 Q30 194 20 150 Q6 80 44 40 Z", TEAL)
         + line(30, 110, 90, 110, TEAL_L, 5))
    save(p + "vase_down", 200, 120, path("M10 40 L10 80 L40 76 Q80 114 150 100 Q194 90 194 60 Q194 30 150 20 Q80 6 40 44 Z", TEAL))
    save(p + "arrow", 200, 120, poly([(10, 40), (130, 40), (130, 10), (190, 60), (130, 110), (130, 80), (10, 80)], GOLD))


def level5():
    p = "Sprites/Levels/L5/"
    background(p + "bg1", WALL_PEACH, WOOD, pattern="stripes")
    background(p + "bg2", WALL_MINT, CREAM, GRAY, pattern="bricks")
    door(p, VIOLET, VIOLET_D)
    save(p + "sofa", 360, 200, rect(10, 40, 340, 120, TEAL, 24) + rect(0, 90, 60, 100, TEAL_D, 20) + rect(300, 90, 60, 100, TEAL_D, 20)
         + rect(60, 110, 240, 60, TEAL_L, 12))
    save(p + "cushion", 120, 90, rect(8, 8, 104, 74, GOLD, 26) + circle(60, 45, 6, ORANGE_D, NO))
    save(p + "doorway", 180, 320, rect(8, 8, 164, 304, WOOD_D, 12) + rect(24, 24, 132, 288, WALL_MINT, 8)
         + rect(40, 220, 100, 70, CREAM, 4, S4))
    save(p + "doorway_back", 180, 320, rect(8, 8, 164, 304, WOOD_D, 12) + rect(24, 24, 132, 288, WALL_PEACH, 8)
         + rect(40, 230, 100, 60, TEAL, 10, S4))
    save(p + "vent_closed", 160, 120, rect(8, 8, 144, 104, METAL, 8) + "".join(line(24, y, 136, y, GRAY_D, 5) for y in (32, 52, 72, 92))
         + circle(20, 20, 4, INK, NO) + circle(140, 20, 4, INK, NO) + circle(20, 100, 4, INK, NO) + circle(140, 100, 4, INK, NO))
    save(p + "vent_open", 160, 120, rect(8, 8, 144, 104, NIGHT, 8))
    save(p + "fusebox_empty", 140, 180, rect(8, 8, 124, 164, GRAY, 10) + rect(40, 50, 60, 90, INK, 6, S4) + circle(70, 28, 8, RED, S4))
    save(p + "fusebox_full", 140, 180, rect(8, 8, 124, 164, GRAY, 10) + rect(40, 50, 60, 90, INK, 6, S4)
         + rect(52, 58, 36, 74, CREAM, 8, S4) + circle(70, 28, 8, GREEN, S4))
    save(p + "fridge", 200, 400, rect(10, 10, 180, 380, CREAM, 20) + line(10, 150, 190, 150) + rect(150, 60, 12, 60, GRAY, 4, S4)
         + rect(150, 190, 12, 80, GRAY, 4, S4))
    save(p + "dark", 16, 16, '  <rect x="0" y="0" width="16" height="16" fill="#1E1529" fill-opacity="0.55"/>\n')


def level6():
    p = "Sprites/Levels/L6/"
    background(p + "bg", WALL_BEIGE, GRAY, GRAY_D, pattern="bricks")
    door(p, WOOD, WOOD_D)
    save(p + "desk", 420, 200, rect(10, 10, 400, 36, WOOD_D, 8) + rect(20, 46, 40, 150, WOOD, 6) + rect(260, 46, 150, 150, WOOD, 6)
         + rect(276, 70, 118, 40, ORANGE_L, 6, S4) + rect(276, 126, 118, 50, ORANGE_L, 6, S4))
    save(p + "lamp_off", 140, 200, path("M30 80 L60 10 L120 30 L110 90 Z", GRAY) + line(80, 80, 60, 180) + rect(20, 176, 90, 18, GRAY_D, 6))
    save(p + "lamp_on", 140, 200, path("M30 80 L60 10 L120 30 L110 90 Z", GOLD) + line(80, 80, 60, 180) + rect(20, 176, 90, 18, GRAY_D, 6))
    save(p + "light", 260, 200, '  <path d="M90 0 L170 0 L260 200 L0 200 Z" fill="#FFC93C" fill-opacity="0.35"/>\n')
    for lang, paper in (("en", GOLD), ("ch", RED), ("hk", VIOLET), ("jp", CREAM), ("ko", GREEN_L)):
        b = rect(8, 8, 304, 224, paper, 8)
        for k, n in enumerate((2, 7, 4, 1)):
            x0 = 24 + k * 72
            b += rect(x0, 80, 60, 60, CREAM, 10, S4)
            pips = {1: [(30, 30)], 2: [(16, 16), (44, 44)], 4: [(16, 16), (44, 16), (16, 44), (44, 44)],
                    7: [(16, 14), (44, 14), (16, 30), (30, 30), (44, 30), (16, 46), (44, 46)]}[n]
            for px, py in pips:
                b += circle(x0 + px, 80 + py, 5, INK, NO)
        save(p + "memo_" + lang, 320, 240, b)
    save(p + "computer_off", 240, 220, rect(10, 10, 220, 150, GRAY_D, 12) + rect(26, 26, 188, 118, INK, 6, S4)
         + rect(100, 160, 40, 30, GRAY, 2) + rect(60, 186, 120, 24, GRAY, 8))
    save(p + "computer_on", 240, 220, rect(10, 10, 220, 150, GRAY_D, 12) + rect(26, 26, 188, 118, TEAL, 6, S4)
         + rect(100, 160, 40, 30, GRAY, 2) + rect(60, 186, 120, 24, GRAY, 8) + line(50, 60, 150, 60, TEAL_L, 6))
    save(p + "pad", 420, 640, rect(8, 8, 404, 624, GRAY_D, 24) + rect(28, 28, 364, 120, INK, 12, f'stroke="{GRAY}" stroke-width="4"'))
    save(p + "drawer_open", 118, 60, rect(6, 6, 106, 48, NIGHT, 6))
    save(p + "drawer_shut", 118, 60, rect(6, 6, 106, 48, ORANGE_L, 6) + circle(59, 30, 7, GOLD, S4))
    save(p + "pad_key", 100, 90, rect(6, 6, 88, 78, CREAM, 16) + line(20, 70, 80, 70, SAND_D, 4))


def level7():
    p = "Sprites/Levels/L7/"
    b = rect(-10, -10, 740, 1156, WALL_PEACH, 0, NO)
    b += rect(40, 120, 640, 360, "none", 30, f'stroke="{WOOD_D}" stroke-width="30"')
    b += rect(-10, 760, 740, 386, RED, 0, NO) + line(-10, 760, 730, 760)
    for x in range(0, 720, 60):
        b += line(x, 780, x, 1136, ORANGE_D, 4)
    save(p + "bg", 720, 1136, b)
    # The frame around the window hole: the hole itself is left for the strip behind.
    frame = (f'  <path d="M0 0 L720 0 L720 760 L0 760 Z M70 150 L650 150 L650 450 L70 450 Z" fill="{WALL_PEACH}" fill-rule="evenodd"/>\n'
             + rect(55, 135, 610, 330, "none", 24, f'stroke="{WOOD_D}" stroke-width="30"')
             + rect(55, 135, 610, 330, "none", 24, S))
    save(p + "frame", 720, 760, frame)
    # The view from the window: its two ends meet, so copies side by side scroll endlessly.
    land = rect(-4, -4, 648, 340, SKY, 0, NO) + circle(500, 70, 26, CREAM, NO)
    # Each hill line leaves the right edge as it enters the left: same height, same slope.
    land += path("M0 220 Q160 160 320 220 T640 220 L644 340 L-4 340 L-4 220 Z", GREEN, NO)
    land += path("M0 270 Q160 300 320 270 T640 270 L644 340 L-4 340 L-4 270 Z", GREEN_D, NO)
    for x in (120, 420):
        land += poly([(x - 20, 230), (x, 160), (x + 20, 230)], GREEN_D, NO) + rect(x - 4, 228, 8, 20, WOOD_D, 0, NO)
    save(p + "landscape", 640, 336, land)
    save(p + "rack", 680, 60, rect(6, 6, 668, 20, METAL, 6) + line(40, 26, 40, 56) + line(640, 26, 640, 56))
    save(p + "suitcase_closed", 200, 140, rect(10, 30, 180, 104, ORANGE, 14) + rect(70, 8, 60, 30, "none", 10, S)
         + line(60, 30, 60, 134, ORANGE_D, 5) + line(140, 30, 140, 134, ORANGE_D, 5))
    save(p + "suitcase_open", 200, 140, rect(10, 60, 180, 74, ORANGE, 14) + poly([(10, 60), (30, 6), (190, 6), (190, 60)], ORANGE_D))
    save(p + "radio", 200, 140, rect(10, 30, 180, 104, TEAL, 16) + circle(60, 82, 30, CREAM) + circle(60, 82, 12, GRAY, S4)
         + rect(110, 56, 60, 20, CREAM, 4, S4) + circle(126, 104, 8, GOLD, S4) + circle(156, 104, 8, GOLD, S4) + line(150, 30, 180, 4))
    for state, eyes in (("asleep", "closed"), ("awake", "open")):
        c = rect(60, 180, 160, 240, NIGHT_L, 30) + circle(140, 110, 70, ORANGE_L) + rect(70, 30, 140, 40, NIGHT, 10)
        c += rect(60, 54, 160, 20, NIGHT, 8) + circle(140, 44, 8, GOLD, S4)
        if eyes == "closed":
            c += path("M105 110 Q115 120 125 110", stroke=S4) + path("M155 110 Q165 120 175 110", stroke=S4)
        else:
            c += circle(115, 108, 8, INK, NO) + circle(165, 108, 8, INK, NO) + path("M120 145 Q140 160 160 145", stroke=S4)
        save(p + "conductor_" + state, 280, 430, c)
    save(p + "zzz", 120, 120, path("M20 20 L60 20 L20 60 L60 60", stroke=S) + path("M70 60 L100 60 L70 90 L100 90", stroke=S))
    door(p, NIGHT_L, NIGHT)


def level8():
    p = "Sprites/Levels/L8/"
    background(p + "bg", STONE, GRAY_D, INK, pattern="bricks")
    save(p + "water", 720, 600, '  <rect x="-10" y="0" width="740" height="610" fill="#5BB4D9" fill-opacity="0.55"/>\n'
         + path("M-10 6 Q90 -14 180 6 T360 6 T540 6 T730 6", stroke=f'stroke="{WATER_D}" stroke-width="6"'))
    save(p + "toolbox_closed", 220, 140, rect(10, 40, 200, 94, RED, 10) + rect(70, 8, 80, 40, "none", 10, S) + rect(96, 60, 28, 20, GOLD, 4, S4))
    save(p + "toolbox_open", 220, 140, rect(10, 60, 200, 74, RED, 10) + poly([(10, 60), (20, 20), (200, 20), (210, 60)], ORANGE_D))
    save(p + "valve", 180, 180, line(90, 180, 90, 120, GRAY_D, 20) + circle(90, 80, 70, RED) + circle(90, 80, 18, METAL)
         + line(90, 14, 90, 146, INK, 6) + line(24, 80, 156, 80, INK, 6))
    save(p + "pipe", 60, 500, rect(10, -10, 40, 520, METAL, 0, S))
    save(p + "bucket", 140, 160, poly([(14, 30), (126, 30), (110, 152), (30, 152)], METAL) + path("M14 30 Q70 -20 126 30", stroke=S)
         + ellipse(70, 32, 56, 10, WATER, S4))
    save(p + "hatch_closed", 300, 120, rect(10, 10, 280, 100, WOOD_D, 12) + line(40, 60, 260, 60, WOOD, 6) + rect(130, 40, 40, 40, GRAY, 6))
    save(p + "hatch_open", 300, 120, rect(10, 10, 280, 100, NIGHT, 12) + rect(10, 10, 280, 24, WOOD_D, 6))
    save(p + "ladder", 160, 400, line(30, 0, 30, 400, WOOD_D, 14) + line(130, 0, 130, 400, WOOD_D, 14)
         + "".join(line(30, y, 130, y, WOOD, 10) for y in range(40, 400, 70)))


def level9():
    p = "Sprites/Levels/L9/"
    background(p + "bg", WALL_LILAC, GRAY, GRAY_D, pattern="bricks", floor_y=820)
    save(p + "belt", 720, 360, rect(-10, 20, 740, 120, GRAY_D, 0, S) + rect(-10, 200, 740, 120, GRAY_D, 0, S)
         + "".join(line(x, 30, x - 30, 130, GRAY, 5) + line(x, 210, x - 30, 310, GRAY, 5) for x in range(40, 760, 80)))
    save(p + "player", 70, 110, circle(35, 26, 20, ORANGE_L) + rect(12, 46, 46, 56, TEAL, 14))
    save(p + "crate", 70, 70, rect(6, 6, 58, 58, WOOD, 6) + line(6, 6, 64, 64, WOOD_D, 4) + line(64, 6, 6, 64, WOOD_D, 4))
    save(p + "cart", 70, 70, rect(6, 10, 58, 40, RED, 6) + circle(20, 56, 9, GRAY_D, S4) + circle(50, 56, 9, GRAY_D, S4))
    save(p + "lever_off", 120, 160, rect(10, 110, 100, 40, GRAY, 8) + line(60, 120, 20, 30, INK, 10) + circle(20, 30, 14, RED))
    save(p + "lever_on", 120, 160, rect(10, 110, 100, 40, GRAY, 8) + line(60, 120, 100, 30, INK, 10) + circle(100, 30, 14, GREEN))
    save(p + "pad", 150, 150, circle(75, 75, 66, ORANGE) + circle(75, 75, 44, GOLD) + poly([(75, 40), (105, 80), (45, 80)], CREAM, S4)
         + rect(60, 80, 30, 30, CREAM, 2, S4))
    save(p + "gate_closed", 260, 360, rect(8, 8, 244, 344, GRAY_D, 10) + "".join(line(x, 20, x, 340, METAL, 10) for x in range(40, 250, 45)))
    save(p + "gate_open", 260, 360, rect(8, 8, 244, 344, GRAY_D, 10) + rect(24, 24, 212, 320, NIGHT, 6) + line(40, 20, 40, 340, METAL, 10))


def level10():
    p = "Sprites/Levels/L10/"
    b = rect(-10, -10, 740, 660, SKY, 0, NO) + circle(560, 160, 60, CREAM, NO)
    b += rect(-10, 640, 740, 220, WATER, 0, NO) + path("M-10 640 Q80 620 180 640 T360 640 T540 640 T730 640", stroke=f'stroke="{WATER_D}" stroke-width="6"')
    b += rect(-10, 850, 740, 300, SAND, 0, NO) + line(-10, 850, 730, 850)
    save(p + "bg1", 720, 1136, b)
    b = rect(-10, -10, 740, 1156, SKY, 0, NO) + poly([(200, 1136), (260, 80), (460, 80), (520, 1136)], CREAM, NO)
    for y in (300, 560, 820):
        b += rect(230 - (y - 300) // 30, y, 260 + (y - 300) // 15, 90, RED, 0, NO)
    b += rect(-10, 900, 740, 250, SAND, 0, NO) + line(-10, 900, 730, 900)
    save(p + "bg2", 720, 1136, b)
    b = rect(-10, -10, 740, 1156, NIGHT, 0, NO)
    for x, y in ((80, 120), (600, 200), (200, 300), (520, 80), (660, 420)):
        b += poly(star_path(x, y, 10, 4), CREAM, NO)
    b += rect(-10, 760, 740, 400, RED, 0, NO) + line(-10, 760, 730, 760) + rect(100, 260, 520, 500, "none", 10, f'stroke="{METAL}" stroke-width="10"')
    save(p + "bg3", 720, 1136, b)
    save(p + "jetty_left", 260, 80, rect(-10, 10, 270, 40, WOOD, 4) + rect(30, 50, 20, 30, WOOD_D, 2) + rect(200, 50, 20, 30, WOOD_D, 2))
    save(p + "gap", 180, 80, rect(10, 10, 160, 40, "none", 4, f'stroke="{WOOD_D}" stroke-width="4" stroke-dasharray="12 10"'))
    save(p + "plank", 180, 80, rect(6, 10, 168, 40, WOOD, 6) + line(20, 24, 80, 24, WOOD_D, 3) + line(100, 36, 160, 36, WOOD_D, 3))
    save(p + "fisherman", 240, 380, rect(50, 160, 140, 210, GOLD, 30) + circle(120, 100, 60, ORANGE_L) + path("M50 70 Q120 0 190 70 Z", GOLD)
         + circle(100, 96, 7, INK, NO) + circle(140, 96, 7, INK, NO) + path("M96 130 Q120 146 144 130", stroke=S4)
         + line(190, 220, 236, 10, WOOD_D, 6))
    save(p + "stairs", 200, 300, "".join(rect(10 + k * 30, 240 - k * 50, 180 - k * 30, 50, STONE, 4) for k in range(5)))
    save(p + "lamp_dark", 260, 300, rect(80, 240, 100, 50, GRAY_D, 8) + rect(60, 40, 140, 200, "none", 20, f'stroke="{METAL}" stroke-width="10"')
         + circle(130, 150, 26, GRAY, S4))
    save(p + "lamp_lit", 260, 300, rect(80, 240, 100, 50, GRAY_D, 8) + rect(60, 40, 140, 200, "none", 20, f'stroke="{METAL}" stroke-width="10"')
         + circle(130, 150, 60, GOLD, NO) + circle(130, 150, 34, CREAM, S4))
    save(p + "socket", 100, 80, rect(10, 10, 80, 60, GRAY, 10) + circle(50, 40, 14, INK, NO))
    save(p + "crab", 140, 90, ellipse(70, 56, 44, 28, RED) + circle(20, 30, 14, RED, S4) + circle(120, 30, 14, RED, S4)
         + circle(58, 40, 4, INK, NO) + circle(82, 40, 4, INK, NO))
    save(p + "fade", 16, 16, f'  <rect x="0" y="0" width="16" height="16" fill="{INK}"/>\n')


def common():
    save("Sprites/Levels/Common/hand", 96, 96,
         path("M40 58 L40 18 A7 7 0 0 1 54 18 L54 46 L56 40 A7 7 0 0 1 68 42 L68 48 A7 7 0 0 1 80 50 L80 66 "
              "Q80 88 58 88 L50 88 Q38 88 30 76 L18 58 A7 7 0 0 1 30 50 Z", CREAM))
    save("Sprites/Levels/Common/ring", 160, 160, circle(80, 80, 70, "none", f'stroke="{GOLD}" stroke-width="10"')
         + circle(80, 80, 70, "none", f'stroke="{INK}" stroke-width="3"'))
    save("Sprites/Levels/Common/shadow", 200, 60, '  <ellipse cx="100" cy="30" rx="96" ry="24" fill="#3B2C4F" fill-opacity="0.25"/>\n')


def main():
    items()
    digits()
    months()
    achievements()
    common()
    for f in (level0, level1, level2, level3, level4, level5, level6, level7, level8, level9, level10):
        f()
    print(f"make_art: wrote {len(written)} pictures")


if __name__ == "__main__":
    main()
