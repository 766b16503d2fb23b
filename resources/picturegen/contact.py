"""Contact sheets: one overview picture per group, for review at a glance.
Transparent pictures sit on a light checkerboard; page headers are shown on
the header band the pages paint, with the page logo in place."""
from PIL import Image, ImageDraw

from . import text
from .canvas import Canvas
from .palette import FRAME, WHITE

LABEL = text.Style("eng", 11, False, (60, 60, 70))


def _checker(w, h, s=6):
    img = Image.new("RGBA", (w, h), (255, 255, 255, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, s):
        for x in range((y // s % 2) * s, w, 2 * s):
            d.rectangle([x, y, x + s - 1, y + s - 1], fill=(232, 235, 240, 255))
    return img


def grid(items, width=980, background=None):
    """Pictures left to right with their names under them."""
    pad, x, y, row_h = 12, 12, 12, 0
    placed = []
    for name, img in items.items():
        cell_w = max(img.width, int(text.measure(name, LABEL)) + 4)
        if x + cell_w > width - pad and x > pad:
            x, y = pad, y + row_h + 26
            row_h = 0
        placed.append((name, img, x, y))
        x += cell_w + 18
        row_h = max(row_h, img.height)
    height = y + row_h + 34
    sheet = Image.new("RGBA", (width, height), (246, 247, 250, 255))
    for name, img, x, y in placed:
        back = Image.new("RGBA", img.size, background) if background else _checker(img.width, img.height)
        back.alpha_composite(img)
        sheet.alpha_composite(back, (x, y))
        text.draw(sheet, x, y + img.height + 15, name, LABEL)
    return sheet


def _band(width, height):
    c = Canvas(width, height)
    c.rrect(0, 0, width, height, 0, FRAME)
    m = c.m_rrect(0, 0, width, height, 5)
    c.paint(m, WHITE)
    c.paint(c.m_outline(m, 1.0), FRAME)
    return c.finish()


HEADER_LOGOS = {"ScanDll": ("ScanDllLogo", (16, 16), 120), "ScanExe": ("ScanExeLogo", (16, 16), 120),
                "ScanSys": ("ScanSysLogo", (16, 16), 120), "GameDll": ("ICON_GameDll", (16, 16), 100)}


def headers(items, logos):
    """Headers as the pages show them: band, logo, then the picture."""
    shown = {}
    for name, img in items.items():
        logo, pos, band_h = HEADER_LOGOS[name.split("_")[0]]
        if name == "ScanExe_Header_FRE":
            band_h = 130
        band = _band(img.width, band_h)
        band.alpha_composite(logos[logo], pos)
        band.alpha_composite(img.crop((0, 0, img.width, band_h)))
        shown[name] = band
    return grid(shown, width=760, background=(0, 0, 0, 0))


def save(sheet, path):
    sheet.convert("RGB").quantize(colors=256, method=Image.Quantize.MEDIANCUT).save(path, optimize=True)
