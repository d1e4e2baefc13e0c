"""Tools > Query in the real program in a real X window (Xvfb), used as a
person would with xdotool: a line drawn from the Draw menu, then Query from the Tools menu
by its keys. The Query window opens beside the drawing while the main window keeps the
keyboard; a click on the line shows it in the window; "+" typed next still reaches the
view, and ESC there closes the window; so does a click on Done. A screenshot of the screen
with the window is kept.

usage: query_real_window.py <etchelworks binary> <build folder>
"""
import os
import subprocess
import sys

from real_window_support import changed_shot, click, focused, geometry, move, press, running, settled_shot

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
SHOT = os.path.join(BUILD, "test-artefacts", "query_real_window.png")


def active():
    """The active window as the window manager names it; None without a window manager."""
    done = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
    return done.stdout.strip() if done.returncode == 0 else None


def main():
    with running(PROGRAM, os.path.join(BUILD, "test-artefacts")) as app:
        main_win = app.main
        x, y, w, h = geometry(main_win)
        cx, cy = x + w // 2, y + h // 2

        # A line across the middle of the drawing, from the Draw menu.
        app.menu("alt+d", "l")
        click(cx - 150, cy)
        click(cx + 150, cy)
        press("Escape")

        # Tools > Query by its keys.
        app.menu("alt+t", "q")
        query = app.window("^Query$")
        # Shown and painted: had it taken the keyboard, it would have it by now.
        empty = settled_shot(query, os.path.join(BUILD, "test-artefacts", "query_real_window_empty.png"))
        assert focused() == main_win, "the Query window took the keyboard (%s)" % focused()
        assert active() in (None, main_win), "the Query window became active"
        qx, qy, qw, qh = geometry(query)
        assert x + w // 2 < qx + qw <= x + w + 2, "beside the drawing, at its right: %s" % ((qx, qy, qw, qh),)

        # A click on the line shows it; the keyboard stays where it was.
        click(cx, cy)
        changed_shot(query, empty.path, empty, "the picked line in the Query window")
        move(cx, cy + 80)
        settled_shot("root", SHOT)
        assert focused() == main_win, "a pick moved the keyboard (%s)" % focused()
        # "+" reaches the view, which keeps the command (one entity: nothing to step to).
        # Nothing shows that it was read: Query's window then stays as it was.
        press("plus")
        settled_shot("root", SHOT)
        assert app.own_windows() & {query}, "the Query window stays open"

        # ESC in the view ends the command and takes the window away.
        press("Escape")
        app.gone(query, "the Query window to go")
        assert focused() == main_win

        # Again, ended with a click on Done, in the window's bottom right corner.
        app.menu("alt+t", "q")
        query = app.window("^Query$")
        settled_shot(query, empty.path)
        qx, qy, qw, qh = geometry(query)
        click(qx + qw - 40, qy + qh - 18)
        app.gone(query, "the Query window to go after Done")
        assert focused() == main_win, "Done left the keyboard elsewhere (%s)" % focused()
    print("Query opened beside the view without the keyboard; screenshot", SHOT)


main()
