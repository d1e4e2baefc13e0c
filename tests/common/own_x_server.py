"""Runs a command on an X server of its own: Xvfb picks a free display number itself
(-displayfd), where xvfb-run -a guesses one from lock files that another build, with a
/tmp of its own, does not see.

usage: own_x_server.py <screen geometry, e.g. 1280x960x24> <command...>"""
import os
import secrets
import subprocess
import sys
import tempfile
import time


def accepting(env, timeout=60.0):
    """Returns once a client can open the display, so that the command's first client finds
    the server taking clients."""
    end = time.time() + timeout
    while subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True).returncode != 0:
        if time.time() > end:
            sys.exit("the X server on %s accepted no client within %d seconds" % (env["DISPLAY"], timeout))
        time.sleep(0.1)


def main():
    geometry, command = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory(prefix="etch-x-") as folder:
        auth = os.path.join(folder, "Xauthority")
        cookie = secrets.token_hex(16)
        open(auth, "w").close()
        # The server reads the cookie when the first client connects; any display number fits.
        subprocess.run(["xauth", "-q", "-f", auth, "add", ":0", ".", cookie], check=True)
        read, write = os.pipe()
        # No reset when the last client goes: the scripts' xdotool clients come and go all the
        # time, and a client that connects while the server resets is refused.
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", geometry, "-nolisten", "tcp",
                                   "-noreset", "-auth", auth], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        try:
            with os.fdopen(read) as told:
                number = told.readline().strip()
            if not number:
                sys.exit("Xvfb ended without a display (exit code %s)" % server.wait())
            display = ":" + number
            subprocess.run(["xauth", "-q", "-f", auth, "add", display, ".", cookie], check=True)
            env = dict(os.environ, DISPLAY=display, XAUTHORITY=auth)
            accepting(env)
            code = subprocess.run(command, env=env).returncode
        finally:
            server.terminate()
            server.wait()
    sys.exit(code)


main()
