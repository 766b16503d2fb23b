"""Pictures that carry words: the page headers (default, French, Japanese,
Traditional Chinese) and the scanner page's start pictures (18 languages)."""
import configparser
import os

from PIL import Image

from . import icons, text
from .canvas import Canvas, Grad
from .palette import BLUE, BLUE_L, GREEN, LANGUAGES, LINK, NAVY, TEXT, WHITE, lighter

HERE = os.path.dirname(os.path.abspath(__file__))
TEXT_DIR = os.path.join(HERE, "..", "pictures")

HEADER_W = 720
TITLE_SIZE = 19
BODY_SIZE = 13
LINE_STEP = 18

# Header families: picture base, language section, tallest picture per language.
TYPED_HEADERS = [("ScanDll_Header", "TFormScanDLL"), ("ScanExe_Header", "TFormScanEXE"),
                 ("ScanSys_Header", "TFormScanSYS")]
HEADER_LANGS = {"eng": "", "fre": "_FRE", "jpn": "_JPN", "tpe": "_TPE"}
# Where the game header's link text sits, per language (left, top, right, bottom).
GAME_LINK = {"eng": (213, 64, 387, 77), "fre": (469, 64, 704, 77),
             "jpn": (420, 64, 640, 77), "tpe": (534, 47, 625, 58)}


def _ini(name):
    cp = configparser.RawConfigParser()
    cp.optionxform = str
    with open(os.path.join(TEXT_DIR, name), encoding="utf-8") as f:
        cp.read_file(f)
    return cp


def header_texts():
    return _ini("header-texts.ini")


def _fit_title(s, style, width):
    while text.measure(s, style) > width and style.size > 14:
        style = style.resized(style.size - 1)
    if text.measure(s, style) > width:
        raise ValueError("title %r too long" % s)
    return style


def typed_header(lang, section, height, visible):
    """720-wide header: title at (80, 20), the three description texts
    wrapped from y 48 down to `visible` - 8; transparent elsewhere."""
    t = header_texts()["%s:%s" % (lang, section)]
    img = Image.new("RGBA", (HEADER_W, height), (0, 0, 0, 0))
    width = HEADER_W - 8 - 80
    title = _fit_title(t["Header_Title_Caption"], text.Style(lang, TITLE_SIZE, True, NAVY), width)
    text.draw(img, 80, 36, t["Header_Title_Caption"], title)
    body = text.Style(lang, BODY_SIZE, False, TEXT)
    lines = []
    for key in ("Header_Description1_Caption", "Header_Description2_Caption", "Header_Description3_Caption"):
        if t.get(key, "").strip():
            lines += text.wrap(t[key], body, width)
    baseline = 63
    bottom_limit = visible - 8
    for ln in lines:
        if baseline + 4 > bottom_limit:
            raise ValueError("%s %s: description needs more than %d pixels" % (lang, section, visible))
        text.draw(img, 80, baseline, ln, body)
        baseline += LINE_STEP
    return img


def game_header(lang):
    """Game page header: title, description and the link text placed in its
    rectangle. The band is 100 high, so everything stays above y 92."""
    t = header_texts()["%s:TFormGame" % lang]
    link = GAME_LINK[lang]
    img = Image.new("RGBA", (HEADER_W, 120), (0, 0, 0, 0))
    x0 = 88
    title = _fit_title(t["Title"], text.Style(lang, TITLE_SIZE, True, NAVY), HEADER_W - 8 - x0)
    title_base = 34 if link[1] > 50 else 36
    text.draw(img, x0, title_base, t["Title"], title)

    link_size = link[3] - link[1]
    link_style = text.Style(lang, link_size, False, LINK)
    while text.measure(t["HowToRegister"], link_style) > link[2] - link[0] and link_style.size > 9:
        link_style = link_style.resized(link_style.size - 1)
    if text.measure(t["HowToRegister"], link_style) > link[2] - link[0]:
        raise ValueError("link text %r does not fit" % t["HowToRegister"])
    asc, desc = text.line_metrics(link_style)
    cjk = lang in ("jpn", "tpe")
    link_base = link[3] - (2 if cjk else 3)
    body = text.Style(lang, BODY_SIZE if not cjk else link_size + 1, False, TEXT)

    # slots before the link: full lines above it, then the link's own line
    slots = []
    if link[1] > 50:
        slots.append((link_base - 20, HEADER_W - 8))
    slots.append((link_base, link[0] - 4))
    # fill from the link backwards, so the text runs right up to the link
    words = text._tokens(t["Description"])
    lines = []
    for base, right in reversed(slots):
        cur = ""
        while words and text.measure((words[-1] + cur).rstrip(), body) <= right - x0:
            cur = words.pop() + cur
        lines.insert(0, (base, cur.strip()))
    if words:
        raise ValueError("%s game description does not fit before the link" % lang)
    for base, ln in lines[:-1]:
        text.draw(img, x0, base, ln, body)
    gap = _justify(img, x0, lines[-1][0], lines[-1][1], body, link[0] - 5)
    if gap > 12:
        raise ValueError("%s game description ends %d pixels before the link" % (lang, gap))
    w = text.draw(img, link[0], link_base, t["HowToRegister"], link_style)
    underline = Image.new("RGBA", (int(w), 1), (*LINK, 255))
    img.alpha_composite(underline, (link[0], min(link[3], link_base + 2)))
    return img


