"""Runs a command on an X server of its own: Xvfb picks a free display number itself
(-displayfd), where xvfb-run -a guesses one that another test may take first.

usage: own_x_server.py <screen geometry, e.g. 1280x960x24> <command...>"""
import os
import secrets
import subprocess
import sys
import tempfile


def main():
    geometry, command = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory(prefix="etch-x-") as folder:
        auth = os.path.join(folder, "Xauthority")
        cookie = secrets.token_hex(16)
        open(auth, "w").close()
        # The server reads the cookie when the first client connects; any display number fits.
        subprocess.run(["xauth", "-q", "-f", auth, "add", ":0", ".", cookie], check=True)
        read, write = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", geometry, "-nolisten", "tcp",
                                   "-auth", auth], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        try:
            with os.fdopen(read) as told:
                number = told.readline().strip()
            if not number:
                sys.exit("Xvfb ended without a display (exit code %s)" % server.wait())
            display = ":" + number
            subprocess.run(["xauth", "-q", "-f", auth, "add", display, ".", cookie], check=True)
            code = subprocess.run(command, env=dict(os.environ, DISPLAY=display, XAUTHORITY=auth)).returncode
        finally:
            server.terminate()
            server.wait()
    sys.exit(code)


main()
