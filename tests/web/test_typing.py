#!/usr/bin/python3
"""The phone's keyboard types into the league's sign-up fields. A tap on the name field focuses the
page's hidden field (which opens a phone's keyboard); text the keyboard inserts, Persian through
its composition events too, shows in the game's field, and so do deletions. A tap on the password
field moves the typing there, as a password; a drag is no tap and changes neither; a tap anywhere
else closes the keyboard and typing then goes nowhere; a tap on the name field again goes on from
its text. When the game closes the form by itself, the keyboard closes with it.

    /usr/bin/python3 tests/web/test_typing.py [BUILD/web]
"""
import os

import pagetest
from pagetest import active

FORM = "/Canvas/League/Card/LoginPanel"
NAME = FORM + "/UserName"
PASSWORD = FORM + "/Password"


def text_of(page, field):
    out = page.query("get %s:TextInput.text" % field).strip()
    return out.split(" = ", 1)[1] if " = " in out else ""


def keyboard(page):
    """Whether the page's hidden field has the focus (a phone's keyboard is up), and its type."""
    return page.js("(function(){var t=document.getElementById('typing');"
                   "return [document.activeElement===t, t.type, t.value];})()")


def backspace(page):
    for kind in ("rawKeyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", type=kind, key="Backspace", code="Backspace", windowsVirtualKeyCode=8)
    page.pump(0.1)


def body(checks, page, server):
    page.open(server.url())
    page.tap("/Canvas/Menu/League")
    page.pump(0.3)
    page.tap("/Canvas/League/Card/Login")
    page.pump(0.3)
    checks.check(active(page, FORM), "the league's sign-up form is open")
    checks.check(not keyboard(page)[0], "no keyboard before a field is tapped")
    title = page.where(FORM + "/Title")
    page.drag(title, page.where(NAME), seconds=0.3, steps=6)
    checks.check(not keyboard(page)[0], "a drag that ends on the name field is no tap on it")

    page.tap(NAME)
    checks.check(keyboard(page)[:2] == [True, "text"], "a tap on the name field brings up the keyboard")
    page.call("Input.insertText", text="Ali")
    page.pump(0.1)
    checks.check(text_of(page, NAME) == "Ali", "typed letters reach the name field", text_of(page, NAME))

    # A Persian word through the keyboard's composition: each step shows, and the end keeps it.
    page.call("Input.imeSetComposition", text="س", selectionStart=1, selectionEnd=1)
    page.call("Input.imeSetComposition", text="سیا", selectionStart=3, selectionEnd=3)
    page.pump(0.1)
    checks.check(text_of(page, NAME) == "Aliسیا", "a composition shows as it goes", text_of(page, NAME))
    page.call("Input.imeSetComposition", text="سیاوش", selectionStart=5, selectionEnd=5)
    page.call("Input.insertText", text="سیاوش")
    page.pump(0.1)
    checks.check(text_of(page, NAME) == "Aliسیاوش", "the finished composition is the field's text",
                 text_of(page, NAME))
    backspace(page)
    backspace(page)
    checks.check(text_of(page, NAME) == "Aliسیا", "the keyboard's delete key takes letters off the end",
                 text_of(page, NAME))
    page.screenshot(os.path.join(pagetest.shots_folder(), "typing-name.png"))

    page.tap(PASSWORD)
    kb = keyboard(page)
    checks.check(kb[:2] == [True, "password"] and kb[2] == "", "a tap on the password field types there, as a password",
                 kb)
    page.call("Input.insertText", text="رمز1234")
    page.pump(0.1)
    checks.check(text_of(page, PASSWORD) == "رمز1234", "the password field takes the text", text_of(page, PASSWORD))
    checks.check(text_of(page, NAME) == "Aliسیا", "the name field keeps its own", text_of(page, NAME))
    page.drag(title, (title[0] + 60, title[1] + 30), seconds=0.3, steps=6)
    checks.check(keyboard(page)[0], "a drag while typing leaves the keyboard up")
    shown = page.query("get %s/Text:Text.text" % PASSWORD).strip().split(" = ", 1)[-1]
    checks.check(shown == "\u2022" * 7, "the password shows as seven dots", shown)

    # A tap on the form's title, away from both fields: the keyboard goes, and so does the focus.
    page.tap(FORM + "/Title")
    kb = keyboard(page)
    checks.check(not kb[0] and kb[2] == "", "a tap elsewhere closes the keyboard and forgets the hidden text", kb)
    page.call("Input.insertText", text="zz")
    page.pump(0.1)
    checks.check(text_of(page, PASSWORD) == "رمز1234" and text_of(page, NAME) == "Aliسیا",
                 "typing with no field focused changes nothing")

    page.tap(NAME)
    kb = keyboard(page)
    checks.check(kb == [True, "text", "Aliسیا"], "the name field again: the keyboard starts from its text", kb)
    page.call("Input.insertText", text=" ک")
    page.pump(0.1)
    checks.check(text_of(page, NAME) == "Aliسیا ک", "and goes on from there", text_of(page, NAME))
    page.screenshot(os.path.join(pagetest.shots_folder(), "typing-again.png"))

    # The game closes the form by itself (as a finished sign-in does): the keyboard follows.
    page.query("call ListRanksController.HideRegOrLogin")
    page.pump(0.3)
    checks.check(not active(page, FORM), "the game closed the form")
    checks.check(not keyboard(page)[0], "the keyboard closed with it")


if __name__ == "__main__":
    pagetest.run("test_typing", body)
