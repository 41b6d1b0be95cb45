/*
 * Decides when a raid begins and over which building. Start sets a repeating look, and each look
 * runs TryRaid, which goes through its refusals first and changes nothing until all of them have
 * passed. It then hands the chosen building to the map through ExpPos, has the collector prepare
 * the raid's data, stores the day and starts the event.
 */
#include "city/RaidStarter.h"

#include <vector>

#include "city/BuildingsCollectionMan.h"
#include "city/CityHelpers.h"
#include "city/CityHold.h"
#include "city/MapMan.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "platform/base/Log.h"
#include "platform/device/Clock.h"
#include "platform/device/Random.h"
#include "state/SaveAndLoad.h"
#include "state/ValueCodec.h"

SG_REGISTER(RaidStarter) {
    r.Op("LookForRaid", &RaidStarter::LookForRaid);
    r.Op("TryRaid", &RaidStarter::TryRaid);
    r.Field("map", &RaidStarter::map);
    r.Field("collector", &RaidStarter::collector);
    r.Field("top", &RaidStarter::top);
}

void RaidStarter::Start() {
    InvokeRepeating(&RaidStarter::LookForRaid, kFirstLookAfter, kLookEvery);
}

void RaidStarter::LookForRaid() {
    TryRaid();
}

bool RaidStarter::FoughtToday() {
    SaveAndLoad::LoadEvent_defence_timer();
    const auto& saved = SaveAndLoad::event_defence_timer;
    return saved && ValueCodec::IsSameDayOfMonth(*saved, sg::Clock::Now());
}

bool RaidStarter::TryRaid() {
    if (!map || !collector) return false;
    if (!city::Playable(map->scene()) || map->isShoot) return false;
    if (top && top->InModeDef != 0) return false;
    // EventObject entries 2 to 5 are tested, and the size check keeps a shorter list from being
    // read past its end.
    for (size_t k = 2; k <= 5 && k < map->EventObject.size(); ++k)
        if (map->EventObject[k] && map->EventObject[k]->activeSelf()) return false;  // one raid at a time
    std::vector<int> built;
    const std::vector<OnBuildingMan*> buildings = map->Buildings();
    // Keeps indexes, not pointers. With levels 0, 2, 0, 1 the list is {1, 3}; a draw of 1 then
    // sets ExpPos to 3.
    for (size_t i = 0; i < buildings.size(); ++i)
        if (buildings[i] && buildings[i]->building_level > 0) built.push_back(static_cast<int>(i));
    if (built.empty() || FoughtToday()) return false;

    map->ExpPos = built[sg::Random::Int(0, static_cast<int>(built.size()) - 1)];
    collector->SetAllDataDescEventDefence();
    SaveAndLoad::event_defence_timer = city::TodayText();
    SaveAndLoad::SaveEvent_defence_timer();
    sg::Log::Write("raid over building " + std::to_string(map->ExpPos));
    map->DefenceEvent();
    return true;
}
