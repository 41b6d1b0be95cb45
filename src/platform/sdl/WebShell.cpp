// Built only for the browser; the desktop build compiles this file to nothing.
#ifdef __EMSCRIPTEN__
#include "platform/sdl/WebShell.h"

#include <emscripten.h>

#include <string>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Time.h"
#include "platform/device/SaveFolder.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/TextInput.h"

namespace sg::web {
namespace {

desktop::DesktopApp* g_app = nullptr;
// The field the page's hidden field types into, as the page was last told.
Ref<TextInput> g_typing;

// What kind of field the page's hidden field stands for: 0 none, 1 text, 2 masked (a password:
// the phone's keyboard then suggests nothing and keeps nothing).
int KindOf(const TextInput* field) {
    return field ? (field->masked ? 2 : 1) : 0;
}

// The text field a press at a point of the canvas (fractions of its box from the top left) goes
// to: the nearest object up from the topmost UI element there that handles presses, when it is a
// text field, as the press itself finds it.
TextInput* FieldAt(float x, float y) {
    Scene* scene = Engine::CurrentScene();
    if (!scene || !g_app) return nullptr;
    const Vec2 px = g_app->input().FromNormalised(x, y);
    for (GameObject* o = scene->System<EventSystem>().RaycastUI(px); o; o = o->Parent()) {
        bool handles = false;
        for (auto& c : o->Components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* field = dynamic_cast<TextInput*>(c.get())) return field;
            handles = handles || dynamic_cast<PointerHandler*>(c.get()) != nullptr;
        }
        if (handles) return nullptr;
    }
    return nullptr;
}

}  // namespace

void InstallWebShell(desktop::DesktopApp& app) {
    g_app = &app;
    // A page opened in a background tab, or on a phone held upright, starts held: it hears of
    // neither until the state changes.
    if (EM_ASM_INT({ return document.hidden ? 1 : 0; })) app.SetPageHidden(true);
    if (EM_ASM_INT({ return matchMedia('(orientation: portrait)').matches ? 1 : 0; }))
        app.SetPageUpright(true);
    // Tells the page the game is running: it hides the loading bar and starts listening.
    EM_ASM({
        if (Module.sangarStarted) Module.sangarStarted();
    });
}

void AfterFrame() {
    TextInput* now = TextInput::Focused();
    if (now == g_typing.Get()) return;
    g_typing = now;
    // The game moved the focus by itself: the page follows (it closes the keyboard for none, and
    // takes the new field's text for another).
    EM_ASM(
        {
            if (Module.sangarTextFocus) Module.sangarTextFocus($0);
        },
        KindOf(now));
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

// The phone was turned upright (the page shows "turn your phone" over the game) or back.
EMSCRIPTEN_KEEPALIVE void sangar_page_upright(int upright) {
    if (sg::web::g_app) sg::web::g_app->SetPageUpright(upright != 0);
}

// A finger (or the mouse) lifted at a point of the canvas, in fractions of its box from the top
// left. On a text field, that field takes the focus and the page opens the phone's keyboard on its
// hidden field; anywhere else the focused field lets it go and the keyboard closes. The kind of
// field: 0 none, 1 text, 2 masked.
EMSCRIPTEN_KEEPALIVE int sangar_text_tap(float x, float y) {
    sg::TextInput* field = sg::web::FieldAt(x, y);
    if (field) {
        field->Focus();
    } else if (sg::TextInput* focused = sg::TextInput::Focused()) {
        focused->Blur();
    }
    sg::web::g_typing = field;
    return sg::web::KindOf(field);
}

// The focused field's text, which the page's hidden field starts from.
EMSCRIPTEN_KEEPALIVE const char* sangar_text_value() {
    static std::string value;
    const sg::TextInput* field = sg::TextInput::Focused();
    value = field ? field->text() : std::string();
    return value.c_str();
}

// The whole text of the page's hidden field, after each change the phone's keyboard made to it
// (a letter, a composition step, a suggestion taken, a deletion): the focused field shows it,
// within its limit.
EMSCRIPTEN_KEEPALIVE void sangar_text_set(const char* utf8) {
    if (sg::TextInput* field = sg::TextInput::Focused()) field->SetText(utf8 ? utf8 : "");
}

// The page's hidden field lost the focus (the keyboard's own "done", the page hidden): the game's
// field lets it go too, so the next tap on it opens the keyboard again.
EMSCRIPTEN_KEEPALIVE void sangar_text_blur() {
    if (sg::TextInput* field = sg::TextInput::Focused()) field->Blur();
    sg::web::g_typing = nullptr;
}

// The game's time in seconds, for the page's tests: it stands still while the page is held.
EMSCRIPTEN_KEEPALIVE double sangar_game_time() {
    return sg::Time::time;
}

}  // extern "C"
#endif  // __EMSCRIPTEN__
