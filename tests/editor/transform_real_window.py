"""Modify > Rotate and Modify > Mirror in the real program on a real X window (Xvfb), driven as
a person would with xdotool: a line drawn across the middle of the view with Draw > Line,
picked, turned a quarter turn about the centre of the selection by RETURN and an angle typed
into Enter Rotation Angle, then mirrored in a line to its right. Each result must be on the
screen; the screenshots are kept in the build folder's "test-artefacts" folder.

usage: PYTHONPATH=tests/common transform_real_window.py <etchelworks binary> <build folder>
"""
import os
import sys

from real_window_support import click, geometry, keys, pointer_away, running, settled_shot, type_text

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
ARTEFACTS = os.path.join(BUILD, "test-artefacts")


def main():
    with running(PROGRAM, ARTEFACTS) as app:
        x, y, w, h = geometry(app.main)
        cx, cy = w // 2, h // 2  # in the drawing view

        def at(dx, dy):
            click(x + cx + dx, y + cy + dy)

        def until(name, checks):
            # The window is captured again until what the step should show is there.
            pointer_away()
            return settled_shot(app.main, os.path.join(ARTEFACTS, "transform_real_window_%s.png" % name), checks)

        def horizontal(s):
            return s.longest_run(cy, cx - 140, cx + 140, True)

        def vertical(s, dx=0):
            return s.longest_run(cx + dx, cy - 140, cy + 140, False)

        app.menu("alt+d", "l")
        at(-150, 0)
        at(150, 0)
        keys(app.main, "Escape")
        until("line", {"the line across the middle": lambda s: horizontal(s) > 260})

        # Picked, then Modify > Rotate by its keys: RETURN for the centre, then 90 typed.
        at(40, 0)
        app.menu("alt+m", "r")
        keys(app.main, "Return", "9")
        dialog = app.window("^Enter Rotation Angle$")
        type_text(dialog, "0")
        settled_shot(dialog, os.path.join(ARTEFACTS, "transform_real_window_angle.png"))
        keys(dialog, "Return")
        app.gone(dialog, "Enter Rotation Angle to close")
        app.focus_main()
        until("rotated", {"the line upright": lambda s: vertical(s) > 260,
                          "the line across gone": lambda s: horizontal(s) < 60})

        # Picked again and mirrored in a vertical line 100 pixels to its right.
        at(0, 40)
        app.menu("alt+m", "i")
        at(100, -100)
        at(100, 100)
        until("mirrored", {"the line kept": lambda s: vertical(s) > 260,
                           "its mirror image 200 pixels to its right": lambda s: vertical(s, 200) > 260})
    print("rotated and mirrored lines seen; screenshots in", ARTEFACTS)


main()