def _justify(img, x0, base, line, style, right):
    """Draw a line so that it ends at `right`, spreading the slack over its
    break opportunities (at most 3 pixels each). Returns the slack left."""
    toks = text._tokens(line)
    widths = [text.measure(t, style) for t in toks]
    slack = right - x0 - sum(widths)
    extra = min(3.0, slack / (len(toks) - 1)) if len(toks) > 1 and slack > 0 else 0.0
    x = x0
    for tok, w in zip(toks, widths):
        text.draw(img, round(x), base, tok, style)
        x += w + extra
    return right - (x - extra)


def headers():
    out = {}
    for lang, suffix in HEADER_LANGS.items():
        for base, section in TYPED_HEADERS:
            tall = base == "ScanExe_Header" and lang == "fre"
            out[base + suffix] = typed_header(lang, section, 140 if tall else 120, 130 if tall else 120)
        out["GameDll_Header" + suffix] = game_header(lang)
    return out


# --- scanner start pictures ---------------------------------------------------
INIT_W, INIT_H = 680, 170
CARD_W, CARD_GAP, CARD_TOP, CARD_H = 196, 46, 54, 112


def _step_icon(i):
    return [_checklist, icons.scan_logo, icons.manager_logo][i]


def _checklist(c):
    m = c.m_rrect(6, 3, 42, 45, 4)
    c.shadow(m)
    c.paint(m, WHITE)
    c.paint(c.m_outline(m, 1.3), (169, 180, 198))
    for k, y in enumerate((11, 22, 33)):
        c.rrect(11, y, 19, y + 8, 1.5, BLUE if k < 2 else (200, 208, 222))
        if k < 2:
            c.line([(12.8, y + 4), (14.8, y + 6), (17.6, y + 2)], WHITE, 1.8)
        c.line([(23, y + 4), (37, y + 4)], (190, 199, 214), 2.4)


def _step_label(lang, words):
    """One line at 13 or 12 pixels when it fits, else two lines at 13."""
    for size in (13, 12):
        style = text.Style(lang, size, True, TEXT)
        if text.measure(words, style) <= CARD_W - 20:
            return style
    return text.Style(lang, 13, True, TEXT)


def init_picture(lang, t):
    img = Image.new("RGBA", (INIT_W, INIT_H), (0, 0, 0, 0))
    head = text.Style(lang, 20, True, NAVY)
    while text.measure(t["Headline"], head) > INIT_W - 20:
        head = head.resized(head.size - 1)
    hw = text.measure(t["Headline"], head)
    text.draw(img, round((INIT_W - hw) / 2), 30, t["Headline"], head)

    c = Canvas(INIT_W, INIT_H)
    for i in range(3):
        x = i * (CARD_W + CARD_GAP)
        m = c.m_rrect(x + 1, CARD_TOP, x + CARD_W - 1, CARD_TOP + CARD_H, 6)
        c.shadow(m, dy=1, blur=2, opacity=0.18)
        c.paint(m, Grad.v((255, 255, 255), (241, 245, 250), CARD_TOP, CARD_TOP + CARD_H))
        c.paint(c.m_outline(m, 1.0), (197, 206, 222))
        if i < 2:
            ax = x + CARD_W + CARD_GAP / 2
            ay = CARD_TOP + CARD_H / 2
            c.line([(ax - 12, ay), (ax + 10, ay)], BLUE_L, 3.2)
            c.line([(ax + 3, ay - 7), (ax + 11, ay), (ax + 3, ay + 7)], BLUE_L, 3.2)
        badge = c.m_circle(x + 18, CARD_TOP + 18, 11)
        c.paint(badge, Grad.v(lighter(GREEN if i == 2 else BLUE, 0.15), GREEN if i == 2 else BLUE,
                              CARD_TOP + 7, CARD_TOP + 29))
    cards = c.finish()
    img.alpha_composite(cards)
    for i in range(3):
        x = i * (CARD_W + CARD_GAP)
        num = text.Style("eng", 14, True, WHITE)
        nw = text.measure(str(i + 1), num)
        text.draw(img, round(x + 18 - nw / 2), CARD_TOP + 23, str(i + 1), num)
        ic = icons.render(_step_icon(i), 44)
        img.alpha_composite(ic, (x + (CARD_W - 44) // 2, CARD_TOP + 10))
        label = _step_label(lang, t["Step%d" % (i + 1)])
        lines = text.wrap(t["Step%d" % (i + 1)], label, CARD_W - 20)
        if len(lines) > 2:
            raise ValueError("%s step %d needs more than two lines" % (lang, i + 1))
        base = CARD_TOP + (76 if len(lines) == 2 else 84)
        for ln in lines:
            lw = text.measure(ln, label)
            text.draw(img, round(x + (CARD_W - lw) / 2), base, ln, label)
            base += 18
    return img


def init_pictures():
    cp = _ini("init-texts.ini")
    out = {}
    for lang in LANGUAGES:
        out["Scan_Init_tpe_" + lang] = init_picture(lang, cp[lang])
    return out


def check_all_texts():
    """Every text of both files must have glyphs in its language's fonts."""
    for section in header_texts().sections():
        lang = section.split(":")[0]
        for value in header_texts()[section].values():
            text.check(value, lang, False)
            text.check(value, lang, True)
    cp = _ini("init-texts.ini")
    for lang in cp.sections():
        for value in cp[lang].values():
            text.check(value, lang, True)
