/*
 * Shows one-line messages in a popup that hides itself. The free functions activate the popup and
 * set its text, and Update then counts frames through SelfHideTick until HideMe switches it off.
 * Failed saves take the same path through a listener set up before any scene exists, which is why
 * it looks up the current scene and its components at each call.
 */
#include "scenekit/MassageMan.h"

#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "scenekit/ObjHider.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveJournal.h"

namespace {

// When progress cannot be saved, the running scene's message popup says so (once; the store
// tries again at every save and tells again only after a save has worked in between).
const bool kSaveAlarm = [] {
    SaveJournal::SetFailureListener([] {
        sg::Scene* scene = sg::Engine::CurrentScene();
        if (!scene) return;
        // The popup is inactive between messages, so the search has to take in hidden objects too.
        auto popups = scene->FindComponents<MassageMan>(true);
        auto texts = scene->FindComponents<TranslateMan>(true);
        if (popups.empty() || texts.empty()) return;
        ShowPoolMessage(&popups.front()->gameObject(), texts.front(), TextPool::kCannotSave);
    });
    return true;
}();

}  // namespace

SG_REGISTER(MassageMan) {
    r.Op("HideMe", &MassageMan::HideMe);
    r.Field("delay", &MassageMan::delay);
    r.Field("timer", &MassageMan::timer);
    r.Field("massage", &MassageMan::massage);
}

void MassageMan::Update() {
    if (SelfHideTick(timer, delay)) HideMe();
}

void MassageMan::HideMe() {
    sg::Log::Write("hide me");
    gameObject().SetActive(false);
}

void ShowTextMessage(sg::GameObject* popup, const std::string& text) {
    if (!popup) {
        sg::Log::Write("message popup missing: " + text);
        return;
    }
    // The timer is not touched: with a delay of 3, a message that arrives 2 s into another one
    // stays for about 1 s.
    popup->SetActive(true);
    sg::GameObject* field = popup;
    // Without a MassageMan or its txt_mas the search for a Text starts at the popup itself.
    if (auto* man = popup->GetComponent<MassageMan>(); man && man->txt_mas) field = man->txt_mas.Get();
    if (auto* t = field->GetComponentInChildren<sg::Text>(true)) t->text = text;
}

void ShowPoolMessage(sg::GameObject* popup, const TranslateMan* translateMan, int id) {
    // Without a text manager the popup still opens, with empty text.
    ShowTextMessage(popup, translateMan ? translateMan->PoolText(id) : std::string());
}
