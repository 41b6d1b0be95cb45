/*
 * Ties a building's numbers, panel texts and looks to text names for the scene, and switches the
 * building between its two versions. The component holds the data; the one action here is
 * ShowRuined.
 */
#include "city/OnBuildingMan.h"

// Each line pairs a text name with a member. The compiler checks the member but not the text, so
// when a member is renamed, keep its string as it is for whatever looks it up by name.
SG_REGISTER(OnBuildingMan) {
    r.Field("manTop", &OnBuildingMan::manTop);
    r.Op("ShowRuined", &OnBuildingMan::ShowRuined);
    r.Field("BuildingId", &OnBuildingMan::BuildingId);
    r.Field("Cam", &OnBuildingMan::Cam);
    r.Field("MainPanelUp", &OnBuildingMan::MainPanelUp);
    r.Field("warVersion", &OnBuildingMan::warVersion);
    r.Field("idleVersion", &OnBuildingMan::idleVersion);
    r.Field("buildEffect", &OnBuildingMan::buildEffect);
    r.Field("txt_income", &OnBuildingMan::txt_income);
    r.Field("txt_incomePlus", &OnBuildingMan::txt_incomePlus);
    r.Field("txt_level", &OnBuildingMan::txt_level);
    r.Field("txt_moneyReward", &OnBuildingMan::txt_moneyReward);
    r.Field("txt_expReward", &OnBuildingMan::txt_expReward);
    r.Field("txt_levelNeeds", &OnBuildingMan::txt_levelNeeds);
    r.Field("txt_cost", &OnBuildingMan::txt_cost);
    r.Field("name", &OnBuildingMan::name);
    r.Field("building_level", &OnBuildingMan::building_level);
    r.Field("cost_type", &OnBuildingMan::cost_type);
    r.Field("firstCost_toCreate", &OnBuildingMan::firstCost_toCreate);
    r.Field("firstCityLevel_toCreate", &OnBuildingMan::firstCityLevel_toCreate);
    r.Field("incomePerMin", &OnBuildingMan::incomePerMin);
    r.Field("MoneyReward_forUp", &OnBuildingMan::MoneyReward_forUp);
    r.Field("EXPReward_forUp", &OnBuildingMan::EXPReward_forUp);
    r.Field("firstTimer_toCreate", &OnBuildingMan::firstTimer_toCreate);
    r.Field("buildingState", &OnBuildingMan::buildingState);
    r.Field("buildingCollect", &OnBuildingMan::buildingCollect);
}

// Sets both versions on each call, so repeating a call with the same value changes nothing.
void OnBuildingMan::ShowRuined(bool ruined) {
    // A building root without its two versions is a scene mistake; leave what is there.
    if (sg::GameObject* war = WarVersion()) war->SetActive(ruined);
    // Takes the opposite value: ShowRuined(true) shows war and hides idle. Each version is tested
    // separately, so a missing one does not stop the other from switching.
    if (sg::GameObject* idle = IdleVersion()) idle->SetActive(!ruined);
}
