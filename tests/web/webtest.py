"""What the browser build's tests, its scripted session and its benchmarks share: where the build
is, the local site that serves it (our game server with demo content, and the page on the same
origin), skipping with a reason, and a look at the pixels of a screenshot.

CTest runs each tests/web/test_*.py through tests/web/run_test.py, which skips it (exit status 77,
with the reason) on a machine without Chromium or a built page, and gives it:
  SANGAR_WEB_DIR   the page's folder (default: build/web of this checkout)
  SANGAR_SERVER    our game server's program (default: build/server/sangar-server), if built
  SANGAR_TEST_OUT  a folder of its own for screenshots and logs, kept for a look after a run
Run by hand: /usr/bin/python3 tests/web/test_NAME.py from the checkout's root.
"""
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib
from collections import Counter

REPO = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SKIP = 77  # CTest's skip status for these tests (SKIP_RETURN_CODE)

# Our server serves the page itself at its root (its web_root setting), on the scripts' origin.
# Set this to None to put a small front of our own (tools/web_front.py) before it instead, which
# serves the page's files and forwards the rest to the server on the same origin.
SERVER_WEB_ROOT_SETTING = "web_root"


def web_dir():
    return os.environ.get("SANGAR_WEB_DIR") or os.path.join(REPO, "build", "web")


def server_path():
    path = os.environ.get("SANGAR_SERVER") or os.path.join(REPO, "build", "server", "sangar-server")
    return path if os.path.isfile(path) and os.access(path, os.X_OK) else None


def skip(reason):
    print("skip: " + reason)
    sys.stdout.flush()
    sys.exit(SKIP)


