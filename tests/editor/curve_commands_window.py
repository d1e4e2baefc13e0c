"""Trim/Extend, Offset and Fillet in the real program in a real X window (run under
xvfb-run), from the Modify menu with the mouse as a person would: two crossing lines drawn,
one cut back to the other, the rest offset upwards, and the corner rounded, which takes the
other line's far part away. Every check looks at the screen; the screenshots are kept in
the build folder.

usage: PYTHONPATH=tests/common curve_commands_window.py <etchelworks binary> <build folder>
"""
import os
import shutil
import subprocess
import sys
import time

from real_window_support import exit_discarding, geometry, menu_command, run, user_environment, window, windows

PROGRAM, BUILD = sys.argv[1], sys.argv[2]


def shot(win, name):
    """The window's pixels: (width, height, RGB bytes) of a screenshot kept as name."""
    path = os.path.join(BUILD, "test-artefacts", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    run("import", "-window", win, path)
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    size = run("identify", "-format", "%w %h", path).split()
    return int(size[0]), int(size[1]), data


def dark(img, x, y):
    w, _, data = img
    i = 3 * (y * w + x)
    return data[i] + data[i + 1] + data[i + 2] < 200


def dark_near(img, x, y, reach=2):
    return any(dark(img, x + dx, y + dy) for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1))


def main():
    home, env = user_environment()
    program = subprocess.Popen([PROGRAM], env=env)
    try:
        box = window("^Orvelle Engraver$")
        run("xdotool", "windowfocus", "--sync", box)
        run("xdotool", "key", "Return")
        main_win = window("Untitled - Orvelle Engraver")
        run("xdotool", "windowfocus", "--sync", main_win)
        time.sleep(0.5)
        x, y, w, h = geometry(main_win)
        cx, cy = w // 2, h // 2

        def click(dx, dy):
            run("xdotool", "mousemove", "--sync", str(x + cx + dx), str(y + cy + dy))
            time.sleep(0.15)
            run("xdotool", "click", "1")
            time.sleep(0.2)

        def command(menu, key, clicks, dialog=None, typed=None):
            menu_command(program, menu, key)
            if dialog:
                # The value typed in the drawing opens its dialog with the first character.
                run("xdotool", "mousemove", "--sync", str(x + cx + 300), str(y + cy + 200))
                run("xdotool", "type", typed[0])
                found = window(dialog)
                run("xdotool", "windowfocus", "--sync", found)
                run("xdotool", "type", "--delay", "30", typed[1:])
                run("xdotool", "key", "Return")
                time.sleep(0.4)
            for dx, dy in clicks:
                click(dx, dy)
            time.sleep(0.3)
            # A refusal would be a message box over the main window.
            assert not windows("^Orvelle Engraver$"), "a message box came up after %s" % key
            run("xdotool", "key", "Escape")
            run("xdotool", "mousemove", "--sync", "0", "0")
            time.sleep(0.5)

        command("alt+d", "l", [(-200, 0), (200, 0)])
        command("alt+d", "l", [(0, -150), (0, 150)])
        drawn = shot(main_win, "curve_commands_drawn.png")
        assert dark_near(drawn, cx + 100, cy) and dark_near(drawn, cx, cy - 100), "the lines are not drawn"

        # The vertical line as the boundary; the horizontal one's right part goes.
        command("alt+m", "t", [(0, -100), (100, 0)])
        trimmed = shot(main_win, "curve_commands_trim.png")
        assert not dark_near(trimmed, cx + 100, cy), "the picked part is still there"
        assert dark_near(trimmed, cx - 100, cy), "the kept part went too"

        # The rest of the horizontal line offset upwards: a new line above it, over its length.
        above = [yy for yy in range(cy - 250, cy - 3) if dark(trimmed, cx - 150, yy)]
        command("alt+m", "o", [(-100, 0), (-100, -30)])
        offset = shot(main_win, "curve_commands_offset.png")
        rows = [yy for yy in range(cy - 250, cy - 3) if dark(offset, cx - 150, yy) and yy not in above]
        assert rows, "no offset above the line"
        assert dark_near(offset, cx - 50, rows[0]), "the offset is not parallel to the line"

        # The corner between the lower part of the vertical line and the horizontal one
        # rounded with a radius typed first (the drawing is about 380 pixels a unit): the
        # vertical line's upper part goes and the corner pixel is left clear.
        command("alt+m", "f", [(0, 100), (-150, 0)], "^Enter New Fillet Radius$", "0.1")
        filleted = shot(main_win, "curve_commands_fillet.png")
        assert not dark_near(filleted, cx, cy - 100), "the vertical line's far part is still there"
        assert dark_near(filleted, cx, cy + 100) and dark_near(filleted, cx - 150, cy), "a filleted line went"
        assert not dark(filleted, cx, cy), "the corner is not rounded"

        code = exit_discarding(program)
        assert code == 0, "File > Exit ends the program (exit code %d)" % code
    finally:
        if program.poll() is None:
            program.kill()
    shutil.rmtree(home, ignore_errors=True)
    print("trim, offset and fillet seen; screenshots in", os.path.join(BUILD, "test-artefacts"))


main()
