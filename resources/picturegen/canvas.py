"""Supersampled drawing: shapes are drawn as masks at a multiple of the final
size, filled with a colour or a gradient, and boxed down at the end. All
coordinates are in design units; `unit` pixels per unit at the final size."""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SUPERSAMPLE = 4


class Grad:
    """Linear gradient between two colours, along a line in design units."""

    def __init__(self, c1, c2, x0, y0, x1, y1):
        self.c1, self.c2 = _rgba(c1), _rgba(c2)
        self.p0, self.p1 = (x0, y0), (x1, y1)

    @staticmethod
    def v(c1, c2, y0, y1):
        return Grad(c1, c2, 0, y0, 0, y1)

    @staticmethod
    def h(c1, c2, x0, x1):
        return Grad(c1, c2, x0, 0, x1, 0)

    def render(self, cv):
        w, h = cv.img.size
        (x0, y0), (x1, y1) = cv.px(*self.p0), cv.px(*self.p1)
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1.0
        if abs(dx) < 1e-9 or abs(dy) < 1e-9:
            vertical = abs(dx) < 1e-9
            n = h if vertical else w
            strip = Image.new("RGBA", (1, n) if vertical else (n, 1))
            for i in range(n):
                t = ((i - y0) * dy if vertical else (i - x0) * dx) / length2
                strip.putpixel((0, i) if vertical else (i, 0), _lerp(self.c1, self.c2, t))
            return strip.resize((w, h), Image.NEAREST)
        out = Image.new("RGBA", (w, h))
        px = out.load()
        for yy in range(h):
            for xx in range(w):
                t = ((xx - x0) * dx + (yy - y0) * dy) / length2
                px[xx, yy] = _lerp(self.c1, self.c2, t)
        return out


def _rgba(c):
    return tuple(c) if len(c) == 4 else (c[0], c[1], c[2], 255)


def _lerp(c1, c2, t):
    t = min(1.0, max(0.0, t))
    return tuple(round(a + (b - a) * t) for a, b in zip(c1, c2))


