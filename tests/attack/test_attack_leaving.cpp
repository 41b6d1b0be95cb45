// Only a mission's own outcome settles it: leaving while it is fought is asked for first (saying
// what it costs, the mission waiting meanwhile) and settles it as its loss; once the win or loss
// panel shows, the settings, the back key and the language wait for its button.
#include <gtest/gtest.h>

#include "AttackFixture.h"
#include "attack/attack_data.h"
#include "platform/core/Time.h"
#include "platform/device/AppShell.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/SettingsPanel.h"
#include "state/ValueCodec.h"

namespace sgtest {
namespace {

class AttackLeavingTest : public AttackTest {
  protected:
    bool Shown(const std::string& path) {
        sg::GameObject* o = At(path);
        return o && o->ActiveInHierarchy();
    }
    void Back() {
        sg::AppShell::RequestBack();
        Step();
    }
    SettingsPanel& settings() { return *scene().FindComponent<SettingsPanel>(true); }
};

TEST_F(AttackLeavingTest, LeavingAMissionIsAskedForAndSettlesItAsItsLoss) {
    OpenAttack();
    StartMap(0);
    WaitForMenu(0);
    Strike(0, 0, 0);
    Run(6);
    AttackGameMan* man = Mission(0);
    ASSERT_NE(man, nullptr);
    ASSERT_FALSE(man->IsFinished);
    std::vector<int> states;
    for (size_t i = 0; i < man->buildings.size(); ++i) states.push_back(man->TargetOf(i)->enemyState);
    const int destroyed = man->CountDestroyed();

    Back();
    ASSERT_TRUE(Shown("/SettingsCanvas/LeaveBattle"));
    const int lang = style::Language();
    EXPECT_EQ(kit::TextOf(At("/SettingsCanvas/LeaveBattle/Card/Cost")),
              attackdata::text::kLeaveCampaign.In(lang) + attackdata::text::kLeaveKeepsDamage.In(lang));
    EXPECT_FLOAT_EQ(sg::Time::timeScale, 0);  // the mission waits for the answer
    ASSERT_TRUE(Click("/SettingsCanvas/LeaveBattle/Card/Stay"));
    EXPECT_FLOAT_EQ(sg::Time::timeScale, 1);
    EXPECT_EQ(SavedOnDisk("LastGpState").value_or("absent"), "absent");

    Back();
    ASSERT_TRUE(Click("/SettingsCanvas/LeaveBattle/Card/Leave"));
    // Settled as its loss: what was destroyed is kept for the next try, and counted once.
    EXPECT_EQ(SavedOnDisk("LastGpState").value_or("absent"), ValueCodec::JoinIntsRewrite(states));
    EXPECT_EQ(SavedOnDisk("Scores").value_or(""), std::to_string(destroyed));
    Frames(2);
    EXPECT_EQ(sg::Scenes::ActiveIndex(), AttackScene);
    EXPECT_TRUE(Shown("/Canvas/Positions")) << "back on the campaign list";
}

TEST_F(AttackLeavingTest, AMissionOutcomeGoesOnOnlyByItsButton) {
    OpenAttack();
    StartMap(0);
    WaitForMenu(0);
    AttackGameMan* man = Mission(0);
    ASSERT_NE(man, nullptr);
    const int language = style::Language();
    man->ShowLoose();
    Frames(2);
    ASSERT_TRUE(man->lostPanel->ActiveInHierarchy());
    EXPECT_FALSE(Shown("/SettingsCanvas/SettingsButton"));
    settings().Open();
    EXPECT_FALSE(Shown("/SettingsCanvas/Settings"));
    Back();
    settings().SetLanguage((language + 1) % 3);
    man->LeaveBattle();
    Frames(2);
    EXPECT_EQ(style::Language(), language);
    EXPECT_EQ(Mission(0), man) << "the scene was not loaded again";
    EXPECT_TRUE(man->lostPanel->ActiveInHierarchy());
    ASSERT_TRUE(Click(MapPath(0) + "/Canvas/LostPanel/Card/Back"));
    Frames(2);
    EXPECT_TRUE(Shown("/Canvas/Positions"));
}

}  // namespace
}  // namespace sgtest
