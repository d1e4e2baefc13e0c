"""Copy to Clipboard between two copies of the real program (Xvfb), each as a
user of its own on one X display, driven with xdotool as a person would: the first draws a
rectangle and a circle, Ctrl+C with "A" and RETURN puts them on the clipboard; the second
pastes them with Ctrl+V and saves the drawing, which ezdxf reads back with the closed
four-vertex polyline and the circle. Screenshots of the second window before and after the
paste are kept in the build folder.

usage: PYTHONPATH=tests/common clipboard_real_window.py <etchelworks binary> <build folder>
"""
import os
import subprocess
import sys

import ezdxf

from real_window_support import (click, geometry, keys, pointer_away, press, run, running, settled_shot, type_text,
                                 wait_for)

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
ARTEFACTS = os.path.join(BUILD, "test-artefacts")


def shot(win, name, checks=None):
    pointer_away()
    return settled_shot(win, os.path.join(ARTEFACTS, name), checks)


def clipboard_types():
    """The types the owner of the X clipboard offers; none while nobody owns it."""
    ask = ("import tkinter\nroot = tkinter.Tk()\nroot.withdraw()\n"
           "try:\n    print(root.selection_get(selection='CLIPBOARD', type='TARGETS'))\n"
           "except tkinter.TclError:\n    pass\n")
    return run("/usr/bin/python3", "-c", ask, check=False).split()


def changed_pixels(a, b):
    # ImageMagick's compare writes the count of differing pixels on stderr.
    done = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    return int(float(done.stderr.split()[0]))


def check_pasted(saved):
    doc = ezdxf.readfile(saved)
    auditor = doc.audit()
    assert not auditor.has_errors, [str(e) for e in auditor.errors]
    space = doc.modelspace()
    circles = space.query("CIRCLE")
    plines = [p for p in space.query("POLYLINE LWPOLYLINE")]
    assert len(circles) == 1, "one CIRCLE, found %d" % len(circles)
    assert len(plines) == 1, "one polyline, found %d" % len(plines)
    assert plines[0].is_closed, "the rectangle is closed"
    assert len(plines[0]) == 4, "the rectangle has four corners"
    assert circles[0].dxf.radius > 0


def main():
    with running(PROGRAM, ARTEFACTS) as first:
        win_a = first.main
        x, y, w, h = geometry(win_a)
        cx, cy = x + w // 2, y + h // 2
        empty = shot(win_a, "clipboard_real_window_empty.png")
        first.menu("alt+d", "t")
        click(cx - 200, cy - 80)
        click(cx - 60, cy + 40)
        press("Escape")
        first.menu("alt+d", "c")
        click(cx + 120, cy)
        click(cx + 180, cy)
        keys(win_a, "Escape")
        # Copy to Clipboard from its key: "A" selects everything, RETURN copies it.
        keys(win_a, "ctrl+c")
        type_text(win_a, "a")
        keys(win_a, "Return")
        wait_for("the drawing's entities on the clipboard",
                 lambda: any(t.startswith("application/x-etchelworks-") for t in clipboard_types()))
        shot(win_a, "clipboard_real_window_copied.png",
             {"the rectangle and the circle": lambda img: changed_pixels(empty.path, img.path) > 300})

        with running(PROGRAM, ARTEFACTS) as second:
            before = shot(second.main, "clipboard_real_window_before_paste.png")
            keys(second.main, "ctrl+v")
            shot(second.main, "clipboard_real_window_pasted.png",
                 {"the pasted entities": lambda img: changed_pixels(before.path, img.path) > 300})
            saved = os.path.join(second.home, "Documents", "pasted")
            second.save_as(saved)
            second.exit()
            check_pasted(saved + ".dxf")
    print("pasted into the second program: one closed rectangle and one circle; screenshots in", ARTEFACTS)


main()
