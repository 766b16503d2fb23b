"""Colours and fonts shared by every picture."""
import functools

# Colours of the painted interface (the program paints these itself; the
# pictures are made to sit on them).
FRAME = (0xC0, 0xC8, 0xDB)        # page frames and splitters
MENU_COLUMN = (0xB6, 0xD0, 0xEB)  # left column and page host
MENU_BACK = (0xD9, 0xDE, 0xE7)    # side menu background
TEXT = (0x44, 0x44, 0x45)         # body text
BUTTON_TEXT = (0x3A, 0x3A, 0x3A)  # captions drawn over button pictures
MENU_TEXT = (0xC0, 0xE4, 0xF7)    # side-menu captions
LINK = (0x1A, 0x5F, 0xB4)

# Result colours used by the pages.
RESULT_EXCELLENT = (88, 162, 24)
RESULT_GOOD = (247, 192, 69)
RESULT_LOW = (160, 5, 0)

# Icon palette: flat fills, one dark line colour.
NAVY = (0x23, 0x40, 0x6B)
BLUE = (0x2F, 0x6D, 0xB5)
BLUE_L = (0x5B, 0x9B, 0xE0)
BLUE_P = (0xDC, 0xE8, 0xF7)
GREEN = (0x58, 0xA2, 0x18)
GREEN_L = (0x81, 0xC4, 0x40)
AMBER = (0xF0, 0xA8, 0x30)
AMBER_L = (0xF7, 0xC0, 0x45)
RED = (0xD2, 0x3B, 0x2E)
RED_D = (0xA0, 0x20, 0x16)
GREY = (0x8C, 0x96, 0xA5)
GREY_D = (0x5E, 0x68, 0x78)
GREY_L = (0xE1, 0xE6, 0xEE)
PAPER = (0xFB, 0xFC, 0xFE)
PAPER_EDGE = (0xA9, 0xB4, 0xC6)
WHITE = (0xFF, 0xFF, 0xFF)
PURPLE = (0x7A, 0x5C, 0xC4)
TEAL = (0x1F, 0x9C, 0x9A)


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def mix(c1, c2, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c1, c2))


def lighter(c, t):
    return mix(c, WHITE, t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


# Fonts: Noto for every script the 18 interface languages use.
_NOTO = "/usr/share/fonts/truetype/noto/"
_CJK = "/usr/share/fonts/opentype/noto/"
LATIN = (_NOTO + "NotoSans-Regular.ttf", 0)
LATIN_BOLD = (_NOTO + "NotoSans-Bold.ttf", 0)
THAI = (_NOTO + "NotoSansThai-Regular.ttf", 0)
THAI_BOLD = (_NOTO + "NotoSansThai-Bold.ttf", 0)
# Face indices inside the CJK collections: 0 Japanese, 3 Traditional Chinese.
JAPANESE = (_CJK + "NotoSansCJK-Regular.ttc", 0)
JAPANESE_BOLD = (_CJK + "NotoSansCJK-Bold.ttc", 0)
CHINESE_TRAD = (_CJK + "NotoSansCJK-Regular.ttc", 3)
CHINESE_TRAD_BOLD = (_CJK + "NotoSansCJK-Bold.ttc", 3)

# Interface languages in index order, with the fonts that carry their script.
LANGUAGES = ["den", "ger", "gre", "eng", "esp", "fre", "ita", "jpn", "ned",
             "nor", "pol", "por", "rus", "fin", "swe", "tur", "tha", "tpe"]


def fonts_for(lang, bold=False):
    """Font chain for a language: first the script's font, then Latin."""
    if lang == "jpn":
        main = JAPANESE_BOLD if bold else JAPANESE
    elif lang == "tpe":
        main = CHINESE_TRAD_BOLD if bold else CHINESE_TRAD
    elif lang == "tha":
        main = THAI_BOLD if bold else THAI
    else:
        main = LATIN_BOLD if bold else LATIN
    latin = LATIN_BOLD if bold else LATIN
    return [main] if main == latin else [main, latin]


def shaping_language(lang):
    return {"jpn": "ja", "tpe": "zh-Hant", "tha": "th", "gre": "el",
            "rus": "ru", "tur": "tr"}.get(lang)


@functools.lru_cache(maxsize=None)
def coverage(font):
    """Code points a font maps, read from its character map."""
    from fontTools.ttLib import TTFont
    path, index = font
    tt = TTFont(path, fontNumber=index, lazy=True)
    return frozenset(tt.getBestCmap().keys())
