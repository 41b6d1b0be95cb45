"""What the browser build's checks share: where the build and our server are, a static server for
the build, our own server serving it, a second tab of the same browser, a started city, an
upgrade bought by touch, and the lines each check prints.

The build is taken from SANGAR_WEB (default build/web of this checkout) and our server from
SANGAR_SERVER (default build/server/sangar-server).
"""
import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

from browser import Browser

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WEB = os.environ.get("SANGAR_WEB") or os.path.join(REPO, "build", "web")
SERVER = os.environ.get("SANGAR_SERVER") or os.path.join(REPO, "build", "server", "sangar-server")

failures = []


def check(ok, what):
    """One thing checked: printed either way; a failure makes the script fail at the end."""
    print(("ok: " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def finish():
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
    print("all checks passed")
    sys.exit(0)


def need_build():
    if not os.path.exists(os.path.join(WEB, "sangar.wasm")):
        print("FAIL: no web build in %s (make web)" % WEB)
        sys.exit(1)


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve_static(folder=None, handler=Quiet):
    """The build from a plain static server on a free local port: (server, base URL)."""
    h = functools.partial(handler, directory=folder or WEB)
    srv = http.server.ThreadingHTTPServer(("127.0.0.1", 0), h)
    threading.Thread(target=srv.serve_forever, daemon=True).start()
    return srv, "http://127.0.0.1:%d/" % srv.server_address[1]


class OurServer:
    """Our game server on a free local port, with demo content, serving the build at its root."""

    def __init__(self, *flags):
        self.dir = tempfile.mkdtemp(prefix="sangar-web-server-")
        port_file = os.path.join(self.dir, "port")
        self.log_path = os.path.join(self.dir, "server.log")
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen(
            [SERVER, "--listen", "127.0.0.1:0", "--port-file", port_file, "--db",
             "sqlite:" + os.path.join(self.dir, "server.db"), "--seed-demo", "--rate-limits", "off",
             "--argon2_ops", "1", "--argon2_mem_kib", "8", "--web_root", WEB] + list(flags),
            stdout=self.log, stderr=self.log)
        deadline = time.time() + 20
        while not os.path.exists(port_file) and time.time() < deadline:
            time.sleep(0.05)
        if not os.path.exists(port_file):
            raise RuntimeError("our server did not start: " + open(self.log_path).read())
        self.port = int(open(port_file).read())
        self.base = "http://127.0.0.1:%d/" % self.port

    def lines(self):
        self.log.flush()
        return open(self.log_path).read().splitlines()

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Tab(Browser):
    """Another tab of a running browser: the same process and profile, its own page."""

    def __init__(self, browser, url="about:blank"):
        self.profile = browser.profile
        self.shape = browser.shape
        self.log = browser.log
        self.console = []
        self.proc = None
        self.next_id = 0
        self.owner = browser
        target = browser.call("Target.createTarget", url=url)["targetId"]
        port = browser.ws.sock.getpeername()[1]  # the browser's DevTools port
        with urllib.request.urlopen("http://127.0.0.1:%d/json" % port, timeout=5) as r:
            page = [t for t in json.load(r) if t.get("id") == target][0]
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60, suppress_origin=True)
        self.call("Page.enable")
        self.call("Runtime.enable")
        w, h, ratio = self.shape
        self.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=ratio, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def close(self, keep_profile=True):
        try:
            self.call("Page.close")
        except Exception:
            pass
        self.ws = None


# A city already begun (the opening is over): what the city's new game would have saved.
STARTED_CITY = [
    ("wordGameLevel", "0"), ("buildings_levels", ",".join(["0"] * 62)), ("money", "5000"), ("gold", "4"),
    ("glory", "20"), ("energy", "100"), ("level", "0"), ("exp", "0"), ("Scores", "0"), ("DefToday", "0"),
]


def start_city(page):
    """Saves a begun city as the game would, and opens it."""
    for name, value in STARTED_CITY:
        page.query("saved %s = %s" % (name, value))
        page.query("save " + name)
    page.query("load 2")
    city_ready(page)


def level_of(page, building):
    """The level the store holds for a building (its entry in buildings_levels)."""
    out = page.query("saved buildings_levels")
    if " = " not in out:
        return None
    return int(out.split(" = ", 1)[1].strip().split(",")[building])


def clear_panels(page):
    """Closes the city's panels that stand in front of its buildings: the glory panel (open at
    50 glory) and the tutorial's word on city levels (after the first upgrades)."""
    for panel in ("/Canvas/LevelUpHelper", "/Canvas/Glory"):
        if is_active(page, panel):
            page.tap(panel + "/Close")
            page.pump(0.5)


def upgrade(page, area, building_path):
    """Taps a quarter, then a building, then the panel's build button, as a player does. The glory
    panel, which opens at 50 glory and holds the building panels back, is closed first."""
    clear_panels(page)
    page.tap("/Canvas/AreaBar/Area%d" % area)
    # The camera glides to the quarter, and the map says when it has arrived; on a busy machine
    # the page draws few frames and the glide takes longer in real time.
    gliding = "Module.ccall('sangar_query','string',['string'],['get MapMan.isShoot']).indexOf('= true') >= 0"
    page.wait_for(gliding, 15, "the camera to set off for the quarter")
    page.wait_for("!(" + gliding + ")", 30, "the camera to reach the quarter")
    # The map's flag drops a frame before the view's last step shows, and a page drawing few
    # frames takes a while to show it: the building is tapped once it has stood still over three
    # looks half a second apart.
    looks = []
    for _ in range(40):
        page.pump(0.5)
        looks = (looks + [page.where(building_path)])[-3:]
        if len(looks) == 3 and all(abs(a[0] - b[0]) < 0.5 and abs(a[1] - b[1]) < 0.5
                                   for a, b in zip(looks, looks[1:])):
            break
    page.tap(building_path)
    page.wait_for("Module.ccall('sangar_query','string',['string'],['active /Canvas/UpdateMainPanel'])"
                  ".indexOf(' active') >= 0", 10, "the upgrade panel")
    page.pump(0.3)
    page.tap("/Canvas/UpdateMainPanel/Card/Build")
    page.pump(0.3)


def stored_everything(page, seconds=15):
    """Waits until every durable write the game asked for is in IndexedDB."""
    page.wait_for("Module.sangarStoredWrites >= Module.sangarWrites && Module.sangarSaves == 'ok'", seconds,
                  "the saves to be stored in IndexedDB")


def is_active(page, ref):
    out = page.query("active " + ref)
    return out.strip().endswith(" active")


def city_ready(page):
    page.wait_for("Module.ccall('sangar_query','string',['string'],['get TopGameMan.GamePlayState'])"
                  ".indexOf('= 1') >= 0", 20, "the city to be playable")


def settle(page, quiet=1.5, seconds=20):
    """Waits until the game has written nothing new for a while (its journal's checkpoint comes
    about a second after the last save) and all it wrote is stored."""
    end = time.time() + seconds
    last, since = None, time.time()
    while time.time() < end:
        writes = page.js("Module.sangarWrites")
        if writes != last:
            last, since = writes, time.time()
        elif time.time() - since >= quiet and page.js("Module.sangarStoredWrites >= Module.sangarWrites"):
            return
        page.pump(0.1)
    raise RuntimeError("the saves did not settle")


def saved(page, name):
    """The saved value as the store reads it from its file (None when absent)."""
    page.query("loadsaved " + name)
    out = page.query("saved " + name)
    return out.split(" = ", 1)[1].strip() if " = " in out else None
