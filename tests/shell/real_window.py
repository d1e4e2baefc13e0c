"""The real program in a real X window (Xvfb), driven as a person would with
xdotool: the first start and its message, the window found by its class, a second copy
refused, Go To CAM raising a running companion, Draw > Line with two clicks on the grid,
RETURN, File > Save As through the file prompt, File > Exit; then ezdxf reads the saved drawing
and finds the one line with its grid-exact ends. A screenshot of the window is kept
in the build folder.

usage: PYTHONPATH=tests/common real_window.py <etchelworks binary> <build folder>
"""
import os
import subprocess
import sys

import ezdxf

from real_window_support import (FIRST_START, Program, click, focused, geometry, keys, run, running, settled_shot,
                                 wait_for, window, windows)

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
GRID = 0.25  # the grid spacing of the DEFAULT template


def on_grid(value):
    return abs(value / GRID - round(value / GRID)) < 1e-9


def check_line(saved):
    doc = ezdxf.readfile(saved)
    auditor = doc.audit()
    assert not auditor.has_errors, [str(e) for e in auditor.errors]
    lines = doc.modelspace().query("LINE")
    assert len(lines) == 1, "one LINE, found %d" % len(lines)
    start, end = lines[0].dxf.start, lines[0].dxf.end
    for v in (start.x, start.y, end.x, end.y):
        assert on_grid(v), "grid-exact end points: %s %s" % (start, end)
    assert start != end
    return start, end


def main():
    # The first start of a user says that the set-up went well.
    with running(PROGRAM, os.path.join(BUILD, "test-artefacts")) as app:
        main_win = app.main
        assert "Orvelle_Engraver" in run("xprop", "-id", main_win, "WM_CLASS"), "the window class"

        # A second copy is refused with its message and ends; the first goes on.
        second = Program(PROGRAM, app.home, app.env)
        try:
            keys(second.window(FIRST_START), "Return")
            assert second.process.wait(timeout=60) == 0
        finally:
            if second.process.poll() is None:
                second.process.kill()
        assert app.process.poll() is None, "the first copy still runs"

        # Go To CAM with the companion running: it comes to the front, nothing is asked.
        companion = subprocess.Popen(
            ["/usr/bin/python3", "-c",
             "import tkinter; r = tkinter.Tk(className='Tarnwick'); r.title('Tarnwick CAM'); r.mainloop()"],
            env=app.env)
        try:
            window("^Tarnwick CAM$")
            ours = set(run("xdotool", "search", "--class", "^Tarnwick$").split())
            app.focus_main()
            app.menu("alt+f", "g")
            wait_for("the companion in front", lambda: focused() in ours)
            assert not [w for w in windows(FIRST_START) if w != main_win], "no question was asked"
        finally:
            companion.kill()

        # Grid snap on, then Draw > Line from the menu, two clicks in the drawing, RETURN.
        app.focus_main()
        app.menu("alt+s", "g")
        app.menu("alt+d", "l")
        x, y, w, h = geometry(main_win)
        click(x + w // 3 + 7, y + h // 2 + 11)
        click(x + 2 * w // 3 - 5, y + h // 2 + 230)
        keys(main_win, "Return")
        shot = os.path.join(BUILD, "etchelworks_real_window.png")
        settled_shot(main_win, shot)

        # File > Save As through the prompt: a typed name gets its extension.
        saved = os.path.join(app.home, "Documents", "line")
        app.save_as(saved)

        app.exit(saved=True)
        ini = app.settings()
        assert "WindowPos=" in ini and "[CAD SETTINGS]" in ini, ini
        start, end = check_line(saved + ".dxf")
    print("one LINE from", start, "to", end, "; screenshot", shot)


main()
