"""Tools > Query in the real program in a real X window (run under xvfb-run), used as a
person would with xdotool: a line drawn from the Draw menu, then Query from the Tools menu
by its keys. The Query window opens beside the drawing while the main window keeps the
keyboard; a click on the line shows it in the window; "+" typed next still reaches the
view, and ESC there closes the window; so does a click on Done. A screenshot of the screen with the window is kept.

usage: query_real_window.py <etchelworks binary> <build folder>
"""
import os
import shutil
import subprocess
import sys
import time

from real_window_support import exit_discarding, first_start, geometry, run, wait_for, window, windows

PROGRAM, BUILD = sys.argv[1], sys.argv[2]


def focus():
    return run("xdotool", "getwindowfocus").strip()


def active():
    """The active window as the window manager names it; None without a window manager."""
    done = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
    return done.stdout.strip() if done.returncode == 0 else None


def main():
    home, program, main_win = first_start(PROGRAM)
    try:
        wait_for("the main window's focus", lambda: focus() == main_win)
        x, y, w, h = geometry(main_win)
        cx, cy = x + w // 2, y + h // 2

        def click(px, py):
            run("xdotool", "mousemove", "--sync", str(px), str(py))
            time.sleep(0.15)
            run("xdotool", "click", "1")
            time.sleep(0.15)

        # A line across the middle of the drawing, from the Draw menu.
        run("xdotool", "key", "alt+d")
        time.sleep(0.3)
        run("xdotool", "key", "l")
        time.sleep(0.3)
        click(cx - 150, cy)
        click(cx + 150, cy)
        run("xdotool", "key", "Escape")
        time.sleep(0.3)

        # Tools > Query by its keys.
        run("xdotool", "key", "alt+t")
        time.sleep(0.3)
        run("xdotool", "key", "q")
        query = window("^Query$")
        time.sleep(0.5)
        assert focus() == main_win, "the Query window took the keyboard (%s)" % focus()
        assert active() in (None, main_win), "the Query window became active"
        qx, qy, qw, qh = geometry(query)
        assert x + w // 2 < qx + qw <= x + w + 2, "beside the drawing, at its right: %s" % ((qx, qy, qw, qh),)

        # A click on the line shows it; the keyboard stays where it was.
        click(cx, cy)
        time.sleep(0.5)
        run("xdotool", "mousemove", "--sync", str(cx), str(cy + 80))
        time.sleep(0.3)
        shot = os.path.join(BUILD, "test-artefacts", "query_real_window.png")
        os.makedirs(os.path.dirname(shot), exist_ok=True)
        run("import", "-window", "root", shot)
        assert focus() == main_win, "a pick moved the keyboard (%s)" % focus()
        # "+" reaches the view, which keeps the command (one entity: nothing to step to).
        run("xdotool", "key", "plus")
        time.sleep(0.3)
        assert windows("^Query$"), "the Query window stays open"

        # ESC in the view ends the command and takes the window away.
        run("xdotool", "key", "Escape")
        wait_for("the Query window to go", lambda: not windows("^Query$"))
        assert focus() == main_win

        # Again, ended with a click on Done, in the window's bottom right corner.
        run("xdotool", "key", "alt+t")
        time.sleep(0.3)
        run("xdotool", "key", "q")
        query = window("^Query$")
        time.sleep(0.5)
        qx, qy, qw, qh = geometry(query)
        click(qx + qw - 40, qy + qh - 18)
        wait_for("the Query window to go after Done", lambda: not windows("^Query$"))
        assert focus() == main_win, "Done left the keyboard elsewhere (%s)" % focus()

        code = exit_discarding(program)
        assert code == 0, "File > Exit ends the program (exit code %d)" % code
    finally:
        if program.poll() is None:
            program.kill()
    shutil.rmtree(home, ignore_errors=True)
    print("Query opened beside the view without the keyboard; screenshot", shot)


main()
