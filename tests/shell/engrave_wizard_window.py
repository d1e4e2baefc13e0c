"""The Engrave wizard in the real program on a real X window (run under xvfb-run), driven as a
person would with xdotool: File > Open the shipped nameplate, Engraving > Engrave, the three
text lines picked with the mouse (found on the screen by the colour of their layer) for the
first toolpath, New and the remaining geometry for the second, through every page to Finish,
the NC file named in the save prompt, then Engraving > View NC File showing it. Each page,
the picked text and the viewer are captured into the build folder's "screenshots" folder;
LinuxCNC's rs274 must accept the program.

usage: engrave_wizard_window.py <etchelworks binary> <build folder>
"""
import os
import shutil
import subprocess
import sys
import time

import numpy

from real_window_support import geometry, keys, run, type_text, user_environment, wait_for, window, windows

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
SAMPLE = os.path.join(BUILD, "share/Darvomen/Orvelle Engraver/Documents/Samples/NAMEPLATE.DXF")
ENGRAVE_RED = (255, 0, 0)  # the colour of the sample's ENGRAVE layer


def capture(win, path):
    run("import", "-window", win, path)
    return path


def page(win, shots, name, *names):
    """The keys pressed in the window, then the page it shows captured once painted."""
    keys(win, *names)
    time.sleep(0.5)
    capture(win, os.path.join(shots, "engrave-wizard-%s.png" % name))


def pixels(path):
    """The image as rows of RGB."""
    width, height = (int(v) for v in run("identify", "-format", "%w %h", path).split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return numpy.frombuffer(raw, dtype=numpy.uint8).reshape(height, width, 3)


def text_lines(path):
    """One point on each text line of the drawing: the red pixel nearest the middle of each
    band of rows holding red pixels (the small end-point marks left out), in window
    coordinates."""
    image = pixels(path)
    red = numpy.all(image == ENGRAVE_RED, axis=2)
    rows = numpy.flatnonzero(red.any(axis=1))
    assert len(rows), "no text of the ENGRAVE layer on the screen"
    bands, start = [], rows[0]
    for a, b in zip(rows, rows[1:]):
        if b - a > 3:
            bands.append((start, a))
            start = b
    bands.append((start, rows[-1]))
    points = []
    for top, bottom in (band for band in bands if band[1] - band[0] >= 15):
        ys, xs = numpy.nonzero(red[top:bottom + 1])
        middle = numpy.array([(bottom - top) / 2.0, xs.mean()])
        nearest = numpy.argmin((ys - middle[0]) ** 2 + (xs - middle[1]) ** 2)
        points.append((int(xs[nearest]), int(top + ys[nearest])))
    return points


def click(x, y, shift=False):
    run("xdotool", "mousemove", "--sync", str(x), str(y))
    time.sleep(0.2)
    if shift:
        run("xdotool", "keydown", "shift")
    run("xdotool", "click", "1")
    if shift:
        run("xdotool", "keyup", "shift")
    time.sleep(0.3)


def rs274_accepts(nc, home):
    table = os.path.join(home, "tools.tbl")
    with open(table, "w") as f:
        f.writelines("T%d P%d D0.125 Z0\n" % (t, t) for t in range(100))
    done = subprocess.run(["rs274", "-g", "-n", "2", "-t", table, nc, os.path.join(home, "canon.txt")],
                          stdin=subprocess.DEVNULL, capture_output=True, text=True, env=dict(os.environ, HOME=home))
    assert done.returncode == 0, done.stdout + done.stderr
    return open(os.path.join(home, "canon.txt")).read()


def main():
    home, env = user_environment()
    program = subprocess.Popen([PROGRAM], env=env)
    shots = os.path.join(BUILD, "screenshots")
    os.makedirs(shots, exist_ok=True)
    nc = os.path.join(home, "Documents", "plate.NC")
    try:
        keys(window("^Orvelle Engraver$"), "Return")
        main_win = window("Untitled - Orvelle Engraver")
        keys(main_win, "alt+f", "o")
        prompt = window("^Open$")
        type_text(prompt, SAMPLE)
        keys(prompt, "Return")
        main_win = window("NAMEPLATE")
        time.sleep(0.5)  # the drawing painted

        # Engraving > Engrave; the first toolpath is the text, picked with the mouse.
        keys(main_win, "alt+n", "e")
        wizard = window("^Engrave$")
        page(wizard, shots, "1-select-geometry")
        keys(wizard, "alt+m", "alt+s")
        wait_for("the sheet making way for the view", lambda: not windows("^Engrave$"))
        left, top = geometry(main_win)[:2]
        lines = text_lines(capture(main_win, os.path.join(home, "plate.png")))
        assert len(lines) == 3, "three text lines on the plate, found %s" % lines
        for n, (x, y) in enumerate(lines):
            click(left + x, top + y, shift=n > 0)
        time.sleep(0.3)
        capture(main_win, os.path.join(shots, "engrave-wizard-2-text-picked.png"))
        keys(main_win, "Return")
        wizard = window("^Engrave$")
        page(wizard, shots, "3-text-selected")

        # Enter is Next: the cutting parameters (tool 1, Automatic), then the summary.
        page(wizard, shots, "4-cutting-parameters", "Return")
        page(wizard, shots, "5-job-summary", "Return")

        # New: the second toolpath takes what remains (the border and its holes).
        keys(wizard, "alt+e", "alt+r", "alt+s")
        page(wizard, shots, "6-two-toolpaths", "Return", "Return")
        page(wizard, shots, "7-generate", "Return")

        # Finish asks for the file; the wizard goes once it is written.
        keys(wizard, "Return")
        save = window("^Save NC File$")
        type_text(save, nc)
        keys(save, "Return")
        wait_for("the NC file", lambda: os.path.exists(nc) and os.path.getsize(nc) > 0)
        wait_for("the wizard closed", lambda: not windows("^Engrave$"))

        # Engraving > View NC File shows the program.
        keys(main_win, "alt+n", "v")
        viewer = window("plate\\.NC$")
        width, height = geometry(viewer)[2:]
        assert width >= 369 and height >= 250, "the viewer opens at its own size, not %dx%d" % (width, height)
        time.sleep(0.5)
        capture(viewer, os.path.join(shots, "engrave-wizard-8-view-nc-file.png"))
        keys(viewer, "Escape")
        wait_for("the viewer closed", lambda: not windows("plate\\.NC$"))

        keys(main_win, "alt+f", "x")
        code = program.wait(timeout=20)
        assert code == 0, "File > Exit ends the program (exit code %d)" % code
    finally:
        if program.poll() is None:
            program.kill()
    canon = rs274_accepts(nc, home)
    feeds = canon.count("STRAIGHT_FEED") + canon.count("ARC_FEED")
    assert feeds > 100, "the program cuts (%d feed moves)" % feeds
    shutil.rmtree(home, ignore_errors=True)
    print("%d feed moves; pages captured in %s" % (feeds, shots))


main()
