"""The "Vista" dialog skin: frame bitmaps and SkinConfig.XML.

Frame pictures hold two frames: the active window first, the inactive one
second (left and right borders side by side, caption and bottom one above
the other). Caption buttons hold six frames side by side: normal, hot,
pressed, disabled, then normal and hot of an inactive window. Magenta
(#FF00FF) marks the pixels cut out of the window shape (the rounded top
corners)."""
import os

from PIL import Image

from . import icons
from .canvas import Canvas, Grad
from .palette import BLUE_L, RED, WHITE, darker, lighter, mix

MAGENTA = (255, 0, 255)
CAPTION_H = 30
BORDER = 4
CAP_W, CAP_END = 120, 12
BOTTOM_W, BOTTOM_END = 120, 6
SIDE_H = 40
BTN_W, CLOSE_W, BTN_H = 26, 44, 20
CAPTION_TOP = 6
ICON_LEFT, ICON_TOP = 8, 7
CAPTION_TEXT_LEFT = 30
CLOSE_RIGHT = 6

ACTIVE = dict(top=(84, 128, 186), bottom=(44, 82, 135), edge=(30, 58, 100), text=(255, 255, 255))
INACTIVE = dict(top=(152, 168, 192), bottom=(120, 137, 162), edge=(98, 112, 134), text=(226, 232, 241))


def _colorref(rgb):
    return rgb[0] | (rgb[1] << 8) | (rgb[2] << 16)


def _caption_strip(style, w):
    c = Canvas(w, CAPTION_H)
    c.rrect(0, 0, w, CAPTION_H, 0, Grad.v(style["top"], style["bottom"], 0, CAPTION_H))
    c.rrect(0, 1, w, 2, 0, WHITE, 0.3)
    c.rrect(0, CAPTION_H - 1, w, CAPTION_H, 0, style["edge"])
    return c.finish().convert("RGB")


