#pragma once
#include <optional>
#include <string>
#include <vector>

#include "city/CityHold.h"
#include "platform/core/Engine.h"

class TopGameMan;

// The archive: a fixed chain of scenarios, each a goal on one of the saved values with a gold
// reward. The player sees the scenario at ArchiveNumber (saved): its text, its reward, and either
// the not-yet button (btn01) or the collect button (btn02). Collecting pays the gold and moves
// the chain on by one.
//
// A goal counts as met only when its value can be read and has reached the threshold: a value
// that is absent, empty or not a number, and an id outside the goal table, leave the goal not met.
// The collect pays only for a scenario of the chain whose goal is met at that moment.
class ArchivsMan : public sg::Component {
    SG_COMPONENT(ArchivsMan)
  public:
    // Goal ids: which saved value a scenario tests.
    static constexpr int kGoalLevel = 0;
    static constexpr int kGoalMoney = 1;
    static constexpr int kGoalGlory = 2;
    static constexpr int kGoalVideoNumber = 3;
    static constexpr int kGoalWordGameLevel = 4;
    static constexpr int kGoalScores = 5;
    static constexpr int kGoalAttLevel = 6;
    static constexpr int kGoalLevelLast = 7;

    // The chain, one entry per scenario in each list; a scene whose lists differ in length runs
    // the scenarios that all four have.
    std::vector<std::string> descs;
    std::vector<int> resourceIds;
    std::vector<int> values;
    std::vector<int> rewardNumber;
    int ArchiveNumber = 0;  // the current scenario (a copy of the saved value)
    sg::ObjectRef txt_desc, txt_reward;
    sg::ObjectRef btn01;  // the goal is not met yet
    sg::ObjectRef btn02;  // collect the reward
    sg::ObjectRef AfterPrizaPanel;
    // Where the chain stands ("3 / 12"), and the text once every scenario is collected.
    sg::ObjectRef txt_number;
    std::string finishedText = "در حال افزودن......";
    sg::Ref<TopGameMan> manTop;  // the top bar

    void OnEnable() override;

    // The opening: reads the saved values and shows the current scenario.
    void ShowArchive();
    void GetPrize();
    void HideRewardPanel();
    void SetSenarioForArchicve();
    void CheckResourceById(int id, int threshold);
    // The way in (the archive button) and out (the panel's close button).
    void OpenPanel();
    void ClosePanel();
    // Gives back the panel's own hold on the city (due a moment after the close).
    void ReturnCityInput();

    // The number of scenarios in the chain.
    int Count() const;
    // Whether goal `id` has reached `threshold` in the saved values in memory.
    static bool GoalMet(int id, int threshold);

  private:
    city::CityHold hold_;  // the panel, while it is in front of the city
    void ChooseButtons();
};
