#include "city/CityHelpers.h"

#include "city/BuildingsCollectionMan.h"
#include "city/GloryManAll.h"
#include "city/MapMan.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "platform/device/Clock.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/ValueCodec.h"

namespace city {

void Show(const sg::ObjectRef& obj, bool on) {
    Show(obj.Get(), on);
}

void Show(sg::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void SetLabel(const sg::ObjectRef& obj, const std::string& text) {
    if (!obj) return;
    sg::Text* t = obj->GetComponent<sg::Text>();
    if (!t) t = obj->GetComponentInChildren<sg::Text>(true);
    if (!t) {
        sg::Log::Write("city: " + obj->Path() + " has no text field for \"" + text + "\"");
        return;
    }
    t->text = text;
}

void SetFill(const sg::ObjectRef& obj, float amount) {
    if (!obj) return;
    sg::Image* img = obj->GetComponent<sg::Image>();
    if (!img) img = obj->GetComponentInChildren<sg::Image>(true);
    if (!img) {
        sg::Log::Write("city: " + obj->Path() + " has no image to fill");
        return;
    }
    img->SetFillAmount(amount);
}

void BlockCityInput(sg::Scene& scene) {
    TopGameMan::GamePlayState = -1;
    for (TopGameMan* t : scene.FindComponents<TopGameMan>(true)) t->CancelInvoke("gamePlayStateChangeStatus");
    for (BuildingsCollectionMan* c : scene.FindComponents<BuildingsCollectionMan>(true))
        c->CancelInvoke("gamePlayStateChangeStatus");
    for (GloryManAll* g : scene.FindComponents<GloryManAll>(true)) g->CancelInvoke("UnblockCityTaps");
}

float CityIncome(const MapMan* map, int minutes) {
    float sum = 0;
    if (!map) return sum;
    for (const OnBuildingMan* b : map->Buildings())
        if (b && b->building_level > 0)
            sum += b->incomePerMin * static_cast<float>(b->building_level) * static_cast<float>(minutes);
    return sum;
}

std::string CollectStampNow() {
    sg::DateTime now = sg::Clock::Now();
    return ValueCodec::FormatStamp(now.day, now.hour, now.minute);
}

std::string TodayText() {
    return ValueCodec::FormatInt(ValueCodec::DayOfMonth(sg::Clock::Now()));
}

}  // namespace city
