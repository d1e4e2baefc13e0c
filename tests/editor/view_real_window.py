"""The drawing view in the real program in a real X window (run under xvfb-run), used with
the mouse as a person would with xdotool: the cursor over the drawing shows its cross-hair
across the view, a drag over empty space shows the selection box and ESC takes every trace
away again; then an arc, a circle, a rectangle and a text drawn from the Draw menu stay on
the screen, a right click on the circle opens the context menu with its layer and its
information, and Modify > Text changes the text until Undo. Screenshots of each step are
kept in the build folder.

usage: PYTHONPATH=tests/common view_real_window.py <etchelworks binary> <build folder>
"""
import os
import shutil
import subprocess
import sys
import time

from real_window_support import (Shot, exit_discarding, geometry, menu_command, own_windows, run, user_environment,
                                 wait_for, window)

PROGRAM, BUILD = sys.argv[1], sys.argv[2]


def shot(win, name):
    path = os.path.join(BUILD, "test-artefacts", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    run("import", "-window", win, path)
    return Shot(path)


def shot_showing(win, name, what, test):
    """Screenshots again until one shows what test looks for; the painting lags the input."""
    return wait_for(what, lambda: (lambda img: img if test(img) else None)(shot(win, name)))


def settled_shot(win, name):
    """A screenshot once two in a row are the same: every repaint has reached the screen."""
    last = [None]

    def same():
        img = shot(win, name)
        done = last[0] is not None and img.pixels == last[0].pixels
        last[0] = img
        return img if done else None
    return wait_for("the window's painting to settle", same)


def longest_dark_row_run(img, y, x0, x1):
    return img.longest_run(y, x0, x1, True)


def main():
    home, env = user_environment()
    program = subprocess.Popen([PROGRAM], env=env)
    try:
        box = window("^Orvelle Engraver$")
        run("xdotool", "windowfocus", "--sync", box)
        run("xdotool", "key", "Return")
        main_win = window("Untitled - Orvelle Engraver")
        run("xdotool", "windowfocus", "--sync", main_win)
        x, y, w, h = geometry(main_win)
        # A point in the middle of the window lies in the drawing view.
        cx, cy = w // 2, h // 2
        before = settled_shot(main_win, "view_real_window_before.png")
        run("xdotool", "mousemove", "--sync", str(x + cx), str(y + cy))
        # The full-window cross-hair: a long dark line through the cursor's row, which the
        # screen before did not have.
        shot_showing(main_win, "view_real_window_crosshair.png", "the cross-hair row",
                     lambda img: longest_dark_row_run(img, cy, 0, w) > w // 3)
        assert longest_dark_row_run(before, cy, 0, w) < w // 3

        # A drag over empty space: the box follows the cursor from the press.
        run("xdotool", "mousedown", "1")
        for step in range(1, 6):
            run("xdotool", "mousemove", "--sync", str(x + cx + 20 * step), str(y + cy + 12 * step))
            time.sleep(0.1)
        # The box's top edge along the press row, from the press to the cursor.
        shot_showing(main_win, "view_real_window_box.png", "the selection box",
                     lambda img: longest_dark_row_run(img, cy, cx, cx + 100) >= 90)
        run("xdotool", "mouseup", "1")

        # ESC, and the cursor out of the window: the screen is as it was.
        run("xdotool", "key", "Escape")
        run("xdotool", "mousemove", "--sync", "0", "0")
        after = shot_showing(main_win, "view_real_window_after.png", "every trace of the cross-hair and the box to go",
                             lambda img: longest_dark_row_run(img, cy, 0, w) < w // 3 and
                             longest_dark_row_run(img, cy + 60, cx, cx + 100) < 50)

        # The draw commands from the Draw menu, each ended with ESC.
        def click(dx, dy):
            run("xdotool", "mousemove", "--sync", str(x + cx + dx), str(y + cy + dy))
            time.sleep(0.15)
            run("xdotool", "click", "1")
            time.sleep(0.15)

        def dark_pixels(img):
            return sum(1 for yy in range(0, img.height, 2) for xx in range(0, img.width, 2) if img.dark(xx, yy))

        def command(key, clicks, typed=None):
            menu_command(program, "alt+d", key)
            if typed:
                dialog = window("^Enter Text$")
                run("xdotool", "windowfocus", "--sync", dialog)
                run("xdotool", "type", "--delay", "30", typed)
                run("xdotool", "key", "Return")
                time.sleep(0.4)
            for dx, dy in clicks:
                click(dx, dy)
            run("xdotool", "key", "Escape")
            run("xdotool", "mousemove", "--sync", "0", "0")

        counts = [dark_pixels(after)]
        steps = [("3", [(-200, 0), (-150, -50), (-100, 0)], None, "arc"),
                 ("c", [(150, -60), (200, -60)], None, "circle"),
                 ("t", [(-200, 60), (-60, 120)], None, "rectangle"),
                 ("x", [(20, 100), (20, 60)], "Etch 42", "text")]
        for key, clicks, typed, name in steps:
            command(key, clicks, typed)
            drawn = shot_showing(main_win, "view_real_window_draw_%s.png" % name, "the %s on the screen" % name,
                                 lambda img: dark_pixels(img) > counts[-1] + 20)
            counts.append(dark_pixels(drawn))

        # A right click on the circle's edge: the context menu opens with the circle's layer
        # and its information as lines of their own.
        own = lambda: own_windows(program)
        windows_before = own()
        run("xdotool", "mousemove", "--sync", str(x + cx + 200), str(y + cy - 60))
        run("xdotool", "click", "3")
        menu = wait_for("the context menu", lambda: (sorted(own() - windows_before) or [None])[0])
        mx, my, mw, mh = geometry(menu)
        assert mh >= 3 * 18, "the menu holds the layer line and the circle's lines (%d pixels high)" % mh
        run("import", "-window", "root", os.path.join(BUILD, "test-artefacts", "view_real_window_context_menu.png"))
        run("xdotool", "key", "Escape")
        wait_for("the context menu to close", lambda: menu not in own())

        # Modify > Text on the text just drawn: its string in the dialog replaced by a longer
        # one, which the screen then shows; Undo brings the old one back.
        menu_command(program, "alt+m", "x")
        click(40, 85)
        dialog = window("^Enter Text$")
        run("xdotool", "windowfocus", "--sync", dialog)
        seeded = dark_pixels(settled_shot(dialog, "view_real_window_modify_text_dialog.png"))

        def typed_over():
            # Keys sent before the dialog's field has taken the focus are lost: type again
            # over the whole field until the dialog shows the longer string.
            run("xdotool", "key", "ctrl+a")
            run("xdotool", "type", "--delay", "30", "Etch 42 modified")
            return dark_pixels(settled_shot(dialog, "view_real_window_modify_text_dialog.png")) > seeded + 20
        wait_for("the new string in Enter Text", typed_over)
        run("xdotool", "key", "Return")
        run("xdotool", "mousemove", "--sync", "0", "0")
        modified = dark_pixels(shot_showing(main_win, "view_real_window_modify_text.png", "the longer text",
                                            lambda img: dark_pixels(img) > counts[-1] + 20))
        run("xdotool", "windowfocus", "--sync", main_win)
        run("xdotool", "key", "ctrl+z")
        # The shorter string again (the status bar now says what was undone).
        shot_showing(main_win, "view_real_window_modify_text_undone.png", "the text as it was",
                     lambda img: dark_pixels(img) < modified - 20)

        code = exit_discarding(program)
        assert code == 0, "File > Exit ends the program (exit code %d)" % code
    finally:
        if program.poll() is None:
            program.kill()
    shutil.rmtree(home, ignore_errors=True)
    print("cross-hair, box and clean-up seen; screenshots in", os.path.join(BUILD, "test-artefacts"))


main()
