"""Building blocks of the icons, on a 48-unit grid: documents, lenses,
clocks, gears, shields, arrows, marks. Flat fills, one soft shadow, NAVY
lines of 3 units (one pixel at 16 pixels)."""
import math

from .canvas import Grad, inter, m_text, sub, union
from .palette import AMBER, BLUE, BLUE_L, GREEN_L, GREY, GREY_D, NAVY, PAPER_EDGE, RED, WHITE, darker, lighter

LINE = 3.0


def doc(c, x0, y0, x1, y1, fold=11, lines=True, shadow=True):
    outline = [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]
    m = c.m_poly(outline)
    if shadow:
        c.shadow(m)
    c.paint(m, Grad.v(WHITE, (234, 239, 246), y0, y1))
    c.paint(c.m_outline(m, 1.3), PAPER_EDGE)
    f = c.m_poly([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)])
    c.paint(f, (208, 217, 230))
    c.paint(c.m_outline(f, 1.1), PAPER_EDGE)
    if lines:
        y = y0 + fold + 4
        while y < y1 - 5:
            c.line([(x0 + 5, y), (x1 - 6, y)], (196, 205, 219), 2.0)
            y += 5
    return m


def tag(c, x0, y0, x1, y1, color, label, size):
    m = c.m_rrect(x0, y0, x1, y1, 2.5)
    c.shadow(m, dy=1, blur=1, opacity=0.3)
    c.paint(m, Grad.v(lighter(color, 0.12), darker(color, 0.08), y0, y1))
    c.paint(m_text(c, (x0 + x1) / 2, (y0 + y1) / 2 + 0.3, label, size), WHITE)


def lens(c, cx, cy, r, angle=45, handle=13, rim=NAVY, width=4.0, shadow=True):
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    hm = c.m_line([(cx + ux * (r + width * 0.3), cy + uy * (r + width * 0.3)),
                   (cx + ux * (r + handle), cy + uy * (r + handle))], width * 1.5)
    glass = c.m_circle(cx, cy, r)
    ring = c.m_ring(cx, cy, r + width / 2, width)
    if shadow:
        c.shadow(union(hm, glass, ring))
    c.paint(hm, Grad(darker(rim, 0.1), lighter(rim, 0.2), cx, cy, cx + ux * (r + handle),
                     cy + uy * (r + handle)))
    c.paint(glass, (225, 238, 252, 215))
    c.arc(cx, cy, r * 0.66, 200, 260, WHITE, width * 0.6)
    c.paint(ring, rim)


def check(c, pts, color=WHITE, width=LINE * 1.4):
    c.line(pts, color, width)


def disc(c, cx, cy, r, color, shadow=True, light=0.18, dark=0.08):
    """A round plate lit from above, with its shadow."""
    m = c.m_circle(cx, cy, r)
    if shadow:
        c.shadow(m, dy=1, blur=1.2, opacity=0.3)
    c.paint(m, Grad.v(lighter(color, light), darker(color, dark), cy - r, cy + r))
    return m


def badge(c, cx, cy, r, color, kind):
    """Round status mark: check, cross, bang, arrow (down), clock."""
    m = disc(c, cx, cy, r, color)
    s = r / 10.0
    w = max(2.2 * s, 1.6)
    if kind == "check":
        check(c, [(cx - 4.8 * s, cy + 0.2 * s), (cx - 1.4 * s, cy + 3.6 * s), (cx + 5 * s, cy - 3.8 * s)],
              WHITE, w)
    elif kind == "cross":
        c.line([(cx - 3.8 * s, cy - 3.8 * s), (cx + 3.8 * s, cy + 3.8 * s)], WHITE, w)
        c.line([(cx + 3.8 * s, cy - 3.8 * s), (cx - 3.8 * s, cy + 3.8 * s)], WHITE, w)
    elif kind == "bang":
        c.line([(cx, cy - 5 * s), (cx, cy + 1 * s)], WHITE, w)
        c.circle(cx, cy + 4.6 * s, w * 0.6, WHITE)
    elif kind == "arrow":
        c.line([(cx, cy - 5.2 * s), (cx, cy + 3.2 * s)], WHITE, w)
        c.line([(cx - 4 * s, cy - 0.2 * s), (cx, cy + 4 * s), (cx + 4 * s, cy - 0.2 * s)], WHITE, w)
    elif kind == "clock":
        c.line([(cx, cy - 5.5 * s), (cx, cy), (cx + 4 * s, cy + 2.5 * s)], WHITE, w)
    elif kind == "pause":
        c.line([(cx - 2.4 * s, cy - 4 * s), (cx - 2.4 * s, cy + 4 * s)], WHITE, w)
        c.line([(cx + 2.4 * s, cy - 4 * s), (cx + 2.4 * s, cy + 4 * s)], WHITE, w)
    elif kind == "stop":
        c.rrect(cx - 3.6 * s, cy - 3.6 * s, cx + 3.6 * s, cy + 3.6 * s, 0.8 * s, WHITE)
    return m


