"""Text set in pictures: font fallback by character, glyph coverage checks
(a missing glyph stops the generator instead of leaving a box), measuring,
wrapping and drawing at the final resolution (hinted, so small text stays
crisp)."""
import functools
import unicodedata

from PIL import Image, ImageDraw, ImageFont

from . import palette


class MissingGlyph(Exception):
    pass


@functools.lru_cache(maxsize=None)
def _font(font, size):
    path, index = font
    return ImageFont.truetype(path, size, index=index, layout_engine=ImageFont.Layout.RAQM)


def _covers(font, ch):
    return ord(ch) in palette.coverage(font)


def _runs(text, chain):
    """Split text into runs that one font of the chain can set. Spaces and
    combining marks stay with the run before them."""
    runs = []
    for ch in text:
        neutral = ch.isspace() or unicodedata.category(ch).startswith("M")
        if neutral and runs:
            runs[-1][1].append(ch)
            continue
        for font in chain:
            if _covers(font, ch) or ch.isspace():
                break
        else:
            raise MissingGlyph("no font of %s has U+%04X in %r" % (
                [f[0].rsplit("/", 1)[-1] for f in chain], ord(ch), text))
        if runs and runs[-1][0] == font:
            runs[-1][1].append(ch)
        else:
            runs.append((font, [ch]))
    return [(f, "".join(chars)) for f, chars in runs]


class Style:
    def __init__(self, lang, size, bold=False, color=palette.TEXT):
        self.lang, self.size, self.bold, self.color = lang, size, bold, color
        self.chain = palette.fonts_for(lang, bold)

    def resized(self, size):
        return Style(self.lang, size, self.bold, self.color)

    def recolored(self, color):
        return Style(self.lang, self.size, self.bold, color)


def measure(text, style):
    """Advance width of a line in pixels."""
    return sum(_font(f, style.size).getlength(run, language=palette.shaping_language(style.lang))
               for f, run in _runs(text, style.chain))


def line_metrics(style):
    """(ascent, descent) of the main font at this size."""
    return _font(style.chain[0], style.size).getmetrics()


def draw(img, x, y, text, style, anchor="ls"):
    """Draw one line. y is the baseline ("ls"), or the line's top ("lt": the
    main font's ascent is added). Returns the advance width."""
    if anchor == "lt":
        y += line_metrics(style)[0]
    mask = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(mask)
    lang = palette.shaping_language(style.lang)
    pen = x
    for f, run in _runs(text, style.chain):
        font = _font(f, style.size)
        d.text((pen, y), run, font=font, fill=255, anchor="ls", language=lang)
        pen += font.getlength(run, language=lang)
    layer = Image.new("RGBA", img.size, palette.rgba(style.color))
    layer.putalpha(mask)
    img.alpha_composite(layer)
    return pen - x


def ink_box(text, style):
    """Bounding box of the drawn ink relative to (0, baseline)."""
    img = Image.new("RGBA", (int(measure(text, style)) + style.size * 2, style.size * 3))
    draw(img, style.size, style.size * 2, text, style)
    box = img.getchannel("A").getbbox()
    if not box:
        return (0, 0, 0, 0)
    return (box[0] - style.size, box[1] - style.size * 2, box[2] - style.size, box[3] - style.size * 2)


_CJK_RANGES = ((0x3000, 0x30FF), (0x3400, 0x9FFF), (0xF900, 0xFAFF), (0xFF00, 0xFFEF))
_NO_LINE_START = set("、。，．・：；？！）」』】〉》ー…,.)!?:;ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ")


def _is_cjk(ch):
    return any(a <= ord(ch) <= b for a, b in _CJK_RANGES)


def _tokens(text):
    """Break opportunities: between words, and between CJK characters except
    before closing punctuation. Tokens keep their trailing spaces."""
    tokens, cur = [], ""
    for ch in text:
        if cur and _is_cjk(ch) and ch not in _NO_LINE_START:
            tokens.append(cur)
            cur = ""
        cur += ch
        if ch == " " or (_is_cjk(ch) and ch in _NO_LINE_START):
            tokens.append(cur)
            cur = ""
    if cur:
        tokens.append(cur)
    return tokens


def wrap(text, style, width):
    lines, cur = [], ""
    for tok in _tokens(text):
        if cur and measure((cur + tok).rstrip(), style) > width:
            lines.append(cur.rstrip())
            cur = tok.lstrip()
        else:
            cur += tok
    if cur.strip():
        lines.append(cur.rstrip())
    for ln in lines:
        if measure(ln, style) > width:
            raise ValueError("%r does not fit in %d pixels" % (ln, width))
    return lines


def check(text, lang, bold=False):
    """Raise MissingGlyph when a character of the text has no glyph."""
    _runs(text, palette.fonts_for(lang, bold))