def missing_for_browser():
    """Why a browser test cannot run on this machine, or None."""
    try:
        import websocket  # noqa: F401  Debian's python3-websocket
    except ImportError:
        return "no python3-websocket (apt-get install python3-websocket)"
    if not (os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")):
        return "no chromium on PATH (apt-get install chromium)"
    return None


def missing_build():
    """What is missing of the browser build, or None: a fault of the build, never a skip."""
    if not os.path.isfile(os.path.join(web_dir(), "sangar.wasm")):
        return "no browser build in %s (make web)" % web_dir()
    return None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _wait_port(port_file, proc, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        if os.path.exists(port_file) and os.path.getsize(port_file) > 0:
            with open(port_file) as f:
                text = f.read().strip()
            if text:
                return int(text)
        if proc.poll() is not None:
            raise RuntimeError("%s stopped at once (status %s)" % (what, proc.returncode))
        time.sleep(0.05)
    raise RuntimeError("%s did not start" % what)


def _healthy(url, seconds):
    end = time.time() + seconds
    while time.time() < end:
        try:
            with urllib.request.urlopen(url, timeout=2) as r:
                if r.status == 200:
                    return True
        except OSError:
            time.sleep(0.05)
    return False


class Site:
    """Our game server on this machine (a free port, its own database with demo content) and the
    page on the same origin. `url` opens the game; without a built server the page is served
    alone and the game says it cannot reach the server."""

    def __init__(self, web=None, server=None, with_server=True, work=None, quiet=True):
        self.web = os.path.realpath(web or web_dir())
        self.own_work = work is None
        self.work = work or tempfile.mkdtemp(prefix="sangar-site-")
        os.makedirs(self.work, exist_ok=True)
        self.procs = []
        self.server_origin = None
        server = server or (server_path() if with_server else None)
        # The front's port is chosen first: the server names the page's origin in the addresses
        # it hands out (its public_url, the task's picture), which must be the page's own.
        front_port = None if (server and SERVER_WEB_ROOT_SETTING) else free_port()
        try:
            if server:
                self._start_server(server, quiet, front_port)
            if self.server_origin and SERVER_WEB_ROOT_SETTING:
                self.origin = self.server_origin
            else:
                self._start_front(quiet, front_port)
        except Exception:
            self.close()
            raise

    def _start_server(self, server, quiet, front_port):
        port_file = os.path.join(self.work, "server.port")
        if os.path.exists(port_file):
            os.remove(port_file)
        args = [server, "--listen", "127.0.0.1:0", "--port-file", port_file,
                "--db", "sqlite:" + os.path.join(self.work, "server.db"), "--seed-demo",
                "--image_dir", os.path.join(REPO, "server", "demo", "img")]
        if SERVER_WEB_ROOT_SETTING:
            args += ["--" + SERVER_WEB_ROOT_SETTING, self.web]
        else:
            args += ["--public_url", "http://127.0.0.1:%d/" % front_port]
        log = open(os.path.join(self.work, "server.log"), "ab")
        proc = subprocess.Popen(args, stdout=log, stderr=log, start_new_session=True)
        self.procs.append(proc)
        port = _wait_port(port_file, proc, 10, "the game server")
        origin = "http://127.0.0.1:%d" % port
        if _healthy(origin + "/healthz", 10):
            self.server_origin = origin
        elif not quiet:
            print("server did not answer (see %s); playing without it" % os.path.join(self.work, "server.log"))

    def _start_front(self, quiet, port):
        port_file = os.path.join(self.work, "front.port")
        if os.path.exists(port_file):
            os.remove(port_file)
        args = [sys.executable, os.path.join(REPO, "tools", "web_front.py"), "--root", self.web,
                "--listen", "127.0.0.1:%d" % port, "--port-file", port_file]
        if self.server_origin:
            args += ["--backend", self.server_origin + "/"]
        if quiet:
            args.append("--quiet")
        log = open(os.path.join(self.work, "front.log"), "ab")
        proc = subprocess.Popen(args, stdout=log, stderr=log, start_new_session=True)
        self.procs.append(proc)
        self.origin = "http://127.0.0.1:%d" % _wait_port(port_file, proc, 10, "the page's front")
        if not _healthy(self.origin + "/index.html", 10):
            raise RuntimeError("the page's front does not answer")

    def url(self, query="nosw"):
        return self.origin + "/index.html" + ("?" + query if query else "")

    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        self.procs = []
        if self.own_work:
            shutil.rmtree(self.work, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# --- screenshots ---

def read_png(path):
    """(width, height, channels, rows) of an 8-bit, non-interlaced PNG such as Chromium writes."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG")
    pos, idat, head = 8, [], None
    while pos + 8 <= len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if not head:
        raise ValueError(path + " has no header")
    w, h, depth, color, _, _, interlace = head
    if depth != 8 or interlace or color not in (0, 2, 4, 6):
        raise ValueError("%s: only 8-bit non-interlaced PNGs are read here" % path)
    ch = {0: 1, 2: 3, 4: 2, 6: 4}[color]
    raw = zlib.decompress(b"".join(idat))
    stride = w * ch
    prev = bytearray(stride)
    rows = []
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 1:
            for i in range(ch, stride):
                line[i] = (line[i] + line[i - ch]) & 255
        elif f == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif f == 3:
            for i in range(stride):
                line[i] = (line[i] + ((line[i - ch] if i >= ch else 0) + prev[i]) // 2) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - ch] if i >= ch else 0
                b = prev[i]
                c = prev[i - ch] if i >= ch else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, ch, rows


def colour_grid(path, step=4):
    """The screenshot's colours on a grid of every STEP-th pixel, 4 bits a channel."""
    w, h, ch, rows = read_png(path)
    grid = []
    for y in range(0, h, step):
        r = rows[y]
        for x in range(0, w, step):
            i = x * ch
            grid.append((r[i] >> 4, r[i + 1] >> 4, r[i + 2] >> 4) if ch >= 3 else (r[i] >> 4,))
    return (w, h), grid


def blank_reason(path, size=None):
    """Why a screenshot does not show a drawn game (one colour, a few colours, the wrong size), or
    None. A drawn scene has dozens of colours and no colour over most of the screen."""
    (w, h), grid = colour_grid(path)
    if size and (w, h) != tuple(size):
        return "%s is %dx%d, not %dx%d" % (path, w, h, size[0], size[1])
    counts = Counter(grid)
    top = counts.most_common(1)[0][1] / len(grid)
    if len(counts) < 32 or top > 0.8:
        return "%s looks blank: %d colours, one of them on %.0f%% of it" % (path, len(counts), 100 * top)
    return None


def changed_share(path_a, path_b):
    """The share of grid points whose colour differs between two screenshots of one size."""
    (sa, a), (sb, b) = colour_grid(path_a), colour_grid(path_b)
    if sa != sb:
        return 1.0
    return sum(1 for x, y in zip(a, b) if x != y) / len(a)
