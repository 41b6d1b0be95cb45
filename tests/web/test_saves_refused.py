#!/usr/bin/python3
"""Storage refused: the browser will not store the save folder (a full quota, or private mode
where IndexedDB cannot even be opened). The player gets the same "cannot be saved" popup as for a
full disk, once, and the game plays on; once the storage takes writes again, what was played is
stored, and a killed browser keeps it.

The refusals are emulated in the page: every read-write transaction aborts with the quota's
error while window.sangarRefuse is set, and IndexedDB.open throws as in private mode."""
import webcheck
from browser import Browser
from webcheck import check

QUOTA = """
(function () {
  var transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (names, mode) {
    var tx = transaction.apply(this, arguments);
    if (window.sangarRefuse && mode == 'readwrite') {
      Object.defineProperty(tx, 'error', { value: new DOMException('The quota has been exceeded.', 'QuotaExceededError') });
      queueMicrotask(function () { try { tx.abort(); } catch (e) {} });
    }
    return tx;
  };
})();
"""
PRIVATE = """
IDBFactory.prototype.open = function () { throw new DOMException('The operation is insecure.', 'SecurityError'); };
"""
CANNOT_SAVE_FA = "پیشرفت شما ذخیره نمی‌شود"


def popup_text(page):
    out = page.query("get /Canvas/MassageMan/Text:Text.text")
    return out.split(" = ", 1)[1].strip() if " = " in out else ""


def popup_shown(page, seconds=5):
    try:
        page.wait_for("Module.ccall('sangar_query','string',['string'],['active /Canvas/MassageMan'])"
                      ".trim().endsWith(' active')", seconds, "the popup")
        return True
    except RuntimeError:
        return False


webcheck.need_build()
srv, base = webcheck.serve_static()

# --- A full quota, then room again ---
page = Browser()
try:
    page.call("Page.addScriptToEvaluateOnNewDocument", source=QUOTA)
    page.open(base + "index.html?nosw")
    webcheck.start_city(page)
    webcheck.settle(page)
    page.js("window.sangarRefuse = true")
    webcheck.upgrade(page, 0, "/City/CityPart1/Building05/Tap")
    check(popup_shown(page), "the refused flush shows the message popup")
    check(CANNOT_SAVE_FA in popup_text(page), "with the \"cannot be saved\" text of a full disk")
    check(page.js("Module.sangarSaves") == "refused", "the page knows its storage refuses")
    check(any("the storage refuses it (QuotaExceededError" in line for line in page.console),
          "the game's log says why")
    page.pump(4)  # the page tries again meanwhile, and is refused again
    told = sum("save: progress cannot be saved" in line for line in page.console)
    check(told == 1, "told once, though every retry is refused (%d)" % told)

    # The game plays on: the building stands, the city takes taps again.
    check(webcheck.level_of(page, 5) == 1, "the upgrade happened all the same")
    webcheck.clear_panels(page)
    page.wait_for("Module.ccall('sangar_query','string',['string'],['get TopGameMan.GamePlayState'])"
                  ".indexOf('= 1') >= 0", 5, "the city to take taps again")
    check(True, "the city is playable again")
    webcheck.upgrade(page, 0, "/City/CityPart1/Building05/Tap")
    check(webcheck.level_of(page, 5) == 2, "and a second upgrade goes through while refused")

    page.js("window.sangarRefuse = false")
    page.wait_for("Module.sangarSaves == 'ok'", 10, "the retry to be stored")
    webcheck.stored_everything(page)
    check(any("save: progress saved again" in line for line in page.console),
          "once there is room again the next try stores it, and the game says so")
    page.kill()
    page.start()
    page.open(base + "index.html?nosw")
    page.query("load 2")
    webcheck.city_ready(page)
    check(webcheck.level_of(page, 5) == 2, "what was played while refused is kept after a kill")
finally:
    page.close()

# --- Private mode: IndexedDB cannot be opened at all ---
page = Browser()
try:
    page.call("Page.addScriptToEvaluateOnNewDocument", source=PRIVATE)
    page.open(base + "index.html?nosw")
    check(page.js("Module.sangarSaves") == "unreadable", "the game starts though its storage cannot be opened")
    page.query("saved wordGameLevel = 0")
    page.query("save wordGameLevel")
    check(popup_shown(page), "the first save shows the popup, in the main menu")
    check(CANNOT_SAVE_FA in popup_text(page), "with the \"cannot be saved\" text")
    webcheck.start_city(page)
    webcheck.upgrade(page, 0, "/City/CityPart1/Building05/Tap")
    check(webcheck.level_of(page, 5) == 1, "the game plays on: a building is bought with nothing stored")
    told = sum("save: progress cannot be saved" in line for line in page.console)
    check(told == 1, "told once (%d)" % told)
finally:
    page.close()
    srv.shutdown()
webcheck.finish()
