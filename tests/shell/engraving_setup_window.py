"""Engraving Setup in the real program on a real X window (run under xvfb-run), driven as a
person would with xdotool: Engraving > Engraving Setup opens the sheet, each page is shown in
turn with Ctrl+Tab and captured from the X server into the build folder's "screenshots"
folder; on the Stock Size page a new X size is typed and Enter (OK) applies it, and File >
Exit writes it to the settings.

usage: PYTHONPATH=tests/common engraving_setup_window.py <etchelworks binary> <build folder>
"""
import os
import shutil
import subprocess
import sys
import time

from real_window_support import keys, run, settings, type_text, user_environment, window

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
PAGES = ["edit-material", "tool-library", "post-processor", "stock-size", "files"]


def main():
    home, env = user_environment()
    program = subprocess.Popen([PROGRAM], env=env)
    shots = os.path.join(BUILD, "screenshots")
    os.makedirs(shots, exist_ok=True)
    try:
        keys(window("^Orvelle Engraver$"), "Return")
        main_win = window("Untitled - Orvelle Engraver")
        keys(main_win, "alt+n", "s")
        sheet = window("^Engraving Setup$")
        for n, page in enumerate(PAGES):
            if n:
                keys(sheet, "ctrl+Tab")
            time.sleep(0.5)  # mapped and painted
            run("import", "-window", sheet, os.path.join(shots, "engraving-setup-%d-%s.png" % (n + 1, page)))

        # Back to Stock Size; Tab walks from the tab bar through origin X, Y, Z to the X size.
        keys(sheet, "ctrl+shift+Tab", *["Tab"] * 6, "ctrl+a")
        type_text(sheet, "7.25")
        keys(sheet, "Return")
        time.sleep(0.5)
        assert not [w for w in run("xdotool", "search", "--onlyvisible", "--name", "^Engraving Setup$",
                                   check=False).split()], "OK closes the sheet"

        keys(main_win, "alt+f", "x")
        code = program.wait(timeout=20)
        assert code == 0, "File > Exit ends the program (exit code %d)" % code
        ini = settings(home)
        assert "StockDim=7.250 2.000 1.000" in ini, ini
    finally:
        if program.poll() is None:
            program.kill()
    shutil.rmtree(home, ignore_errors=True)
    print("pages captured in", shots)


main()
