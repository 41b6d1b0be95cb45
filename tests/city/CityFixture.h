#pragma once
// A small city for the city components: a few buildings under CityPart1 with their ruined,
// intact, effect and tap children; the shared upgrade panel; a camera rig with Camera,
// CameraDragController and MapMan; area markers and event sites under parents away from the
// origin; the top bar, reward effects, hints, defence view, glory panel, welcome-back panel,
// message popup and a text manager with the game's real text lists.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "city/BuildingsCollectionMan.h"
#include "city/GloryManAll.h"
#include "city/MapMan.h"
#include "city/OnBuilding.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "platform/core/Engine.h"

namespace citytest {

// Stands in for the colour reward game: counts its resets.
class RewardGameProbe : public city::RewardGame {
    SG_COMPONENT(RewardGameProbe)
  public:
    int resets = 0;
    void ResetGame() override { ++resets; }
    void LitItemTapped() override {}
};

// Stands in for the score sender: counts the uploads.
class ScoreSenderProbe : public kit::ScoreSender {
    SG_COMPONENT(ScoreSenderProbe)
  public:
    int scoreUpdates = 0;
    void UpdateScores() override { ++scoreUpdates; }
};

struct BuildingData {
    int cost = 500;
    int cityLevel = 0;
    float income = 5;
    float moneyReward = 100;
    float expReward = 200;
};

class CityTest : public sgtest::EngineFixture {
  public:
    static constexpr int kSites = 6;

    // The buildings of the next city opened; change before OpenCity().
    std::vector<BuildingData> buildingData = std::vector<BuildingData>(6);

    void SetUp() override;
    // A fresh process and an empty save folder, for the next case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }

    // Writes the values of a city that has been played before: city level 0, money 1000, glory 20,
    // energy 100 refilled today, 62 unbuilt buildings, collected just now.
    void SaveCity();
    // Writes one saved value (by its field name) to memory and its file.
    static void Put(std::string_view name, std::optional<std::string> value);
    // The text in a saved value's file, leaving the value in memory as it is.
    static std::optional<std::string> OnDisk(std::string_view name);
    static std::string Levels(std::vector<int> levels);  // a 62-entry list with these first entries

    // Registers blank scenes for the scene table's indexes and opens the city as CityScene.
    void OpenCity();
    double startTime = 0;  // game time at which the city's Start ran
    // Steps whole frames until the game time is `seconds` after the city start.
    void RunUntil(double seconds);
    void RunFor(double seconds);

    // World taps through the real input path: the main camera's ray onto a building's tap box.
    sg::Vec2 ScreenOf(int building);
    void Press(int building);
    void DragBy(sg::Vec2 pixels);
    void Release();
    void Tap(int building);

    // Opens a building's upgrade panel as a tap would.
    void OpenPanel(int building);
    // The text of a label object (its Text or the first one below it).
    static std::string TextOf(const sg::ObjectRef& obj);
    static std::string TextOf(const sg::GameObject* obj);
    static bool Shown(const sg::ObjectRef& obj);

    TopGameMan& top() { return *top_; }
    MapMan& map() { return *map_; }
    BuildingsCollectionMan& collector() { return *collector_; }
    GloryManAll& glory() { return *glory_; }
    OnBuildingMan& building(int i) { return *buildings_.at(i); }
    sg::GameObject& rig() { return map_->gameObject(); }
    sg::GameObject& panel() { return *panel_; }
    sg::GameObject& popup() { return *popup_; }
    sg::GameObject& welcomeBack() { return *welcomeBack_; }
    RewardGameProbe& rewardGame() { return *rewardGame_; }
    ScoreSenderProbe& scoreSender() { return *scoreSender_; }
    sg::GameObject& areas() { return *areas_; }
    sg::GameObject& sites() { return *sites_; }

  private:
    void Build(sg::Scene& s);

    TopGameMan* top_ = nullptr;
    MapMan* map_ = nullptr;
    BuildingsCollectionMan* collector_ = nullptr;
    GloryManAll* glory_ = nullptr;
    std::vector<OnBuildingMan*> buildings_;
    sg::GameObject* panel_ = nullptr;
    sg::GameObject* popup_ = nullptr;
    sg::GameObject* welcomeBack_ = nullptr;
    sg::GameObject* areas_ = nullptr;
    sg::GameObject* sites_ = nullptr;
    RewardGameProbe* rewardGame_ = nullptr;
    ScoreSenderProbe* scoreSender_ = nullptr;
    sg::Vec2 pointer_;
};

}  // namespace citytest
