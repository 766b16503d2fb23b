#!/usr/bin/python3
"""Renders every picture of Korvane from its design (resources/README.md).

Run by hand when the design changes; the results are committed, so a build
needs neither this script nor its fonts. Needs Debian's python3-pil,
python3-fonttools, fonts-noto-core and fonts-noto-cjk (and libraqm0 for
Thai shaping).

Writes:
  resources/pictures/*.png          program resources (one file per name)
  resources/dist/Config/*.png       splash, title-band logo, about picture
  resources/dist/Skins/Vista/       dialog skin (bitmaps and SkinConfig.XML)
  resources/Korvane.ico             program icon
  resources/contact/*.png           contact sheets for review
"""
import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from PIL import features  # noqa: E402

from picturegen import branding, catalog, contact, icons, skin, wording  # noqa: E402

PICTURES = os.path.join(HERE, "pictures")
CONFIG = os.path.join(HERE, "dist", "Config")
SKIN = os.path.join(HERE, "dist", "Skins", "Vista")
CONTACT = os.path.join(HERE, "contact")


def save_png(img, path):
    img.save(path, format="PNG", optimize=True, dpi=(96, 96))


def main():
    if not features.check("raqm"):
        sys.exit("Pillow lacks text shaping (install libraqm0): Thai would not render correctly")
    wording.check_all_texts()
    groups = catalog.groups()

    names = {}
    for group in groups.values():
        for name, img in group.items():
            key = name.upper()
            if key in names:
                sys.exit("two pictures share the resource name %s: %s and %s" % (key, names[key], name))
            names[key] = name
    os.makedirs(PICTURES, exist_ok=True)
    for old in glob.glob(os.path.join(PICTURES, "*.png")):
        if os.path.splitext(os.path.basename(old))[0].upper() not in names:
            os.remove(old)
    for group in groups.values():
        for name, img in group.items():
            save_png(img, os.path.join(PICTURES, name + ".png"))

    os.makedirs(CONFIG, exist_ok=True)
    save_png(branding.splash(), os.path.join(CONFIG, "Splash.png"))
    save_png(branding.logo(), os.path.join(CONFIG, "Logo.png"))
    save_png(branding.about(), os.path.join(CONFIG, "About.png"))
    branding.save_app_icon(os.path.join(HERE, "Korvane.ico"))
    skin_pictures = skin.write(SKIN)

    os.makedirs(CONTACT, exist_ok=True)
    for old in glob.glob(os.path.join(CONTACT, "*.png")):
        os.remove(old)
    for gname, items in groups.items():
        if gname.startswith("headers-"):
            sheet = contact.headers(items, groups["icons"])
        elif gname == "init":
            sheet = contact.grid(items, width=720, background=(255, 255, 255, 255))
        elif gname == "menu":
            shown = dict(items)
            bar = items["MENU_SEARCH_Normal"].copy()
            bar.alpha_composite(items["Zenquist"], (3, 1))
            shown["MENU_SEARCH_Normal + Zenquist"] = bar
            sheet = contact.grid(shown, background=(217, 222, 231, 255))
        else:
            sheet = contact.grid(items)
        contact.save(sheet, os.path.join(CONTACT, gname + ".png"))
    scales = {}
    for name, fn in list(icons.TOOLS.items())[:7] + [("app", icons.app_mark), ("scan", icons.scan_logo),
                                                     ("health", icons.manager_logo)]:
        for size in (16, 20, 32, 48):
            scales["%s %d" % (name, size)] = icons.render(fn, size)
    contact.save(contact.grid(scales), os.path.join(CONTACT, "icon-sizes.png"))
    contact.save(contact.mockup(groups), os.path.join(CONTACT, "main-window.png"))
    contact.save(contact.grid({"Splash.png": branding.splash(), "Logo.png": branding.logo(),
                               "About.png": branding.about()}, width=760),
                 os.path.join(CONTACT, "branding.png"))
    contact.save(contact.grid({n: im.convert("RGBA") for n, im in skin_pictures.items()}, width=760),
                 os.path.join(CONTACT, "skin.png"))
    print("%d pictures, %d skin bitmaps" % (len(names), len(skin_pictures)))


if __name__ == "__main__":
    main()
