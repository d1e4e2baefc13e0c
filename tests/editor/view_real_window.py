"""The drawing view in the real program in a real X window (Xvfb), used with
the mouse as a person would with xdotool: the cursor over the drawing shows its cross-hair
across the view, a drag over empty space shows the selection box and ESC takes every trace
away again; then an arc, a circle, a rectangle and a text drawn from the Draw menu stay on
the screen, a right click on the circle opens the context menu with its layer and its
information, and Modify > Text changes the text until Undo. Screenshots of each step are
kept in the build folder.

usage: PYTHONPATH=tests/common view_real_window.py <etchelworks binary> <build folder>
"""
import os
import sys

from real_window_support import (click, geometry, keys, move, pointer_away, press, run, running, settled_shot,
                                 shot_showing, typed_over, wait_for)

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
ARTEFACTS = os.path.join(BUILD, "test-artefacts")


def artefact(name):
    return os.path.join(ARTEFACTS, "view_real_window_%s.png" % name)


def longest_dark_row_run(img, y, x0, x1):
    return img.longest_run(y, x0, x1, True)


def main():
    with running(PROGRAM, ARTEFACTS) as app:
        main_win = app.main
        x, y, w, h = geometry(main_win)
        # A point in the middle of the window lies in the drawing view.
        cx, cy = w // 2, h // 2

        def hover(dx, dy):
            move(x + cx + dx, y + cy + dy)

        before = settled_shot(main_win, artefact("before"))
        hover(0, 0)
        # The full-window cross-hair: a long dark line through the cursor's row, which the
        # screen before did not have.
        shot_showing(main_win, artefact("crosshair"), "the cross-hair row",
                     lambda img: longest_dark_row_run(img, cy, 0, w) > w // 3)
        assert longest_dark_row_run(before, cy, 0, w) < w // 3

        # A drag over empty space: the box follows the cursor from the press.
        run("xdotool", "mousedown", "1")
        for step in range(1, 6):
            hover(20 * step, 12 * step)
        # The box's top edge along the press row, from the press to the cursor.
        shot_showing(main_win, artefact("box"), "the selection box",
                     lambda img: longest_dark_row_run(img, cy, cx, cx + 100) >= 90)
        run("xdotool", "mouseup", "1")

        # ESC, and the cursor out of the window: the screen is as it was.
        keys(main_win, "Escape")
        pointer_away()
        after = shot_showing(main_win, artefact("after"), "every trace of the cross-hair and the box to go",
                             lambda img: longest_dark_row_run(img, cy, 0, w) < w // 3 and
                             longest_dark_row_run(img, cy + 60, cx, cx + 100) < 50)

        # The draw commands from the Draw menu, each ended with ESC.
        last_row = [cy]

        def at(dx, dy):
            click(x + cx + dx, y + cy + dy)
            last_row[0] = cy + dy

        def shown(name, what, test):
            """A settled screenshot that passes test, without the cross-hair that the last
            click left until the pointer's move away is painted."""
            row = last_row[0]
            no_cross_hair = lambda img: longest_dark_row_run(img, row, 0, w) < w // 3
            return settled_shot(main_win, artefact(name), {what: test, "the cross-hair gone": no_cross_hair})

        def command(key, clicks, typed=None):
            app.menu("alt+d", key)
            if typed:
                dialog = app.window("^Enter Text$")
                empty = settled_shot(dialog, artefact("enter_text"))
                typed_over(dialog, empty.path, typed, "the typed string in Enter Text",
                           lambda img: img.dark_count(1) > empty.dark_count(1) + 20)
                keys(dialog, "Return")
                app.gone(dialog, "Enter Text to close")
            for dx, dy in clicks:
                at(dx, dy)
            keys(main_win, "Escape")
            pointer_away()

        counts = [after.dark_count()]
        steps = [("3", [(-200, 0), (-150, -50), (-100, 0)], None, "arc"),
                 ("c", [(150, -60), (200, -60)], None, "circle"),
                 ("t", [(-200, 60), (-60, 120)], None, "rectangle"),
                 ("x", [(20, 100), (20, 60)], "Etch 42", "text")]
        for key, clicks, typed, name in steps:
            command(key, clicks, typed)
            drawn = shown("draw_" + name, "the %s" % name, lambda img: img.dark_count() > counts[-1] + 20)
            counts.append(drawn.dark_count())

        # A right click on the circle's edge: the context menu opens with the circle's layer
        # and its information as lines of their own.
        windows_before = app.own_windows()
        at(200, -60)
        run("xdotool", "click", "3")
        menu = wait_for("the context menu to open", lambda: (sorted(app.own_windows() - windows_before) or [None])[0])
        mx, my, mw, mh = geometry(menu)
        assert mh >= 3 * 18, "the menu holds the layer line and the circle's lines (%d pixels high)" % mh
        settled_shot("root", artefact("context_menu"))
        press("Escape")
        app.gone(menu, "the context menu to close")

        # Modify > Text on the text just drawn: its string in the dialog replaced by a longer
        # one, which the screen then shows; Undo brings the old one back.
        app.menu("alt+m", "x")
        at(40, 85)
        dialog = app.window("^Enter Text$")
        seeded = settled_shot(dialog, artefact("modify_text_dialog"))
        typed_over(dialog, seeded.path, "Etch 42 modified", "the new string in Enter Text",
                   lambda img: img.dark_count(1) > seeded.dark_count(1) + 20)
        keys(dialog, "Return")
        app.gone(dialog, "Enter Text to close")
        pointer_away()
        modified = shown("modify_text", "the longer text", lambda img: img.dark_count() > counts[-1] + 20).dark_count()
        keys(main_win, "ctrl+z")
        # The shorter string again (the status bar now says what was undone).
        shown("modify_text_undone", "the text as it was", lambda img: img.dark_count() < modified - 20)
    print("cross-hair, box and clean-up seen; screenshots in", ARTEFACTS)


main()
