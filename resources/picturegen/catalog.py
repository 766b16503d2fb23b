"""Every picture resource by name, grouped for the contact sheets."""
from . import controls, icons, wording
from .icons import render


def _icons():
    i = icons
    sized = {
        # page logos
        "ScanLogo": (i.scan_logo, 64), "ManagerDllLogo": (i.manager_logo, 64),
        "SysInfoLogo": (i.sysinfo_logo, 64), "ScheduleLogo": (i.schedule_logo, 64),
        "ScanDllLogo": (i.typed_logo("DLL", i.DLL_COLOR), 56),
        "ScanExeLogo": (i.typed_logo("EXE", i.EXE_COLOR), 56),
        "ScanSysLogo": (i.typed_logo("SYS", i.SYS_COLOR), 56),
        "ICON_History": (i.history_icon, 48), "ICON_Submit": (i.submit_icon, 52),
        "ICON_GameDll": (i.game_icon, 64), "ICON_GameFile": (i.game_file_icon, 32),
        "ICON_QuickScan": (i.quick_scan_icon, 32),
        # list marks and row controls
        "ErrorLogo": (i.error_logo, 16), "ICON_Report": (i.report_icon, 16),
        "Status_Waitting": (i.status("clock", i.GREY), 32),
        "Status_Downloading": (i.status("arrow", i.BLUE), 32),
        "Status_Error": (i.status("bang", i.RED), 32),
        "Status_Downlanded": (i.status("check", i.GREEN), 32),
        "PNG_Download_32": (i.download_button, 32), "PNG_Open_32": (i.open_button, 32),
        "soft_stop_normal": (i.stop_button("normal"), 20), "soft_stop_move": (i.stop_button("move"), 20),
        "soft_stop_down": (i.stop_button("down"), 20),
        # title band, toolbar and tray
        "Toolbar_Help": (i.letter_badge("?", i.BLUE), 16), "Toolbar_About": (i.letter_badge("i", i.BLUE), 16),
        "Toolbar_Language": (i.language_icon, 16), "Tray_Icon": (i.app_mark, 16),
        "Tray_News": (i.news_icon, 16), "Tray_Support": (i.support_icon, 16), "Tray_Quit": (i.quit_icon, 16),
        "AppMark": (i.app_mark, 48),
    }
    out = {name: render(fn, size) for name, (fn, size) in sized.items()}
    for name, fn in i.TOOLS.items():
        out[name] = render(fn, 48)
    for name, fn in (("Flag_UK", i.flag_uk), ("Flag_US", i.flag_us), ("Flag_CA", i.flag_ca)):
        out[name] = render(i.framed_flag(fn), 24, 16)
    out["MainLogo"] = render(i.main_logo, 22, 56, grid=22)
    return out


def _zenquist():
    from . import text
    from .canvas import Canvas
    from .palette import MENU_TEXT, WHITE
    from PIL import Image
    img = Image.new("RGBA", (238, 30), (0, 0, 0, 0))
    mark = Canvas(22, 22, unit=22 / 48)
    icons.search_mark(mark, MENU_TEXT)
    img.alpha_composite(mark.finish(), (9, 4))
    name = text.Style("eng", 17, True, WHITE)
    w = text.draw(img, 41, 21, "Zenquist", name)
    text.draw(img, 41 + round(w) + 7, 21, "DLL search", text.Style("eng", 11, False, MENU_TEXT))
    return img


def groups():
    """Ordered groups of (name, image)."""
    ic = _icons()
    g = {}
    g["buttons"] = controls.button_triples()
    g["buttons"].update(controls.caption_triples())
    g["menu"] = controls.menu_triples()
    g["menu"]["Zenquist"] = _zenquist()
    tool_names = list(icons.TOOLS)
    g["tools"] = {n: ic.pop(n) for n in tool_names}
    g["icons"] = ic
    gauge = {"homeScore": controls.gauge_face(), "homePointer": controls.gauge_needle()}
    gauge.update(controls.progress_pictures())
    g["gauge-progress"] = gauge
    hdr = wording.headers()
    for lang, suffix in wording.HEADER_LANGS.items():
        g["headers-" + lang] = {n: im for n, im in hdr.items()
                                if (n.endswith(suffix) if suffix else not n[-4:] in ("_FRE", "_JPN", "_TPE"))}
    g["init"] = wording.init_pictures()
    return g
