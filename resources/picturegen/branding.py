"""Product pictures that ship as files: the splash (Config\\Splash.png), the
title-band logo and the about picture (Config), and the program icon."""
from PIL import Image

from . import icons, text
from .canvas import Canvas, Grad
from .palette import BLUE, BLUE_L, BLUE_P, GREY_D, NAVY, WHITE, lighter

PRODUCT = "Korvane"
TAGLINE = "System file repair"
COMPANY = "Velmora"

SPLASH_W, SPLASH_H = 720, 270
# The start-up runner writes its lines at (207, 185), 500 wide, and puts its
# progress bars at (210, 205) and (213, 220); that area stays plain.
STATUS_PANEL = (198, 174, 712, 256)


def splash():
    c = Canvas(SPLASH_W, SPLASH_H)
    c.rrect(0, 0, SPLASH_W, SPLASH_H, 0, Grad.v((250, 252, 255), (226, 233, 243), 0, SPLASH_H))
    # soft waves on the right
    for k, (col, op) in enumerate(((BLUE_P, 0.9), (lighter(BLUE_L, 0.55), 0.5), (lighter(BLUE, 0.6), 0.35))):
        c.circle(700 + k * 30, -40 + k * 10, 170 - k * 35, col, op)
    c.rrect(0, 0, SPLASH_W, 4, 0, Grad.h(BLUE, (88, 162, 24), 0, SPLASH_W))
    m = c.m_rrect(*STATUS_PANEL, 6)
    c.shadow(m, dy=1, blur=2, opacity=0.15)
    c.paint(m, WHITE)
    c.paint(c.m_outline(m, 1.0), (205, 213, 226))
    c.rrect(0, SPLASH_H - 1, SPLASH_W, SPLASH_H, 0, (180, 190, 206))
    img = c.finish()
    img.alpha_composite(icons.render(icons.app_mark, 136), (34, 60))
    text.draw(img, 206, 108, PRODUCT, text.Style("eng", 54, True, NAVY))
    text.draw(img, 210, 142, TAGLINE, text.Style("eng", 18, False, GREY_D))
    text.draw(img, 36, 248, "\u00a9 " + COMPANY, text.Style("eng", 11, False, GREY_D))
    return img


def about():
    img = Image.new("RGBA", (360, 120), (0, 0, 0, 0))
    img.alpha_composite(icons.render(icons.app_mark, 96), (8, 12))
    text.draw(img, 120, 62, PRODUCT, text.Style("eng", 40, True, NAVY))
    text.draw(img, 123, 90, TAGLINE, text.Style("eng", 15, False, GREY_D))
    return img


def logo():
    return icons.render(icons.main_logo, 22, 56, grid=22)


ICON_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def save_app_icon(path):
    imgs = [icons.render(icons.app_mark, s) for s in ICON_SIZES]
    imgs[-1].save(path, format="ICO", sizes=[(s, s) for s in ICON_SIZES], append_images=imgs[:-1])
