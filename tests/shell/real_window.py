"""The real program in a real X window (run under xvfb-run), driven as a person would with
xdotool: the first start and its message, the window found by its class, a second copy
refused, Go To CAM raising a running companion, Draw > Line with two clicks on the grid,
RETURN, File > Save As through the file prompt, File > Exit; then ezdxf reads the saved drawing
and finds the one line with its grid-exact ends. A screenshot of the window is kept
in the build folder.

usage: PYTHONPATH=tests/common real_window.py <etchelworks binary> <build folder>
"""
import os
import shutil
import subprocess
import sys
import time

import ezdxf

from real_window_support import geometry, keys, run, save_as, settings, user_environment, wait_for, window, windows

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
GRID = 0.25  # the grid spacing of the DEFAULT template


def click(x, y):
    run("xdotool", "mousemove", str(x), str(y))
    time.sleep(0.2)
    run("xdotool", "click", "1")
    time.sleep(0.3)


def on_grid(value):
    return abs(value / GRID - round(value / GRID)) < 1e-9


def main():
    home, env = user_environment()
    first = subprocess.Popen([PROGRAM], env=env)
    try:
        # The first start of a user says that the set-up went well.
        box = window("^Orvelle Engraver$")
        keys(box, "Return")
        main_win = window("Untitled - Orvelle Engraver")
        assert "Orvelle_Engraver" in run("xprop", "-id", main_win, "WM_CLASS"), "the window class"

        # A second copy is refused with its message and ends; the first goes on.
        second = subprocess.Popen([PROGRAM], env=env)
        refused = wait_for("the second copy's message",
                           lambda: [w for w in windows("^Orvelle Engraver$") if w != main_win][:1])
        keys(refused[0], "Return")
        assert second.wait(timeout=20) == 0
        assert first.poll() is None, "the first copy still runs"

        # Go To CAM with the companion running: it comes to the front, nothing is asked.
        companion = subprocess.Popen(
            ["/usr/bin/python3", "-c",
             "import tkinter; r = tkinter.Tk(className='Tarnwick'); r.title('Tarnwick CAM'); r.mainloop()"], env=env)
        try:
            window("^Tarnwick CAM$")
            ours = set(run("xdotool", "search", "--class", "^Tarnwick$").split())
            keys(main_win, "alt+f", "g")
            wait_for("the companion in front", lambda: run("xdotool", "getwindowfocus").strip() in ours)
            assert not [w for w in windows("^Orvelle Engraver$") if w != main_win], "no question was asked"
        finally:
            companion.kill()

        # Grid snap on, then Draw > Line from the menu, two clicks in the drawing, RETURN.
        keys(main_win, "alt+s", "g")
        keys(main_win, "alt+d", "l")
        x, y, w, h = geometry(main_win)
        click(x + w // 3 + 7, y + h // 2 + 11)
        click(x + 2 * w // 3 - 5, y + h // 2 + 230)
        keys(main_win, "Return")
        time.sleep(0.5)
        shot = os.path.join(BUILD, "etchelworks_real_window.png")
        run("import", "-window", main_win, shot)

        # File > Save As through the prompt: a typed name gets its extension.
        saved = os.path.join(home, "Documents", "line")
        save_as(main_win, saved)

        keys(main_win, "alt+f", "x")
        code = first.wait(timeout=20)
        assert code == 0, "File > Exit ends the program (exit code %d)" % code
        ini = settings(home)
        assert "WindowPos=" in ini and "[CAD SETTINGS]" in ini, ini
    finally:
        if first.poll() is None:
            first.kill()

    doc = ezdxf.readfile(saved + ".dxf")
    auditor = doc.audit()
    assert not auditor.has_errors, [str(e) for e in auditor.errors]
    lines = doc.modelspace().query("LINE")
    assert len(lines) == 1, "one LINE, found %d" % len(lines)
    start, end = lines[0].dxf.start, lines[0].dxf.end
    for v in (start.x, start.y, end.x, end.y):
        assert on_grid(v), "grid-exact end points: %s %s" % (start, end)
    assert start != end
    shutil.rmtree(home, ignore_errors=True)
    print("one LINE from", start, "to", end, "; screenshot", shot)


main()
