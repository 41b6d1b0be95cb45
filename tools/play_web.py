#!/usr/bin/env python3
"""`make play-web`: the browser build served on this machine with our game server (a free port,
its own database in BUILD/play-web with demo content), the page on the server's origin; prints the
address. With a display it serves until Ctrl-C; without one it plays the scripted first session by
touch in headless Chromium at a phone's shape, writes a screenshot of each step to DEMO (default
BUILD/demo-web), prints what happened, and stops the servers.

    BUILD=build DEMO=build/demo-web /usr/bin/python3 tools/play_web.py
"""
import os
import shutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import webtest  # noqa: E402


def main():
    build = os.path.abspath(os.environ.get("BUILD") or os.path.join(webtest.REPO, "build"))
    demo = os.path.abspath(os.environ.get("DEMO") or os.path.join(build, "demo-web"))
    web = os.path.join(build, "web")
    if not os.path.isfile(os.path.join(web, "sangar.wasm")):
        print("no browser build in %s (make web)" % web)
        return 1
    work = os.path.join(build, "play-web")
    shutil.rmtree(work, ignore_errors=True)  # a new database with demo content each time
    server = os.path.join(build, "server", "sangar-server")
    if not os.access(server, os.X_OK):
        print("no game server in %s; the page runs without it" % server)
        server = None
    with webtest.Site(web=web, server=server, with_server=bool(server), work=work) as site:
        if site.server_origin:
            print("server: %s/ (log in %s)" % (site.server_origin, os.path.join(work, "server.log")))
        elif server:
            print("server did not start (see %s); the page runs without it" % os.path.join(work, "server.log"))
        if site.origin != site.server_origin:
            print("page: %s/ (tools/web_front.py serves build/web there and hands the game's requests to the "
                  "server: one origin)" % site.origin)
        print("open: %s" % site.url(query=None))
        sys.stdout.flush()
        if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
            print("serving until Ctrl-C")
            try:
                while all(p.poll() is None for p in site.procs):
                    time.sleep(0.5)
            except KeyboardInterrupt:
                pass
            return 0
        why = webtest.missing_for_browser()
        if why:
            print("no display, and no headless browser for the scripted session: " + why)
            return 1
        import browser
        import first_session
        print("no display: a scripted first session by touch in headless Chromium "
              "(%dx%d CSS px, ratio %d), a screenshot of each step in %s" % (browser.PHONE + (demo,)))
        sys.stdout.flush()
        _, error = first_session.play(site.url(), demo)
    return 1 if error else 0


if __name__ == "__main__":
    sys.exit(main())
