// Whole missions through the real attack scene, played with the pointer as a player would.
#include <gtest/gtest.h>

#include "AttackFixture.h"
#include "attack/CameraControllers.h"
#include "attack/GonbadAhaninMan.h"
#include "attack/StoreForAttackMan.h"
#include "attack/TirMan02.h"
#include "platform/base/Log.h"
#include "state/SavedNumbers.h"

namespace sgtest {
namespace {

// The mission is played only through the pointer and buttons, so the aiming, flight, scoring and
// saving code runs together as it does for a player. The fields of the mission object are only
// read here, never set.
TEST_F(AttackTest, FirstMapWonByDraggingMissilesOntoItsBuildings) {
    OpenAttack();
    EXPECT_EQ(ManOfAllGamePlay::Types, "armani");
    StartMap(0);
    AttackGameMan* man = Mission(0);
    ASSERT_NE(man, nullptr);
    EXPECT_TRUE(At("/Map00")->ActiveInHierarchy());
    EXPECT_FALSE(At("/Canvas/Store")->ActiveInHierarchy());

    // 10.9 and 0.3 seconds bracket the end of the opening shot: the menu must still be hidden at
    // the first check and open by 11.2 seconds, the same wait that WaitForMenu uses.
    Run(10.9);
    EXPECT_FALSE(man->gg_menu->ActiveInHierarchy()) << "the opening shot is still running";
    Run(0.3);
    EXPECT_TRUE(man->gg_menu->ActiveInHierarchy());
    EXPECT_FALSE(At(MapPath(0) + "/Cameras/SubCam")->ActiveInHierarchy());
    EXPECT_EQ(ManOfAllGamePlay::Missle_Defence_Nummber, 1) << "the free interceptor";
    ASSERT_TRUE(Click(MapPath(0) + "/Canvas/Helpers/Card/Close"));
    Step();

    // Each strike spends one missile of type 0, so a count of zero afterwards also proves that the
    // map started with exactly three, one for each building.
    for (int b = 0; b < 3; ++b) Strike(0, 0, b);
    EXPECT_EQ(man->MissleNumber[0], 0);
    Run(6);
    EXPECT_EQ(man->des_build, 3);
    Run(5);
    EXPECT_TRUE(man->winPanel->ActiveInHierarchy());
    EXPECT_FALSE(man->lostPanel->ActiveInHierarchy());
    SaveAndLoad::LoadAttLevel();
    EXPECT_EQ(SaveAndLoad::AttLevel.value_or(""), "1");
    EXPECT_EQ(SavedOnDisk("money").value_or(""), "1200")
        << "1000 for the map and 200 from its resource building";
    EXPECT_EQ(SavedOnDisk("Scores").value_or(""), "3");
    EXPECT_EQ(SavedOnDisk("LastGpState").value_or("absent"), "");
    EXPECT_FALSE(At(MapPath(0) + "/Enemy/EnemyMissile")->activeSelf()) << "hidden once the mission is over";

    // Later enemy launches can no longer lose the map.
    Run(60);
    EXPECT_FALSE(man->lostPanel->ActiveInHierarchy());
}

}  // namespace
}  // namespace sgtest
