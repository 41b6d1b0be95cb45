/*
 * Turns the income of the city map into money along two paths, and draws the numbers of a raid.
 * FirstSet has to come first: it measures the time away into awayMinutes, starts the minute timer
 * and schedules the welcome-back panel when there is something to pay. EveryMinCollect then pays
 * one minute per tick, while ReturnBuildingsCollection pays awayMinutes through FirstCollect. Both
 * payments save the money and write a new collect stamp, from which the next absence is measured.
 * SetAllDataDescEventDefence stands apart and sets up an EventMan from the city level.
 */
#include "city/BuildingsCollectionMan.h"

#include <algorithm>

#include "city/CityHelpers.h"
#include "city/EventMan.h"
#include "city/MapMan.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "platform/base/Log.h"
#include "platform/device/Random.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

SG_REGISTER(BuildingsCollectionMan) {
    r.Field("man", &BuildingsCollectionMan::man);
    r.Op("FirstSet", &BuildingsCollectionMan::FirstSet);
    r.Op("EveryMinCollect", &BuildingsCollectionMan::EveryMinCollect);
    r.Op("ShowPanelReward", &BuildingsCollectionMan::ShowPanelReward);
    r.Op("ReturnBuildingsCollection", &BuildingsCollectionMan::ReturnBuildingsCollection);
    r.Op("FirstCollect", &BuildingsCollectionMan::FirstCollect);
    r.Op("gamePlayStateChangeStatus", &BuildingsCollectionMan::gamePlayStateChangeStatus);
    r.Op("HideHelpExpoOne", &BuildingsCollectionMan::HideHelpExpoOne);
    r.Op("SetAllDataDescEventDefence", &BuildingsCollectionMan::SetAllDataDescEventDefence);
    r.Field("H3_PanelReward", &BuildingsCollectionMan::H3_PanelReward);
    r.Field("txt_amount", &BuildingsCollectionMan::txt_amount);
    r.Field("EventState1Level", &BuildingsCollectionMan::EventState1Level);
    r.Field("EventState2Level", &BuildingsCollectionMan::EventState2Level);
    r.Field("EventState3Level", &BuildingsCollectionMan::EventState3Level);
    r.Field("EventState4Level", &BuildingsCollectionMan::EventState4Level);
    r.Field("awayMinutes", &BuildingsCollectionMan::awayMinutes);
    r.Getter("IncomePerMinute", &BuildingsCollectionMan::IncomePerMinute);
}

void BuildingsCollectionMan::Start() {
    Invoke(&BuildingsCollectionMan::FirstSet, kFirstSetAfter);
}

namespace {

// The city's income over `minutes` minutes, from the map the city manager shows.
float CityIncome(const TopGameMan* top, int minutes) {
    // Without a manager or a map the income is 0, so a payment then adds nothing but still renews
    // the stamp.
    const MapMan* map = top ? top->mapMan.Get() : nullptr;
    return map ? map->Income(minutes) : 0.0f;
}

}  // namespace

int BuildingsCollectionMan::MinutesAway(const std::optional<std::string>& stamp, const sg::DateTime& now) {
    auto last = stamp ? ValueCodec::ParseStamp(*stamp) : std::nullopt;
    if (!last) return 0;
    // Only the day of the month is kept: any other day pays the whole cap.
    if (last->day != now.day) return kMaxAwayMinutes;
    // Stamp 12,9,50 read on day 12 at 11:05 gives 2 * 60 + (5 - 50) = 75 minutes; the minute part
    // may be negative because the hours make up for it. A difference of 200 minutes is cut to 180.
    const int minutes = (now.hour - last->hour) * 60 + (now.minute - last->minute);
    // A stamp later than now means the clock was turned back; that earns nothing.
    return std::clamp(minutes, 0, kMaxAwayMinutes);
}

float BuildingsCollectionMan::IncomePerMinute() const {
    return CityIncome(man.Get(), 1);
}

void BuildingsCollectionMan::FirstSet() {
    // The first visit of a new game earns nothing. The decision rests on how the city opened, not
    // on the input state, which a panel in front (the glory invitation) may hold at -1 right now.
    if (!man || !man->restoredCity) return;

    SaveAndLoad::LoadBuildings_collects();
    // The time away is taken now, once: the minute payments restamp the collection, and a
    // player who reads the welcome-back panel for a while must still be paid for the time away.
    const sg::DateTime now = sg::Clock::Now();
    const auto& stamp = SaveAndLoad::buildings_collects;
    const auto last = stamp ? ValueCodec::ParseStamp(*stamp) : std::nullopt;
    if (!last) {
        sg::Log::Write("collect stamp \"" + stamp.value_or("absent") +
                       "\" is not day,hour,minute; paying nothing");
        // A fresh stamp replaces the unreadable one, so the next visit has a start to count from.
        // The minute payments below still begin.
        SaveAndLoad::buildings_collects = city::CollectStampNow();
        SaveAndLoad::SaveBuildings_collects();
        awayMinutes = 0;
    } else {
        awayMinutes = MinutesAway(stamp, now);
        if (last->day == now.day && now.hour * 60 + now.minute < last->hour * 60 + last->minute)
            sg::Log::Write("collect stamp " + *stamp + " is later than now; paying nothing");
    }

    // Started even when nothing is built yet, so a building raised later in this visit can earn
    // from the next tick.
    InvokeRepeating(&BuildingsCollectionMan::EveryMinCollect, kSecondsPerMinute, kSecondsPerMinute);

    bool anyBuilt = false;
    if (man->mapMan)
        for (const OnBuildingMan* b : man->mapMan->Buildings())
            anyBuilt = anyBuilt || (b && b->building_level > 0);
    // Nothing to pay (no building, or no whole minute away): no welcome-back panel.
    if (anyBuilt && awayMinutes > 0) Invoke(&BuildingsCollectionMan::ShowPanelReward, kWelcomeBackAfter);
}

