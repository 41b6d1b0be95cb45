"""The page's fonts are cut to the characters the game can show (cmake/Web.cmake): every character
of the game's sources (its texts, in every language it speaks, and its icons, which the sources
write as \\U escapes) must be in one of the cut fonts, or the page would draw it as an empty box
where the desktop draws it.

    python3 tests/web/font_coverage.py CUT_FONT.ttf [CUT_FONT.ttf ...]
"""
import os
import re
import sys

from fontTools.ttLib import TTFont

REPO = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
FOLDERS = ["src", "apps"]
# Characters that are never drawn: line ends and tabs, and the byte order mark.
NOT_DRAWN = {"\n", "\r", "\t", "\ufeff"}
# A character written as an escape in a C++ string: \uXXXX or \UXXXXXXXX.
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def game_characters():
    """Each character of the game's sources, with one file that holds it."""
    seen = {}
    for folder in FOLDERS:
        for root, _, files in os.walk(os.path.join(REPO, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                escaped = [chr(int(a or b, 16)) for a, b in ESCAPE.findall(text)]
                for ch in list(text) + escaped:
                    if ch not in NOT_DRAWN:
                        seen.setdefault(ch, os.path.relpath(path, REPO))
    return seen


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: font_coverage.py CUT_FONT.ttf [CUT_FONT.ttf ...]")
    have = set()
    for path in sys.argv[1:]:
        have |= set(TTFont(path).getBestCmap())
    chars = game_characters()
    missing = sorted((ch for ch in chars if ord(ch) not in have), key=ord)
    print("checked: %d characters of the game's sources against the %d of %s"
          % (len(chars), len(have), ", ".join(os.path.basename(p) for p in sys.argv[1:])))
    for ch in missing:
        print("FAIL: U+%04X %r (in %s) is not in the page's fonts" % (ord(ch), ch, chars[ch]))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
