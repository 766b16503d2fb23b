"""Button triples, side-menu triples, caption buttons, the gauge and the
progress bars."""
import math

from .canvas import Canvas, Grad, sub
from .palette import (BLUE, BLUE_L, FRAME, GREEN, GREEN_L, MENU_TEXT, RED,
                      RESULT_EXCELLENT, RESULT_GOOD, RESULT_LOW, WHITE, darker, lighter, mix)

# --- push buttons (caption drawn by the program in #3A3A3A) -----------------
# Light faces so the dark caption reads on every state; a tint tells the role.
TINTS = {
    "neutral": dict(top=(255, 255, 255), bottom=(226, 231, 239), border=(150, 162, 184)),
    "green": dict(top=(246, 252, 238), bottom=(198, 230, 160), border=(104, 160, 52)),
    "blue": dict(top=(246, 250, 255), bottom=(200, 221, 246), border=(94, 138, 196)),
    "rose": dict(top=(255, 248, 247), bottom=(242, 210, 206), border=(196, 112, 102)),
}

BUTTONS = {
    # base: (width, height, tint)
    "NormalButton": (104, 30, "neutral"),
    "HomeScanBtn": (188, 46, "green"),
    "ManagerDllScan": (188, 46, "green"),
    "btnSubmit": (124, 32, "blue"),
    "FixALL": (124, 32, "green"),
    "btnDetails": (124, 32, "neutral"),
    "btnDelete": (112, 30, "rose"),
    "btnCreate": (112, 30, "blue"),
    "Save": (112, 30, "blue"),
    "Active": (96, 28, "neutral"),
}


def push_button(w, h, tint, state):
    t = TINTS[tint]
    c = Canvas(w, h)
    r = min(5.0, h / 5)
    top, bottom, border = t["top"], t["bottom"], t["border"]
    if state == "over":
        top, bottom = lighter(top, 0.4), mix(bottom, border, 0.18)
        border = darker(border, 0.1)
    elif state == "down":
        top, bottom = mix(t["bottom"], border, 0.22), lighter(t["top"], 0.2)
        border = darker(border, 0.2)
    face = c.m_rrect(0.5, 0.5, w - 0.5, h - 1.0, r)
    shade = c.m_rrect(0.5, 1.5, w - 0.5, h, r)
    if state != "down":
        c.paint(shade, (40, 55, 80), 0.14)
    c.paint(face, Grad.v(top, bottom, 1, h - 1))
    if state != "down":
        gloss = c.m_rrect(1.5, 1.5, w - 1.5, h * 0.5, r - 1)
        c.paint(gloss, WHITE, 0.35)
    c.paint(c.m_outline(face, 1.0), border)
    if state != "down":
        hl = sub(c.m_rrect(1.5, 1.5, w - 1.5, h - 2.0, r - 1), c.m_rrect(1.5, 2.5, w - 1.5, h - 2.0, r - 1))
        c.paint(hl, WHITE, 0.9)
    else:
        inner = sub(c.m_rrect(1.5, 1.5, w - 1.5, h - 2.0, r - 1), c.m_rrect(1.5, 3.0, w - 1.5, h - 2.0, r - 1))
        c.paint(inner, (30, 45, 70), 0.16)
    return c.finish()


def button_triples():
    out = {}
    for base, (w, h, tint) in BUTTONS.items():
        for state in ("normal", "over", "down"):
            out["%s_%s" % (base, state)] = push_button(w, h, tint, state)
    return out


# --- title-band caption buttons of the main window ---------------------------

def caption_button(kind, state):
    w, h = 30, 22
    c = Canvas(w, h)
    if state != "normal":
        hot = RED if kind == "close" else BLUE_L
        fill = hot if state == "over" else darker(hot, 0.2)
        m = c.m_rrect(0.5, 0.5, w - 0.5, h - 0.5, 4)
        c.paint(m, Grad.v(lighter(fill, 0.15), fill, 0, h))
        mark = WHITE
    else:
        mark = (88, 87, 104)
    if kind == "close":
        c.line([(10.5, 6.5), (19.5, 15.5)], mark, 2.0)
        c.line([(19.5, 6.5), (10.5, 15.5)], mark, 2.0)
    else:
        c.line([(10, 15), (20, 15)], mark, 2.2)
    return c.finish()


def caption_triples():
    out = {}
    for base, kind in (("SysMin", "min"), ("SysClose", "close")):
        for state in ("normal", "over", "down"):
            out["%s_%s" % (base, state)] = caption_button(kind, state)
    return out


# --- side menu (244 x 32; caption bold 12 pt in MENU_TEXT over the picture) --
MENU_W, MENU_H = 244, 32
MENU_TEXT_LEFT = 44  # where the caption should start: clear of the glyph


def _g_home(c):
    c.line([(4, 12), (12, 5), (20, 12)], MENU_TEXT, 2.0)
    c.line([(6.5, 10.5), (6.5, 19.5), (17.5, 19.5), (17.5, 10.5)], MENU_TEXT, 2.0)
    c.rrect(10.2, 13.5, 13.8, 19.5, 0.5, MENU_TEXT)


