"""Copy to Clipboard between two copies of the real program (run under xvfb-run), each as a
user of its own on one X display, driven with xdotool as a person would: the first draws a
rectangle and a circle, Ctrl+C with "A" and RETURN puts them on the clipboard; the second
pastes them with Ctrl+V and saves the drawing, which ezdxf reads back with the closed
four-vertex polyline and the circle. Screenshots of the second window before and after the
paste are kept in the build folder.

usage: PYTHONPATH=tests/common clipboard_real_window.py <etchelworks binary> <build folder>
"""
import os
import shutil
import subprocess
import sys
import time

import ezdxf

from real_window_support import exit_discarding, geometry, keys, run, save_as, type_text, user_environment, wait_for, window, windows

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
MAIN = "Untitled - Orvelle Engraver"


def start(env, others):
    """The program started for a user: its first-start message answered, its main window."""
    program = subprocess.Popen([PROGRAM], env=env)
    box = window("^Orvelle Engraver$")
    keys(box, "Return")
    main = wait_for("the main window", lambda: [w for w in windows(MAIN) if w not in others][:1])[0]
    run("xdotool", "windowfocus", "--sync", main)
    time.sleep(0.5)
    return program, main


def click(x, y):
    run("xdotool", "mousemove", "--sync", str(x), str(y))
    time.sleep(0.15)
    run("xdotool", "click", "1")
    time.sleep(0.2)


def shot(win, name):
    path = os.path.join(BUILD, "test-artefacts", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    run("xdotool", "mousemove", "--sync", "0", "0")
    time.sleep(0.4)
    run("import", "-window", win, path)
    return path


def changed_pixels(a, b):
    # ImageMagick's compare writes the count of differing pixels on stderr.
    done = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    return int(float(done.stderr.split()[0]))


def main():
    home_a, env_a = user_environment()
    home_b, env_b = user_environment()
    first = second = None
    try:
        first, win_a = start(env_a, [])
        x, y, w, h = geometry(win_a)
        cx, cy = x + w // 2, y + h // 2
        keys(win_a, "alt+d", "t")
        click(cx - 200, cy - 80)
        click(cx - 60, cy + 40)
        keys(win_a, "Escape", "alt+d", "c")
        click(cx + 120, cy)
        click(cx + 180, cy)
        keys(win_a, "Escape")
        # Copy to Clipboard from its key: "A" selects everything, RETURN copies it.
        keys(win_a, "ctrl+c")
        type_text(win_a, "a")
        keys(win_a, "Return")
        time.sleep(0.5)
        shot(win_a, "clipboard_real_window_copied.png")

        second, win_b = start(env_b, [win_a])
        before = shot(win_b, "clipboard_real_window_before_paste.png")
        keys(win_b, "ctrl+v")
        time.sleep(0.8)
        after = shot(win_b, "clipboard_real_window_pasted.png")
        assert changed_pixels(before, after) > 300, "the pasted entities are not on the screen"

        saved = os.path.join(home_b, "Documents", "pasted")
        save_as(win_b, saved)
        assert exit_discarding(second, win_b) == 0, "File > Exit ends the second program"
        second = None
        assert exit_discarding(first, win_a) == 0, "File > Exit ends the first program"
        first = None
    finally:
        for program in (first, second):
            if program and program.poll() is None:
                program.kill()

    doc = ezdxf.readfile(saved + ".dxf")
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
    for home in (home_a, home_b):
        shutil.rmtree(home, ignore_errors=True)
    print("pasted into the second program: one closed rectangle and one circle; screenshots in",
          os.path.join(BUILD, "test-artefacts"))


main()
