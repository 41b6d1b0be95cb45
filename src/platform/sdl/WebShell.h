#pragma once
// The page around the browser build: what a browser does differently from a desktop window,
// joined to the engine. The page's script (web/pre.js, web/index.html) calls the exported
// functions below; this side calls the page through small EM_ASM blocks.
//   - storage: the save folder lives in the browser's IndexedDB; each durable write of the save
//     folder asks the page to flush it there, and the page reports each flush (SaveFolder);
//   - page events: a hidden page holds the game and its sounds;
//   - text: the phone's own keyboard types into a hidden field of the page, whose text goes to the
//     game's focused text field;
//   - a query for the page's tests: where an object of the scene is on the screen, and a value.
namespace sg::desktop {
class DesktopApp;
}

namespace sg::web {

// Joins the page to the app: called once the window is open.
void InstallWebShell(desktop::DesktopApp& app);

}  // namespace sg::web
