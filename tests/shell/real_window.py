"""The real program in a real X window (run under xvfb-run), driven as a person would with
xdotool: the first start and its message, the window found by its class, a second copy
refused, Go To CAM raising a running companion, Draw > Line with two clicks on the grid,
RETURN, File > Save As through the file prompt, File > Exit; then ezdxf reads the saved drawing
and finds the one line with its grid-exact ends. A screenshot of the window is kept
in the build folder.

usage: real_window.py <etchelworks binary> <build folder>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import ezdxf

PROGRAM, BUILD = sys.argv[1], sys.argv[2]
GRID = 0.25  # the grid spacing of the DEFAULT template

def run(*args, check=True):
    done = subprocess.run(args, capture_output=True, text=True)
    if check and done.returncode != 0:
        raise AssertionError("%s failed: %s" % (" ".join(args), done.stderr))
    return done.stdout


def click(x, y):
    run("xdotool", "mousemove", str(x), str(y))
    time.sleep(0.2)
    run("xdotool", "click", "1")
    time.sleep(0.3)


def geometry(win):
    out = run("xdotool", "getwindowgeometry", "--shell", win)
    values = dict(line.split("=") for line in out.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def on_grid(value):
    return abs(value / GRID - round(value / GRID)) < 1e-9


def wait_for(what, test, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        found = test()
        if found:
            return found
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def windows(name):
    out = run("xdotool", "search", "--onlyvisible", "--name", name, check=False)
    return [w for w in out.split()]


def window(name):
    return wait_for("a window named " + name, lambda: (windows(name) or [None])[0])


def keys(win, *names):
    run("xdotool", "windowfocus", "--sync", win)
    for k in names:
        run("xdotool", "key", "--clearmodifiers", k)
        time.sleep(0.25)


def type_text(win, text):
    run("xdotool", "windowfocus", "--sync", win)
    run("xdotool", "type", "--delay", "20", text)


def main():
    home = tempfile.mkdtemp(prefix="etch-real-")
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)  # the real X display
    env.update(HOME=home, XDG_DOCUMENTS_DIR=home + "/Documents", XDG_DATA_HOME=home + "/data",
               XDG_RUNTIME_DIR=home + "/run", XDG_CONFIG_HOME=home + "/config")
    os.makedirs(home + "/run", mode=0o700)
    # A sanitized program: what the X11 platform's own libraries keep is not reported.
    env["LSAN_OPTIONS"] = "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                          "real_window_lsan.supp")
    first = subprocess.Popen([PROGRAM], env=env)
    try:
        # The first start of a user says that the set-up went well.
        box = window("^Orvelle Engraver$")
        keys(box, "Return")
        main_win = window("Untitled - Orvelle Engraver")
        assert "Orvelle_Engraver" in run("xprop", "-id", main_win, "WM_CLASS"), "the window class"

        # A second copy is refused with its message and ends; the first goes on.
        second = subprocess.Popen([PROGRAM], env=env)
        refused = wait_for("the second copy's message",
                           lambda: [w for w in windows("^Orvelle Engraver$") if w != main_win][:1])
        keys(refused[0], "Return")
        assert second.wait(timeout=20) == 0
        assert first.poll() is None, "the first copy still runs"

        # Go To CAM with the companion running: it comes to the front, nothing is asked.
        companion = subprocess.Popen(
            ["/usr/bin/python3", "-c",
             "import tkinter; r = tkinter.Tk(className='Tarnwick'); r.title('Tarnwick CAM'); r.mainloop()"], env=env)
        try:
            window("^Tarnwick CAM$")
            ours = set(run("xdotool", "search", "--class", "^Tarnwick$").split())
            keys(main_win, "alt+f", "g")
            wait_for("the companion in front", lambda: run("xdotool", "getwindowfocus").strip() in ours)
            assert not [w for w in windows("^Orvelle Engraver$") if w != main_win], "no question was asked"
        finally:
            companion.kill()

        # Grid snap on, then Draw > Line from the menu, two clicks in the drawing, RETURN.
        keys(main_win, "alt+s", "g")
        keys(main_win, "alt+d", "l")
        x, y, w, h = geometry(main_win)
        click(x + w // 3 + 7, y + h // 2 + 11)
        click(x + 2 * w // 3 - 5, y + h // 2 + 230)
        keys(main_win, "Return")
        time.sleep(0.5)
        shot = os.path.join(BUILD, "etchelworks_real_window.png")
        run("import", "-window", main_win, shot)

        # File > Save As through the prompt: a typed name gets its extension.
        keys(main_win, "alt+f", "a")
        prompt = window("^Save As$")
        saved = os.path.join(home, "Documents", "line")
        type_text(prompt, saved)
        keys(prompt, "Return")
        wait_for("the saved drawing", lambda: os.path.exists(saved + ".dxf"))
        window("^line(\\.dxf)? - Orvelle Engraver$")

        keys(main_win, "alt+f", "x")
        code = first.wait(timeout=20)
        assert code == 0, "File > Exit ends the program (exit code %d)" % code
        ini = open(home + "/data/Darvomen/Orvelle Engraver/Etchel.ini").read()
        assert "WindowPos=" in ini and "[CAD SETTINGS]" in ini, ini
    finally:
        if first.poll() is None:
            first.kill()

    doc = ezdxf.readfile(saved + ".dxf")
    auditor = doc.audit()
    assert not auditor.has_errors, [str(e) for e in auditor.errors]
    lines = doc.modelspace().query("LINE")
    assert len(lines) == 1, "one LINE, found %d" % len(lines)
    start, end = lines[0].dxf.start, lines[0].dxf.end
    for v in (start.x, start.y, end.x, end.y):
        assert on_grid(v), "grid-exact end points: %s %s" % (start, end)
    assert start != end
    shutil.rmtree(home, ignore_errors=True)
    print("one LINE from", start, "to", end, "; screenshot", shot)


main()
