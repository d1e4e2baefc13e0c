"""The Engrave wizard in the real program on a real X window (Xvfb), driven as a
person would with xdotool: File > Open the shipped nameplate, Engraving > Engrave, the three
text lines picked with the mouse (found on the screen by the colour of their layer) for the
first toolpath, New and the remaining geometry for the second, through every page to Finish,
the NC file named in the save prompt, then Engraving > View NC File showing it. Each page,
the picked text and the viewer are captured into the build folder's "screenshots" folder;
LinuxCNC's rs274 must accept the program.

usage: engrave_wizard_window.py <etchelworks binary> <build folder>
"""
import os
import subprocess
import sys

import numpy

from real_window_support import (changed_shot, click, geometry, keys, pointer_away, run, running, settled_shot,
                                 type_text, wait_for)

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
SAMPLE = os.path.join(BUILD, "share/Darvomen/Orvelle Engraver/Documents/Samples/NAMEPLATE.DXF")
ENGRAVE_RED = (255, 0, 0)  # the colour of the sample's ENGRAVE layer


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
    if not len(rows):
        return []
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


def rs274_accepts(nc, home):
    table = os.path.join(home, "tools.tbl")
    with open(table, "w") as f:
        f.writelines("T%d P%d D0.125 Z0\n" % (t, t) for t in range(100))
    done = subprocess.run(["rs274", "-g", "-n", "2", "-t", table, nc, os.path.join(home, "canon.txt")],
                          stdin=subprocess.DEVNULL, capture_output=True, text=True, env=dict(os.environ, HOME=home))
    assert done.returncode == 0, done.stdout + done.stderr
    return open(os.path.join(home, "canon.txt")).read()


def main():
    shots = os.path.join(BUILD, "screenshots")
    with running(PROGRAM, shots) as app:
        nc = os.path.join(app.home, "Documents", "plate.NC")
        app.menu("alt+f", "o")
        prompt = app.window("^Open$")
        type_text(prompt, SAMPLE)
        keys(prompt, "Return")
        app.gone(prompt, "the Open prompt to close")
        main_win = app.main = app.window("NAMEPLATE")
        pointer_away()
        settled_shot(main_win, os.path.join(app.home, "plate.png"))

        shown = []

        def page(win, name, *names):
            """The keys pressed in the window, then the page it shows captured once painted
            and, after a key, turned."""
            path = os.path.join(shots, "engrave-wizard-%s.png" % name)
            if names:
                keys(win, *names)
                shown.append(changed_shot(win, path, shown[-1], "the wizard's page %s" % name))
            else:
                shown.append(settled_shot(win, path))

        # Engraving > Engrave; the first toolpath is the text, picked with the mouse.
        app.menu("alt+n", "e")
        wizard = app.window("^Engrave$")
        page(wizard, "1-select-geometry")
        first = shown[0]
        keys(wizard, "alt+m", "alt+s")
        app.gone(wizard, "the sheet making way for the view")
        left, top = geometry(main_win)[:2]
        plate = settled_shot(main_win, os.path.join(app.home, "plate.png"),
                             {"three text lines on the plate": lambda img: len(text_lines(img.path)) == 3})
        for n, (x, y) in enumerate(text_lines(plate.path)):
            click(left + x, top + y, shift=n > 0)
        settled_shot(main_win, os.path.join(shots, "engrave-wizard-2-text-picked.png"))
        keys(main_win, "Return")
        wizard = app.window("^Engrave$")

        # Boxes of the Select Geometry page: its title, the mouse's choice, the count.
        title, by_mouse, count = (0, 0, 680, 40), (28, 78, 44, 94), (140, 184, 645, 205)

        def select_page(same=(), changed=()):
            """The Select Geometry page once the boxes in same look as on the first page and
            those in changed do not."""
            return lambda img: (all(img.region(*box) == first.region(*box) for box in same) and
                                all(img.region(*box) != first.region(*box) for box in changed))
        shown.append(settled_shot(wizard, os.path.join(shots, "engrave-wizard-3-text-selected.png"),
                                  {"the picked text counted": select_page(changed=[count])}))

        # Enter is Next: the cutting parameters (tool 1, Automatic), then the summary.
        page(wizard, "4-cutting-parameters", "Return")
        page(wizard, "5-job-summary", "Return")

        # New: the second toolpath takes what remains (the border and its holes). A button's
        # key clicks it only once its pressed look has shown for a moment, so each waits for
        # what its click changes.
        steps = [("alt+e", "the second toolpath's Select Geometry page", {"same": [title, count]}),
                 ("alt+r", "the remaining geometry chosen", {"same": [title], "changed": [by_mouse]}),
                 ("alt+s", "the remaining geometry counted", {"same": [title], "changed": [by_mouse, count]})]
        for key, what, boxes in steps:
            keys(wizard, key)
            shown.append(settled_shot(wizard, os.path.join(shots, "engrave-wizard-5-%s.png" % key.replace("+", "-")),
                                      {what: select_page(**boxes)}))
        page(wizard, "6-cutting-parameters", "Return")
        page(wizard, "6-two-toolpaths", "Return")
        page(wizard, "7-generate", "Return")

        # Finish asks for the file; the wizard goes once it is written.
        keys(wizard, "Return")
        save = app.window("^Save NC File$")
        type_text(save, nc)
        keys(save, "Return")
        wait_for("the NC file", lambda: os.path.exists(nc) and os.path.getsize(nc) > 0)
        app.gone(wizard, "the wizard to close")

        # Engraving > View NC File shows the program.
        app.focus_main()
        app.menu("alt+n", "v")
        viewer = app.window("plate\\.NC$")
        width, height = geometry(viewer)[2:]
        assert width >= 369 and height >= 250, "the viewer opens at its own size, not %dx%d" % (width, height)
        settled_shot(viewer, os.path.join(shots, "engrave-wizard-8-view-nc-file.png"))
        keys(viewer, "Escape")
        app.gone(viewer, "the viewer to close")

        app.exit(saved=True)
        canon = rs274_accepts(nc, app.home)
        feeds = canon.count("STRAIGHT_FEED") + canon.count("ARC_FEED")
        assert feeds > 100, "the program cuts (%d feed moves)" % feeds
    print("%d feed moves; pages captured in %s" % (feeds, shots))


main()
