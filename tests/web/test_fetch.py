#!/usr/bin/python3
"""The browser's transport keeps what the desktop's does: an HTTP failure is its status and
reason phrase, an answer over the cap is refused as soon as it is seen to be too large, a POST is
never redirected, the transfer has the http_timeout setting's time, and the form goes as the
desktop sends it, with no cookie. The hub's two requests at its start are the probes; what the
game makes of each outcome is its log line."""
import http.server
import time

import webcheck
from browser import Browser
from webcheck import check

mode = {"now": "ok"}
seen = []


class Scripts(webcheck.Quiet):
    """The build, and the scripts answering as the test says."""

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length") or 0)).decode()
        seen.append((self.path, dict(self.headers), body))
        m = mode["now"]
        if m == "status":
            self.send_response(404)
            self.end_headers()
        elif m == "large":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.end_headers()
            try:
                for _ in range(40):
                    self.wfile.write(b" " * 65536)  # 2.5 MB of white space, past the 1 MB cap
            except OSError:
                pass
        elif m == "declared":
            self.send_response(200)
            self.send_header("Content-Length", str(8 << 20))
            self.end_headers()
            try:
                self.wfile.write(b"{}")
            except OSError:
                pass
        elif m == "redirect":
            self.send_response(302)
            self.send_header("Location", "/elsewhere")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif m == "slow":
            time.sleep(3)
            self.send_response(200)
            self.end_headers()
        else:
            out = b"{}"
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(out)))
            self.end_headers()
            self.wfile.write(out)


def probe(page, m, expect, seconds=8):
    mode["now"] = m
    del seen[:]
    page.console.clear()
    page.query("load 4")
    end = time.time() + seconds
    while time.time() < end and not any(expect in l for l in page.console):
        page.pump(0.1)
    return any(expect in l for l in page.console)


webcheck.need_build()
srv, base = webcheck.serve_static(handler=Scripts)
page = Browser()
try:
    page.open(base + "index.html?nosw")
    probe(page, "ok", "no line waited for", 2)
    check(len(seen) >= 2 and not any("ERROR" in l for l in page.console), "a 200 answer is no failure")
    path, headers, body = seen[0] if seen else ("", {}, "")
    check(path == "/GetAllTasks3.php" and body.startswith("id="), "the form goes to the script's URL (%s %s)" % (path, body))
    check(headers.get("Content-Type") == "application/x-www-form-urlencoded", "as a URL-encoded form")
    check("Cookie" not in headers, "with no cookie")
    check(probe(page, "status", "ERROR: 404 Not Found"), "an HTTP failure logs its status and reason phrase")
    check(probe(page, "large", "ERROR: body too large"), "an answer past the cap is refused while it streams")
    check(probe(page, "declared", "ERROR: body too large"), "and one that declares itself too large at once")
    check(probe(page, "redirect", "ERROR: the server answered with a redirect"), "a POST is not redirected")
    check(not any(p == "/elsewhere" for p, _, _ in seen), "nothing is sent to the redirect's target")
    page.query("setting http_timeout = 1")
    check(probe(page, "slow", "ERROR: timed out"), "a transfer past http_timeout ends as timed out")
    page.query("setting server_url = http://127.0.0.1:9/")
    check(probe(page, "ok", "ERROR: cannot reach the server"), "no server there: a failure without an answer")
finally:
    page.close()
    srv.shutdown()
webcheck.finish()