def clock(c, cx, cy, r, rim=BLUE, face=WHITE, hands=NAVY, shadow=True):
    disc(c, cx, cy, r, rim, shadow, light=0.1, dark=0.12)
    c.circle(cx, cy, r * 0.78, face)
    for i in range(12):
        a = math.radians(i * 30)
        r0 = r * (0.62 if i % 3 == 0 else 0.68)
        c.line([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)),
                (cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a))], GREY, 1.2 if i % 3 else 1.8)
    c.line([(cx, cy - r * 0.5), (cx, cy), (cx + r * 0.34, cy + r * 0.2)], hands, max(r * 0.12, 1.6))
    c.circle(cx, cy, r * 0.09, hands)


def gear(c, cx, cy, r, teeth=8, fill=GREY_D, hole=0.38, depth=0.22, shadow=True, hole_fill=None):
    pts = []
    n = teeth * 4
    for i in range(n):
        a = 2 * math.pi * (i + 0.5) / n
        rr = r if (i % 4) in (1, 2) else r * (1 - depth)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    m = union(c.m_poly(pts), c.m_circle(cx, cy, r * (1 - depth) * 1.01))
    m = sub(m, c.m_circle(cx, cy, r * hole))
    if shadow:
        c.shadow(m)
    c.paint(m, Grad.v(lighter(fill, 0.15), darker(fill, 0.1), cy - r, cy + r))
    if hole_fill:
        c.circle(cx, cy, r * hole, hole_fill)
    return m


def shield(c, x0, y0, x1, y1, fill=BLUE, shadow=True):
    cx = (x0 + x1) / 2
    h = y1 - y0
    pts = [(cx, y0), (x1, y0 + h * 0.16), (x1, y0 + h * 0.45)]
    for i in range(1, 12):
        t = i / 12
        pts.append((x1 - (x1 - cx) * t ** 0.8, y0 + h * 0.45 + h * 0.55 * math.sin(t * math.pi / 2)))
    pts += [(cx, y1)]
    for i in range(11, 0, -1):
        t = i / 12
        pts.append((x0 + (cx - x0) * t ** 0.8, y0 + h * 0.45 + h * 0.55 * math.sin(t * math.pi / 2)))
    pts += [(x0, y0 + h * 0.45), (x0, y0 + h * 0.16)]
    m = c.m_poly(pts)
    if shadow:
        c.shadow(m)
    c.paint(m, Grad.v(lighter(fill, 0.12), darker(fill, 0.12), y0, y1))
    half = inter(m, c.m_rrect(x0, y0, cx, y1))
    c.paint(half, WHITE, 0.12)
    return m


def monitor(c, x0, y0, x1, y1, screen=Grad, shadow=True):
    stand = c.m_poly([((x0 + x1) / 2 - 4, y1), ((x0 + x1) / 2 + 4, y1), ((x0 + x1) / 2 + 6, y1 + 6),
                      ((x0 + x1) / 2 - 6, y1 + 6)])
    base = c.m_rrect((x0 + x1) / 2 - 11, y1 + 5, (x0 + x1) / 2 + 11, y1 + 8.5, 1.5)
    body = c.m_rrect(x0, y0, x1, y1, 3)
    if shadow:
        c.shadow(union(stand, base, body))
    c.paint(union(stand, base), Grad.v(GREY, GREY_D, y1, y1 + 8))
    c.paint(body, Grad.v((70, 84, 104), (44, 54, 70), y0, y1))
    scr = c.m_rrect(x0 + 2.5, y0 + 2.5, x1 - 2.5, y1 - 2.5, 1.2)
    c.paint(scr, Grad.v(BLUE_L, BLUE, y0, y1))
    return scr


def disk(c, x0, y0, x1, y1, shadow=True):
    """Hard disk seen from the front."""
    m = c.m_rrect(x0, y0, x1, y1, 4)
    if shadow:
        c.shadow(m)
    c.paint(m, Grad.v((214, 221, 232), (160, 171, 188), y0, y1))
    c.paint(c.m_outline(m, 1.0), (120, 132, 150))
    c.rrect(x0 + 3, y1 - 7, x1 - 3, y1 - 3, 1.5, (104, 116, 136))
    c.circle(x1 - 7, y1 - 5, 1.3, GREEN_L)
    return m


def arrow(c, x0, y0, x1, y1, color, width=LINE * 1.6, head=6):
    c.line([(x0, y0), (x1, y1)], color, width)
    a = math.atan2(y1 - y0, x1 - x0)
    for da in (math.radians(140), math.radians(-140)):
        c.line([(x1, y1), (x1 + head * math.cos(a + da), y1 + head * math.sin(a + da))], color, width)


