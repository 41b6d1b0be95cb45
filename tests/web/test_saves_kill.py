#!/usr/bin/python3
"""A browser killed right after an upgrade keeps it: once the page tells that the flush of the
upgrade is stored, the browser process is killed at once (nothing runs at exit), and the next
start on the same profile has the building. A tab closed right after the tap keeps it too."""
import webcheck
from browser import Browser
from webcheck import check

webcheck.need_build()
srv, base = webcheck.serve_static()
page = Browser()
try:
    page.open(base + "index.html?nosw")
    webcheck.start_city(page)
    webcheck.stored_everything(page)
    flushes = page.js("Module.sangarFlushes")
    webcheck.upgrade(page, 0, "/City/CityPart1/Building05/Tap")
    check(webcheck.level_of(page, 5) == 1, "a building is bought by touch")
    money = webcheck.saved(page, "money")
    # The writes of the upgrade's frame, and the flush that holds them.
    page.wait_for("Module.sangarStoredWrites >= %d" % page.js("Module.sangarWrites"), 15, "the upgrade's flush")
    check(page.js("Module.sangarFlushes") > flushes, "the page tells when the upgrade's flush is stored")
    page.kill()

    page.start()
    page.open(base + "index.html?nosw")
    page.query("load 2")
    webcheck.city_ready(page)
    check(webcheck.level_of(page, 5) == 1, "after the kill the building is still bought")
    check(webcheck.saved(page, "money") == money, "and the money it cost is still spent (%s)" % money)
    check(webcheck.is_active(page, "/City/CityPart1/Building05/Intact"), "the city shows it standing")

    # Closed (not killed) at once after the tap: the flush runs after the upgrade's frame.
    webcheck.upgrade(page, 0, "/City/CityPart1/Building05/Tap")
    check(webcheck.level_of(page, 5) == 2, "the building is raised to level 2")
    tab = webcheck.Tab(page)
    page.call("Page.close")
    page.ws = tab.ws
    page.open(base + "index.html?nosw")
    page.query("load 2")
    webcheck.city_ready(page)
    check(webcheck.level_of(page, 5) == 2, "a tab closed right after the upgrade kept it")
finally:
    page.close()
    srv.shutdown()
webcheck.finish()
