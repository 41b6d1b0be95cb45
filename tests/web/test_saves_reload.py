#!/usr/bin/python3
"""A reload keeps the player's progress: a building bought by touch is built again after the page
reloads, with the money and glory it cost and earned, and the city shows it."""
import webcheck
from browser import Browser
from webcheck import check

webcheck.need_build()
srv, base = webcheck.serve_static()
page = Browser()
try:
    page.open(base + "index.html?nosw")
    webcheck.start_city(page)
    webcheck.upgrade(page, 0, "/City/CityPart1/Building05/Tap")
    check(webcheck.level_of(page, 5) == 1, "the first building is bought by touch (level 1)")
    before = {name: webcheck.saved(page, name) for name in ("money", "glory", "energy", "Scores")}
    webcheck.stored_everything(page)

    page.reload()
    check(page.js("Module.sangarSaves") == "ok", "the page reads its saves from IndexedDB again")
    check(not any("cannot be saved" in line for line in page.console), "no \"cannot be saved\" after the reload")
    page.query("load 2")
    webcheck.city_ready(page)
    check(webcheck.level_of(page, 5) == 1, "after the reload the building is still at level 1")
    after = {name: webcheck.saved(page, name) for name in before}
    check(after == before, "money, glory, energy and league points are as they were: %s" % after)
    check(webcheck.is_active(page, "/City/CityPart1/Building05/Intact"), "the city shows the building standing")
finally:
    page.close()
    srv.shutdown()
webcheck.finish()
