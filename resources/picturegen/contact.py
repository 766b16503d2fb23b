"""Contact sheets: one overview picture per group, for review at a glance.
Transparent pictures sit on a light checkerboard; page headers are shown on
the header band the pages paint, with the page logo in place."""
from PIL import Image, ImageDraw

from . import text
from .canvas import Canvas, Grad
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


def mockup(g):
    """The main window roughly as the program paints it, with the DLL scan
    page open, to judge the pictures together."""
    from .palette import MENU_BACK, MENU_COLUMN, TEXT
    W, H = 990, 710
    c = Canvas(W, H)
    c.rrect(0, 0, W, 96, 0, Grad.v((0xEF, 0xEF, 0xEF), (0xA7, 0xAA, 0xAD), 0, 96))
    c.rrect(0, 96, W, H - 41, 0, MENU_COLUMN)
    c.rrect(0, H - 41, W, H, 0, Grad.v((0xB0, 0xB0, 0xB0), (0x7C, 0x7F, 0x84), H - 41, H))
    c.rrect(0, 96, 248, 96 + 32 * 6 + 2, 0, MENU_BACK)
    c.rrect(256, 103, W - 8, H - 48, 5, WHITE)
    c.rrect(256, 103, W - 8, 223, 0, FRAME)
    c.rrect(256, 103, W - 8, 223, 5, WHITE)
    c.rrect(256, 223, W - 8, 228, 0, FRAME)
    c.rrect(256, 228, W - 8, H - 48, 0, FRAME)
    c.rrect(256, 228, W - 8, H - 48, 5, WHITE)
    img = c.finish()
    img.alpha_composite(g["icons"]["MainLogo"], (20, 20))
    text.draw(img, 50, 70, "Korvane", text.Style("eng", 46, True, (0x58, 0x57, 0x68)))
    for k, (name, bx) in enumerate((("SysMin", 0), ("SysClose", 32))):
        img.alpha_composite(g["buttons"][name + "_normal"], (W - 70 + bx, 4))
    x = W - 290
    for icon, label in (("Toolbar_Help", "Help"), ("Toolbar_About", "About"), ("Toolbar_Language", "Language")):
        img.alpha_composite(g["icons"][icon], (x + 9, 66))
        w = text.draw(img, x + 31, 79, label, text.Style("eng", 12, True, (0x3A, 0x3A, 0x3A)))
        x += int(w) + 46
    menu = [("MENU", "Home", "Normal"), ("MENU_SCAN", "Scan", "Down"), ("MENUSUBBUTTON", "DLL files", "Down"),
            ("MENUSUBBUTTON", "EXE files", "Normal"), ("MENU_HISTORY", "History", "Over"),
            ("MENU_SEARCH", None, "Normal")]
    for i, (base, caption, state) in enumerate(menu):
        y = 97 + 32 * i
        img.alpha_composite(g["menu"]["%s_%s" % (base, state)], (2, y))
        if caption:
            text.draw(img, 2 + 44, y + 22, caption, text.Style("eng", 15, True, (0xC0, 0xE4, 0xF7)))
        else:
            img.alpha_composite(g["menu"]["Zenquist"], (5, y + 1))
    img.alpha_composite(g["icons"]["ScanDllLogo"], (256 + 16, 103 + 16))
    img.alpha_composite(g["headers-eng"]["ScanDll_Header"], (256, 103))
    text.draw(img, 276, 262, "Files found:", text.Style("eng", 20, False, TEXT))
    text.draw(img, 400, 262, "3", text.Style("eng", 20, True, (0xFF, 0, 0)))
    bg = g["gauge-progress"]["ScanProcessBG"]
    img.alpha_composite(bg, (276, 280))
    fill = g["gauge-progress"]["ScanProcess"].resize((330, 19))
    img.alpha_composite(fill, (277, 281))
    for k, (b, cap) in enumerate((("NormalButton", "Scan"), ("NormalButton", "Fix All"), ("NormalButton", "Report"))):
        bx = W - 8 - 20 - (k + 1) * 114
        img.alpha_composite(g["buttons"][b + ("_over" if k == 1 else "_normal")], (bx, H - 100))
        tw = text.measure(cap, text.Style("eng", 13, True))
        text.draw(img, round(bx + (104 - tw) / 2), H - 80, cap, text.Style("eng", 13, True, (0x3A, 0x3A, 0x3A)))
    for k, st in enumerate(("Status_Downlanded", "Status_Downloading", "Status_Waitting")):
        y = 330 + k * 48
        img.alpha_composite(g["icons"][st], (280, y + 8))
        img.alpha_composite(g["icons"]["ErrorLogo"], (330, y + 16))
        text.draw(img, 356, y + 29, ["comctl32.dll", "msvcp60.dll", "d3dx9_43.dll"][k], text.Style("eng", 14, False, TEXT))
    img.alpha_composite(g["icons"]["Flag_UK"], (12, 600))
    img.alpha_composite(g["icons"]["Flag_US"], (12, 622))
    img.alpha_composite(g["icons"]["Flag_CA"], (12, 644))
    return img
