#!/usr/bin/python3
"""The hub loads its lists from our server on the same origin: our server serves the web build
at its root and answers the game's scripts there, so a phone that opens the server's address
plays online with nothing else set. A page of another origin is refused unless the server's
cors_origins lists it, and then it loads too."""
import webcheck
from browser import Browser
from webcheck import OurServer, check


def open_hub(page):
    page.tap("/Canvas/Menu/Hub")
    page.wait_for("Module.ccall('sangar_query','string',['string'],['count ListNewsController']).indexOf('1') >= 0",
                  20, "the hub")
    page.pump(0.5)


def rows(page, component):
    out = page.query("get %s.rows" % component)
    return int(out.split(" = ", 1)[1]) if " = " in out else -1


def wait_rows(page, component, seconds=10):
    try:
        page.wait_for("(function(){var o=Module.ccall('sangar_query','string',['string'],['get %s.rows']);"
                      "return parseInt(o.split(' = ')[1]) > 0;})()" % component, seconds, component)
    except RuntimeError:
        pass
    return rows(page, component)


webcheck.need_build()
static, other = webcheck.serve_static()
server = OurServer()
listed = OurServer("--cors_origins", other.rstrip("/"))
page = Browser()
try:
    page.open(server.base + "index.html?nosw")
    check(True, "our server serves the page, its script, its wasm and its data")
    open_hub(page)
    n = wait_rows(page, "ListNewsController")
    check(n > 0, "the hub lists the server's operations (%d rows)" % n)
    check(not webcheck.is_active(page, "/Canvas/Menu/ServerDown"), "and does not say the server is down")
    page.tap("/Canvas/Menu/League")
    n = wait_rows(page, "ListRanksController")
    check(n > 0, "the league board comes from the server too (%d rows)" % n)
    lines = server.lines()
    check(any("POST /GetAllTasks3.php 200" in l for l in lines) and
          any("POST /ZimoGetUsersRanks.php 200" in l for l in lines), "the server answered the scripts")
    check(not any(" 403 " in l for l in lines), "on the page's own origin nothing is refused")

    # The same build served elsewhere, pointed at our server.
    page.open(other + "index.html?nosw&server=" + server.base)
    open_hub(page)
    page.pump(2)
    check(rows(page, "ListNewsController") == 0, "from another origin the server's lists are not read")
    check(any("ERROR: cannot reach the server" in l for l in page.console),
          "the browser reports the refusal as a failure without an answer")
    check(any("POST /GetAllTasks3.php 403" in l for l in server.lines()), "our server refused that origin")

    page.open(other + "index.html?nosw&server=" + listed.base)
    open_hub(page)
    n = wait_rows(page, "ListNewsController")
    check(n > 0, "a server that lists the origin in cors_origins serves it (%d rows)" % n)
    check(not webcheck.is_active(page, "/Canvas/Menu/NoInternet"), "online, no notice of a missing network")

    # The browser says it is offline: the hub tells the player so, from the browser's word.
    page.call("Network.enable")
    page.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
              uploadThroughput=-1)
    check(page.js("navigator.onLine") is False, "the browser is offline")
    page.query("load 4")
    page.wait_for("Module.ccall('sangar_query','string',['string'],['active /Canvas/Menu/NoInternet'])"
                  ".trim().endsWith(' active')", 10, "the notice")
    check(True, "the hub shows its no-internet notice when the browser is offline")
finally:
    page.close()
    server.stop()
    listed.stop()
    static.shutdown()
webcheck.finish()
