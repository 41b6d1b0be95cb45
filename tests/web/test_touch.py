#!/usr/bin/python3
"""Taps land where the finger is at every shape of phone. At 19.5:9, 16:9 and 4:3, and again after
the phone was turned upright and back, the canvas is the screen's size at its pixel ratio, the
game lays out on that size, and a finger just outside the league button opens nothing while one
just inside it opens the league. Held upright, the page shows "turn your phone" and the game
waits. In the air-defence scene a tap far from where a drag lifted leaves the gun's aim where it
was: the press's frame carries no movement.

    /usr/bin/python3 tests/web/test_touch.py [BUILD/web]
"""
import os
import re

import pagetest
from pagetest import active, game_time, shape

LEAGUE = "/Canvas/Menu/League"
PANEL = "/Canvas/League"
SHAPES = [("19.5:9", 844, 390, 3), ("16:9", 640, 360, 2), ("4:3", 1024, 768, 2)]


def screen_size(page):
    m = re.search(r" of (\d+) (\d+)", page.query("where /Canvas"))
    return (int(m.group(1)), int(m.group(2))) if m else None


def canvas_follows(checks, page, label, w, h, ratio):
    box = page.js("(function(){var c=Module.canvas,r=c.getBoundingClientRect();"
                  "return [c.width,c.height,r.left,r.top,r.width,r.height,innerWidth,innerHeight];})()")
    want = (round(w * ratio), round(h * ratio))
    checks.check((box[0], box[1]) == want, "%s: the canvas is %dx%d pixels" % (label, *want), box[:2])
    checks.check(box[2:6] == [0, 0, w, h], "%s: the canvas covers the %dx%d screen" % (label, w, h), box[2:])
    checks.check(screen_size(page) == want, "%s: the game lays out on the canvas's size" % label, screen_size(page))


def taps_land(checks, page, label, w, h):
    unit = h / 720.0  # CSS pixels per reference unit: the UI scales with the screen's height
    x, y = page.where(LEAGUE)
    inward = 1 if x < w / 2 else -1  # towards the middle, where the menu's background is bare
    page.tap((x + inward * 122 * unit, y))  # the button is 220 units wide: 12 units past its edge
    page.tap((x, y - 47 * unit))  # and 70 high: 12 units above it
    page.pump(0.2)
    checks.check(not active(page, PANEL), "%s: a finger just outside the league button opens nothing" % label)
    page.tap((x + inward * 98 * unit, y + 23 * unit))  # 12 units inside its inner edge, 12 above its bottom
    page.pump(0.3)
    opened = active(page, PANEL)
    checks.check(opened, "%s: a finger just inside the league button opens the league" % label)
    page.screenshot(os.path.join(pagetest.shots_folder(), "touch-%s.png" % label.replace(":", "x")))
    if opened:
        page.tap("/Canvas/League/Card/Close")
        page.pump(0.3)
        checks.check(not active(page, PANEL), "%s: its close button closes it" % label)


def body(checks, page, server):
    page.open(server.url())
    for label, w, h, ratio in SHAPES:
        shape(page, w, h, ratio)
        canvas_follows(checks, page, label, w, h, ratio)
        taps_land(checks, page, label, w, h)

    # Turned upright: the page asks for the phone to be turned and the game waits behind it.
    shape(page, 390, 844, 3)
    turn = page.js("getComputedStyle(document.getElementById('turn')).display")
    checks.check(turn == "flex", "upright: the \"turn your phone\" screen shows", turn)
    page.screenshot(os.path.join(pagetest.shots_folder(), "touch-upright.png"))
    t0 = game_time(page)
    page.pump(1.0)
    held = game_time(page) - t0
    checks.check(held < 0.05, "upright: the game's time stands still", "%.3f s went by" % held)
    # And sideways again: the game goes on, on the new size, and taps land.
    shape(page, 844, 390, 3)
    turn = page.js("getComputedStyle(document.getElementById('turn')).display")
    checks.check(turn == "none", "sideways again: the \"turn your phone\" screen is gone", turn)
    t0 = game_time(page)
    page.pump(0.6)
    checks.check(game_time(page) - t0 > 0.3, "sideways again: the game's time runs")
    canvas_follows(checks, page, "turned back", 844, 390, 3)
    taps_land(checks, page, "turned back", 844, 390)

    # The air-defence gun turns with a drag on the sky; a tap far from where the drag lifted is
    # a press that lands without moving the aim.
    page.tap("/Canvas/Menu/Defence")
    page.wait_for("Module.ccall('sangar_query','string',['string'],['active /DefencePlay/Canvas/Help/Card/Hide'])"
                  ".indexOf(' active') > 0", 30, "the defence scene")
    page.tap("/DefencePlay/Canvas/Help/Card/Hide")
    page.pump(0.3)
    aim = lambda: page.query("get PlayerGunController.targetRotation").strip()
    before = aim()
    page.drag((250, 150), (330, 150), seconds=0.5, steps=10)
    page.pump(0.3)
    dragged = aim()
    checks.check(dragged != before, "defence: a drag on the sky turns the gun", dragged)
    for point in [(800, 350), (60, 60), (420, 300)]:
        page.tap(point)
    page.pump(0.3)
    checks.check(aim() == dragged, "defence: taps far from where the drag lifted leave the aim", aim())


if __name__ == "__main__":
    pagetest.run("test_touch", body)
