"""Modify > Rotate and Modify > Mirror in the real program on a real X window (run under
xvfb-run), driven as a person would with xdotool: a line drawn across the middle of the
view with Draw > Line, picked, turned a quarter turn about the centre of the selection by
RETURN and an angle typed into Enter Rotation Angle, then mirrored in a line to its right.
Each result must be on the screen; the screenshots are kept in the build folder's
"test-artefacts" folder.

usage: PYTHONPATH=tests/common transform_real_window.py <etchelworks binary> <build folder>
"""
import os
import shutil
import subprocess
import sys

from real_window_support import Shot, exit_discarding, geometry, keys, run, type_text, user_environment, wait_for, window

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
ARTEFACTS = os.path.join(BUILD, "test-artefacts")


def shot(win, name):
    path = os.path.join(ARTEFACTS, name)
    run("import", "-window", win, path)
    return Shot(path)


def main():
    os.makedirs(ARTEFACTS, exist_ok=True)
    home, env = user_environment()
    program = subprocess.Popen([PROGRAM], env=env)
    try:
        keys(window("^Orvelle Engraver$"), "Return")
        main_win = window("Untitled - Orvelle Engraver")
        x, y, w, h = geometry(main_win)
        cx, cy = w // 2, h // 2  # in the drawing view

        def click(dx, dy):
            run("xdotool", "mousemove", "--sync", str(x + cx + dx), str(y + cy + dy))
            run("xdotool", "click", "1")

        def away():
            run("xdotool", "mousemove", "--sync", "0", "0")

        def until(name, test):
            # The window is captured again until what the step should show is there.
            return wait_for(name, lambda: test(shot(main_win, "transform_real_window_%s.png" % name)))

        keys(main_win, "alt+d", "l")
        click(-150, 0)
        click(150, 0)
        keys(main_win, "Escape")
        away()
        until("line", lambda s: s.longest_run(cy, cx - 140, cx + 140, True) > 260)

        # Picked, then Modify > Rotate by its keys: RETURN for the centre, then 90 typed.
        click(40, 0)
        keys(main_win, "alt+m", "r", "Return", "9")
        dialog = window("^Enter Rotation Angle$")
        type_text(dialog, "0")
        keys(dialog, "Return")
        away()
        until("rotated", lambda s: s.longest_run(cx, cy - 140, cy + 140, False) > 260
              and s.longest_run(cy, cx - 140, cx + 140, True) < 60)

        # Picked again and mirrored in a vertical line 100 pixels to its right.
        click(0, 40)
        keys(main_win, "alt+m", "i")
        click(100, -100)
        click(100, 100)
        away()
        until("mirrored", lambda s: s.longest_run(cx, cy - 140, cy + 140, False) > 260
              and s.longest_run(cx + 200, cy - 140, cy + 140, False) > 260)

        code = exit_discarding(program)
        assert code == 0, "File > Exit ends the program (exit code %d)" % code
    finally:
        if program.poll() is None:
            program.kill()
    shutil.rmtree(home, ignore_errors=True)
    print("rotated and mirrored lines seen; screenshots in", ARTEFACTS)


main()
