/*
 * Runs one raid from the moment its group is shown until it is won, lost or given up. Showing the
 * group resets the countdown, the kills and the enemies; each enemy shot down then reports through
 * EnemyDown, and the next Update compares the kills with the count. The first outcome closes the
 * raid, hands the result panel to the map and hides the group, which also puts its hud away. The
 * panels' buttons come later and tell the map that the card was closed.
 */
#include "city/EventMan.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "city/Enemy.h"
#include "city/EventHelper.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

SG_REGISTER(EventMan) {
    r.Op("AfterWinDefenceEvent", &EventMan::AfterWinDefenceEvent);
    r.Op("AfterLostDefenceEvent", &EventMan::AfterLostDefenceEvent);
    r.Op("GiveUp", &EventMan::GiveUp);
    r.Field("helper", &EventMan::helper);
    r.Field("AirType", &EventMan::AirType);
    r.Field("man_map", &EventMan::man_map);
    r.Field("win_panel", &EventMan::win_panel);
    r.Field("lost_panel", &EventMan::lost_panel);
    r.Field("WinScore", &EventMan::WinScore);
    r.Field("EnemyCount", &EventMan::EnemyCount);
    r.Field("EventTime", &EventMan::EventTime);
    r.Field("EnemyBlood", &EventMan::EnemyBlood);
    r.Field("timer", &EventMan::timer);
    r.Field("kills", &EventMan::kills);
    r.Field("isWin", &EventMan::isWin);
    r.Field("Enemies", &EventMan::Enemies);
    r.Field("EnemyModels", &EventMan::EnemyModels);
    r.Field("txt_EnemyCount", &EventMan::txt_EnemyCount);
    r.Field("txt_EventTime", &EventMan::txt_EventTime);
    r.Field("hud", &EventMan::hud);
}

namespace {

// Climbs the parents, starting above obj itself, so an object does not count as below itself.
bool IsBelow(const sg::GameObject& obj, const sg::GameObject& ancestor) {
    for (const sg::GameObject* up = obj.Parent(); up; up = up->Parent())
        if (up == &ancestor) return true;
    return false;
}

}  // namespace

// Null for an index past the list as well as for an empty link, so callers test only the result.
Enemy* EventMan::ModelOf(int i) const {
    return i >= 0 && i < static_cast<int>(EnemyModels.size()) ? EnemyModels[i].Get() : nullptr;
}

void EventMan::OnEnable() {
    BeginRaid();
    kit::Show(hud, true);
}

void EventMan::OnDisable() {
    kit::Show(hud, false);
}

void EventMan::BeginRaid() {
    timer = EventTime;
    kills = 0;
    isWin = false;
    ended_ = false;
    // The count cannot pass the enemies the group has: a raid with more to shoot down than
    // there are could never be won.
    const int have = static_cast<int>(Enemies.size());
    if (EnemyCount > have) {
        sg::Log::Write("raid group " + gameObject().name + " has " + std::to_string(have) + " enemies, not " +
                       std::to_string(EnemyCount) + "; the raid counts " + std::to_string(have));
        // The lowered count stays in the field: 8 asked of 5 units becomes 5 for later showings
        // too.
        EnemyCount = have;
    }
    // A count of 0 is already met by 0 kills, so the first Update wins such a raid.
    EnemyCount = std::max(EnemyCount, 0);
    // Emptied first, or the pointer would keep the enemies added by the previous raid.
    if (helper) helper->targetObj.clear();
    for (int i = 0; i < have; ++i) {
        sg::GameObject* unit = Enemies[i].Get();
        if (!unit) continue;
        const bool inRaid = i < EnemyCount;
        sg::GameObject* parent = unit->Parent();
        // A unit of an earlier raid may have been cleared away with its holders: everything
        // between the group and the unit's parent is shown again.
        if (inRaid && parent != &gameObject() && IsBelow(*unit, gameObject()))
            for (sg::GameObject* up = parent->Parent(); up && up != &gameObject(); up = up->Parent())
                up->SetActive(true);
        // The group itself is left out: switching it off here for a unit outside the raid would
        // hide the whole raid.
        if (AirType == 1 && parent && parent != &gameObject()) parent->SetActive(inRaid);
        unit->SetActive(inRaid);
        if (!inRaid) continue;
        Enemy* enemy = ModelOf(i);
        if (!enemy) {
            sg::Log::Write("raid enemy " + unit->Path() + " has no Enemy");
            continue;
        }
        kit::Show(enemy->wreck, false);  // the destroyed look of an earlier raid
        // The killing hit hid the model, so it has to be shown again along with its unit.
        enemy->gameObject().SetActive(true);
        if (helper) helper->targetObj.emplace_back(enemy);
        enemy->blood = EnemyBlood;
        enemy->startBlood = EnemyBlood;
        enemy->man = this;
        // Comes after both health values, since the bar divides one by the other: 5 of 5 is full.
        enemy->ShowHealth();
        if (enemy->img_prog && enemy->img_prog->Parent()) enemy->img_prog->Parent()->SetActive(true);
    }
    // The bars of enemies that do not fly in this raid are put away.
    for (int i = EnemyCount; i < have; ++i) {
        Enemy* enemy = ModelOf(i);
        if (enemy && enemy->img_prog && enemy->img_prog->Parent())
            enemy->img_prog->Parent()->SetActive(false);
    }
}

void EventMan::Update() {
    if (ended_) return;
    kit::SetText(txt_EnemyCount, style::Digits(std::to_string(kills) + " / " + std::to_string(EnemyCount)));
    // Checked before the clock, so a last kill made just as the time runs out still wins.
    if (kills >= EnemyCount) {
        EndRaid(true);
        return;
    }
    if (timer > 0) {
        timer -= sg::Time::deltaTime;
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.1f", std::max(timer, 0.0f));
        kit::SetText(txt_EventTime, style::Digits(shown));
    }
    // Outside the countdown block, so a raid that starts with no time is lost at once unless its
    // count is met.
    if (timer <= 0) EndRaid(false);
}

void EventMan::EndRaid(bool won) {
    // Set before the map is told, so neither Update nor GiveUp can give this raid a second
    // outcome.
    ended_ = true;
    isWin = won;
    sg::Log::Write(won ? "raid won" : "raid lost");
    if (man_map) man_map->RaidEnded(won, won ? win_panel : lost_panel);
    gameObject().SetActive(false);
}

void EventMan::GiveUp() {
    // A raid that has ended or is not on show has nothing to give up.
    if (ended_ || !gameObject().ActiveInHierarchy()) return;
    EndRaid(false);
}

void EventMan::AfterWinDefenceEvent() {
    // The balance on disk is the one to raise: another scene may have changed it.
    SaveAndLoad::LoadGold();
    SavedNumbers::AddInt(saved::gold, 1);
    if (man_map) man_map->RaidCardClosed(win_panel, true);
}

void EventMan::AfterLostDefenceEvent() {
    // Unlike the win, this leaves the gold alone; false tells the map which card was closed.
    if (man_map) man_map->RaidCardClosed(lost_panel, false);
}