def _rounded_corners(img, r=6):
    """Cut the two top corners of a caption frame with magenta."""
    px = img.load()
    w = img.width
    for y in range(r):
        for x in range(r):
            if (x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2 > r * r:
                px[x, y] = MAGENTA
                px[w - 1 - x, y] = MAGENTA


def caption():
    out = Image.new("RGB", (CAP_W, CAPTION_H * 2))
    for i, style in enumerate((ACTIVE, INACTIVE)):
        strip = _caption_strip(style, CAP_W)
        px = strip.load()
        for y in range(CAPTION_H):
            px[0, y] = style["edge"]
            px[CAP_W - 1, y] = style["edge"]
        for x in range(CAP_W):
            px[x, 0] = style["edge"]
        _rounded_corners(strip)
        out.paste(strip, (0, i * CAPTION_H))
    return out


def _side(style, mirror):
    img = Image.new("RGB", (BORDER, SIDE_H), style["bottom"])
    px = img.load()
    outer, inner = (0, BORDER - 1) if not mirror else (BORDER - 1, 0)
    for y in range(SIDE_H):
        px[outer, y] = style["edge"]
        px[inner, y] = darker(style["bottom"], 0.15)
        px[1 if not mirror else BORDER - 2, y] = lighter(style["bottom"], 0.12)
    return img


def side(mirror):
    out = Image.new("RGB", (BORDER * 2, SIDE_H))
    for i, style in enumerate((ACTIVE, INACTIVE)):
        out.paste(_side(style, mirror), (i * BORDER, 0))
    return out


def bottom():
    out = Image.new("RGB", (BOTTOM_W, BORDER * 2))
    for i, style in enumerate((ACTIVE, INACTIVE)):
        img = Image.new("RGB", (BOTTOM_W, BORDER), style["bottom"])
        px = img.load()
        for x in range(BOTTOM_W):
            px[x, 0] = darker(style["bottom"], 0.15)
            px[x, BORDER - 1] = style["edge"]
        for y in range(BORDER):
            px[0, y] = style["edge"]
            px[BOTTOM_W - 1, y] = style["edge"]
        out.paste(img, (0, i * BORDER))
    return out


def _button_frame(kind, w, state, style):
    """One caption button, drawn over the caption strip it sits on."""
    back = _caption_strip(style, w).crop((0, CAPTION_TOP, w, CAPTION_TOP + BTN_H)).convert("RGBA")
    c = Canvas(w, BTN_H)
    base = RED if kind == "close" else BLUE_L
    if state in ("hot", "pressed"):
        fill = base if state == "hot" else darker(base, 0.25)
        m = c.m_rrect(0.5, 0.5, w - 0.5, BTN_H - 0.5, 3)
        c.paint(m, Grad.v(lighter(fill, 0.2), fill, 0, BTN_H))
        c.paint(c.m_outline(m, 1.0), darker(fill, 0.35))
    elif kind == "close":
        m = c.m_rrect(0.5, 0.5, w - 0.5, BTN_H - 0.5, 3)
        tint = mix(RED, style["bottom"], 0.45 if style is ACTIVE else 0.75)
        c.paint(m, Grad.v(lighter(tint, 0.15), tint, 0, BTN_H))
        c.paint(c.m_outline(m, 1.0), style["edge"])
    mark = WHITE if state != "disabled" else mix(WHITE, style["bottom"], 0.6)
    cx, cy = w / 2, BTN_H / 2
    if kind == "close":
        c.line([(cx - 4, cy - 4), (cx + 4, cy + 4)], mark, 2.0)
        c.line([(cx + 4, cy - 4), (cx - 4, cy + 4)], mark, 2.0)
    elif kind == "min":
        c.line([(cx - 5, cy + 4), (cx + 5, cy + 4)], mark, 2.2)
    elif kind == "max":
        m = c.m_rrect(cx - 5.5, cy - 5, cx + 5.5, cy + 5, 0.5)
        c.paint(m, mark)
        c.paint(c.m_rrect(cx - 4, cy - 2, cx + 4, cy + 3.5), (0, 0, 0, 255))
    elif kind == "restore":
        for dx, dy in ((2, -2), (-1.5, 1.5)):
            c.paint(c.m_rrect(cx - 4 + dx, cy - 4 + dy, cx + 4 + dx, cy + 4 + dy, 0.5), mark)
    img = c.finish()
    if kind == "max":  # punch the window glyph's inside back to the caption
        a = img.load()
        for y in range(BTN_H):
            for x in range(w):
                if a[x, y][:3] == (0, 0, 0) and a[x, y][3] > 200:
                    a[x, y] = (0, 0, 0, 0)
    back.alpha_composite(img)
    return back.convert("RGB")


def button(kind):
    w = CLOSE_W if kind == "close" else BTN_W
    frames = [("normal", ACTIVE), ("hot", ACTIVE), ("pressed", ACTIVE), ("disabled", ACTIVE),
              ("normal", INACTIVE), ("hot", INACTIVE)]
    out = Image.new("RGB", (w * 6, BTN_H))
    for i, (state, style) in enumerate(frames):
        out.paste(_button_frame(kind, w, state, style), (i * w, 0))
    return out


def caption_icon():
    back = _caption_strip(ACTIVE, 16).crop((0, ICON_TOP, 16, ICON_TOP + 16)).convert("RGBA")
    back.alpha_composite(icons.render(icons.app_mark, 16))
    return back.convert("RGB")


CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<!-- Korvane dialog skin. Frame pictures: active frame first, inactive second.
     Caption buttons: six frames side by side (normal, hot, pressed, disabled,
     inactive normal, inactive hot). Magenta is cut out of the window shape.
     Colours are COLORREF values (0x00BBGGRR) written in decimal. -->
<Skin>
  <Pictures>
    <BmpIcon>Icon.bmp</BmpIcon>
    <BmpLeft>Left.bmp</BmpLeft>
    <BmpCaption>Caption.bmp</BmpCaption>
    <BmpRight>Right.bmp</BmpRight>
    <BmpBottom>Bottom.bmp</BmpBottom>
    <BmpMin>Min.bmp</BmpMin>
    <BmpRestore>Restore.bmp</BmpRestore>
    <BmpMax>Max.bmp</BmpMax>
    <BmpClose>Close.bmp</BmpClose>
  </Pictures>
  <Colors>
    <CaptionActiveColor>{cap_active}</CaptionActiveColor>
    <CaptionDeActiveColor>{cap_inactive}</CaptionDeActiveColor>
    <TextColor>{text}</TextColor>
    <FormColor>{form}</FormColor>
    <TransparentColor>{transparent}</TransparentColor>
  </Colors>
  <Font>
    <CaptionFont>Tahoma</CaptionFont>
    <CaptionFontSize>9</CaptionFontSize>
  </Font>
  <Layout>
    <ImageIconLeft>{icon_left}</ImageIconLeft>
    <ImageIconTop>{icon_top}</ImageIconTop>
    <CaptionTextLeft>{text_left}</CaptionTextLeft>
    <CaptionTop>{caption_top}</CaptionTop>
    <LeftCaptionWidth>{cap_end}</LeftCaptionWidth>
    <RightCaptionWidth>{cap_end}</RightCaptionWidth>
    <LeftBottomWidth>{bottom_end}</LeftBottomWidth>
    <RightBottomWidth>{bottom_end}</RightBottomWidth>
    <AllowChangeSkinColor Value="false"/>
    <AllowChangeFormColor Value="false"/>
    <AllowDeactivateSkin Value="false"/>
  </Layout>
  <Buttons>
    <CloseBtnTop>0</CloseBtnTop>
    <CloseBtnRight>{close_right}</CloseBtnRight>
    <MaxAndRestoreBtnTop>0</MaxAndRestoreBtnTop>
    <MaxAndRestoreBtnRight>{max_right}</MaxAndRestoreBtnRight>
    <MinBtnTop>0</MinBtnTop>
    <MinBtnRight>{min_right}</MinBtnRight>
  </Buttons>
</Skin>
"""


def write(folder):
    os.makedirs(folder, exist_ok=True)
    pictures = {
        "Icon.bmp": caption_icon(), "Left.bmp": side(False), "Right.bmp": side(True),
        "Caption.bmp": caption(), "Bottom.bmp": bottom(), "Min.bmp": button("min"),
        "Restore.bmp": button("restore"), "Max.bmp": button("max"), "Close.bmp": button("close"),
    }
    for name, img in pictures.items():
        img.save(os.path.join(folder, name), format="BMP")
    xml = CONFIG.format(
        cap_active=_colorref(ACTIVE["text"]), cap_inactive=_colorref(INACTIVE["text"]),
        text=_colorref((0x44, 0x44, 0x45)), form=_colorref((255, 255, 255)),
        transparent=_colorref(MAGENTA), icon_left=ICON_LEFT, icon_top=ICON_TOP,
        text_left=CAPTION_TEXT_LEFT, caption_top=CAPTION_TOP, cap_end=CAP_END, bottom_end=BOTTOM_END,
        close_right=CLOSE_RIGHT, max_right=CLOSE_RIGHT + CLOSE_W + 1,
        min_right=CLOSE_RIGHT + CLOSE_W + 1 + BTN_W)
    with open(os.path.join(folder, "SkinConfig.XML"), "w", encoding="utf-8", newline="\r\n") as f:
        f.write(xml)
    return pictures
