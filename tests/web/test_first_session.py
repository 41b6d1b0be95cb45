"""The first session by touch at a phone's shape (tests/web/first_session.py): every step is done
as written, the game's numbers after each step are the desktop session's, and every screenshot
shows a drawn game at the phone's full resolution, each step a different picture."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import first_session  # noqa: E402
import webtest  # noqa: E402

# money, glory and word level after each step: what the desktop's scripted session shows. The
# page runs on the real clock, so once the first building stands its income (5 a minute) may come
# in between steps: a few minutes' worth more money is the same session.
EXPECTED = [
    ("none", "none", "none"),
    ("1200", "20", "0"),
    ("1200", "20", "0"),
    ("800", "100", "0"),
    ("800", "100", "0"),
    ("1800", "125", "1"),
    ("1800", "125", "1"),
]
INCOME_PER_MINUTE = 5


def same_numbers(values, expected, step):
    money, glory, level = values
    if (glory, level) != expected[1:]:
        return False
    if step < 4 or money == expected[0]:
        return money == expected[0]
    extra = int(money) - int(expected[0]) if money.isdigit() else -1
    return 0 <= extra <= 3 * INCOME_PER_MINUTE and extra % INCOME_PER_MINUTE == 0


def main():
    why = webtest.missing_for_browser()
    if why:
        webtest.skip(why)
    broken = webtest.missing_build()
    if broken:
        print("FAIL: " + broken)
        return 1
    out_dir = os.environ.get("SANGAR_TEST_OUT") or os.path.join(tempfile.gettempdir(), "sangar-first-session")
    with webtest.Site() as site:
        with_server = site.server_origin is not None
        done, error = first_session.play(site.url(), out_dir)
    faults = []
    if error:
        faults.append(error)
    w, h, ratio = browser.PHONE
    for n, ((path, money, glory, level, note), expected) in enumerate(zip(done, EXPECTED), 1):
        if not same_numbers((money, glory, level), expected, n):
            faults.append("step %d: money, glory, word level %s, expected %s" % (n, (money, glory, level), expected))
        blank = webtest.blank_reason(path, (w * ratio, h * ratio))
        if blank:
            faults.append("step %d: %s" % (n, blank))
        if n > 1:
            share = webtest.changed_share(done[n - 2][0], path)
            if share < 0.02:
                faults.append("step %d: the picture hardly changed from the step before (%.1f%%)" % (n, 100 * share))
    if len(done) == len(first_session.STEPS) and with_server and "from the server" not in (done[-1][4] or ""):
        faults.append("the hub did not show the server's operations: %s" % done[-1][4])
    print("checked: %d of %d steps done by touch at %dx%d CSS px, ratio %d; numbers as on the desktop; "
          "screenshots %dx%d, drawn, each step a new picture; the hub's list %s (in %s)"
          % (len(done), len(first_session.STEPS), w, h, ratio, w * ratio, h * ratio,
             "from our server on the page's origin" if with_server else "not checked (no server built)", out_dir))
    for f in faults:
        print("FAIL: " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
