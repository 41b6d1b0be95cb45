#!/usr/bin/python3
"""The page's life on a phone. In a browser that starts sound only after a gesture (as phones do),
the game's sound is held until the player's first touch, which starts it and takes the page full
screen. When the page is hidden (another tab in front) the game's time stands still and the sound
stops; shown again, both go on, with no jump for the time it was away.

    /usr/bin/python3 tests/web/test_page_events.py [BUILD/web]
"""
import os
import time

import pagetest
from pagetest import game_time

STATE = "[document.visibilityState, Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state]"


def body(checks, page, server):
    page.open(server.url())
    page.pump(0.5)
    visibility, sound = page.js(STATE)
    checks.check(sound == "suspended", "before any touch the sound waits for one", sound)
    checks.check(not page.js("!!document.fullscreenElement"), "before any touch the page is not full screen")

    # The first touch: on the menu's title, where a tap does nothing in the game.
    page.tap((page.js("innerWidth") / 2, 40))
    page.pump(0.3)
    visibility, sound = page.js(STATE)
    checks.check(sound == "running", "the first touch starts the sound", sound)
    checks.check(page.js("!!document.fullscreenElement"), "the first touch takes the page full screen")
    t0 = game_time(page)
    page.pump(0.5)
    checks.check(game_time(page) - t0 > 0.3, "the game's time runs")

    # Another tab in front: this page is hidden.
    other = page.call("Target.createTarget", url="about:blank")["targetId"]
    page.pump(0.3)
    visibility, sound = page.js(STATE)
    checks.check(visibility == "hidden", "with another tab in front the page is hidden", visibility)
    checks.check(sound == "suspended", "a hidden page is quiet", sound)
    t0 = game_time(page)
    page.pump(1.5)
    held = game_time(page) - t0
    checks.check(held < 0.01, "a hidden page's game time stands still", "%.3f s went by" % held)
    checks.check(any(line == "page: the game waits" for line in page.console), "the game says it waits")

    page.call("Target.closeTarget", targetId=other)
    back = time.time()
    t0 = game_time(page)
    page.pump(0.8)
    visibility, sound = page.js(STATE)
    ran = game_time(page) - t0
    wall = time.time() - back
    checks.check(visibility == "visible", "the other tab closed, the page shows again", visibility)
    checks.check(sound == "running", "shown again, the sound goes on", sound)
    checks.check(0.3 < ran <= wall + 0.02, "shown again, the game's time runs on from where it stood",
                 "%.3f s of game time in %.3f s" % (ran, wall))
    page.screenshot(os.path.join(pagetest.shots_folder(), "page-shown-again.png"))


if __name__ == "__main__":
    pagetest.run("test_page_events", body, autoplay=False)
