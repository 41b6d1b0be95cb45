#!/usr/bin/python3
"""The game without a network, and on the home screen. A first visit keeps every file of the
build in the service worker's copy, and the browser finds the page installable (full screen,
sideways, with its icons); with the server gone, a reload starts the game from that copy and it
plays (into the drone's flight, the stick under a thumb). A new build (here: the same files with
another page) is a new version: once the server is back, the next visit keeps the new copy, drops
the old one and opens the new page.

    /usr/bin/python3 tests/web/test_offline.py [BUILD/web]
"""
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import pagetest
from pagetest import active

COPIES = """(async function () {
  var out = [];
  for (var k of await caches.keys()) out.push([k, (await (await caches.open(k)).keys()).length]);
  return out;
})()"""


def copies(page):
    return page.js(COPIES, await_promise=True)


def reachable(server):
    try:
        with urllib.request.urlopen(server.url(""), timeout=2):
            return True
    except OSError:
        return False


def new_build(folder):
    """Stamps the served build again as the build does, from a page source that differs."""
    source = tempfile.mkdtemp(prefix="sangar-web-src-")
    try:
        for name in os.listdir(os.path.join(pagetest.ROOT, "web")):
            shutil.copy(os.path.join(pagetest.ROOT, "web", name), source)
        page = os.path.join(source, "index.html")
        with open(page, encoding="utf-8") as f:
            html = f.read()
        with open(page, "w", encoding="utf-8") as f:
            f.write(html.replace("</body>", "<!-- the next build -->\n</body>"))
        subprocess.run(["cmake", "-DOUT=" + folder, "-DSRC=" + source, "-P",
                        os.path.join(pagetest.ROOT, "cmake", "WebPage.cmake")], check=True)
    finally:
        shutil.rmtree(source, ignore_errors=True)


def wait_async(page, expression, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        if page.js(expression, await_promise=True):
            return
        page.pump(0.2)
    raise RuntimeError("timed out waiting for " + what)


def body(checks, page, server):
    page.open(server.url(""))
    page.wait_for("navigator.serviceWorker.controller !== null", 30, "the service worker to take the page")
    kept = copies(page)
    checks.check(len(kept) == 1 and kept[0][1] == 9, "the first visit keeps the build's nine files", kept)
    first = kept[0][0] if kept else ""
    errors = page.call("Page.getInstallabilityErrors").get("installabilityErrors")
    checks.check(errors == [], "the browser finds the page installable to the home screen", errors)
    manifest = page.call("Page.getAppManifest")
    asked = json.loads(manifest.get("data") or "{}")
    checks.check(not manifest.get("errors") and asked.get("display") == "fullscreen" and
                 asked.get("orientation") == "landscape" and len(asked.get("icons", [])) == 3,
                 "its manifest asks for full screen, sideways, with three icons", manifest.get("errors"))

    server.stop()
    checks.check(not reachable(server), "the server is gone")
    page.reload()
    checks.check(page.js("Module.sangarRunning === true"), "with no server the game starts again")
    page.pump(0.5)
    if active(page, "/Canvas/MassageMan"):
        # A flush of the saves that met a file the game was replacing at that moment reports a
        # refusal and tries again; its message covers the drone button for three seconds.
        checks.note("a message showed over the menu: " + page.query("get /Canvas/MassageMan/Text:Text.text").strip())
        page.wait_for("Module.ccall('sangar_query','string',['string'],['active /Canvas/MassageMan'])"
                      ".indexOf(' inactive') > 0", 10, "the message to go")
    page.tap("/Canvas/Menu/Drone")
    page.wait_for("Module.ccall('sangar_query','string',['string'],['active /Canvas/Hub/Fly'])"
                  ".indexOf(' active') > 0", 30, "the drone's hub")
    page.tap("/Canvas/Hub/Fly")
    page.pump(0.5)
    checks.check(active(page, "/Canvas/Flight/FlightPanel"), "offline, the drone flies")
    h = page.js("innerHeight")
    page.touch("touchStart", [(0, (170 * h / 720, h - 170 * h / 720))])
    page.pump(0.1)
    page.touch("touchMove", [(0, (170 * h / 720, h - 230 * h / 720))])
    page.pump(0.2)
    checks.check(page.query("get Joystick.held").strip().endswith("true"), "offline, the stick takes a thumb")
    page.screenshot(os.path.join(pagetest.shots_folder(), "offline-flight.png"))
    page.touch("touchEnd", [])

    # A new build on the server: the next visit takes it, and only it is kept.
    new_build(server.folder)
    server.start()
    page.reload()
    wait_async(page, "(async function(){var r=await navigator.serviceWorker.getRegistration();"
                  "return !!r && !r.installing && !r.waiting && (await caches.keys()).length == 1 &&"
                  "(await caches.keys())[0] != %r;})()" % first, 30, "the new build's copy")
    kept = copies(page)
    checks.check(len(kept) == 1 and kept[0][0] != first and kept[0][1] == 9,
                 "a new build is kept as a new copy and the old one is gone", kept)
    page.reload()
    html = page.js("document.documentElement.outerHTML")
    checks.check("the next build" in html, "the next visit opens the new build's page")


if __name__ == "__main__":
    served = tempfile.mkdtemp(prefix="sangar-web-")
    try:
        shutil.copytree(pagetest.build_folder(), served, dirs_exist_ok=True)
        pagetest.run("test_offline", body, folder=served)
    finally:
        shutil.rmtree(served, ignore_errors=True)