def _g_scan(c):
    c.arc(10, 10, 5.8, 0, 360, MENU_TEXT, 2.0, cap=False)
    c.line([(14.5, 14.5), (20, 20)], MENU_TEXT, 2.6)


def _g_manage(c):
    c.arc(12, 14, 8, 180, 360, MENU_TEXT, 2.0)
    c.line([(12, 14), (16.5, 8.5)], MENU_TEXT, 2.0)
    c.circle(12, 14, 1.8, MENU_TEXT)
    c.line([(4, 19), (20, 19)], MENU_TEXT, 2.0)


def _g_schedule(c):
    c.rrect(3.5, 5.5, 20.5, 20.5, 2, MENU_TEXT)
    c.rrect(5.5, 10, 18.5, 18.5, 1, (44, 74, 118))
    c.line([(8, 3.5), (8, 7)], MENU_TEXT, 2.0)
    c.line([(16, 3.5), (16, 7)], MENU_TEXT, 2.0)
    for x, y in ((8.5, 12.5), (12, 12.5), (15.5, 12.5), (8.5, 16), (12, 16)):
        c.rrect(x - 1, y - 1, x + 1, y + 1, 0.3, MENU_TEXT)


def _g_history(c):
    c.arc(12, 12, 8, -200, 110, MENU_TEXT, 2.0)
    c.poly([(2.2, 9.2), (6.8, 9.4), (3.8, 13.4)], MENU_TEXT)
    c.line([(12, 7.5), (12, 12), (15, 14)], MENU_TEXT, 2.0)


def _g_submit(c):
    c.poly([(3, 11), (21, 3.5), (14, 21), (11, 13.5)], MENU_TEXT)
    c.line([(11, 13.5), (21, 3.5)], (44, 74, 118), 1.4)


def _g_about(c):
    c.arc(12, 12, 8.5, 0, 360, MENU_TEXT, 2.0, cap=False)
    c.circle(12, 7.8, 1.4, MENU_TEXT)
    c.line([(12, 11), (12, 16.5)], MENU_TEXT, 2.2)


def _g_restore(c):
    c.arc(12, 12, 7.5, 110, 400, MENU_TEXT, 2.0)
    c.poly([(13.5, 0.8), (13.5, 8.2), (8.2, 4.5)], MENU_TEXT)
    c.line([(9, 12.5), (11.5, 15), (15.5, 10)], MENU_TEXT, 2.0)


def _g_game(c):
    c.rrect(3, 7, 21, 17, 5, MENU_TEXT)
    c.line([(6.5, 12), (10.5, 12)], (44, 74, 118), 1.6)
    c.line([(8.5, 10), (8.5, 14)], (44, 74, 118), 1.6)
    c.circle(15, 11, 1.1, (44, 74, 118))
    c.circle(17.5, 13, 1.1, (44, 74, 118))


def _g_tools(c):
    c.line([(5, 19), (13, 11)], MENU_TEXT, 3.0)
    c.arc(15.5, 8.5, 4.2, 100, 350, MENU_TEXT, 2.2)


def _g_settings(c):
    pts = []
    for i in range(32):
        a = 2 * math.pi * (i + 0.5) / 32
        rr = 8.6 if (i % 4) in (1, 2) else 6.6
        pts.append((12 + rr * math.cos(a), 12 + rr * math.sin(a)))
    m = sub(c.m_poly(pts), c.m_circle(12, 12, 3.0))
    c.paint(m, MENU_TEXT)


def _g_chevron(c):
    c.line([(9, 6), (15, 12), (9, 18)], MENU_TEXT, 2.4)


def _g_bullet(c):
    c.circle(12, 12, 2.6, MENU_TEXT)


MENU_GLYPHS = {
    "MENU": _g_home, "MENU_SCAN": _g_scan, "MENU_MANAGE": _g_manage,
    "MENU_SCHEDULE": _g_schedule, "MENU_HISTORY": _g_history, "MENU_SUBMIT": _g_submit,
    "MENU_ABOUT": _g_about, "MENU_RESTORE": _g_restore, "MENUBUTTON": _g_chevron,
    "MENUSUBBUTTON": _g_bullet,
    # further bases for the items the menu file may name
    "MENU_GAME": _g_game, "MENU_TOOLS": _g_tools, "MENU_SETTING": _g_settings,
    # the search item carries the search site's word mark (with its own lens)
    "MENU_SEARCH": None,
}

MENU_STYLES = {
    # state: (top colour, bottom colour, accent stripe)
    "Normal": ((64, 98, 150), (44, 74, 118), None),
    "Over": ((80, 124, 186), (56, 94, 148), None),
    "Down": ((36, 130, 202), (24, 98, 158), MENU_TEXT),
}


