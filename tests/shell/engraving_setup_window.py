"""Engraving Setup in the real program on a real X window (Xvfb), driven as a
person would with xdotool: Engraving > Engraving Setup opens the sheet, each page is shown in
turn with Ctrl+Tab and captured from the X server into the build folder's "screenshots"
folder; on the Stock Size page a new X size is typed and Enter (OK) applies it, and File >
Exit writes it to the settings.

usage: PYTHONPATH=tests/common engraving_setup_window.py <etchelworks binary> <build folder>
"""
import os
import sys

from real_window_support import changed_shot, keys, running, settled_shot, type_text

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
PAGES = ["edit-material", "tool-library", "post-processor", "stock-size", "files", "security"]


def main():
    shots = os.path.join(BUILD, "screenshots")
    with running(PROGRAM, shots) as app:
        app.menu("alt+n", "s")
        sheet = app.window("^Engraving Setup$")
        shown = None
        for n, page in enumerate(PAGES):
            path = os.path.join(shots, "engraving-setup-%d-%s.png" % (n + 1, page))
            if n:
                keys(sheet, "ctrl+Tab")
                shown = changed_shot(sheet, path, shown, "the %s page" % page)
            else:
                shown = settled_shot(sheet, path)

        # Back to Stock Size; Tab walks from the tab bar through origin X, Y, Z to the X size.
        back = ["ctrl+shift+Tab"] * (len(PAGES) - 1 - PAGES.index("stock-size"))
        keys(sheet, *back, *["Tab"] * 6, "ctrl+a")
        type_text(sheet, "7.25")
        keys(sheet, "Return")
        app.gone(sheet, "OK to close the sheet")

        app.exit(saved=True)
        ini = app.settings()
        assert "StockDim=7.250 2.000 1.000" in ini, ini
    print("pages captured in", shots)


main()
