"""A new player's first session in a phone's browser, played by touch: the same steps as the
desktop's scripted session (`make play` without a display): the menu, the city's opening, the
first building bought and built, a word level won, the city it pays into, and the headquarters
with the server's operations. Every press is a finger on the point where the game says its object
is (`where`); the game is only looked at through the page's query, never driven by it.

    /usr/bin/python3 tests/web/first_session.py [OUT_DIR]

serves build/web with our game server (tests/web/webtest.py), writes a screenshot of each step and
the page's console (page.log) to OUT_DIR (default build/demo-web), and prints what happened.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import webtest  # noqa: E402


class StepFailed(Exception):
    pass


class Player:
    """A finger on the game's page, and eyes on what the page says."""

    def __init__(self, page):
        self.page = page

    def ask(self, line):
        return self.page.query(line).strip()

    def active(self, ref):
        return self.ask("active " + ref).endswith(" active")

    def value(self, ref):
        out = self.ask("get " + ref)
        return out.split(" = ", 1)[1] if " = " in out else None

    def saved(self, name):
        out = self.ask("saved " + name)
        return out.split(" = ", 1)[1] if out.startswith(name + " = ") else "none"

    def rows(self):
        """Rows of the hub's list."""
        value = self.value("ListNewsController.rows")
        return int(value) if value and value.isdigit() else 0

    def wait(self, test, what, seconds=30):
        end = time.time() + seconds
        while time.time() < end:
            if test():
                return
            self.page.pump(0.1)
        raise StepFailed("waited %d s for %s" % (seconds, what))

    def wait_active(self, ref, seconds=30):
        self.wait(lambda: self.active(ref), ref + " to show", seconds)

    def at_rest(self, ref, seconds=30):
        """The CSS point of REF once it has stopped moving (a camera gliding, a panel opening):
        where a player's finger would land on it."""
        end = time.time() + seconds
        last, still = None, 0
        while time.time() < end:
            try:
                point = self.page.where(ref)
            except RuntimeError:
                point = None
            # Still over two looks in a row: on a slow software-drawn page one look can fall
            # between two frames of a glide.
            moved = not (point and last and abs(point[0] - last[0]) < 0.5 and abs(point[1] - last[1]) < 0.5)
            still = 0 if moved else still + 1
            if still >= 2:
                return point
            last = point
            self.page.pump(0.15)
        raise StepFailed("waited %d s for %s to come to rest" % (seconds, ref))

    def tap(self, ref):
        self.wait_active(ref)
        self.page.tap(self.at_rest(ref))

    def trace(self, keys, step=0.07):
        """One finger down on the first key, across the others, and up: a traced word."""
        points = [self.page.where(k) for k in keys]
        self.page.touch("touchStart", [(0, points[0])])
        self.page.pump(step)
        for p in points[1:]:
            self.page.touch("touchMove", [(0, p)])
            self.page.pump(step)
        self.page.touch("touchEnd", [])
        self.page.pump(step)


def step_menu(p):
    p.wait_active("/Canvas/Menu/City")
    p.page.pump(0.5)


def step_city_opening(p):
    # The bombing begins at 7 s and slows the game to a tenth; the city is playable again after
    # about 41 s of real time.
    p.tap("/Canvas/Menu/City")
    p.wait(lambda: p.value("TopGameMan.GamePlayState") == "1" and p.active("/Canvas/AreaBar/Area0"),
           "the opening to end", 120)
    p.page.pump(1)


def step_upgrade_panel(p):
    p.tap("/Canvas/AreaBar/Area0")  # the camera glides to the old quarter
    p.wait(lambda: p.value("MapMan.isShoot") == "true", "the camera to set off for the quarter", 15)
    p.wait(lambda: p.value("MapMan.isShoot") == "false", "the camera to reach the quarter", 30)
    p.tap("/City/CityPart1/Building05/Tap")
    p.wait_active("/Canvas/UpdateMainPanel")
    p.page.pump(0.3)


def step_built(p):
    p.tap("/Canvas/UpdateMainPanel/Card/Build")
    p.wait(lambda: p.saved("buildings_levels").split(",")[5:6] == ["1"], "the building to be bought")
    p.page.pump(1)


