"""Helpers of the real-window tests: the program run as a fresh user on the X server that
own_x_server.py starts, its windows found by name and driven with xdotool as a person would.

Every step waits for what it should bring about (a window mapped, a menu open, the focus
moved, a file written, the screen showing a result), never for a fixed time: a loaded
machine can hold the program back for seconds."""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

# How long one step may take: generous, since a sanitized program on a loaded machine runs
# many times slower than a normal one on an idle machine.
STEP_TIMEOUT = 60.0

FIRST_START = "^Orvelle Engraver$"  # the title of the program's message boxes
UNTITLED = "^Untitled - Orvelle Engraver$"


class Shot:
    """A screenshot's pixels, read through ImageMagick as a binary PPM."""

    def __init__(self, path):
        self.path = path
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

    def dark_near(self, x, y, reach=2):
        return any(self.dark(x + dx, y + dy) for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1))

    def dark_count(self, step=2):
        """Dark pixels on every step-th row and column (every second one is enough to tell
        drawn figures apart; a few typed characters need every one)."""
        return sum(1 for y in range(0, self.height, step) for x in range(0, self.width, step) if self.dark(x, y))

    def longest_run(self, fixed, lo, hi, along_row):
        """The longest unbroken dark run on row (or column) fixed between lo and hi."""
        best = now = 0
        for v in range(max(0, lo), min(self.width if along_row else self.height, hi)):
            now = now + 1 if (self.dark(v, fixed) if along_row else self.dark(fixed, v)) else 0
            best = max(best, now)
        return best

    def region(self, x0, y0, x1, y1):
        """The pixels of the box from (x0, y0) up to (x1, y1), row by row."""
        return b"".join(self.pixels[3 * (y * self.width + x0):3 * (y * self.width + x1)] for y in range(y0, y1))

    def same_as(self, other):
        return other is not None and (self.width, self.height, self.pixels) == (other.width, other.height, other.pixels)


def run(*args, check=True):
    done = subprocess.run(args, capture_output=True, text=True)
    if check and done.returncode != 0:
        raise AssertionError("%s failed: %s" % (" ".join(args), done.stderr))
    return done.stdout


def wait_for(what, test, timeout=STEP_TIMEOUT):
    """test's first true answer, asked again until timeout seconds have passed."""
    start = time.time()
    end = start + timeout
    while True:
        found = test()
        if found:
            # The steps and their times, for the log of a failed run.
            print("%s  %.1f s  %s" % (time.strftime("%H:%M:%S"), time.time() - start, what), flush=True)
            return found
        if time.time() > end:
            raise AssertionError("%s did not happen within %d seconds" % (what, timeout))
        time.sleep(0.1)


def windows(name):
    out = run("xdotool", "search", "--onlyvisible", "--name", name, check=False)
    return out.split()


def window(name):
    return wait_for("a window named %s to show" % name, lambda: (windows(name) or [None])[0])


def focused():
    return run("xdotool", "getwindowfocus").strip()


def focus(win):
    run("xdotool", "windowfocus", "--sync", win)


