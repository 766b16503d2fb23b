"""Icons and logos. Every icon is drawn on a 48-unit grid and rendered at
the size its picture needs, so one drawing serves every size."""
import math

from . import parts as p
from .canvas import Canvas, Grad, m_text, union
from .palette import (AMBER, AMBER_L, BLUE, BLUE_L, BLUE_P, GREEN, GREEN_L, GREY, GREY_D, GREY_L,
                      NAVY, PAPER_EDGE, PURPLE, RED, RED_D, TEAL, WHITE, darker, lighter)

DLL_COLOR, EXE_COLOR, SYS_COLOR = BLUE, TEAL, PURPLE


def render(draw, size, height=None, grid=48.0):
    """Render a drawing made on a `grid`-unit wide grid at `size` pixels."""
    c = Canvas(size, height or size, unit=size / grid)
    draw(c)
    return c.finish()


# --- brand ------------------------------------------------------------------

def app_mark(c, x0=2, y0=2, x1=46, y1=46):
    """The product mark: a tile with three stacked files, the lowest one
    restored (green, checked)."""
    m = c.m_rrect(x0, y0, x1, y1, (x1 - x0) * 0.22)
    c.shadow(m, dy=1, blur=1.2)
    c.paint(m, Grad.v(lighter(BLUE, 0.22), darker(BLUE, 0.18), y0, y1))
    c.paint(c.m_rrect(x0, y0, x1, (y0 + y1) / 2, (x1 - x0) * 0.22), WHITE, 0.08)
    w = x1 - x0
    bx0, bx1 = x0 + w * 0.2, x1 - w * 0.2
    bh = w * 0.16
    for i, (fill, top) in enumerate([(WHITE, 0.17), (WHITE, 0.41), (GREEN_L, 0.65)]):
        ty = y0 + w * top
        c.rrect(bx0, ty, bx1, ty + bh, bh * 0.3, fill, 0.95 if i < 2 else 1.0)
    ty = y0 + w * 0.65
    p.check(c, [(bx0 + w * 0.2, ty + bh * 0.5), (bx0 + w * 0.27, ty + bh * 0.8), (bx0 + w * 0.4, ty + bh * 0.22)],
            WHITE, max(w * 0.045, 1.2))


def main_logo(c):
    """Narrow upright mark for the title band (the name is drawn 30 pixels
    right of its left edge): three files stacked, the lowest restored.
    Drawn in pixels of its 22 x 56 picture."""
    bh = 14.0
    for fill, top in [(BLUE_L, 2), (BLUE, 21), (GREEN, 40)]:
        m = c.m_rrect(1, top, 21, top + bh, 3.5)
        c.shadow(m, dy=1, blur=1)
        c.paint(m, Grad.v(lighter(fill, 0.15), darker(fill, 0.1), top, top + bh))
        c.paint(c.m_rrect(1, top, 21, top + bh / 2, 3.5), WHITE, 0.12)
    p.check(c, [(6, 47), (9.5, 50.5), (16, 43.5)], WHITE, 2.8)
    for top in (2, 21):
        c.line([(5.5, top + 7), (16.5, top + 7)], WHITE, 2.2, opacity=0.85)


# --- page logos -------------------------------------------------------------

def scan_logo(c):
    p.doc(c, 14, 4, 40, 36, fold=8)
    p.doc(c, 6, 10, 32, 42, fold=8)
    p.lens(c, 29, 29, 9, handle=11, width=4)


def manager_logo(c):
    p.shield(c, 7, 3, 41, 45, GREEN)
    p.check(c, [(15, 24), (22, 31), (34, 17)], WHITE, 5)


def sysinfo_logo(c):
    p.monitor(c, 3, 6, 45, 34)
    c.line([(8, 21), (15, 21), (19, 13), (24, 28), (28, 18), (31, 21), (40, 21)], WHITE, 2.6)


def schedule_logo(c):
    m = c.m_rrect(3, 7, 39, 41, 4)
    c.shadow(m)
    c.paint(m, WHITE)
    c.paint(c.m_outline(m, 1.3), PAPER_EDGE)
    top = c.m_rrect(3, 7, 39, 17, 4)
    c.paint(union(top, c.m_rrect(3, 12, 39, 17)), Grad.v(lighter(RED, 0.1), darker(RED, 0.05), 7, 17))
    for x in (12, 30):
        c.rrect(x - 2, 3, x + 2, 12, 2, GREY_D)
    for r in range(3):
        for col in range(4):
            x, y = 8 + col * 7.5, 21 + r * 6.5
            c.rrect(x, y, x + 4.5, y + 4, 0.8, BLUE_P if (r, col) != (1, 2) else BLUE_L)
    p.clock(c, 35, 35, 11)


