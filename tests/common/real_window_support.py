"""Helpers of the real-window tests: the program run as a fresh user on the X server that
xvfb-run provides, its windows found by name and driven with xdotool as a person would."""
import os
import subprocess
import tempfile
import time


class Shot:
    """A screenshot's pixels, read through ImageMagick as a binary PPM."""

    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        fields, at = [], 0
        while len(fields) < 4:  # magic, width, height, maximum
            while data[at:at + 1].isspace():
                at += 1
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def dark(self, x, y):
        i = 3 * (y * self.width + x)
        return self.pixels[i] + self.pixels[i + 1] + self.pixels[i + 2] < 200

    def longest_run(self, fixed, lo, hi, along_row):
        """The longest unbroken dark run on row (or column) fixed between lo and hi."""
        best = now = 0
        for v in range(max(0, lo), min(self.width if along_row else self.height, hi)):
            now = now + 1 if (self.dark(v, fixed) if along_row else self.dark(fixed, v)) else 0
            best = max(best, now)
        return best


def run(*args, check=True):
    done = subprocess.run(args, capture_output=True, text=True)
    if check and done.returncode != 0:
        raise AssertionError("%s failed: %s" % (" ".join(args), done.stderr))
    return done.stdout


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


def geometry(win):
    """The window's place and size on the screen: (x, y, width, height)."""
    out = run("xdotool", "getwindowgeometry", "--shell", win)
    values = dict(line.split("=") for line in out.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def exit_discarding(program, win=None):
    """File > Exit in win (else the focused window), answering No when asked to save the
    changed drawing; the exit code."""
    if win:
        run("xdotool", "windowfocus", "--sync", win)
    run("xdotool", "key", "alt+f", "x")
    asked = wait_for("the program's end or its save question",
                     lambda: "ended" if program.poll() is not None else (windows("^Orvelle Engraver$") or [None])[0])
    if asked != "ended":
        run("xdotool", "windowfocus", "--sync", asked)
        run("xdotool", "key", "n")
    return program.wait(timeout=20)


def own_windows(program):
    return set(run("xdotool", "search", "--onlyvisible", "--pid", str(program.pid), check=False).split())


def menu_command(program, menu_key, item_key):
    """A menu opened by its Alt key and an item chosen by its letter, each once the screen
    shows the menu: under load a key sent too early goes to the drawing instead."""
    before = own_windows(program)
    run("xdotool", "key", menu_key)
    popup = wait_for("the menu to open", lambda: (sorted(own_windows(program) - before) or [None])[0])
    run("xdotool", "key", item_key)
    wait_for("the menu to close", lambda: popup not in own_windows(program))


def keys(win, *names):
    run("xdotool", "windowfocus", "--sync", win)
    for k in names:
        run("xdotool", "key", "--clearmodifiers", k)
        time.sleep(0.25)


def type_text(win, text):
    run("xdotool", "windowfocus", "--sync", win)
    run("xdotool", "type", "--delay", "20", text)


def save_as(win, path):
    """File > Save As through the file prompt with a name typed without its extension; returns
    once the drawing is written and the window is named after it."""
    keys(win, "alt+f", "a")
    prompt = window("^Save As$")
    type_text(prompt, path)
    keys(prompt, "Return")
    wait_for("the saved drawing", lambda: os.path.exists(path + ".dxf"))
    window("^%s(\\.dxf)? - Orvelle Engraver$" % os.path.basename(path))


def user_environment():
    """A home of its own for one run: (home folder, environment for the program)."""
    home = tempfile.mkdtemp(prefix="etch-real-")
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)  # the real X display
    env.update(HOME=home, XDG_DOCUMENTS_DIR=home + "/Documents", XDG_DATA_HOME=home + "/data",
               XDG_RUNTIME_DIR=home + "/run", XDG_CONFIG_HOME=home + "/config")
    os.makedirs(home + "/run", mode=0o700)
    # A sanitized program: what the X11 platform's own libraries keep is not reported.
    env["LSAN_OPTIONS"] = "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                          "real_window_lsan.supp")
    return home, env


def settings(home):
    return open(home + "/data/Darvomen/Orvelle Engraver/Etchel.ini").read()


def first_start(program_path):
    """The program started as a fresh user, its first-start message answered: (home
    folder, process, main window id, focused)."""
    home, env = user_environment()
    program = subprocess.Popen([program_path], env=env)
    try:
        box = window("^Orvelle Engraver$")
        keys(box, "Return")
        main_win = window("Untitled - Orvelle Engraver")
        run("xdotool", "windowfocus", "--sync", main_win)
    except BaseException:
        program.kill()
        raise
    return home, program, main_win
