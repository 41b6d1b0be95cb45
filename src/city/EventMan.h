#pragma once
#include <vector>

#include "city/RaidGroup.h"
#include "city/RaidHost.h"
#include "platform/core/Engine.h"

class Enemy;
class EventHelper;

// One raid group (event kinds 2 to 5 of the city map): a flight of enemies over a site that the
// player must shoot down with the city gun before the countdown runs out. A win shows the win
// panel, whose button pays one gold; a loss shows the lost panel and has the map demolish the
// first built building. The group hides itself when its raid ends.
//
// Each time the group is shown it begins a fresh raid: full countdown, no kills, and the first
// EnemyCount enemies set up again, so a second raid of the same group in one visit is a real
// raid rather than one that ends at once.
class EventMan : public city::RaidGroup {
    SG_COMPONENT(EventMan)
  public:
    sg::Ref<EventHelper> helper;      // the raid's pointer
    int AirType = 0;                  // 1: each enemy's parent object is shown with the enemy
    sg::Ref<city::RaidHost> man_map;  // the city whose raid it is
    sg::ObjectRef win_panel, lost_panel;
    int WinScore = 0;  // kept for the scene; the raid does not read it
    int EnemyCount = 0;
    float EventTime = 0;   // the countdown, seconds
    float EnemyBlood = 5;  // each enemy's health
    float timer = 0;       // seconds left
    int kills = 0;
    bool isWin = false;
    std::vector<sg::ObjectRef> Enemies;       // the units the raid shows
    std::vector<sg::Ref<Enemy>> EnemyModels;  // each unit's enemy, in the same order
    sg::ObjectRef txt_EnemyCount, txt_EventTime;
    sg::ObjectRef hud;  // the group's raid panel (kills, time, health bars), shown with the group

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void EnemyDown() override { ++kills; }

    // The result panels' buttons.
    void AfterWinDefenceEvent();
    void AfterLostDefenceEvent();
    // The player leaves the raid before its end: it is lost, as when its time runs out.
    void GiveUp();

  private:
    Enemy* ModelOf(int i) const;
    void BeginRaid();
    void EndRaid(bool won);
    bool ended_ = false;  // the raid of this showing has had its outcome
};
