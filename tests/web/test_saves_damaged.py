#!/usr/bin/python3
"""A damaged record in IndexedDB is a damaged value file: the page puts what it still holds in
the save folder, the game sets that file aside (NAME.damaged, kept for a look) and only that
value is lost: it comes back from its last good copy, or, when that is gone too, takes its
default. The rest of the city stays as it was; a record outside the save folder is left alone."""
import webcheck
from browser import Browser
from webcheck import check

# Puts VALUE (a JavaScript expression) under KEY in the save folder's store.
PUT = """
new Promise(function (done) {
  var r = indexedDB.open('/saves', 21);
  r.onsuccess = function () {
    var tx = r.result.transaction(['FILE_DATA'], 'readwrite');
    tx.objectStore('FILE_DATA').put(%s, %s);
    tx.oncomplete = function () { r.result.close(); done('ok'); };
    tx.onabort = function () { done('aborted'); };
  };
})
"""
GARBAGE = "{timestamp: new Date(), mode: 33188, contents: 'garbage'}"


def damage(page, key, value):
    return page.js(PUT % (value, '"%s"' % key), await_promise=True)


def folder(page):
    return page.js("Module.FS.readdir('/saves')")


def restart(page, base):
    page.kill()
    page.start()
    page.open(base + "index.html?nosw")
    page.query("load 2")
    webcheck.city_ready(page)


def logged(page, text):
    return any(text in line for line in page.console)


webcheck.need_build()
srv, base = webcheck.serve_static()
page = Browser()
try:
    page.open(base + "index.html?nosw")
    webcheck.start_city(page)
    webcheck.upgrade(page, 0, "/City/CityPart1/Building05/Tap")
    webcheck.settle(page)
    money, glory = webcheck.saved(page, "money"), webcheck.saved(page, "glory")

    # Damaged while the browser is down: a file record whose contents are no bytes, a record that
    # is no file at all, and one outside the folder.
    check(damage(page, "/saves/zimo72money.mr7", GARBAGE) == "ok", "money's record is damaged")
    check(damage(page, "/saves/zimo72Glory.mr7", "42") == "ok", "glory's record is no file record at all")
    check(damage(page, "/saves/../outside", "{mode: 33188, contents: new Uint8Array([1])}") == "ok",
          "a record outside the folder is put beside them")
    page.console.clear()
    restart(page, base)
    check(logged(page, "record of /saves/zimo72money.mr7 is damaged"), "the page tells money's record is damaged")
    check(logged(page, "record of /saves/zimo72Glory.mr7 is damaged"), "and glory's")
    check(logged(page, "outside the save folder is left alone"), "and leaves the stray record alone")
    check(logged(page, "save: zimo72money.mr7 is damaged; set aside as zimo72money.mr7.damaged"),
          "the game sets money's file aside")
    check("zimo72money.mr7.damaged" in folder(page) and "zimo72Glory.mr7.damaged" in folder(page),
          "the damaged files are kept in the folder for a look")
    check(webcheck.saved(page, "money") == money and webcheck.saved(page, "glory") == glory,
          "money and glory come back from their good copies (%s, %s)" % (money, glory))
    check(webcheck.level_of(page, 5) == 1, "the building is still bought")
    check(webcheck.is_active(page, "/City/CityPart1/Building05/Intact"), "and the city shows it")
    webcheck.settle(page)

    # Damaged with its good copy gone too: only that value takes its default.
    check(damage(page, "/saves/zimo72money.mr7", GARBAGE) == "ok", "money's record is damaged again")
    check(damage(page, "/saves/sangar-saves.good", GARBAGE) == "ok", "and so are the good copies")
    page.console.clear()
    restart(page, base)
    check(logged(page, "save: zimo72money.mr7 is damaged; set aside as zimo72money.mr7.damaged-2"),
          "the game sets the new damaged file aside beside the first")
    check(webcheck.saved(page, "money") in (None, "0"), "money alone takes its default (%s)" % webcheck.saved(page, "money"))
    check(webcheck.saved(page, "glory") == glory, "glory is as it was (%s)" % glory)
    check(webcheck.level_of(page, 5) == 1, "the building is still bought")
    check(not logged(page, "cannot be saved"), "and the game saves on")
finally:
    page.close()
    srv.shutdown()
webcheck.finish()