def circ_arrow(c, cx, cy, r, a0, a1, color, width=LINE * 1.5, head=6.0, ccw=False):
    """Arc from a0 to a1 (clockwise degrees) with an arrow head at its end
    (at a0 when ccw)."""
    c.arc(cx, cy, r, a0, a1, color, width)
    end = a0 if ccw else a1
    e = math.radians(end)
    ex, ey = cx + r * math.cos(e), cy + r * math.sin(e)
    # tangent of motion
    t = e - math.pi / 2 if ccw else e + math.pi / 2
    tx, ty = math.cos(t), math.sin(t)
    nx, ny = math.cos(e), math.sin(e)
    tip = (ex + tx * head * 0.9, ey + ty * head * 0.9)
    c.poly([tip, (ex + nx * head * 0.8 - tx * 0.5, ey + ny * head * 0.8 - ty * 0.5),
            (ex - nx * head * 0.8 - tx * 0.5, ey - ny * head * 0.8 - ty * 0.5)], color)


def folder(c, x0, y0, x1, y1, fill=AMBER, open_=False, shadow=True):
    back = c.m_poly([(x0, y0 + 3), (x0 + 2, y0), (x0 + 13, y0), (x0 + 16, y0 + 4), (x1, y0 + 4), (x1, y1), (x0, y1)])
    if shadow:
        c.shadow(back)
    c.paint(back, Grad.v(darker(fill, 0.08), darker(fill, 0.2), y0, y1))
    c.rrect(x0 + 3, y0 + 7, x1 - 3, y1 - 2, 1, (250, 250, 252))
    if open_:
        front = c.m_poly([(x0 + 5, y0 + 11), (x1 + 3, y0 + 11), (x1 - 2, y1), (x0, y1)])
    else:
        front = c.m_rrect(x0, y0 + 9, x1, y1, 1.5)
    c.paint(front, Grad.v(lighter(fill, 0.25), fill, y0 + 9, y1))
    return union(back, front)


def gamepad(c, cx, cy, w, fill=GREY_D, shadow=True):
    h = w * 0.55
    body = union(c.m_rrect(cx - w / 2 + w * 0.08, cy - h / 2, cx + w / 2 - w * 0.08, cy + h * 0.2, h * 0.35),
                 c.m_circle(cx - w * 0.3, cy + h * 0.12, h * 0.42),
                 c.m_circle(cx + w * 0.3, cy + h * 0.12, h * 0.42))
    if shadow:
        c.shadow(body)
    c.paint(body, Grad.v(lighter(fill, 0.2), darker(fill, 0.1), cy - h / 2, cy + h / 2))
    s = w / 30
    px, py = cx - w * 0.27, cy - h * 0.02
    c.rrect(px - 4.5 * s, py - 1.5 * s, px + 4.5 * s, py + 1.5 * s, 0.6 * s, WHITE)
    c.rrect(px - 1.5 * s, py - 4.5 * s, px + 1.5 * s, py + 4.5 * s, 0.6 * s, WHITE)
    bx, by = cx + w * 0.26, cy - h * 0.02
    c.circle(bx + 3 * s, by, 1.8 * s, GREEN_L)
    c.circle(bx - 3 * s, by, 1.8 * s, RED)
    c.circle(bx, by - 3 * s, 1.8 * s, AMBER)
    c.circle(bx, by + 3 * s, 1.8 * s, BLUE_L)
    return body


def globe(c, cx, cy, r, fill=BLUE, line=WHITE, shadow=True, width=None):
    m = disc(c, cx, cy, r, fill, shadow, light=0.2, dark=0.1)
    w = width or max(r * 0.09, 1.0)
    clip = c.m_circle(cx, cy, r - w * 0.2)
    for mask in (c.m_line([(cx - r, cy), (cx + r, cy)], w, cap=False),
                 c.m_line([(cx, cy - r), (cx, cy + r)], w, cap=False),
                 sub(c.m_ellipse(cx - r * 0.5, cy - r, cx + r * 0.5, cy + r),
                     c.m_ellipse(cx - r * 0.5 + w, cy - r + w, cx + r * 0.5 - w, cy + r - w)),
                 c.m_line([(cx - r, cy - r * 0.5), (cx + r, cy - r * 0.5)], w * 0.8, cap=False),
                 c.m_line([(cx - r, cy + r * 0.5), (cx + r, cy + r * 0.5)], w * 0.8, cap=False)):
        c.paint(inter(mask, clip), line, 0.85)
    return m


def plane(c, cx, cy, s, fill=BLUE, shadow=True):
    """Paper plane heading up and right, s = half size."""
    pts_top = [(cx - s, cy + s * 0.05), (cx + s, cy - s * 0.8), (cx - s * 0.15, cy + s * 0.35)]
    pts_wing = [(cx - s * 0.15, cy + s * 0.35), (cx + s, cy - s * 0.8), (cx + s * 0.35, cy + s * 0.95)]
    pts_fold = [(cx - s * 0.15, cy + s * 0.35), (cx + s * 0.05, cy + s * 0.9), (cx + s * 0.2, cy + s * 0.55)]
    m = union(c.m_poly(pts_top), c.m_poly(pts_wing), c.m_poly(pts_fold))
    if shadow:
        c.shadow(m)
    c.poly(pts_top, lighter(fill, 0.25))
    c.poly(pts_wing, fill)
    c.poly(pts_fold, darker(fill, 0.25))
    return m
