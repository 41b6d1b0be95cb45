"""A phone's browser for the browser build's tests and its scripted session: Debian's Chromium,
headless, driven through the DevTools protocol (Debian's python3-websocket), at a phone's shape
with touch emulation. The game answers runner commands through the page (`query`), which tells
where its objects are, so a test puts a finger on a button as a player would.

Chromium is found on PATH (or in CHROMIUM). As root it needs --no-sandbox; a user's run keeps the
sandbox.
"""
import base64
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.request

import websocket

# A phone held sideways: 844x390 CSS pixels at a pixel ratio of 3.
PHONE = (844, 390, 3)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def chromium_path():
    path = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not path:
        raise RuntimeError("no chromium on PATH (apt-get install chromium)")
    return path


class Browser:
    """One Chromium process with one page. The profile folder outlives the process, so a test can
    kill the browser and start it again on the same storage."""

    def __init__(self, profile=None, shape=PHONE, log=None, autoplay=True):
        self.profile = profile or tempfile.mkdtemp(prefix="sangar-chromium-")
        self.shape = shape
        self.log = log  # a file for the page's console lines, or None
        # Sound without a gesture first; False keeps a phone's rule (sound only after a touch).
        self.autoplay = autoplay
        self.console = []
        self.proc = None
        self.ws = None
        self.next_id = 0
        self.start()

    # --- the process ---

    def start(self):
        port = free_port()
        args = [chromium_path(), "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-gpu-sandbox", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "--remote-debugging-port=%d" % port, "--user-data-dir=" + self.profile,
                "--window-size=%d,%d" % (self.shape[0], self.shape[1]), "about:blank"]
        if self.autoplay:
            args.insert(1, "--autoplay-policy=no-user-gesture-required")
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
        deadline = time.time() + 30
        target = None
        while time.time() < deadline and target is None:
            try:
                with urllib.request.urlopen("http://127.0.0.1:%d/json" % port, timeout=2) as r:
                    pages = [t for t in json.load(r) if t.get("type") == "page"]
                    target = pages[0] if pages else None
            except OSError:
                time.sleep(0.1)
        if target is None:
            raise RuntimeError("chromium did not open its DevTools port")
        self.ws = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=60,
                                              suppress_origin=True)
        self.call("Page.enable")
        self.call("Runtime.enable")
        w, h, ratio = self.shape
        self.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=ratio,
                  mobile=True, screenOrientation={"type": "landscapePrimary" if w > h else "portraitPrimary",
                                                  "angle": 90 if w > h else 0})
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def kill(self):
        """Ends the browser at once, as a phone's system kills it: nothing may run at exit."""
        if self.proc and self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait()
        self.ws = None

    def close(self, keep_profile=False):
        self.kill()
        if not keep_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    # --- the protocol ---

    def call(self, method, **params):
        self.next_id += 1
        mid = self.next_id
        self.ws.send(json.dumps({"id": mid, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == mid:
                if "error" in msg:
                    raise RuntimeError("%s: %s" % (method, msg["error"]))
                return msg.get("result", {})
            self._event(msg)

    def _event(self, msg):
        if msg.get("method") == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in msg["params"]["args"])
            self.console.append(text)
            if self.log:
                self.log.write(text + "\n")

    def js(self, expression, await_promise=False):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in r:
            raise RuntimeError("page: " + json.dumps(r["exceptionDetails"])[:400])
        return r.get("result", {}).get("value")

    def pump(self, seconds):
        """Lets the page run (and collects its console) for a while."""
        end = time.time() + seconds
        self.ws.settimeout(0.05)
        try:
            while time.time() < end:
                try:
                    self._event(json.loads(self.ws.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            self.ws.settimeout(60)

    def wait_for(self, expression, seconds=60, what=None):
        end = time.time() + seconds
        while time.time() < end:
            if self.js(expression):
                return
            self.pump(0.1)
        raise RuntimeError("timed out waiting for " + (what or expression))

    # --- the game ---

    def open(self, url, seconds=90):
        """Opens the page and waits until the game's first frames have run."""
        self.call("Page.navigate", url=url)
        self.wait_for("window.Module && Module.sangarRunning === true", seconds, "the game to start")

    def reload(self, seconds=90):
        self.call("Page.reload", ignoreCache=False)
        self.pump(0.5)
        self.wait_for("window.Module && Module.sangarRunning === true", seconds, "the game to start again")

    def query(self, line):
        """One runner command in the page; its output."""
        return self.js("Module.ccall('sangar_query', 'string', ['string'], [%s])" % json.dumps(line))

    def where(self, ref):
        """The CSS point of an object of the scene, from the top left of the page."""
        out = self.query("where " + ref)
        if " at " not in out:
            raise RuntimeError("where %s: %s" % (ref, out.strip()))
        parts = out.split(" at ", 1)[1].split()
        x, y, sw, sh = float(parts[0]), float(parts[1]), float(parts[3]), float(parts[4])
        box = self.js("(function(){var r=Module.canvas.getBoundingClientRect();"
                      "return [r.left,r.top,r.width,r.height];})()")
        return box[0] + x / sw * box[2], box[1] + (sh - y) / sh * box[3]

    # --- fingers ---

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4} for i, (x, y) in points])

    def tap(self, ref_or_point, hold=0.08):
        x, y = self.where(ref_or_point) if isinstance(ref_or_point, str) else ref_or_point
        self.touch("touchStart", [(0, (x, y))])
        self.pump(hold)
        self.touch("touchEnd", [])
        self.pump(0.1)

    def drag(self, start, end, seconds=0.4, steps=12, finger=0):
        (x0, y0), (x1, y1) = start, end
        self.touch("touchStart", [(finger, (x0, y0))])
        for k in range(1, steps + 1):
            t = k / steps
            self.pump(seconds / steps)
            self.touch("touchMove", [(finger, (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))])
        self.touch("touchEnd", [])
        self.pump(0.1)

    def screenshot(self, path):
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        with open(path, "wb") as f:
            f.write(data)
        return data
