"""What the page's tests share: the browser build served from its folder by a plain static server
on this machine (one that can stop and start again on the same port, for offline runs), a phone's
browser on it, and checks that print what they saw and make the exit status.

A test takes the build's folder as its first argument (default: build/web of this checkout) and
writes its screenshots to SANGAR_WEB_SHOTS (default: build/web-shots).
"""
import functools
import http.server
import json
import os
import sys
import threading
import time

from browser import Browser, free_port

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def build_folder():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "web")
    if not os.path.isfile(os.path.join(folder, "sangar.wasm")):
        print("no browser build in %s (make web)" % folder)
        sys.exit(2)
    return folder


def shots_folder():
    folder = os.environ.get("SANGAR_WEB_SHOTS") or os.path.join(ROOT, "build", "web-shots")
    os.makedirs(folder, exist_ok=True)
    return folder


class _Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                             ".js": "text/javascript"})

    def log_message(self, *args):
        pass


class Server:
    """Any static server will do for the page; this one stops and starts on the same port."""

    def __init__(self, folder):
        self.folder = folder
        self.port = free_port()
        self.httpd = None
        self.start()

    def start(self):
        handler = functools.partial(_Quiet, directory=self.folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None

    def url(self, query="nosw"):
        return "http://127.0.0.1:%d/index.html%s" % (self.port, "?" + query if query else "")


class Checks:
    """Prints each check as it is made; the exit status says whether all held."""

    def __init__(self, name):
        self.name = name
        self.failed = []
        self.started = time.time()

    def check(self, ok, what, detail=""):
        print("%s %s%s" % ("ok  " if ok else "FAIL", what, (": " + str(detail)) if detail and not ok else ""))
        sys.stdout.flush()
        if not ok:
            self.failed.append(what)
        return ok

    def note(self, text):
        print("     " + text)
        sys.stdout.flush()

    def finish(self):
        spent = time.time() - self.started
        if self.failed:
            print("%s: %d check(s) failed in %.1f s: %s" % (self.name, len(self.failed), spent, "; ".join(self.failed)))
            sys.exit(1)
        print("%s: every check held (%.1f s)" % (self.name, spent))
        sys.exit(0)


def run(name, body, folder=None, **browser_args):
    """Serves the build (or `folder`), starts the browser and runs body(checks, browser, server);
    an error in the body is a failed check, and the browser and the server always stop."""
    checks = Checks(name)
    server = Server(folder or build_folder())
    page = None
    try:
        page = Browser(**browser_args)
        body(checks, page, server)
    except Exception as e:  # a page that never started, a protocol error: the test fails, loudly
        checks.check(False, "the test ran to its end", "%s: %s" % (type(e).__name__, e))
        if page and page.console:
            checks.note("the page's last lines: " + json.dumps(page.console[-8:], ensure_ascii=False))
    finally:
        if page:
            page.close()
        server.stop()
    checks.finish()


def game_time(page):
    return page.js("Module._sangar_game_time()")


def shape(page, width, height, ratio):
    """Turns or resizes the phone: a new viewport, the orientation that goes with it."""
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
              mobile=True, screenOrientation={"type": "landscapePrimary" if width > height else "portraitPrimary",
                                              "angle": 90 if width > height else 0})
    page.pump(0.4)


def active(page, path):
    return page.query("active " + path).strip() == path + " active"