// Adds one minute's income to the saved money and renews the stamp, so a minute paid here is not
// counted again as time away.
void BuildingsCollectionMan::EveryMinCollect() {
    const float income = IncomePerMinute();
    SaveAndLoad::money =
        ValueCodec::FormatDecimal(income + SavedNumbers::ReadDecimal(SaveAndLoad::money, "money"));
    SaveAndLoad::SaveMoney();
    // The label cuts the fraction while the saved text keeps it, so small incomes add up across
    // ticks: 10.5 shows as 10, and another 0.5 makes it 11.
    if (man) kit::SetText(man->txt_money, style::Digits(city::ShownNumber(SaveAndLoad::money)));
    SaveAndLoad::buildings_collects = city::CollectStampNow();
    SaveAndLoad::SaveBuildings_collects();
    if (man) man->SetAllUiData();
    sg::Log::Write("money gett 1");
    // IsInReward holds back the animation alone; the money is already paid by then.
    if (man && !man->IsInReward) man->ShowAnimMoney();
}

void BuildingsCollectionMan::ShowPanelReward() {
    // What the panel's button will pay.
    const float sum = CityIncome(man.Get(), awayMinutes);
    kit::SetText(txt_amount, style::Digits("+" + city::ShownNumber(ValueCodec::FormatDecimal(sum))));
    kit::Show(H3_PanelReward, true);
    welcome_.Take(scene());
}

void BuildingsCollectionMan::ReturnBuildingsCollection() {
    sg::Log::Write("cal : " + std::to_string(awayMinutes));
    // FirstCollect gets this copy, so a second press passes 0 minutes instead of the same absence
    // again.
    const int minutes = awayMinutes;
    awayMinutes = 0;  // the time away is paid once
    FirstCollect(minutes);
    kit::Show(H3_PanelReward, false);
    // The hold outlasts the panel by a short delay; gamePlayStateChangeStatus gives back the same
    // hold at once.
    welcome_.ReleaseAfter(citydata::kInputReturnDelay);
}

// Pays `multi` minutes in one sum, by the same steps as EveryMinCollect. The income is worked out
// again here, not taken from the text on the panel.
void BuildingsCollectionMan::FirstCollect(int multi) {
    const float sum = CityIncome(man.Get(), multi);
    SaveAndLoad::money =
        ValueCodec::FormatDecimal(sum + SavedNumbers::ReadDecimal(SaveAndLoad::money, "money"));
    SaveAndLoad::SaveMoney();
    if (man) {
        kit::SetText(man->txt_money, style::Digits(city::ShownNumber(SaveAndLoad::money)));
        man->SetAllUiData();
    }
    SaveAndLoad::buildings_collects = city::CollectStampNow();
    SaveAndLoad::SaveBuildings_collects();
    sg::Log::Write("money gett 0");
    if (man && !man->IsInReward) man->ShowAnimMoney();
}

void BuildingsCollectionMan::gamePlayStateChangeStatus() {
    welcome_.Release();
}

void BuildingsCollectionMan::HideHelpExpoOne() {
    if (man) kit::Show(man->help_Expload_One, false);
}

void BuildingsCollectionMan::SetAllDataDescEventDefence() {
    MapMan* map = man ? man->mapMan.Get() : nullptr;
    if (!map) {
        sg::Log::Write("raid set-up: no city map");
        return;
    }
    const int level = SavedNumbers::ReadInt(SaveAndLoad::level, "level");
    const int limits[] = {EventState1Level, EventState2Level, EventState3Level, EventState4Level};
    // Four limits cut the levels into five bands; the check keeps k, which can reach 4, inside
    // kRaidBands.
    static_assert(std::size(limits) + 1 == citydata::kRaidBands.size());
    // The limits must rise from first to last, since the search stops at the first one the level
    // does not exceed. With the defaults 2, 5, 10 and 20, level 5 gives k = 1, level 7 gives k = 2
    // and level 21 gives k = 4.
    size_t k = 0;
    while (k < std::size(limits) && level > limits[k]) ++k;
    const citydata::RaidBand& band = citydata::kRaidBands[k];
    const int group = sg::Random::Int(band.lowGroup, band.highGroup);
    int enemies = band.enemies;
    if (group == citydata::kEventFirstRaid && level > EventState1Level)
        enemies += citydata::kFirstRaidExtraEnemies;

    // Set before the group is looked up, so ExpType holds the drawn group even when the lookup
    // below finds no EventMan and returns early.
    map->ExpType = group;
    sg::GameObject* obj =
        group < static_cast<int>(map->EventObject.size()) ? map->EventObject[group].Get() : nullptr;
    EventMan* raid = obj ? obj->GetComponent<EventMan>() : nullptr;
    if (!raid) {
        sg::Log::Write("raid set-up: event " + std::to_string(group) + " is not a raid group");
        return;
    }
    raid->EnemyCount = enemies;
    raid->EventTime = band.seconds;
    raid->EnemyBlood = band.health;
}
