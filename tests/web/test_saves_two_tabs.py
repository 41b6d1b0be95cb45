#!/usr/bin/python3
"""The game opened twice in one browser does not corrupt the save. The second tab says the game
is open in another tab and waits; when its player chooses to play there, it takes the save
folder over and the first tab stops and says so, and stores nothing more. Where the browser has
no locks (a page on an address that is not secure), the newer tab takes the folder over at once
and the older one finds out at its next save, before it writes anything."""
import json

import webcheck
from browser import Browser
from webcheck import Tab, check

NO_LOCKS = "delete Navigator.prototype.locks;"

# Every record of the save folder in IndexedDB: key -> bytes as a list (the owner's record aside).
RECORDS = """
new Promise(function (done) {
  var r = indexedDB.open('/saves', 21);
  r.onsuccess = function () {
    var out = {}, store = r.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
    store.openCursor().onsuccess = function (e) {
      var c = e.target.result;
      if (!c) { r.result.close(); return done(JSON.stringify(out)); }
      if (c.key != 'sangar-owner') out[c.key] = c.value.contents ? Array.from(c.value.contents) : 'folder';
      c.continue();
    };
  };
})
"""


def records(page):
    return json.loads(page.js(RECORDS, await_promise=True))


def notice(page):
    return page.js("(function(){var n=document.getElementById('elsewhere');"
                   "return n && getComputedStyle(n).display != 'none' ? n.innerText : '';})()") or ""


def running(page):
    return bool(page.js("!!(window.Module && Module.sangarRunning)"))


def stored_text(page, name):
    """The text of a saved value as IndexedDB holds its file (the record stream's tail)."""
    raw = records(page).get("/saves/" + name)
    return bytes(raw[23:-1]).decode() if isinstance(raw, list) and len(raw) > 24 else None


webcheck.need_build()
srv, base = webcheck.serve_static()
url = base + "index.html?nosw"

# --- With locks: the second tab waits, then takes over when its player asks ---
first = Browser()
try:
    first.open(url)
    webcheck.start_city(first)
    webcheck.settle(first)
    second = Tab(first, url)
    second.wait_for("window.Module && Module.sangarSaves == 'elsewhere'", 30, "the second tab to find the first")
    second.pump(2)
    check("Sangar is open in another tab" in notice(second), "the second tab says the game is open in another tab")
    check(not running(second), "and does not start the game meanwhile")

    first.query("saved money = 4321")
    first.query("save money")
    webcheck.settle(first)
    box = second.js("(function(){var r=document.getElementById('play-here').getBoundingClientRect();"
                    "return [r.left + r.width / 2, r.top + r.height / 2];})()")
    second.tap(tuple(box))
    second.wait_for("window.Module && Module.sangarRunning === true", 60, "the second tab's game")
    check(True, "the player's tap on \"Play here\" starts the game in the second tab")
    check(webcheck.saved(second, "money") == "4321", "with the progress the first tab stored")
    first.wait_for("Module.sangarSaves == 'lost'", 10, "the first tab to stop")
    check("opened in another tab" in notice(first), "the first tab says the game went to another tab")
    webcheck.settle(second)
    before = records(second)
    first.query("saved money = 1")
    first.query("save money")
    first.pump(2.5)
    check(records(second) == before, "the first tab stores nothing more")
    check(stored_text(second, "zimo72money.mr7") == "4321", "IndexedDB keeps the second tab's money")
    second.close()
finally:
    first.close()

# --- Without locks: the newer tab takes over at once; the older one stops at its next save ---
first = Browser()
try:
    first.call("Page.addScriptToEvaluateOnNewDocument", source=NO_LOCKS)
    first.open(url)
    webcheck.start_city(first)
    webcheck.settle(first)
    second = Tab(first)
    second.call("Page.addScriptToEvaluateOnNewDocument", source=NO_LOCKS)
    second.open(url)
    check(running(second), "without locks the newer tab starts at once")
    second.query("saved money = 777")
    second.query("save money")
    webcheck.settle(second)
    first.query("saved money = 2")
    first.query("save money")
    first.wait_for("Module.sangarSaves == 'lost'", 10, "the older tab to find the newer")
    check("opened in another tab" in notice(first), "the older tab says the game went to another tab")
    first.pump(1)
    check(stored_text(second, "zimo72money.mr7") == "777", "its save never reached IndexedDB")
    second.close()
finally:
    first.close()
    srv.shutdown()
webcheck.finish()