def close_cards(p):
    """The city's cards that hold its taps behind a dimmer (the city level's word after a
    building, the glory card, its invitation to attack once glory reaches 50): a player closes
    them before using the city's menu."""
    for card in ("/Canvas/LevelUpHelper/Close", "/Canvas/Glory/Close"):
        if p.active(card):
            p.tap(card)
            p.page.pump(0.3)


def step_word_won(p):
    close_cards(p)
    p.tap("/Canvas/Extras/Games")
    p.tap("/Canvas/Games/Card/WordGame")
    p.tap("/MapCanvas/LevelMap/Path/Level00")
    p.tap("/StoryCanvas/Story/Card/Start")
    p.wait_active("/Board/Keys/Key2")
    p.page.pump(0.3)
    p.trace(["/Board/Keys/Key0", "/Board/Keys/Key1", "/Board/Keys/Key2"])
    p.page.pump(3)
    p.trace(["/Board/Keys/Key2", "/Board/Keys/Key0", "/Board/Keys/Key1"])
    p.wait_active("/BoardCanvas/WinPanel/Card/City", 15)
    p.page.pump(2)


def step_city_paid(p):
    p.tap("/BoardCanvas/WinPanel/Card/City")
    p.wait_active("/Canvas/MenuBar")
    p.page.pump(3)


def step_hub(p):
    # The city pays what its buildings made while the player was away (a whole minute of the
    # real clock, which may pass during the word level) on a panel of its own: collected first.
    if p.active("/Canvas/WelcomeBack"):
        p.tap("/Canvas/WelcomeBack/Card/Collect")
        p.wait(lambda: not p.active("/Canvas/WelcomeBack"), "the welcome-back panel to close")
    close_cards(p)
    # The hub asks our server for its operations; without one its list says it cannot reach it.
    p.tap("/Canvas/MenuBar/Headquarters")
    p.wait(lambda: p.rows() > 0 or p.active("/Canvas/Menu/ServerDown"), "the hub's list", 30)
    p.page.pump(1)
    rows = p.rows()
    return "%d operations from the server" % rows if rows else "the server cannot be reached"


STEPS = [
    ("01-menu.png", "the main menu", step_menu),
    ("02-city-opening.png", "the city's opening: the quiet city, the bombing and the ruins", step_city_opening),
    ("03-upgrade-panel.png", "the old quarter and the first building's upgrade panel", step_upgrade_panel),
    ("04-built.png", "the first building bought and built", step_built),
    ("05-word-won.png", "the first word level won (two words traced across the letter keys)", step_word_won),
    ("06-city-paid.png", "back in the city, paid for the won level", step_city_paid),
    ("07-hub.png", "the headquarters: news and operations from the server", step_hub),
]


def play(url, out_dir, shape=browser.PHONE, say=print):
    """Plays the session on the page at URL; a list of (file, money, glory, word level, note) per
    step done, and the error that stopped it (or None)."""
    os.makedirs(out_dir, exist_ok=True)
    for name, _, _ in STEPS:
        path = os.path.join(out_dir, name)
        if os.path.exists(path):
            os.remove(path)
    done, error = [], None
    with open(os.path.join(out_dir, "page.log"), "w") as log:
        page = browser.Browser(shape=shape, log=log)
        try:
            page.open(url)
            player = Player(page)
            for n, (name, what, run) in enumerate(STEPS, 1):
                try:
                    note = run(player)
                except (StepFailed, RuntimeError) as e:
                    error = "step %d did not go as written (%s); stopping" % (n, e)
                    say("demo: " + error)
                    page.screenshot(os.path.join(out_dir, "failed.png"))
                    break
                path = os.path.join(out_dir, name)
                page.screenshot(path)
                values = (player.saved("money"), player.saved("glory"), player.saved("wordGameLevel"))
                done.append((path,) + values + (note,))
                say("%d. %s: money %s, glory %s, word level %s%s  [%s]"
                    % ((n, what) + values + ("; " + note if note else "", name)))
        finally:
            page.close()
    return done, error


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(webtest.REPO, "build", "demo-web")
    why = webtest.missing_for_browser() or webtest.missing_build()
    if why:
        print("cannot play: " + why)
        return 1
    with webtest.Site() as site:
        print("demo: a first session by touch in a phone's browser (%dx%d CSS px, ratio %d), "
              "one screenshot a step in %s" % (browser.PHONE + (out_dir,)))
        _, error = play(site.url(), out_dir)
    return 1 if error else 0


if __name__ == "__main__":
    sys.exit(main())