def geometry(win):
    """The window's place and size on the screen: (x, y, width, height)."""
    out = run("xdotool", "getwindowgeometry", "--shell", win)
    values = dict(line.split("=") for line in out.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def press(*names):
    """Keys pressed, in order, in the window that has the keyboard. Keys to one window need
    no pause between them: the program reads them in the order sent. A key that opens or
    closes a window must be the last, followed by a wait for that window."""
    run("xdotool", "key", "--clearmodifiers", *names)


def keys(win, *names):
    """Keys pressed in win, given the keyboard first."""
    focus(win)
    press(*names)


def type_text(win, text):
    focus(win)
    run("xdotool", "type", "--delay", "20", text)


def move(x, y):
    """The pointer to a point of the screen, once it is there; the program sees it move even
    when it was there already."""
    at = dict(line.split("=") for line in run("xdotool", "getmouselocation", "--shell").split())
    if (int(at["X"]), int(at["Y"])) == (x, y):
        # xdotool's --sync waits for a move that never comes when the pointer is there already.
        run("xdotool", "mousemove", "--sync", str(x + 1 if x == 0 else x - 1), str(y))
    run("xdotool", "mousemove", "--sync", str(x), str(y))


def click(x, y, button=1, shift=False):
    """A click at a point of the screen. The program reads the move before the press, so no
    pause is needed; no two clicks in a row go to one point (that would be a double click)."""
    move(x, y)
    if shift:
        run("xdotool", "keydown", "shift")
    run("xdotool", "click", str(button))
    if shift:
        run("xdotool", "keyup", "shift")


def pointer_away():
    """The pointer to the screen's corner, out of the drawing: no cross-hair in screenshots."""
    move(0, 0)


def screenshot(win, path):
    """win captured from the X server into path (kept as the test's artefact)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    run("import", "-window", win, path)
    return Shot(path)


def shot_showing(win, path, what, test):
    """Screenshots again until one shows what test looks for; the painting lags the input."""
    return wait_for(what, lambda: (lambda img: img if test(img) else None)(screenshot(win, path)))


def settled_shot(win, path, checks=None, timeout=STEP_TIMEOUT):
    """A screenshot once two in a row are the same (every repaint has reached the screen)
    and it passes every check, a dict of what each looks for and its test; on timeout the
    message names the checks the last screenshot failed."""
    checks = checks or {}
    last = {"shot": None, "failed": []}

    def passes():
        img = screenshot(win, path)
        failed = [what for what, test in checks.items() if not test(img)]
        done = img.same_as(last["shot"]) and not failed
        last.update(shot=img, failed=failed)
        return img if done else None
    try:
        return wait_for("the screen to settle" + "".join(" with " + what for what in checks), passes, timeout)
    except AssertionError as error:
        if not last["failed"]:
            raise
        raise AssertionError("%s (%s: not %s)" % (error, path, "; not ".join(last["failed"]))) from None


def changed_shot(win, path, before, what):
    """A settled screenshot that differs from before (a page turned)."""
    return settled_shot(win, path, {what: lambda img: not img.same_as(before)})


def typed_over(win, path, text, what, shown):
    """The text in the field with the keyboard in win selected and typed over with text,
    again until a screenshot of win passes shown: keys that reach a new dialog before its
    field has the keyboard are lost. Typing over is the same however often it is done."""
    def attempt():
        keys(win, "ctrl+a")
        run("xdotool", "type", "--delay", "20", text)
        try:
            return settled_shot(win, path, {what: shown}, timeout=5)
        except AssertionError:
            return None
    return wait_for("%s after %r typed" % (what, text), attempt)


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


class Program:
    """One running copy of the program: its process, its user's home and environment, and
    its main window once started."""

    def __init__(self, path, home, env):
        self.home, self.env = home, env
        self.process = subprocess.Popen([path], env=env)
        self.main = None

    def own_windows(self):
        return set(run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), check=False).split())

    def window(self, name):
        """A window of this copy named name, once it shows."""
        def shown():
            assert self.process.poll() is None, "the program ended (exit code %d) before a window named %s showed" % (
                self.process.returncode, name)
            return (sorted(self.own_windows() & set(windows(name))) or [None])[0]
        return wait_for("a window named %s to show" % name, shown)

    def gone(self, win, what):
        wait_for(what, lambda: win not in self.own_windows())

    def first_start(self):
        """The first start's message answered; the main window, focused."""
        keys(self.window(FIRST_START), "Return")
        self.main = self.window(UNTITLED)
        self.focus_main()
        return self.main

    def focus_main(self):
        """The keyboard with the main window, as after a click on it; the program has seen
        every event sent before once it has the focus."""
        focus(self.main)
        wait_for("the main window to have the keyboard", lambda: focused() == self.main)

    def settings(self):
        return open(self.home + "/data/Darvomen/Orvelle Engraver/Etchel.ini").read()

    def menu(self, menu_key, item_key):
        """A menu opened by its Alt key and an item chosen by its letter, each once the screen
        shows the menu: under load a key sent too early goes to the drawing instead."""
        before = self.own_windows()
        press(menu_key)
        popup = wait_for("the menu of %s to open" % menu_key,
                         lambda: (sorted(self.own_windows() - before) or [None])[0])
        press(item_key)
        self.gone(popup, "the menu of %s to close after %s" % (menu_key, item_key))

    def exit(self, win=None, saved=False):
        """File > Exit in win (else the main window), answering No when asked to save the
        changed drawing, or with saved, failing when asked; the program must end with exit
        code 0."""
        focus(win or self.main)
        self.menu("alt+f", "x")
        asked = wait_for("the program's end or its save question",
                         lambda: "ended" if self.process.poll() is not None else
                         (sorted(self.own_windows() & set(windows(FIRST_START))) or [None])[0])
        if asked != "ended":
            assert not saved, "File > Exit asked to save a drawing without changes"
            keys(asked, "n")
        code = self.process.wait(timeout=STEP_TIMEOUT)
        assert code == 0, "File > Exit ends the program (exit code %d)" % code

    def save_as(self, path):
        """File > Save As through the file prompt with a name typed without its extension;
        returns once the drawing is written and the window is named after it."""
        self.focus_main()
        self.menu("alt+f", "a")
        prompt = self.window("^Save As$")
        type_text(prompt, path)
        keys(prompt, "Return")
        wait_for("the saved drawing " + path + ".dxf", lambda: os.path.exists(path + ".dxf"))
        self.main = self.window("^%s(\\.dxf)? - Orvelle Engraver$" % os.path.basename(path))


@contextlib.contextmanager
def running(path, artefacts):
    """The program started as a fresh user, its first-start message answered; when the
    block ends, the program is ended with File > Exit (changes
    discarded) unless the block ended it. When the block fails, the whole screen is kept in
    artefacts, named after the script, and the program killed. The user's home goes
    afterwards."""
    failed_shot = os.path.join(artefacts, os.path.splitext(os.path.basename(sys.argv[0]))[0] + "_failed.png")
    if os.path.exists(failed_shot):
        os.remove(failed_shot)  # an earlier run's
    home, env = user_environment()
    program = None
    try:
        program = Program(path, home, env)
        program.first_start()
        yield program
        if program.process.poll() is None:
            program.exit()
        else:
            assert program.process.returncode == 0, "the program ended with %d" % program.process.returncode
    except BaseException:
        os.makedirs(artefacts, exist_ok=True)
        run("import", "-window", "root", failed_shot, check=False)
        raise
    finally:
        if program and program.process.poll() is None:
            program.process.kill()
            program.process.wait()
        shutil.rmtree(home, ignore_errors=True)