def menu_item(base, state):
    sub_item = base == "MENUSUBBUTTON"
    top, bottom, accent = MENU_STYLES[state]
    if sub_item:
        top, bottom = mix(top, (120, 150, 190), 0.25), mix(bottom, (120, 150, 190), 0.25)
    c = Canvas(MENU_W, MENU_H)
    body = c.m_rrect(0, 1, MENU_W, MENU_H - 1, 3)
    c.paint(body, Grad.v(top, bottom, 1, MENU_H - 1))
    c.paint(sub(c.m_rrect(0, 1, MENU_W, 3, 0), c.m_rrect(0, 2, MENU_W, 3, 0)), WHITE, 0.22)
    c.paint(c.m_rrect(0, MENU_H - 2, MENU_W, MENU_H - 1, 0), (16, 32, 58), 0.45)
    if accent:
        c.rrect(0, 1, 4, MENU_H - 1, 0, accent)
        c.poly([(MENU_W - 14, 11), (MENU_W - 8, 16), (MENU_W - 14, 21)], MENU_TEXT)
    img = c.finish()
    if MENU_GLYPHS[base]:
        glyph = Canvas(24, 24, unit=1.0)
        MENU_GLYPHS[base](glyph)
        img.alpha_composite(glyph.finish(), (16 if sub_item else 12, 4))
    return img


def menu_triples():
    out = {}
    for base in MENU_GLYPHS:
        for state in ("Normal", "Over", "Down"):
            out["%s_%s" % (base, state)] = menu_item(base, state)
    return out


# --- gauge ------------------------------------------------------------------
# The needle picture points right (0 degrees); the program turns it clockwise
# by its angle: 15 at score 100, -45 at 85, -135 at 60, -195 at 0.
GAUGE = 200
ZONES = [(-195, -135, RESULT_LOW), (-135, -45, RESULT_GOOD), (-45, 15, RESULT_EXCELLENT)]


def gauge_face():
    c = Canvas(GAUGE, GAUGE)
    cx = cy = GAUGE / 2
    outer = c.m_circle(cx, cy, 98)
    c.paint(outer, Grad.v((250, 251, 253), (226, 231, 240), 0, GAUGE))
    c.paint(c.m_outline(outer, 1.2), FRAME)
    c.paint(c.m_ring(cx, cy, 96, 1.2), WHITE, 0.9)
    for a0, a1, col in ZONES:
        c.arc(cx, cy, 80, a0 + 0.8, a1 - 0.8, col, 11, cap=False)
    c.arc(cx, cy, 86.5, -195, 15, (255, 255, 255), 1.5, cap=False)
    for i in range(22):
        a = math.radians(-195 + i * 10)
        long_ = i % 3 == 0
        r0 = 62 if long_ else 66
        c.line([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)),
                (cx + 71 * math.cos(a), cy + 71 * math.sin(a))],
               (120, 130, 148) if long_ else (170, 178, 192), 2.0 if long_ else 1.2)
    # inner dish behind the hub and the count
    c.paint(c.m_circle(cx, cy, 50), Grad.v((242, 245, 250), (255, 255, 255), cy - 50, cy + 50))
    return c.finish()


def gauge_needle():
    c = Canvas(GAUGE, GAUGE)
    cx = cy = GAUGE / 2
    needle = [(cx - 16, cy - 4.5), (cx + 76, cy - 1.2), (cx + 80, cy), (cx + 76, cy + 1.2), (cx - 16, cy + 4.5)]
    m = c.m_poly(needle)
    c.shadow(m, dy=2, blur=2, opacity=0.3)
    c.paint(m, Grad.v((70, 82, 100), (34, 44, 60), cy - 5, cy + 5))
    c.paint(c.m_poly([(cx + 50, cy - 2.3), (cx + 80, cy), (cx + 50, cy + 2.3)]), RED)
    hub = c.m_circle(cx, cy, 11)
    c.shadow(hub, dy=1.5, blur=2, opacity=0.35)
    c.paint(hub, Grad.v((96, 108, 128), (40, 50, 66), cy - 11, cy + 11))
    c.circle(cx, cy, 4.5, (230, 234, 240))
    return c.finish()


# --- progress bars ----------------------------------------------------------

def progress_fill(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 0, Grad.v(lighter(GREEN_L, 0.2), darker(GREEN, 0.05), 0, h))
    c.rrect(0, 0, w, h * 0.45, 0, WHITE, 0.25)
    c.rrect(0, h - 1, w, h, 0, darker(GREEN, 0.2), 0.6)
    return c.finish()


def progress_track(w, h, r):
    c = Canvas(w, h)
    m = c.m_rrect(0, 0, w, h, r)
    c.paint(m, Grad.v((226, 231, 239), (246, 248, 251), 0, h))
    c.paint(c.m_outline(m, 1.0), (166, 178, 198))
    c.paint(sub(c.m_rrect(1, 1, w - 1, h - 1, max(r - 1, 0)), c.m_rrect(1, 2, w - 1, h - 1, max(r - 1, 0))),
            (60, 70, 90), 0.15)
    return c.finish()


def small_fill(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 0, Grad.v(lighter(BLUE_L, 0.15), BLUE, 0, h))
    return c.finish()


def progress_pictures():
    return {
        "ScanProcess": progress_fill(1, 19),
        "ScanProcessBG": progress_track(563, 22, 4),
        "FileUpdateProcess": small_fill(109, 4),
        "FileUpdateProcessBG": progress_track(113, 8, 3),
    }