class Canvas:
    def __init__(self, w, h, unit=1.0, ss=SUPERSAMPLE):
        self.w, self.h, self.ss = w, h, ss
        self.k = unit * ss
        self.unit = unit
        self.img = Image.new("RGBA", (round(w * ss), round(h * ss)), (0, 0, 0, 0))

    # --- coordinates and masks ------------------------------------------
    def px(self, x, y):
        return (x * self.k, y * self.k)

    def sw(self, width):
        """Stroke width in supersampled pixels, never thinner than one final
        pixel so that small icons keep their lines."""
        return max(width * self.k, self.ss * 1.0)

    def new_mask(self):
        return Image.new("L", self.img.size, 0)

    def _draw(self, fn):
        m = self.new_mask()
        fn(ImageDraw.Draw(m))
        return m

    def m_rrect(self, x0, y0, x1, y1, r=0):
        b = [*self.px(x0, y0), *self.px(x1, y1)]
        b[2] -= 1
        b[3] -= 1
        return self._draw(lambda d: d.rounded_rectangle(b, radius=r * self.k, fill=255)
                          if r > 0 else d.rectangle(b, fill=255))

    def m_circle(self, cx, cy, r):
        return self.m_ellipse(cx - r, cy - r, cx + r, cy + r)

    def m_ellipse(self, x0, y0, x1, y1):
        b = [*self.px(x0, y0), *self.px(x1, y1)]
        return self._draw(lambda d: d.ellipse(b, fill=255))

    def m_poly(self, pts):
        p = [self.px(x, y) for x, y in pts]
        return self._draw(lambda d: d.polygon(p, fill=255))

    def m_line(self, pts, width, cap=True):
        p = [self.px(x, y) for x, y in pts]
        w = self.sw(width)

        def fn(d):
            d.line(p, fill=255, width=max(1, round(w)), joint="curve")
            if cap:
                for x, y in (p[0], p[-1]):
                    d.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=255)
        return self._draw(fn)

    def m_arc(self, cx, cy, r, a0, a1, width, cap=True):
        """Arc stroke; angles in degrees clockwise from 3 o'clock."""
        w = self.sw(width)
        b = [*self.px(cx - r, cy - r), *self.px(cx + r, cy + r)]
        # PIL draws the stroke inside the box; widen the box by half a stroke.
        b = [b[0] - w / 2, b[1] - w / 2, b[2] + w / 2, b[3] + w / 2]

        def fn(d):
            d.arc(b, a0, a1, fill=255, width=max(1, round(w)))
            if cap:
                for a in (a0, a1):
                    x, y = self.px(cx + r * math.cos(math.radians(a)),
                                   cy + r * math.sin(math.radians(a)))
                    d.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=255)
        return self._draw(fn)

    def m_pie(self, cx, cy, r, a0, a1):
        b = [*self.px(cx - r, cy - r), *self.px(cx + r, cy + r)]
        return self._draw(lambda d: d.pieslice(b, a0, a1, fill=255))

    def m_ring(self, cx, cy, r, width):
        return sub(self.m_circle(cx, cy, r), self.m_circle(cx, cy, r - width))

    def m_outline(self, mask, width):
        """Inner outline of a mask, `width` units thick."""
        n = max(3, int(round(self.sw(width))) * 2 + 1)
        return sub(mask, mask.filter(ImageFilter.MinFilter(n)))

    # --- painting ---------------------------------------------------------
    def paint(self, mask, fill, opacity=1.0):
        if isinstance(fill, Grad):
            layer = fill.render(self)
        else:
            layer = Image.new("RGBA", self.img.size, _rgba(fill))
        a = ImageChops.multiply(layer.getchannel("A"), mask)
        if opacity < 1.0:
            a = a.point(lambda v: round(v * opacity))
        layer.putalpha(a)
        self.img.alpha_composite(layer)

    def shadow(self, mask, dy=1.5, blur=1.5, opacity=0.28, color=(20, 35, 60)):
        """Soft shadow of a shape, drawn before the shape itself."""
        m = ImageChops.offset(mask, 0, round(dy * self.k))
        m = m.filter(ImageFilter.GaussianBlur(blur * self.k))
        self.paint(m, color, opacity)

    # shorthand: mask + paint in one call
    def rrect(self, x0, y0, x1, y1, r, fill, opacity=1.0):
        m = self.m_rrect(x0, y0, x1, y1, r)
        self.paint(m, fill, opacity)
        return m

    def circle(self, cx, cy, r, fill, opacity=1.0):
        m = self.m_circle(cx, cy, r)
        self.paint(m, fill, opacity)
        return m

    def poly(self, pts, fill, opacity=1.0):
        m = self.m_poly(pts)
        self.paint(m, fill, opacity)
        return m

    def line(self, pts, color, width, cap=True, opacity=1.0):
        m = self.m_line(pts, width, cap)
        self.paint(m, color, opacity)
        return m

    def arc(self, cx, cy, r, a0, a1, color, width, cap=True):
        m = self.m_arc(cx, cy, r, a0, a1, width, cap)
        self.paint(m, color)
        return m

    def paste(self, picture, x, y):
        """Composite a finished picture (final pixels) at (x, y) units."""
        big = picture.resize((picture.width * self.ss, picture.height * self.ss), Image.LANCZOS)
        self.img.alpha_composite(big, (round(x * self.k), round(y * self.k)))

    def finish(self):
        return self.img.resize((self.w, self.h), Image.BOX)


def sub(a, b):
    return ImageChops.subtract(a, b)


def union(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out


def inter(a, b):
    return ImageChops.multiply(a, b)


def m_text(cv, cx, cy, text, size, bold=True, anchor="mm"):
    """Mask of a short label (icon lettering) centred at (cx, cy) units."""
    from PIL import ImageFont
    from . import palette
    path, index = palette.LATIN_BOLD if bold else palette.LATIN
    font = ImageFont.truetype(path, max(1, round(size * cv.k)), index=index)
    m = cv.new_mask()
    ImageDraw.Draw(m).text(cv.px(cx, cy), text, font=font, fill=255, anchor=anchor)
    return m
