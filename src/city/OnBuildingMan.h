#pragma once
#include <string>

#include "city/CityTop.h"
#include "platform/core/Engine.h"

// The numbers of one city building, on the building's root object. The upgrade to level N costs
// N x firstCost_toCreate, pays back N x MoneyReward_forUp and gives N x EXPReward_forUp
// experience; a built building earns incomePerMin x its level each minute.
class OnBuildingMan : public sg::Component {
    SG_COMPONENT(OnBuildingMan)
  public:
    sg::Ref<city::CityTop> manTop;
    int BuildingId = 0;         // its index among the city's buildings and in buildings_levels
    sg::ObjectRef Cam;          // the city camera rig
    sg::ObjectRef MainPanelUp;  // the shared upgrade panel
    // The upgrade panel's fields.
    sg::ObjectRef txt_income, txt_incomePlus, txt_level, txt_moneyReward, txt_expReward, txt_levelNeeds,
        txt_cost;
    sg::ObjectRef txt_name;  // the panel's caption that names the building
    std::string name;
    int building_level = 0;  // 0 = not built
    int cost_type = 0;
    int firstCost_toCreate = 0;
    int firstCityLevel_toCreate = 0;
    float incomePerMin = 0;
    float MoneyReward_forUp = 0;
    float EXPReward_forUp = 0;
    float firstTimer_toCreate = 0;
    int buildingState = 0;
    int buildingCollect = 0;

    // Its looks: the ruined version, the intact version, and the build effect.
    sg::ObjectRef warVersion, idleVersion, buildEffect;
    sg::GameObject* WarVersion() const { return warVersion.Get(); }
    sg::GameObject* IdleVersion() const { return idleVersion.Get(); }
    sg::GameObject* BuildEffect() const { return buildEffect.Get(); }
    // Shows the ruined (true) or the intact (false) version.
    void ShowRuined(bool ruined);
};
