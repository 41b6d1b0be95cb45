#include "scenekit/MassageMan.h"

#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "scenekit/ObjHider.h"
#include "scenekit/TranslateMan.h"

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
    popup->SetActive(true);
    sg::GameObject* field = popup;
    if (auto* man = popup->GetComponent<MassageMan>(); man && man->txt_mas) field = man->txt_mas.Get();
    if (auto* t = field->GetComponentInChildren<sg::Text>(true)) t->text = text;
}

void ShowPoolMessage(sg::GameObject* popup, const TranslateMan* translateMan, int id) {
    ShowTextMessage(popup, translateMan ? translateMan->PoolText(id) : std::string());
}
