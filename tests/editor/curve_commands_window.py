"""Trim/Extend, Offset and Fillet in the real program in a real X window (Xvfb), from the
Modify menu with the mouse as a person would: two crossing lines drawn, one cut back to the
other, the rest offset upwards, and the corner rounded, which takes the other line's far
part away. Every check looks at the screen; the screenshots are kept in the build folder.

usage: PYTHONPATH=tests/common curve_commands_window.py <etchelworks binary> <build folder>
"""
import os
import sys

from real_window_support import (FIRST_START, click, geometry, keys, move, pointer_away, press, running,
                                 settled_shot, type_text, windows)

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
ARTEFACTS = os.path.join(BUILD, "test-artefacts")


def main():
    with running(PROGRAM, ARTEFACTS) as app:
        x, y, w, h = geometry(app.main)
        cx, cy = w // 2, h // 2

        def at(dx, dy):
            click(x + cx + dx, y + cy + dy)

        def command(menu, key, name, clicks, checks, dialog=None, typed=None):
            """The command from its menu, its value typed, the clicks, ESC; then a screenshot
            that shows what checks look for."""
            path = os.path.join(ARTEFACTS, "curve_commands_%s.png" % name)
            app.menu(menu, key)
            if dialog:
                # The value typed in the drawing opens its dialog with the first character.
                move(x + cx + 300, y + cy + 200)
                press(typed[0])
                found = app.window(dialog)
                type_text(found, typed[1:])
                settled_shot(found, os.path.join(ARTEFACTS, "curve_commands_%s_value.png" % name))
                keys(found, "Return")
                app.gone(found, dialog + " to close")
                app.focus_main()
            for dx, dy in clicks:
                at(dx, dy)
            # The picks taken up (the screen stands still), a refusal would be a message box
            # over the main window.
            settled_shot(app.main, path)
            assert not app.own_windows() & set(windows(FIRST_START)), "a message box came up after %s" % key
            keys(app.main, "Escape")
            pointer_away()
            return settled_shot(app.main, path, checks)

        command("alt+d", "l", "line_1", [(-200, 0), (200, 0)], {})
        command("alt+d", "l", "drawn", [(0, -150), (0, 150)],
                {"the horizontal line": lambda s: s.dark_near(cx + 100, cy),
                 "the vertical line": lambda s: s.dark_near(cx, cy - 100)})

        # The vertical line as the boundary; the horizontal one's right part goes.
        trimmed = command("alt+m", "t", "trim", [(0, -100), (100, 0)],
                          {"the picked part gone": lambda s: not s.dark_near(cx + 100, cy),
                           "the kept part there": lambda s: s.dark_near(cx - 100, cy)})

        # The rest of the horizontal line offset upwards: a new line above it, over its length.
        above = [yy for yy in range(cy - 250, cy - 3) if trimmed.dark(cx - 150, yy)]

        def new_rows(s):
            return [yy for yy in range(cy - 250, cy - 3) if s.dark(cx - 150, yy) and yy not in above]
        command("alt+m", "o", "offset", [(-100, 0), (-100, -30)],
                {"an offset above the line": lambda s: new_rows(s),
                 "the offset parallel to the line": lambda s: new_rows(s) and s.dark_near(cx - 50, new_rows(s)[0])})

        # The corner between the lower part of the vertical line and the horizontal one
        # rounded with a radius typed first (the drawing is about 380 pixels a unit): the
        # vertical line's upper part goes and the corner pixel is left clear.
        command("alt+m", "f", "fillet", [(0, 100), (-150, 0)],
                {"the vertical line's far part gone": lambda s: not s.dark_near(cx, cy - 100),
                 "the filleted lines there": lambda s: s.dark_near(cx, cy + 100) and s.dark_near(cx - 150, cy),
                 "the corner rounded": lambda s: not s.dark(cx, cy)},
                "^Enter New Fillet Radius$", "0.1")
    print("trim, offset and fillet seen; screenshots in", ARTEFACTS)


main()
