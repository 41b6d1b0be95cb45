// The mission rules and the faults they guard against, on the real attack scene: restored
// progress, the hit table, payments, the store's glory, the timing bar, interceptors, the saved
// launch lines, and the content of every battle map.
#include <gtest/gtest.h>

#include <cmath>

#include "AttackFixture.h"
#include "attack/BombMan.h"
#include "attack/CameraControllers.h"
#include "attack/CityAttackMan.h"
#include "attack/GonbadAhaninMan.h"
#include "attack/SoundManEvents.h"
#include "attack/StoreForAttackMan.h"
#include "attack/TirMan02.h"
#include "attack/attack_data.h"
#include "platform/device/Settings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "scenekit/MassageMan.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "state/SavedNumbers.h"

namespace sgtest {
namespace {

// Sets one static save field and writes it at once with the function passed beside it. Nothing
// checks that the two belong together: a field paired with another field's save function would
// change in memory and never be written by this call. A test that wants the scene to start from a
// value calls this before OpenAttack.
void Saved(std::optional<std::string>& value, void (*save)(), std::string text) {
    value = std::move(text);
    save();
}

// --- restore, progress and payments -------------------------------------------------------

TEST_F(AttackTest, LostAttemptIsRestoredAndOnlyNewTargetsCountForTheLeague) {
    Saved(SaveAndLoad::AttLevel, SaveAndLoad::SaveAttLevel, "0");
    // The saved list holds one state per target in building order: 0 is intact, 1 damaged and 2
    // destroyed. It belongs to the map that AttLevel names, here map 0, which has three targets,
    // so the second starts as a ruin and the third damaged.
    Saved(SaveAndLoad::LastGpState, SaveAndLoad::SaveLastGpState, "0,2,1,");
    OpenAttack();
    StartMap(0);
    AttackGameMan* man = Mission(0);
    EnemyMan2* ruin = man->TargetOf(1);
    EXPECT_EQ(man->TargetOf(0)->enemyState, 0);
    EXPECT_EQ(ruin->enemyState, 2);
    EXPECT_EQ(man->TargetOf(2)->enemyState, 1);
    // The children of gg_Parent are the looks of a target and are found by state number: child 0
    // intact, child 1 damaged, child 2 ruin. Reordering them in the scene would show the wrong
    // look.
    EXPECT_TRUE(ruin->gg_Parent->GetChild(2)->activeSelf());
    EXPECT_FALSE(ruin->gg_Parent->GetChild(0)->activeSelf());
    EXPECT_FALSE(ruin->gameObject().GetComponent<sg::BoxCollider>()->enabled()) << "a restored ruin is final";
    EXPECT_TRUE(man->TargetOf(2)->gg_Parent->GetChild(1)->activeSelf());
    EXPECT_EQ(man->des_build, 1);
    // firstDest keeps how many targets were already ruins when the map was restored, while
    // des_build is the running count. Both start at 1 here, and the win bar fills to 1 of 3.
    EXPECT_EQ(man->firstDest, 1);
    EXPECT_NEAR(man->img_prg_win->GetComponent<sg::Image>()->fillAmount(), 1.0f / 3, 1e-4);

    // Fire cannot raise a restored ruin, so the league gain can never be negative.
    man->TargetOf(0)->enemyState = 2;
    man->TargetOf(2)->enemyState = 2;
    // All three targets are now destroyed, but one was a ruin from the start, so the league is
    // credited 3 - 1 = 2.
    man->ShowWin();
    EXPECT_EQ(SavedOnDisk("Scores").value_or(""), "2");
}

TEST_F(AttackTest, ReplayOfAWonMapPaysReadinessAndLeagueOnly) {
    Saved(SaveAndLoad::AttLevel, SaveAndLoad::SaveAttLevel, "3");
    Saved(SaveAndLoad::money, SaveAndLoad::SaveMoney, "5000");
    // This progress belongs to map 3, the one AttLevel points at. The replay of map 0 must neither
    // take it as its own nor overwrite it, which is why the same text is expected on disk after
    // the win.
    Saved(SaveAndLoad::LastGpState, SaveAndLoad::SaveLastGpState, "0,2,");
    OpenAttack();
    EXPECT_FALSE(Item(0, 0)->GetComponent<sg::Button>()->interactable) << "a won map is locked on the list";
    auto* store = At("/ManOfAllGamePlay")->GetComponent<StoreForAttackMan>();
    // The list button of a won map cannot be clicked, so the test goes past it and asks the store
    // for the map directly. OpenPos chooses the map and must come before ShowGamePlay, which
    // starts it.
    store->OpenPos(0);
    store->ShowGamePlay();
    Step();
    AttackGameMan* man = Mission(0);
    EXPECT_EQ(man->des_build, 0) << "another map's progress is not taken";
    for (size_t i = 0; i < man->buildings.size(); ++i) man->TargetOf(i)->enemyState = 2;
    man->ShowWin();
    EXPECT_EQ(SavedOnDisk("AttLevel").value_or(""), "3");
    EXPECT_EQ(SavedOnDisk("money").value_or(""), "5000");
    EXPECT_EQ(SavedOnDisk("LastGpState").value_or(""), "0,2,");
    EXPECT_EQ(SavedOnDisk("DefToday").value_or(""), "10");
    // No target was restored as a ruin, so all three of map 0 count for the league, though the
    // level and the money stay as they were.
    EXPECT_EQ(SavedOnDisk("Scores").value_or(""), "3");
}

TEST_F(AttackTest, FirstWinOfMapTwoPaysThreeThousand) {
    Saved(SaveAndLoad::AttLevel, SaveAndLoad::SaveAttLevel, "2");
    Saved(SaveAndLoad::money, SaveAndLoad::SaveMoney, "5000");
    // Four states for the four targets of map 2, two of them ruins. The same count appears as the
    // 2 on the map's list item and again as des_build when the mission starts.
    Saved(SaveAndLoad::LastGpState, SaveAndLoad::SaveLastGpState, "0,2,2,0,");
    Saved(SaveAndLoad::glory, SaveAndLoad::SaveGlory, "100");
    OpenAttack();
    EXPECT_TRUE(Item(2, 0)->GetChild(4)->activeSelf());
    EXPECT_EQ(kit::TextOf(Item(2, 0)->GetChild(4)->GetChild(2)), style::Digits("2"));
    EXPECT_FALSE(Item(1, 0)->GetComponent<sg::Button>()->interactable);
    EXPECT_TRUE(Item(1, 0)->GetChild(3)->activeSelf());
    ASSERT_TRUE(Item(2, 0)->GetComponent<sg::Button>()->Click());
    Step();
    ASSERT_TRUE(Click("/Canvas/Store/Card00/Buy"));
    ASSERT_TRUE(Click("/Canvas/Store/Start"));
    Step();
    AttackGameMan* man = Mission(2);
    EXPECT_EQ(man->des_build, 2);
    man->ShowWin();
    // The second call stands for an outcome reported twice. The win may be paid only once: 5000 +
    // 3000 = 8000 and level 2 to 3, where a second payment would give 11000 and level 4.
    man->ShowWin();
    EXPECT_EQ(SavedOnDisk("money").value_or(""), "8000");
    EXPECT_EQ(SavedOnDisk("AttLevel").value_or(""), "3");
    EXPECT_EQ(SavedOnDisk("LastGpState").value_or("absent"), "");
    EXPECT_EQ(SavedOnDisk("DefToday").value_or(""), "10");
    man->GoToMenu();
    // Readiness is paid in two parts: the win had already brought it to 10, and going back to the
    // menu adds 2 more.
    EXPECT_EQ(SavedOnDisk("DefToday").value_or(""), "12");
}

TEST_F(AttackTest, TheFirstOutcomeShownIsFinal) {
    OpenAttack();
    StartMap(0);
    AttackGameMan* man = Mission(0);
    man->ShowLoose();  // an enemy strike got through
    EXPECT_TRUE(man->lostPanel->ActiveInHierarchy());
    // The targets are destroyed only after the loss was shown and saved. SetProgressGame then sees
    // a full count, and both it and the direct ShowWin must leave the first outcome alone.
    for (size_t i = 0; i < man->buildings.size(); ++i) man->TargetOf(i)->enemyState = 2;
    man->SetProgressGame();  // a missile in flight lands on the last target
    Run(5);
    man->ShowWin();
    EXPECT_FALSE(man->winPanel->ActiveInHierarchy());
    EXPECT_EQ(SavedOnDisk("AttLevel").value_or(""), "0");
    EXPECT_EQ(SavedOnDisk("Scores").value_or(""), "0") << "the strike loss credited nothing destroyed";
    // The states were written when the loss was shown, with all three targets still intact.
    // Changing them to 2 afterwards must not reach the disk.
    EXPECT_EQ(SavedOnDisk("LastGpState").value_or(""), "0,0,0,");
}

TEST_F(AttackTest, LastMissileThatWinsVoidsItsPendingLoss) {
    OpenAttack();
    StartMap(0);
    WaitForMenu(0);
    AttackGameMan* man = Mission(0);
    man->TargetOf(0)->enemyState = 2;
    man->TargetOf(1)->enemyState = 2;
    // With one missile left, firing it leaves the player with none, which by itself would lose the
    // mission. It flies at the only target still standing, so the win arrives while that loss is
    // pending.
    man->MissleNumber[0] = 1;
    Strike(0, 0, 2);
    // Long enough for the missile to land and for the pending loss to come due, so a loss that was
    // not cancelled would show its panel over the win.
    Run(8);
    EXPECT_TRUE(man->winPanel->ActiveInHierarchy());
    EXPECT_FALSE(man->lostPanel->ActiveInHierarchy());
    EXPECT_EQ(SavedOnDisk("Scores").value_or(""), "3") << "credited once";
}

TEST_F(AttackTest, ProgressFillNeverDividesByZero) {
    // Share gives the filled part of a bar and stays within 0 to 1. A total of zero counts as
    // full, 5 of 3 is held at 1, a negative count is held at 0, and 1 of 4 passes through as 0.25.
    EXPECT_FLOAT_EQ(AttackGameMan::Share(3, 0), 1.0f);
    EXPECT_FLOAT_EQ(AttackGameMan::Share(5, 3), 1.0f);
    EXPECT_FLOAT_EQ(AttackGameMan::Share(-1, 3), 0.0f);
    EXPECT_FLOAT_EQ(AttackGameMan::Share(1, 4), 0.25f);
}

TEST_F(AttackTest, OperationPaysItsWinOnce) {
    OpenAttack();
    // An operation is described by these statics rather than by a list item, so they are set by
    // hand, and before ShowWin, which settles the win by them. Level 5 is one past the saved 4, so
    // the win moves LevelLast to 5, and the repeated call must not pay or advance again.
    ManOfAllGamePlay::Types = "sookht";
    ManOfAllGamePlay::Map_Number = 1;
    ManOfAllGamePlay::Level_Number = 5;  // the operation after the four passed
    ManOfAllGamePlay::Building_des_win_number = 0;
    Saved(SaveAndLoad::LevelLast, SaveAndLoad::SaveLevelLast, "4");
    AttackGameMan* man = Mission(1);
    man->ShowWin();
    man->ShowWin();
    EXPECT_EQ(SavedOnDisk("glory").value_or(""), "30");
    EXPECT_EQ(SavedOnDisk("money").value_or(""), "500");
    EXPECT_EQ(SavedOnDisk("LevelLast").value_or(""), "5");
    EXPECT_EQ(SavedOnDisk("Scores").value_or(""), "2");
}

// --- the hit table ---------------------------------------------------------------------------

struct HitCase {
    // 0 is the heavy warhead and 1 the light one; the same number picks the missile from Missles.
    int warhead;
    // States run from -2 to 2. A target below 0 has to be brought up to 0 first, so it takes more
    // hits than an intact one.
    int before;
    int after;
    int look;  // the look child shown afterwards, -1: unchanged
    // Whether the hit pays the resource building's 200. That happens only on the hit that brings
    // it to 2, so hitting a ruin again pays nothing.
    bool gift;
};

TEST_F(AttackTest, HitTable) {
    // A heavy hit adds 2 to the state and a light hit adds 1, both stopping at 2. For example a
    // heavy hit takes -1 to 1, while a light one takes -1 to 0. The look changes only when a hit
    // leaves the target newly at 1 or at 2.
    const HitCase cases[] = {
        {0, -2, 0, -1, false},  {0, -1, 1, 1, false},  {0, 0, 2, 2, true},  {0, 1, 2, 2, true},
        {1, -2, -1, -1, false}, {1, -1, 0, -1, false}, {1, 0, 1, 1, false}, {1, 1, 2, 2, true},
        {0, 2, 2, -1, false},   {1, 2, 2, -1, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE("warhead " + std::to_string(c.warhead) + " on state " + std::to_string(c.before));
        // Each case starts from an empty save, so the money and progress of the case before cannot
        // leak into the sums checked below.
        NewInstall();
        Saved(SaveAndLoad::money, SaveAndLoad::SaveMoney, "0");
        OpenAttack();
        StartMap(0);
        AttackGameMan* man = Mission(0);
        EnemyMan2* t = man->TargetOf(1);  // the map's resource building
        ASSERT_TRUE(t->isResBuilding);
        t->enemyState = c.before;
        sg::GameObject* missile = man->Missles[c.warhead == 0 ? 0 : 1].Get();
        missile->SetActive(true);
        // Launches the missile without the aiming steps: it is switched on, given its target and
        // marked as shot, then placed just above the building so that it hits within the three
        // frames that follow. MissleNumber is not touched here.
        auto* mover = missile->GetComponent<TirMan02>();
        mover->Target = &t->gameObject();
        mover->IsShoot = true;
        missile->SetPosition(t->gameObject().Position() + sg::Vec3{0, 0.2f, 0});
        Frames(3);
        EXPECT_EQ(t->enemyState, c.after);
        if (c.look >= 0) {
            EXPECT_TRUE(t->gg_Parent->GetChild(c.look)->activeSelf());
        }
        EXPECT_EQ(SavedOnDisk("money").value_or(""), c.gift ? "200" : "0");
        if (c.gift) {
            EXPECT_EQ(kit::TextOf(t->gg_resourcePrize->GetChild(0)), "+ " + style::Digits("200"));
        }
    }
    // The helper must agree with the table above. From -2 heavy hits go 0, 2, which is two; light
    // hits go -1, 0, 1, 2, which is four.
    EXPECT_EQ(attackdata::HitsToDestroy(-2, attackdata::kHeavy), 2);
    EXPECT_EQ(attackdata::HitsToDestroy(-2, attackdata::kLight), 4);
}

TEST_F(AttackTest, PendingHideLeavesARelaunchedMissileFlying) {
    OpenAttack();
    StartMap(0);
    AttackGameMan* man = Mission(0);
    EnemyMan2* first = man->TargetOf(0);
    // At -2 a heavy hit only brings the target to 0, so the mission goes on and the same missile
    // object can be used again. After the hit the object stays active for a short time and is then
    // hidden.
    first->enemyState = -2;
    sg::GameObject* missile = man->Missles[0].Get();
    auto* mover = missile->GetComponent<TirMan02>();
    missile->SetActive(true);
    mover->Target = &first->gameObject();
    mover->IsShoot = true;
    missile->SetPosition(first->gameObject().Position());
    Frames(2);
    EXPECT_FALSE(mover->IsShoot);
    mover->Target = &man->TargetOf(2)->gameObject();  // shot again within the half second
    mover->IsShoot = true;
    // Carries the clock past the moment when the hide left over from the first hit falls due. If
    // that hide did not notice the new shot, the missile would vanish in flight and the third
    // target would never be hit.
    Run(0.6);
    EXPECT_TRUE(missile->activeSelf());
    Run(8);
    EXPECT_EQ(man->TargetOf(2)->enemyState, 2);
}

// --- aiming -------------------------------------------------------------------------------

TEST_F(AttackTest, BarRunningOutWhileHeldSpendsOneMissileAndTheNextAimStartsClean) {
    OpenAttack();
    StartMap(0);
    WaitForMenu(0);
    AttackGameMan* man = Mission(0);
    Strike(0, 0, 0, /*releaseInGreen=*/false);
    // The map gives three heavy missiles. Letting the bar run out costs one and harms nothing,
    // leaving 2; the clean strike that follows costs another, leaving 1. Both flags must be down
    // in between, or the second aim would begin in the state of the failed one.
    EXPECT_EQ(man->MissleNumber[0], 2);
    EXPECT_FALSE(CameraControllers::IsGen);
    EXPECT_FALSE(PointerManAtt01::IsEndTimer);
    EXPECT_EQ(man->TargetOf(0)->enemyState, 0);
    Strike(0, 0, 0);
    Run(6);
    EXPECT_EQ(man->TargetOf(0)->enemyState, 2);
    EXPECT_EQ(man->MissleNumber[0], 1);
}

TEST_F(AttackTest, MissWithNoneOfTheTypeLeftSpendsNothing) {
    OpenAttack();
    StartMap(0);
    WaitForMenu(0);
    AttackGameMan* man = Mission(0);
    AttackGameMan::MissleType = 1;  // a type the player has none of
    // Calls the lost-missile step directly for a type whose count is 0. The count must stay at 0
    // instead of going to -1, and the player gets a message in its place.
    man->TargetOf(0)->ChekingForLostData();
    EXPECT_EQ(man->MissleNumber[1], 0);
    EXPECT_TRUE(man->MassageManGp->activeSelf());
    EXPECT_EQ(kit::TextOf(man->MassageManGp.Get()), style::Text(TextPool::kNoMissileLeft));
}

// The missile that flies, or is lost, is the one whose button the drag began on, whatever was
// selected before; and a type that is used up is reported only when it is the one dragged.
TEST_F(AttackTest, ADragFiresTheTypeOfTheButtonItBeganOn) {
    Saved(SaveAndLoad::glory, SaveAndLoad::SaveGlory, "100");
    Saved(SaveAndLoad::CreateLine, SaveAndLoad::SaveCreateLine, "1,1,0,0,0,");
    OpenAttack();
    ASSERT_TRUE(Item(0, 0)->GetComponent<sg::Button>()->Click());
    Step();
    ASSERT_TRUE(Click("/Canvas/Store/Card01/Buy"));  // two light missiles beside the map's three heavy ones
    ASSERT_TRUE(Click("/Canvas/Store/Card01/Buy"));
    ASSERT_TRUE(Click("/Canvas/Store/Start"));
    Step();
    WaitForMenu(0);
    AttackGameMan* man = Mission(0);
    sg::GameObject* popup = man->MassageManGp.Get();
    // The selection mark is the Image on the parent of a type's count text, switched on for the
    // selected type and off for the others.
    auto highlighted = [&](int type) {
        return man->MissleNumber_txt[type]->Parent()->GetComponent<sg::Image>()->enabled();
    };
    ASSERT_EQ(AttackGameMan::MissleType, 0) << "the menu selects the first type";

    Strike(0, 1, 0, /*releaseInGreen=*/false);  // the bar runs out: a light missile is lost
    EXPECT_EQ(man->MissleNumber, (std::vector<int>{3, 1, 0, 0, 0}));
    EXPECT_EQ(AttackGameMan::MissleType, 1);
    EXPECT_TRUE(highlighted(1));
    EXPECT_FALSE(highlighted(0));

    // Puts the selection back on the heavy type, so that the next drag starts from a button other
    // than the selected one. If the drag followed the selection, the heavy count would drop
    // instead of the light one.
    ASSERT_TRUE(Click(MapPath(0) + "/Canvas/Menu/Type00"));  // a tap selects as before
    EXPECT_EQ(AttackGameMan::MissleType, 0);
    Strike(0, 1, 0);  // and the light one is dragged again: it flies
    EXPECT_EQ(man->MissleNumber, (std::vector<int>{3, 0, 0, 0, 0}));
    Run(6);
    EXPECT_EQ(man->TargetOf(0)->enemyState, 1) << "a light hit damages";
    EXPECT_FALSE(At(MapPath(0) + "/Canvas/Menu/Type01")->activeSelf()) << "used up";
    EXPECT_EQ(AttackGameMan::MissleType, 0) << "the selection moves to a type still held";
    EXPECT_TRUE(highlighted(0));

    // A drag from the heavy missile's button fires a heavy one, with no "none left" message.
    Strike(0, 0, 0);
    EXPECT_EQ(AttackGameMan::MissleType, 0);
    EXPECT_EQ(man->MissleNumber, (std::vector<int>{2, 0, 0, 0, 0}));
    // The popup may be open with some other message, so only its being open together with this
    // text counts as a failure.
    EXPECT_FALSE(popup->activeSelf() && kit::TextOf(popup) == style::Text(TextPool::kNoMissileLeft));
    Run(6);
    // The light hit had left the target at 1, and the heavy one takes it to the top state, 2.
    EXPECT_EQ(man->TargetOf(0)->enemyState, 2);
}

TEST_F(AttackTest, AimingFlagsAreClearedAtEachMissionStart) {
    // Both flags are static and so outlive the scene. They are raised here as if an earlier
    // mission had ended in the middle of an aim.
    CameraControllers::IsGen = true;
    PointerManAtt01::IsEndTimer = true;
    OpenAttack();
    StartMap(0);
    EXPECT_FALSE(CameraControllers::IsGen);
    EXPECT_FALSE(PointerManAtt01::IsEndTimer);
}

// --- interceptors ----------------------------------------------------------------------------

// The top bar shows the interceptors the player holds from the map's first frame, in the
// interface language's digits, and the free one joins them three seconds later.
TEST_F(AttackTest, InterceptorCountShowsFromTheMapsFirstFrame) {
    // The expected digits are written out instead of taken from style::Digits, so a count shown in
    // the wrong language's digits is caught.
    const std::pair<const char*, const char*> cases[] = {{"fa", "۲"}, {"en", "2"}};
    for (auto [lang, two] : cases) {
        SCOPED_TRACE(lang);
        NewInstall();
        sg::Settings::Override("lang", lang);
        Saved(SaveAndLoad::glory, SaveAndLoad::SaveGlory, "100");
        OpenAttack();
        ASSERT_TRUE(Item(0, 0)->GetComponent<sg::Button>()->Click());
        ASSERT_TRUE(Click("/Canvas/Store/Interceptors/Buy"));
        ASSERT_TRUE(Click("/Canvas/Store/Interceptors/Buy"));
        ASSERT_TRUE(Click("/Canvas/Store/Start"));
        Step();  // the map's first frame
        sg::GameObject* count = At(MapPath(0) + "/Canvas/Progress/Interceptors");
        EXPECT_EQ(kit::TextOf(count), two);
        // Just past the three seconds after which the free interceptor arrives: two bought and one
        // free make 3.
        Run(3.1);
        EXPECT_EQ(kit::TextOf(count), style::Digits(3));
    }
}

TEST_F(AttackTest, InterceptorsOnlyWhileTheEnemyMissileFlies) {
    OpenAttack();
    StartMap(0);
    auto* enemy = At(MapPath(0) + "/Enemy/EnemyMissile")->GetComponent<GonbadAhaninMan>();
    // The two waits bracket the three-second mark: nothing yet at 2.9 seconds, one interceptor at
    // 3.1.
    Run(2.9);
    EXPECT_EQ(ManOfAllGamePlay::Missle_Defence_Nummber, 0);
    Run(0.2);
    EXPECT_EQ(ManOfAllGamePlay::Missle_Defence_Nummber, 1);
    // Interceptors are spent only on a missile in flight. GoOk tells that it is flying, and before
    // its launch the call must leave the count at 1.
    enemy->Intercept();  // waiting at its launch point
    EXPECT_EQ(ManOfAllGamePlay::Missle_Defence_Nummber, 1);
    Run(17);
    EXPECT_TRUE(enemy->GoOk);
    enemy->Intercept();
    EXPECT_FALSE(enemy->GoOk);
    EXPECT_EQ(ManOfAllGamePlay::Missle_Defence_Nummber, 0);
    EXPECT_EQ(kit::TextOf(enemy->txt_def_missle.Get()), style::Digits("0"));

    // Without interceptors the next one gets through and the map is lost four seconds later.
    AttackGameMan* man = Mission(0);
    Run(45);
    EXPECT_TRUE(enemy->GoOk);
    enemy->Intercept();
    EXPECT_TRUE(enemy->GoOk);
    // Steps until the missile arrives, with a limit of 3000 frames, so that one that never lands
    // fails the next check instead of hanging the test.
    for (int i = 0; i < 3000 && enemy->GoOk; ++i) Step();
    EXPECT_FALSE(enemy->GoOk);
    // Brackets the four-second delay between the strike and the loss: no panel at 3.9 seconds, the
    // panel at 4.1.
    Run(3.9);
    EXPECT_FALSE(man->lostPanel->ActiveInHierarchy());
    Run(0.2);
    EXPECT_TRUE(man->lostPanel->ActiveInHierarchy());
}

// --- the store ----------------------------------------------------------------------------

TEST_F(AttackTest, StoreChargesMissileGloryOnlyWhenTheMissionStarts) {
    Saved(SaveAndLoad::glory, SaveAndLoad::SaveGlory, "100");
    OpenAttack();
    ASSERT_TRUE(Item(0, 0)->GetComponent<sg::Button>()->Click());
    ASSERT_TRUE(Click("/Canvas/Store/Card00/Buy"));
    ASSERT_TRUE(Click("/Canvas/Store/Interceptors/Buy"));
    // A missile on Card00 costs 20 glory and an interceptor 10. The interceptor is written off at
    // once, 100 to 90, while the missile is only taken off the figure on screen, 70. Start then
    // saves that 70.
    EXPECT_EQ(SavedOnDisk("glory").value_or(""), "90") << "only the interceptor is paid";
    EXPECT_EQ(kit::TextOf(At("/Canvas/Store/Glory")), style::Digits("70"));
    ASSERT_TRUE(Click("/Canvas/Store/Start"));
    EXPECT_EQ(SavedOnDisk("glory").value_or(""), "70");
}

// A purchase flashes on the card of what was bought, drawn above every card; a refusal flashes
// nothing, and its message covers none of the store's buttons, so the refused button can be
// pressed again at once.
TEST_F(AttackTest, PurchaseFlashLiesOnTheBoughtCardAndRefusalsCoverNoButton) {
    // Numbers the objects of the scene from the roots down, parents before children and siblings
    // in order, which is the order the interface is drawn in. A higher number lies on top; an
    // object not in the scene gives -1. The inner lambda takes itself as an argument because it
    // cannot call itself by name.
    auto drawOrder = [this](const sg::GameObject* wanted) {
        int n = 0, found = -1;
        auto walk = [&](auto& self, const sg::GameObject& o) -> void {
            if (&o == wanted) found = n;
            ++n;
            for (const auto& c : o.Children()) self(self, *c);
        };
        for (const auto& root : scene().Roots()) walk(walk, *root);
        return found;
    };
    // True when the object is the root itself or lies anywhere below it. A null object gives
    // false, so a press that reaches nothing counts as a miss.
    auto under = [](const sg::GameObject* o, const sg::GameObject* root) {
        for (; o; o = o->Parent())
            if (o == root) return true;
        return false;
    };
    for (const char* lang : {"fa", "en"}) {
        SCOPED_TRACE(lang);
        NewInstall();
        sg::Settings::Override("lang", lang);
        // The amount is chosen so that the purchases work and the last one fails: 45 - 12 - 10
        // leaves 23, short of the 30 that Card02's missile costs. The launch line is paid in
        // money, not glory.
        Saved(SaveAndLoad::glory, SaveAndLoad::SaveGlory, "45");
        Saved(SaveAndLoad::money, SaveAndLoad::SaveMoney, "50000");
        Saved(SaveAndLoad::CreateLine, SaveAndLoad::SaveCreateLine, "1,0,0,1,0,");
        OpenAttack();
        ASSERT_TRUE(Item(0, 0)->GetComponent<sg::Button>()->Click());
        Step();
        sg::GameObject* flash = At("/Canvas/Store/BuyFlash");
        const std::pair<const char*, const char*> purchases[] = {
            {"/Canvas/Store/Card03/Buy", "/Canvas/Store/Card03"},             // a missile (12 glory)
            {"/Canvas/Store/Card02/Line/Buy", "/Canvas/Store/Card02"},        // a launch line
            {"/Canvas/Store/Interceptors/Buy", "/Canvas/Store/Interceptors"}  // an interceptor (10)
        };
        for (auto [button, cardPath] : purchases) {
            SCOPED_TRACE(button);
            ASSERT_TRUE(Click(button));
            sg::GameObject* card = At(cardPath);
            ASSERT_TRUE(flash->activeSelf());
            const sg::Rect on = flash->GetComponent<sg::UIRect>()->ScreenRect();
            const sg::Rect want = card->GetComponent<sg::UIRect>()->ScreenRect();
            EXPECT_NEAR(on.Center().x, want.Center().x, 1);
            EXPECT_NEAR(on.Center().y, want.Center().y, 1);
            EXPECT_NEAR(on.width, want.width, 1);
            for (int t = 0; t < attackdata::kMissileTypes; ++t)
                EXPECT_GT(drawOrder(flash), drawOrder(At("/Canvas/Store/Card0" + std::to_string(t))));
            // Lets the flash end before the next purchase. Otherwise the next check could pass on
            // a flash still showing from the one before.
            Run(1);
            EXPECT_FALSE(flash->activeSelf()) << "the flash ends with its clip";
        }

        // Every button a press reaches now is still reached, and uncovered, while the refusal's
        // message shows.
        auto& events = scene().System<sg::EventSystem>();
        std::vector<sg::Button*> pressable;
        // Collects the buttons whose centre a press reaches before the refusal. Buttons already
        // covered by something else are left out, and the lower bound below keeps the later loop
        // from passing on an empty list.
        for (sg::Button* b : At("/Canvas/Store")->GetComponentsInChildren<sg::Button>())
            if (under(events.RaycastUI(b->gameObject().GetComponent<sg::UIRect>()->ScreenRect().Center()),
                      &b->gameObject()))
                pressable.push_back(b);
        EXPECT_GE(pressable.size(), 8u);
        ASSERT_TRUE(Click("/Canvas/Store/Card02/Buy"));  // 30 glory with 23 left
        EXPECT_FALSE(flash->activeSelf()) << "nothing was bought";
        sg::GameObject* popup = At("/Canvas/MassageMan");
        ASSERT_TRUE(popup->activeSelf());
        EXPECT_EQ(kit::TextOf(popup), style::Text(TextPool::kNotEnoughGlory));
        const sg::Rect message = popup->GetComponent<sg::UIRect>()->ScreenRect();
        for (sg::Button* b : pressable) {
            SCOPED_TRACE(b->gameObject().Path());
            const sg::Rect r = b->gameObject().GetComponent<sg::UIRect>()->ScreenRect();
            // Two rectangles overlap only when they do so on both axes; touching edges do not
            // count. This covers the whole button, while the raycast after it checks that a press
            // at the centre still arrives.
            EXPECT_FALSE(message.x < r.x + r.width && r.x < message.x + message.width &&
                         message.y < r.y + r.height && r.y < message.y + message.height);
            EXPECT_TRUE(under(events.RaycastUI(r.Center()), &b->gameObject()));
        }
    }
}

TEST_F(AttackTest, LockedPositionShowsItsMessage) {
    OpenAttack();
    // OpenPos is called directly, for a map beyond the start of a new game. It must refuse by
    // itself, whatever the list's buttons allow, and leave the list open.
    At("/ManOfAllGamePlay")->GetComponent<StoreForAttackMan>()->OpenPos(3);
    EXPECT_TRUE(At("/Canvas/MassageMan")->activeSelf());
    EXPECT_EQ(kit::TextOf(At("/Canvas/MassageMan")), style::Text(TextPool::kCampaignMapLocked));
    EXPECT_TRUE(At("/Canvas/Positions")->activeSelf());
}

TEST_F(AttackTest, LaunchLinesReadSafelyAndRewriteWithTheirCommas) {
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "1,0,1,0,0,"},   // a new game: the default, then line 2
        {"1,1", "1,1,1,0,0,"},     // short: padded
        {"x,1,,y", "0,1,1,0,0,"},  // garbled entries count as not owned
    };
    for (auto [before, after] : cases) {
        SCOPED_TRACE(before ? before : "absent");
        NewInstall();
        Saved(SaveAndLoad::money, SaveAndLoad::SaveMoney, "5000");
        // The null case writes nothing at all, so the scene has to supply its own default list.
        if (before) Saved(SaveAndLoad::CreateLine, SaveAndLoad::SaveCreateLine, before);
        OpenAttack();
        if (!before) {
            EXPECT_EQ(SavedOnDisk("CreateLine").value_or(""), "1,0,0,0,0");
        }
        At("/ManOfAllGamePlay")->GetComponent<StoreForAttackMan>()->BuyCreateLine(2);
        EXPECT_EQ(SavedOnDisk("CreateLine").value_or(""), after);
        EXPECT_EQ(SavedOnDisk("money").value_or(""), std::to_string(5000 - attackdata::kLinePrices[2]));
        EXPECT_FALSE(At("/Canvas/Store/Card02/Line")->activeSelf());
    }
}

// --- the campaign list's groups --------------------------------------------------------------

TEST_F(AttackTest, GroupsFollowTheMapsWon) {
    const auto& L = attackdata::kGroupThresholds;
    struct Case {
        const char* level;
        int shown;  // -1: as the scene has it
        float scroll;
    };
    // These strings must stay alive as named locals, because the cases below keep only pointers
    // into them. The values sit at the edges: the first threshold itself still shows group 0,
    // while one past the second shows group 2 and one past the third shows group 3.
    const std::string l0 = std::to_string(L[0]), l1 = std::to_string(L[1] + 1), l2 = std::to_string(L[2] + 1);
    const Case cases[] = {{nullptr, -1, 0},   {"", -1, 0},           {"0", -1, 0},         {"-1", -1, 0},
                          {l0.c_str(), 0, 0}, {l1.c_str(), 2, 3800}, {l2.c_str(), 3, 5600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level ? c.level : "absent");
        NewInstall();
        if (c.level) Saved(SaveAndLoad::AttLevel, SaveAndLoad::SaveAttLevel, c.level);
        OpenAttack();
        auto* groups = At("/ManOfAllGamePlay")->GetComponent<CityAttackMan>();
        for (int g = 0; g < 4; ++g) {
            // A level that is absent, empty, zero or negative leaves the first group open, as the
            // scene has it. In the other cases exactly one group is open.
            const bool expected = c.shown < 0 ? g == 0 : g == c.shown;
            EXPECT_EQ(groups->gg_cityItem[g]->activeSelf(), expected) << "group " << g;
        }
        EXPECT_FLOAT_EQ(groups->scrollItems->GetComponent<sg::UIRect>()->anchoredPosition.y, c.scroll);
        if (c.shown == 2) {
            EXPECT_EQ(groups->gg_cityItem[0]->Parent()->GetComponent<sg::Image>()->color, groups->color);
            EXPECT_NE(groups->gg_cityItem[2]->Parent()->GetComponent<sg::Image>()->color, groups->color);
        }
    }
}

// --- content --------------------------------------------------------------------------------

TEST_F(AttackTest, EveryMapIsWhole) {
    OpenAttack();
    auto* store = At("/ManOfAllGamePlay")->GetComponent<StoreForAttackMan>();
    EXPECT_GE(attackdata::MapCount(), 8);
    for (int map = 0; map < attackdata::MapCount(); ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        AttackGameMan* man = Mission(map);
        ASSERT_NE(man, nullptr);
        // The missile list sets the number of types. The counts, their texts, the store's prices
        // and its items are separate lists matched by type number, so one of a different length
        // would put a type out of step.
        const size_t types = man->Missles.size();
        EXPECT_GE(types, 3u);
        EXPECT_EQ(man->MissleNumber.size(), types);
        EXPECT_EQ(man->MissleNumber_txt.size(), types);
        EXPECT_EQ(store->costs.size(), types);
        EXPECT_EQ(store->MissleItems.size(), types);
        EXPECT_FALSE(man->buildings.empty());
        auto* sounds = man->cam_man->audioMan.Get();
        ASSERT_NE(sounds, nullptr);
        // The win and loss sounds need an entry at each map's own number, so a new map needs its
        // sounds added too.
        EXPECT_GT(sounds->level_win_sounds.size(), static_cast<size_t>(map));
        EXPECT_GT(sounds->level_lost_sounds.size(), static_cast<size_t>(map));
        // The message popup is looked up by position, as the first child of the map's child 6, so
        // inserting or moving objects under a map can break it.
        ASSERT_NE(At(MapPath(map))->GetChild(6), nullptr);
        EXPECT_NE(At(MapPath(map))->GetChild(6)->GetChild(0)->GetComponent<MassageMan>(), nullptr);

        int heavyHits = 0;
        for (size_t i = 0; i < man->buildings.size(); ++i) {
            EnemyMan2* t = man->TargetOf(i);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->gameObject().tag, "Enemy01");
            // The missile converges on the target object's position: the trigger must hold it.
            auto* box = t->gameObject().GetComponent<sg::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger);
            for (float half : {box->size.x, box->size.y, box->size.z})
                EXPECT_GT(half / 2, std::fabs(box->center.x));
            EXPECT_GE(t->enemyState, -2);
            // Adds up the heavy hits the whole map needs from its starting states: an intact
            // target takes one and a target at -2 takes two.
            heavyHits += attackdata::HitsToDestroy(t->enemyState, attackdata::kHeavy);
        }
        // Winnable with the first line alone: the heavy hits fit in the time that the free
        // interceptor and three bought ones (30 glory) hold the enemy missile off.
        const auto& row = attackdata::Maps()[map];
        // Four interceptors turn back four enemy flights, so four launch intervals are added to
        // the time of the first launch. The opening shot is taken off because the player cannot
        // fire until it is over.
        const float playTime = attackdata::kFirstEnemyLaunch + 4 * row.enemyTimer - attackdata::kOpeningShot;
        EXPECT_LE(heavyHits * 4.0f, playTime) << "four seconds per shot";
        // A jet's bomb also ends the mission, so its flight, distance over speed, must last longer
        // than the opening shot plus all the heavy shots. A map needing ten hits, for instance,
        // must leave more than 40 seconds after the opening.
        for (const auto& jet : row.jets)  // jets fly either way along x
            EXPECT_GT(std::fabs(jet.bombX - jet.startX) / jet.speed,
                      attackdata::kOpeningShot + heavyHits * 4.0f);
    }
}

}  // namespace
}  // namespace sgtest
