/*
 * Sends the vow request to the server and stores the raw answer body. Start sends it once, but
 * UpdateNazr is also registered as an op, and each further call sends another raise.
 */
#include "online/ListNazrsControllers.h"

#include "online/OnlineClient.h"
#include "scenekit/SceneUi.h"

SG_REGISTER(ListNazrsControllers) {
    r.Field("lastAnswer", &ListNazrsControllers::lastAnswer);
    r.Field("gg_panel", &ListNazrsControllers::gg_panel);
    r.Op("UpdateNazr", &ListNazrsControllers::UpdateNazr);
    r.Op("ShowNazr", &ListNazrsControllers::ShowNazr);
    r.Op("HideNazr", &ListNazrsControllers::HideNazr);
}

void ListNazrsControllers::Start() {
    UpdateNazr();
}

void ListNazrsControllers::UpdateNazr() {
    // The callback looks the component up through this Ref, so an answer that comes after the
    // component is gone is dropped.
    sg::Ref<ListNazrsControllers> self(this);
    online::Exchange(protocol::kVowRaise, {{std::string(protocol::kFieldId), std::string(protocol::kVowId)}},
                     {}, [self](const std::string& body) {
                         if (ListNazrsControllers* vow = self.Get()) vow->lastAnswer = body;
                     });
}

void ListNazrsControllers::ShowNazr() {
    kit::Show(gg_panel, true);
}

void ListNazrsControllers::HideNazr() {
    kit::Show(gg_panel, false);
}
