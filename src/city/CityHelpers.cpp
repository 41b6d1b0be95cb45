#include "city/CityHelpers.h"

#include "city/BuildingsCollectionMan.h"
#include "city/GloryManAll.h"
#include "city/MapMan.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "platform/base/Log.h"
#include "platform/device/Clock.h"
#include "state/ValueCodec.h"

namespace city {

void BlockCityInput(sg::Scene& scene) {
    TopGameMan::GamePlayState = -1;
    for (TopGameMan* t : scene.FindComponents<TopGameMan>(true))
        t->CancelInvoke(&TopGameMan::gamePlayStateChangeStatus);
    for (BuildingsCollectionMan* c : scene.FindComponents<BuildingsCollectionMan>(true))
        c->CancelInvoke(&BuildingsCollectionMan::gamePlayStateChangeStatus);
    for (GloryManAll* g : scene.FindComponents<GloryManAll>(true))
        g->CancelInvoke(&GloryManAll::UnblockCityTaps);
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