def typed_logo(label, color):
    def draw(c):
        p.doc(c, 7, 3, 37, 43, fold=10)
        p.tag(c, 3, 23, 30, 35, color, label, 8.6)
        p.lens(c, 33, 30, 7.5, handle=9, width=3.4)
    return draw


def history_icon(c):
    p.clock(c, 24, 25, 15, rim=BLUE)
    p.circ_arrow(c, 24, 25, 20.5, 200, 500, GREEN, width=3.6, head=5.5, ccw=True)


def submit_icon(c):
    p.doc(c, 5, 4, 33, 42, fold=9)
    p.plane(c, 32, 27, 13, BLUE)


def game_icon(c):
    p.doc(c, 10, 2, 38, 36, fold=9)
    p.tag(c, 13, 16, 35, 27, DLL_COLOR, "DLL", 7.6)
    p.gamepad(c, 24, 36, 38, GREY_D)


def game_file_icon(c):
    p.doc(c, 8, 3, 40, 45, fold=10, lines=False)
    p.tag(c, 4, 22, 34, 35, DLL_COLOR, "DLL", 9.5)


def error_logo(c):
    p.doc(c, 5, 2, 35, 44, fold=11, lines=False)
    p.badge(c, 31, 31, 15, RED, "cross")


def report_icon(c):
    p.doc(c, 7, 2, 41, 46, fold=12, lines=False)
    for i, w in enumerate((22, 18, 22, 14)):
        c.line([(13, 19 + i * 7), (13 + w, 19 + i * 7)], BLUE if i == 0 else GREY, 3.4)


def quick_scan_icon(c):
    p.lens(c, 20, 20, 14, handle=14, width=5)
    p.check(c, [(13, 20), (18, 25), (27, 15)], GREEN, 4)


# --- status and row controls ------------------------------------------------

def status(kind, color):
    return lambda c: p.badge(c, 24, 24, 20, color, kind)


def download_button(c):
    m = c.m_rrect(4, 4, 44, 44, 9)
    c.shadow(m)
    c.paint(m, Grad.v(lighter(BLUE, 0.2), darker(BLUE, 0.1), 4, 44))
    c.paint(c.m_rrect(4, 4, 44, 24, 9), WHITE, 0.1)
    c.line([(24, 11), (24, 29)], WHITE, 4.5)
    c.line([(16, 22), (24, 30), (32, 22)], WHITE, 4.5)
    c.line([(14, 36), (34, 36)], WHITE, 4.0)


def open_button(c):
    p.folder(c, 4, 7, 44, 41, AMBER, open_=True)


def stop_button(state):
    fills = {"normal": (GREY_L, GREY_D), "move": ((250, 222, 218), RED), "down": (RED, WHITE)}
    ring, mark = fills[state]

    def draw(c):
        m = c.m_circle(24, 24, 21)
        c.paint(m, Grad.v(lighter(ring, 0.2), ring, 3, 45))
        c.paint(c.m_outline(m, 2.4), darker(ring, 0.25) if state != "down" else RED_D)
        c.rrect(16, 16, 32, 32, 3, mark)
    return draw


# --- tools ------------------------------------------------------------------

def tool_disk_clean(c):
    p.disk(c, 4, 20, 40, 42)
    for x, y, r in ((35, 11, 6.5), (23, 8, 4), (43, 24, 3.5)):
        star = []
        for i in range(8):
            a = math.radians(i * 45 - 90)
            rr = r if i % 2 == 0 else r * 0.35
            star.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        c.poly(star, AMBER_L)


def tool_regedit(c):
    def cube(x, y, s, fill):
        top = [(x, y - s * 0.5), (x + s, y), (x, y + s * 0.5), (x - s, y)]
        left = [(x - s, y), (x, y + s * 0.5), (x, y + s * 1.6), (x - s, y + s * 1.1)]
        right = [(x + s, y), (x, y + s * 0.5), (x, y + s * 1.6), (x + s, y + s * 1.1)]
        m = union(c.m_poly(top), c.m_poly(left), c.m_poly(right))
        c.shadow(m)
        c.poly(top, lighter(fill, 0.35))
        c.poly(left, fill)
        c.poly(right, darker(fill, 0.2))
    cube(14, 26, 10, BLUE)
    cube(34, 26, 10, TEAL)
    cube(24, 10, 10, BLUE_L)


