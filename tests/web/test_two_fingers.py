#!/usr/bin/python3
"""Two fingers fly the drone at once: a thumb holds the stick forward while another finger swipes
across the right half, which turns the drone, so a tank ahead slides across the view. Both ways
round: the thumb down first, and the swipe down first (the stick then takes the second finger).
Lifting both lets the stick go.

    /usr/bin/python3 tests/web/test_two_fingers.py [BUILD/web]
"""
import os
import re

import pagetest
from pagetest import active

STICK = "/Canvas/Flight/FlightPanel/Variable Joystick"  # its name has a space: found by position
TANK = "/Field/Tank02"


def tank_x(page):
    m = re.search(r" at (\S+) (\S+) of (\d+)", page.query("where " + TANK))
    return float(m.group(1)) / float(m.group(3)) if m else None  # across the screen, 0..1


def fly(page):
    page.tap("/Canvas/Menu/Drone")
    page.wait_for("Module.ccall('sangar_query','string',['string'],['active /Canvas/Hub/Fly'])"
                  ".indexOf(' active') > 0", 30, "the drone's hub")
    page.tap("/Canvas/Hub/Fly")
    page.pump(0.5)


def stick(page):
    held = page.query("get Joystick.held").strip().endswith("true")
    vertical = float(page.query("get Joystick.vertical").split("=")[1])
    return held, vertical


def body(checks, page, server):
    page.open(server.url())
    fly(page)
    checks.check(active(page, "/Canvas/Flight/FlightPanel"), "the flight panel is up")
    w, h = page.js("[innerWidth, innerHeight]")
    unit = h / 720.0
    # The stick's middle sits 200 units from the bottom-left corner.
    on_stick = (200 * unit, h - 200 * unit)
    on_right = (w * 0.75, h * 0.45)
    # The second swipe goes back the other way, so the tank stays in sight.
    for order, way in (("the thumb first", -1), ("the swipe first", 1)):
        start = tank_x(page)
        thumb, swipe = (0, 1) if order == "the thumb first" else (1, 0)
        first = (thumb, on_stick) if thumb == 0 else (swipe, on_right)
        second = (swipe, on_right) if thumb == 0 else (thumb, on_stick)
        page.touch("touchStart", [first])
        page.pump(0.1)
        page.touch("touchStart", [first, second])
        page.pump(0.1)
        for k in range(1, 13):
            points = {thumb: (on_stick[0], on_stick[1] - 12 * unit * min(k, 8)), swipe: (on_right[0] + way * 9 * k, on_right[1])}
            page.touch("touchMove", sorted(points.items()))
            page.pump(0.04)
        held, vertical = stick(page)
        checks.check(held and vertical > 0.4, "%s: the stick is held forward" % order,
                     "held %s, vertical %.2f" % (held, vertical))
        turned = tank_x(page)
        checks.check(start is not None and turned is not None and abs(turned - start) > 0.08,
                     "%s: the swipe turned the drone (a tank ahead slid across the view)" % order,
                     "from %s to %s" % (start, turned))
        page.screenshot(os.path.join(pagetest.shots_folder(), "two-fingers-%s.png" % order.replace(" ", "-")))
        page.touch("touchEnd", [])
        page.pump(0.3)
        held, vertical = stick(page)
        checks.check(not held and vertical == 0, "%s: both fingers up, the stick lets go" % order)
        page.pump(0.5)


if __name__ == "__main__":
    pagetest.run("test_two_fingers", body)
