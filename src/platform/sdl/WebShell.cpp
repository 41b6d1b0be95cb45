// Built only for the browser; the desktop build compiles this file to nothing.
#ifdef __EMSCRIPTEN__
#include "platform/sdl/WebShell.h"

#include <emscripten.h>

#include <string>

#include "platform/base/Log.h"
#include "platform/device/SaveFolder.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/ui/TextInput.h"

namespace sg::web {
namespace {

desktop::DesktopApp* g_app = nullptr;

}  // namespace

void InstallWebShell(desktop::DesktopApp& app) {
    g_app = &app;
    // Tells the page the game is running: it hides the loading bar and starts listening.
    EM_ASM({
        if (Module.sangarStarted) Module.sangarStarted();
    });
}

}  // namespace sg::web

// Called by the page's script.
extern "C" {

// A flush of the save folder into IndexedDB finished: everything written before it is stored.
EMSCRIPTEN_KEEPALIVE void sangar_saves_flushed() {
    sg::SaveFolder::ReportStorage(true, {});
}

// The browser refused to store the save folder (private mode, quota): the game plays on, says so
// once, and the page tries again.
EMSCRIPTEN_KEEPALIVE void sangar_saves_refused(const char* why) {
    sg::SaveFolder::ReportStorage(false, why ? why : "refused");
}

// The page was hidden (another tab, the phone locked) or shown again.
EMSCRIPTEN_KEEPALIVE void sangar_page_hidden(int hidden) {
    if (sg::web::g_app) sg::web::g_app->SetPageHidden(hidden != 0);
}

// Text the phone's keyboard typed into the page's hidden field (a whole composition at a time,
// Persian included), or a deletion (an empty text with `erase` set).
EMSCRIPTEN_KEEPALIVE void sangar_text_typed(const char* utf8, int erase) {
    if (erase) {
        sg::TextInput::Backspace();
        return;
    }
    if (utf8 && *utf8) sg::TextInput::Type(utf8);
}

// Whether a text field of the game has the focus: the page then focuses its hidden field, which
// opens the phone's keyboard.
EMSCRIPTEN_KEEPALIVE int sangar_text_focused() {
    return sg::TextInput::Focused() != nullptr;
}

}  // extern "C"
#endif  // __EMSCRIPTEN__
