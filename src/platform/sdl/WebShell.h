#pragma once
// The page around the browser build: what a browser does differently from a desktop window,
// joined to the engine. The page's script (web/pre.js, web/page.js) calls the exported functions
// of WebShell.cpp; this side calls the page through small EM_ASM blocks.
//   - storage: the save folder lives in the browser's IndexedDB; each durable write of the save
//     folder asks the page to flush it there, and the page reports each flush (SaveFolder);
//   - page events: a hidden page, and a phone held upright (the page then asks to turn it), hold
//     the game and its sounds;
//   - text: a canvas never opens a phone's keyboard, so a tap on one of the game's text fields
//     focuses a hidden field of the page instead, whose text the game's field then mirrors
//     (whatever the keyboard does: composition, suggestions, deletion); a tap anywhere else, or the
//     field going away, closes the keyboard again;
//   - a query for the page's tests: where an object of the scene is on the screen, and a value.
namespace sg::desktop {
class DesktopApp;
}

namespace sg::web {

// Joins the page to the app: called once the window is open. A page that starts hidden or upright
// starts held.
void InstallWebShell(desktop::DesktopApp& app);
// After each frame: tells the page when the game's text field lost the focus by itself (its panel
// closed), so the phone's keyboard closes with it.
void AfterFrame();

}  // namespace sg::web