def tool_security(c):
    p.shield(c, 8, 3, 40, 45, BLUE)
    p.check(c, [(16, 24), (22, 30), (33, 18)], WHITE, 4.6)


def tool_internet(c):
    p.globe(c, 21, 21, 17, BLUE)
    p.gear(c, 36, 36, 11, teeth=8, fill=GREY_D, hole_fill=WHITE)


def tool_backup(c):
    p.disk(c, 4, 24, 44, 44)
    p.disc(c, 24, 13, 11, GREEN, light=0.3, dark=0.0)
    c.line([(24, 19), (24, 8)], WHITE, 3.6)
    c.line([(19, 12), (24, 7), (29, 12)], WHITE, 3.6)


def tool_computer_management(c):
    p.monitor(c, 2, 4, 40, 32)
    p.gear(c, 36, 34, 11, teeth=8, fill=GREY_D, hole_fill=WHITE)


def tool_msinfo(c):
    p.monitor(c, 2, 4, 40, 32)
    p.disc(c, 36, 34, 10.5, BLUE, light=0.25, dark=0.0)
    c.paint(m_text(c, 36, 34.5, "i", 15), WHITE)


def tool_defrag(c):
    p.disk(c, 4, 26, 44, 44)
    colors = [BLUE, BLUE_L, RED, BLUE, GREEN, BLUE_L, BLUE, RED, GREEN, BLUE, BLUE_L, BLUE]
    for i, col in enumerate(colors):
        x = 6 + (i % 4) * 9.2
        y = 3 + (i // 4) * 7.4
        m = c.m_rrect(x, y, x + 8, y + 6.2, 1.2)
        if i % 4 == 0:
            c.shadow(c.m_rrect(6, y, 42, y + 6.2), opacity=0.12)
        c.paint(m, col)


def tool_msconfig(c):
    m = c.m_rrect(3, 6, 45, 42, 4)
    c.shadow(m)
    c.paint(m, WHITE)
    c.paint(c.m_outline(m, 1.3), PAPER_EDGE)
    c.paint(union(c.m_rrect(3, 6, 45, 14, 4), c.m_rrect(3, 10, 45, 14)), Grad.v(BLUE_L, BLUE, 6, 14))
    for i, (y, k) in enumerate(((21, 0.65), (29, 0.3), (37, 0.8))):
        c.line([(10, y), (38, y)], GREY_L, 3.2)
        c.line([(10, y), (10 + 28 * k, y)], BLUE_L, 3.2)
        c.circle(10 + 28 * k, y, 3.6, NAVY)


def tool_update(c):
    m = c.m_circle(24, 24, 21)
    c.shadow(m)
    c.paint(m, Grad.v((240, 246, 253), (214, 228, 245), 3, 45))
    p.circ_arrow(c, 24, 24, 13, 200, 340, BLUE, width=4.6, head=6)
    p.circ_arrow(c, 24, 24, 13, 20, 160, GREEN, width=4.6, head=6)


def tool_uninstall(c):
    front = [(6, 17), (30, 17), (30, 43), (6, 43)]
    side = [(30, 17), (42, 11), (42, 36), (30, 43)]
    top = [(6, 17), (18, 11), (42, 11), (30, 17)]
    c.shadow(union(c.m_poly(front), c.m_poly(side), c.m_poly(top)))
    c.poly(front, Grad.v(AMBER_L, AMBER, 17, 43))
    c.poly(side, darker(AMBER, 0.2))
    c.poly(top, lighter(AMBER, 0.35))
    c.line([(18, 17), (18, 26)], darker(AMBER, 0.35), 2.4)
    p.disc(c, 35, 35, 10, RED, light=0.15, dark=0.0)
    c.line([(30, 35), (40, 35)], WHITE, 3.6)


def tool_restore(c):
    p.monitor(c, 4, 4, 44, 32)
    p.circ_arrow(c, 24, 18, 7.5, 220, 520, WHITE, width=3.2, head=4.6, ccw=True)


def tool_services(c):
    p.gear(c, 18, 18, 15, teeth=9, fill=GREY_D, hole_fill=WHITE)
    p.gear(c, 34, 33, 12, teeth=8, fill=BLUE, hole_fill=WHITE)


def tool_gpedit(c):
    p.doc(c, 6, 3, 36, 44, fold=10)
    p.shield(c, 24, 22, 44, 46, GREEN)
    p.check(c, [(29, 33), (33, 37), (39, 30)], WHITE, 2.8)


TOOLS = {
    "DiskClean": tool_disk_clean, "Regedit": tool_regedit, "Wscui": tool_security,
    "Inetcpl": tool_internet, "ntbackup": tool_backup, "Compmgmt": tool_computer_management,
    "Msinfo": tool_msinfo, "DiskDfrg": tool_defrag, "MSConfig": tool_msconfig,
    "Wupdmgr": tool_update, "Appwiz": tool_uninstall, "Rstrui": tool_restore,
    "Services": tool_services, "gpedit": tool_gpedit,
}


# --- toolbar and tray (16 x 16) -----------------------------------------------

def letter_badge(letter, color):
    def draw(c):
        p.disc(c, 24, 24, 22, color, shadow=False, light=0.2)
        c.paint(m_text(c, 24, 25.5, letter, 34), WHITE)
    return draw


def language_icon(c):
    p.globe(c, 24, 24, 22, BLUE, shadow=False, width=3.2)


def news_icon(c):
    m = c.m_rrect(3, 6, 45, 42, 4)
    c.paint(m, WHITE)
    c.paint(c.m_outline(m, 3.0), GREY_D)
    c.rrect(9, 12, 22, 24, 1.5, RED)
    for y in (14, 20):
        c.line([(27, y), (39, y)], GREY_D, 3.4)
    for y in (29, 35):
        c.line([(9, y), (39, y)], GREY_D, 3.4)


def support_icon(c):
    c.arc(24, 25, 16, 180, 360, NAVY, 4.6, cap=False)
    for x in (4, 36):
        c.rrect(x, 22, x + 9, 38, 3.5, BLUE)
    c.arc(24, 26, 16, 30, 80, NAVY, 3.4)
    c.rrect(21, 39, 29, 45, 2.5, NAVY)


def quit_icon(c):
    p.disc(c, 24, 24, 22, RED, shadow=False, light=0.15, dark=0.25)
    c.arc(24, 26, 11, -50, 230, WHITE, 4.6)
    c.line([(24, 9), (24, 24)], WHITE, 4.6)


def flag_uk(c):
    # 24 x 16 on a 48 x 32 grid
    blue, red = (1, 33, 105), (200, 16, 46)
    c.rrect(0, 0, 48, 32, 0, blue)
    c.line([(0, 0), (48, 32)], WHITE, 6.4, cap=False)
    c.line([(48, 0), (0, 32)], WHITE, 6.4, cap=False)
    c.line([(0, 0), (48, 32)], red, 2.4, cap=False)
    c.line([(48, 0), (0, 32)], red, 2.4, cap=False)
    c.rrect(19, 0, 29, 32, 0, WHITE)
    c.rrect(0, 11, 48, 21, 0, WHITE)
    c.rrect(21, 0, 27, 32, 0, red)
    c.rrect(0, 13, 48, 19, 0, red)


def flag_us(c):
    red, blue = (178, 34, 52), (60, 59, 110)
    c.rrect(0, 0, 48, 32, 0, WHITE)
    for i in range(7):
        y = i * 32 / 6.5
        c.rrect(0, y, 48, y + 32 / 13, 0, red)
    c.rrect(0, 0, 21, 32 * 7 / 13, 0, blue)
    for r in range(4):
        for col in range(5):
            c.circle(2.6 + col * 4.0 + (r % 2) * 2.0, 2.4 + r * 4.2, 0.9, WHITE)


def flag_ca(c):
    red = (216, 6, 33)
    c.rrect(0, 0, 48, 32, 0, WHITE)
    c.rrect(0, 0, 12, 32, 0, red)
    c.rrect(36, 0, 48, 32, 0, red)
    leaf = [(24, 5), (26, 9), (28.5, 8), (27.5, 14), (31, 11), (32, 13), (34.5, 12.5), (33.5, 16),
            (35, 17), (29.5, 21.5), (30.3, 23.5), (25, 22.8), (25, 28), (23, 28), (23, 22.8),
            (17.7, 23.5), (18.5, 21.5), (13, 17), (14.5, 16), (13.5, 12.5), (16, 13), (17, 11),
            (20.5, 14), (19.5, 8), (22, 9)]
    c.poly(leaf, red)


def framed_flag(draw):
    def wrapped(c):
        draw(c)
        c.paint(c.m_outline(c.m_rrect(0, 0, 48, 32), 1.0), (0, 0, 0, 70))
    return wrapped


def search_mark(c, color=WHITE):
    """Lens of the search site's word mark (on its own 48 grid)."""
    c.arc(20, 20, 13, 0, 360, color, 5, cap=False)
    c.line([(30, 30), (41, 41)], color, 6.5)
    c.circle(20, 20, 5.5, GREEN_L)
