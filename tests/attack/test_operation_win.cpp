// The steps after a won hub operation, which the attack and the defence mission share: the
// operation counts as passed, its league points are added, and the score is sent for a signed-in
// player through the hub's sender.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EngineFixture.h"
#include "FixtureBits.h"
#include "attack/AttackHelpers.h"
#include "platform/base/Log.h"
#include "scenekit/ScoreSender.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

namespace sgtest {

// Counts the uploads it is asked for.
class OperationScoreProbe : public kit::ScoreSender {
    SG_COMPONENT(OperationScoreProbe)
  public:
    int uploads = 0;
    void UpdateScores() override { ++uploads; }
};
SG_REGISTER(OperationScoreProbe) {
    r.Op("UpdateScores", &OperationScoreProbe::UpdateScores);
}

namespace {

class OperationWinTest : public EngineFixture {};

TEST_F(OperationWinTest, AWonOperationIsPassedScoredAndSentOnce) {
    struct Case {
        const char* what;
        int operation;
        std::optional<std::string> user;
        bool sender;
        const char* levelLast;
        int uploads;
        bool logged;  // "no score sender in the defence"
    } cases[] = {
        {"the next operation, signed in", 3, "ali", true, "3", 1, false},
        {"an operation passed before", 1, "ali", true, "2", 1, false},
        {"not signed in", 3, std::nullopt, true, "3", 0, false},
        {"an empty name is no one signed in", 3, "", true, "3", 0, false},
        {"signed in without a sender", 3, "ali", false, "3", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewInstall();
        SavedNumbers::StoreInt(saved::LevelLast, 2);
        SavedNumbers::StoreInt(saved::Scores, 10);
        SaveAndLoad::UserName = c.user;
        SaveAndLoad::SaveUserName();
        if (!c.user) SaveAndLoad::UserName.reset();
        OperationScoreProbe* probe = nullptr;
        StartScene([&](sg::Scene& s) { probe = Root(s, "Ads").AddComponent<OperationScoreProbe>(); });
        sg::Log::Clear();
        attack::CreditOperationWin(c.operation, 3, c.sender ? probe : nullptr, "defence");
        EXPECT_EQ(SavedOnDisk("LevelLast"), c.levelLast);
        EXPECT_EQ(SavedOnDisk("Scores"), "13");
        EXPECT_EQ(probe->uploads, c.uploads);
        EXPECT_EQ(sg::Log::Contains("no score sender in the defence"), c.logged);
    }
}

}  // namespace
}  // namespace sgtest
