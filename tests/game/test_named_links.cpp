// Components reach the parts of their objects through links that the builders set where each
// part is made. One sweep over every scene: each such link is set, lists of parts keep step with
// the list they belong to, and every part lies inside the object it is a part of, so a builder
// that wires one building's ruin to another, or forgets a part, fails here.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "EngineFixture.h"
#include "attack/AttackGameMan.h"
#include "attack/CameraControllers.h"
#include "attack/EnemyMan2.h"
#include "attack/GonbadAhaninMan.h"
#include "attack/ManOfAllGamePlay.h"
#include "attack/StoreForAttackMan.h"
#include "city/BuildAndDailyPrizeMan.h"
#include "city/Enemy.h"
#include "city/EventMan.h"
#include "city/MapMan.h"
#include "city/OnBuildingMan.h"
#include "city/RewardMan.h"
#include "city/TopGameMan.h"
#include "defence/EnemyHealth.h"
#include "game/SceneTable.h"
#include "online/AddMan.h"
#include "platform/ui/Image.h"
#include "wordgame/AnwerMan.h"
#include "wordgame/ItemOfWordsMan.h"
#include "wordgame/WordGameMan.h"

using namespace sg;

namespace {

// Whether `part` is `whole` or lies below it.
bool Inside(const GameObject* part, const GameObject* whole) {
    // The walk starts at `part` itself, so an object counts as inside itself. It ends at the
    // topmost parent without comparing null, so a null `whole` is never matched and the answer is
    // false.
    for (const GameObject* o = part; o; o = o->Parent())
        if (o == whole) return true;
    return false;
}

// Gives the object behind either kind of link: the linked object itself, or the one a linked
// component sits on. An unset link gives null, which ExpectPart reports.
template <class T>
const GameObject* ObjectOf(const Ref<T>& ref) {
    // The choice is made at compile time, so the branch that asks for gameObject() is not compiled
    // when T is GameObject itself.
    if constexpr (std::is_same_v<T, GameObject>)
        return ref.Get();
    else
        return ref ? &ref->gameObject() : nullptr;
}

// A link that must be set and lie inside `whole`.
template <class T>
void ExpectPart(const Ref<T>& link, const GameObject* whole, const char* what) {
    const GameObject* part = ObjectOf(link);
    // An ASSERT in a helper leaves only that helper. It keeps the Path() call below from a null
    // part, while the calling check goes on to its next link.
    ASSERT_NE(part, nullptr) << what << " is not linked";
    // With a null `whole` this fails and prints "none", so a part cannot pass when the object it
    // belongs to is itself missing.
    EXPECT_TRUE(Inside(part, whole)) << what << " (" << part->Path() << ") lies outside "
                                     << (whole ? whole->Path() : "none");
}

// `seen` adds up over all the scenes of the sweep, because one fixture object lives for the whole
// test. It is read only after the last scene.
class NamedLinks : public sgtest::EngineFixture {
  protected:
    // The checks by component type; each counts the components it saw.
    std::map<std::string, int> seen;

    template <class T>
    void Each(const std::function<void(T&)>& check) {
        for (T* c : scene().FindComponents<T>(true)) {
            SCOPED_TRACE(c->gameObject().Path());
            // Counted before the check, so a component whose links fail still counts as met. The
            // key is the name in StaticType() and has to equal the string in the list at the end
            // of the test.
            ++seen[T::StaticType().name];
            // A failed ASSERT inside `check` leaves that one call only, so the remaining
            // components of the scene are still looked at.
            check(*c);
        }
    }

    // A type that the loaded scene does not have runs no check and fails nothing here. The counts
    // in `seen` are what catch a type that was never met.
    void CheckScene() {
        Each<AttackGameMan>([](AttackGameMan& m) {
            // The loop reads `targets` with an index of `buildings`, so the sizes must agree
            // first; the ASSERT leaves the check before an index could run past the shorter list.
            // The same guard stands before the other paired lists below.
            ASSERT_EQ(m.targets.size(), m.buildings.size());
            for (size_t i = 0; i < m.buildings.size(); ++i)
                ExpectPart(m.targets[i], m.buildings[i].Get(), "target");
            ExpectPart(m.MassageManGp, &m.gameObject(), "the map's message popup");
        });
        Each<EnemyMan2>([](EnemyMan2& t) {
            // Exactly three looks are required. They and the two hits are measured against
            // gg_Parent, not against the object that carries the component.
            ASSERT_EQ(t.looks.size(), 3u);
            for (const ObjectRef& look : t.looks) ExpectPart(look, t.gg_Parent.Get(), "look");
            ExpectPart(t.heavyHit, t.gg_Parent.Get(), "heavy hit");
            ExpectPart(t.lightHit, t.gg_Parent.Get(), "light hit");
            ExpectPart(t.gg_resourceNumber, t.gg_resourcePrize.Get(), "gift number");
        });
        Each<CameraControllers>(
            [](CameraControllers& c) { ExpectPart(c.lostObjBurst, c.lostObjEff.Get(), "missed burst"); });
        Each<GonbadAhaninMan>([](GonbadAhaninMan& g) {
            ASSERT_NE(g.explosion.Get(), nullptr);
            // This link is not held to the component's own object. The explosion's direct parent
            // must carry the PlayerTarget tag instead.
            EXPECT_EQ(g.explosion->Parent()->tag, "PlayerTarget");
        });
        Each<StoreForAttackMan>([](StoreForAttackMan& s) {
            ASSERT_EQ(s.MissleCounts.size(), s.MissleItems.size());
            for (size_t i = 0; i < s.MissleItems.size(); ++i)
                ExpectPart(s.MissleCounts[i], s.MissleItems[i].Get(), "missile count");
        });
        Each<ManOfAllGamePlay>([](ManOfAllGamePlay& m) {
            ASSERT_EQ(m.mapsListParts.size(), m.mapsListItem.size());
            for (size_t i = 0; i < m.mapsListItem.size(); ++i) {
                const auto& p = m.mapsListParts[i];
                const GameObject* item = m.mapsListItem[i].Get();
                ExpectPart(p.playedMark, item, "played mark");
                // The links nest: the progress object must lie in the item, and the two texts and
                // the bar in the progress object. An unset progress link therefore makes the three
                // checks after it fail too.
                ExpectPart(p.progress, item, "progress");
                ExpectPart(p.targetsText, p.progress.Get(), "targets");
                ExpectPart(p.destroyedText, p.progress.Get(), "destroyed");
                ExpectPart(p.progressFill, p.progress.Get(), "progress bar");
            }
        });
        Each<OnBuildingMan>([](OnBuildingMan& b) {
            ExpectPart(b.warVersion, &b.gameObject(), "ruined version");
            ExpectPart(b.idleVersion, &b.gameObject(), "intact version");
            ExpectPart(b.buildEffect, &b.gameObject(), "build effect");
            // Both versions lie inside the same building, so the checks above would pass if the
            // two links led to one object. This line tells them apart.
            EXPECT_NE(b.WarVersion(), b.IdleVersion());
        });
        Each<MapMan>([](MapMan& m) {
            ASSERT_EQ(m.EventCamPoint.size(), m.EventPos.size());
            for (size_t i = 0; i < m.EventPos.size(); ++i)
                ExpectPart(m.EventCamPoint[i], m.EventPos[i].Get(), "camera point");
        });
        Each<EventMan>([](EventMan& e) {
            ASSERT_EQ(e.EnemyModels.size(), e.Enemies.size());
            for (size_t i = 0; i < e.Enemies.size(); ++i) {
                ExpectPart(e.EnemyModels[i], e.Enemies[i].Get(), "enemy");
                // The ASSERT inside ExpectPart does not leave this check, so the link is tested
                // again before the lines below follow it.
                ASSERT_TRUE(e.EnemyModels[i]);
                // The link must hold in both directions: a model that lies in the right object but
                // names another unit fails here.
                EXPECT_EQ(e.EnemyModels[i]->unit.Get(), e.Enemies[i].Get());
                ExpectPart(e.EnemyModels[i]->wreck, e.Enemies[i].Get(), "wreck");
            }
        });
        Each<BuildAndDailyPrizeMan>([](BuildAndDailyPrizeMan& d) {
            ExpectPart(d.gg_progressFill, d.gg_progress.Get(), "day bar");
            ExpectPart(d.gg_progressPercent, d.gg_progress.Get(), "percentage");
            ExpectPart(d.gg_progressDay, d.gg_progress.Get(), "next day");
            ExpectPart(d.gg_readyDay, d.gg_readyPrize.Get(), "claim day");
            ExpectPart(d.gg_readyAmount, d.gg_readyPrize.Get(), "claim prize");
            ASSERT_EQ(d.gg_rewardTakenMarks.size(), d.gg_rewardListByDay.size());
            for (size_t k = 0; k < d.gg_rewardListByDay.size(); ++k)
                ExpectPart(d.gg_rewardTakenMarks[k], d.gg_rewardListByDay[k].Get(), "taken mark");
        });
        Each<TopGameMan>([](TopGameMan& t) {
            // One index reads all four lists, so each of them is held to this length first.
            const size_t n = t.gg_defToolsStore.size();
            ASSERT_EQ(t.gg_defToolsBuy.size(), n);
            ASSERT_EQ(t.gg_defToolsPrice.size(), n);
            ASSERT_EQ(t.gg_defToolsMark.size(), n);
            for (size_t k = 0; k < n; ++k) {
                const GameObject* item = t.gg_defToolsStore[k].Get();
                ExpectPart(t.gg_defToolsBuy[k], item, "buy button");
                ExpectPart(t.gg_defToolsPrice[k], item, "price");
                ExpectPart(t.gg_defToolsMark[k], item, "in-use mark");
            }
        });
        Each<RewardMan>([](RewardMan& r) {
            ExpectPart(r.gg_mainItemLight, r.gg_mainItem.Get(), "main item's light");
            ASSERT_EQ(r.gg_itemLight.size(), r.gg_item.size());
            for (size_t i = 0; i < r.gg_item.size(); ++i)
                ExpectPart(r.gg_itemLight[i], r.gg_item[i].Get(), "light");
        });
        Each<EnemyHealth>([](EnemyHealth& e) {
            // An empty list would pass the loop below without a single check.
            ASSERT_FALSE(e.looks.empty());
            for (const ObjectRef& look : e.looks) ExpectPart(look, &e.gameObject(), "look");
            ExpectPart(e.hitEffect, &e.gameObject(), "hit effect");
            ExpectPart(e.explosion, &e.gameObject(), "explosion");
        });
        Each<AnwerMan>([](AnwerMan& a) {
            const size_t keys = a.KeyBoardObjs.size();
            ASSERT_EQ(a.KeyItems.size(), keys);
            ASSERT_EQ(a.KeyLetters.size(), keys);
            ASSERT_EQ(a.KeyFaces.size(), keys);
            for (size_t i = 0; i < keys; ++i) {
                const GameObject* key = a.KeyBoardObjs[i].Get();
                ExpectPart(a.KeyItems[i], key, "trace part");
                ExpectPart(a.KeyLetters[i], key, "letter");
                ExpectPart(a.KeyFaces[i], key, "face");
            }
            ASSERT_EQ(a.WordCells.size(), a.WordItems.size());
            for (size_t r = 0; r < a.WordItems.size(); ++r) {
                // A row without cells would otherwise pass unseen, since the loop over its cells
                // would not run.
                ASSERT_FALSE(a.WordCells[r].empty());
                for (const AnwerMan::AnswerCell& c : a.WordCells[r]) {
                    ExpectPart(c.cell, a.WordItems[r].Get(), "cell");
                    // The letter is held to its own cell, not just to the row, so a letter wired
                    // to the neighbouring cell fails.
                    ExpectPart(c.letter, c.cell.Get(), "cell's letter");
                }
            }
            ASSERT_FALSE(a.eff_sparks.empty());
            for (const ObjectRef& spark : a.eff_sparks) ExpectPart(spark, a.eff_trueAnswer.Get(), "spark");
        });
        Each<WordGameMan>([](WordGameMan& w) {
            ASSERT_EQ(w.AllLevelLocks.size(), w.AllLevels.size());
            for (size_t i = 0; i < w.AllLevels.size(); ++i)
                ExpectPart(w.AllLevelLocks[i], w.AllLevels[i].Get(), "lock");
        });
        // The attack scene's score sender shows no adverts.
        Each<AddMan>([](AddMan& a) {
            // A component without an advert object is still counted in `seen`; one that has the
            // object must have its picture inside it.
            if (a.AdObj) ExpectPart(a.AdPicture, a.AdObj.Get(), "advert picture");
        });
    }
};

TEST_F(NamedLinks, EveryPartAComponentReachesIsLinkedInsideItsObject) {
    // Registered before the loop because Count() and NameOf() are asked about the table, and again
    // after each NewInstall(), so that each load follows a registration.
    RegisterSceneTable();
    for (int index = 0; index < Scenes::Count(); ++index) {
        if (Scenes::NameOf(index).empty()) continue;
        SCOPED_TRACE(Scenes::NameOf(index));
        NewInstall();
        RegisterSceneTable();
        Scenes::Load(index);
        Step();
        // This ASSERT stands in the test body, so it ends the whole sweep: CheckScene() would
        // otherwise check and count the components of some other scene under this one's name.
        ASSERT_EQ(Scenes::ActiveIndex(), index);
        CheckScene();
    }
    // Every kind of component above was met in some scene: the sweep checked something.
    for (const char* type :
         {"AttackGameMan", "EnemyMan2", "CameraControllers", "GonbadAhaninMan", "StoreForAttackMan",
          "ManOfAllGamePlay", "OnBuildingMan", "MapMan", "EventMan", "BuildAndDailyPrizeMan", "TopGameMan",
          "RewardMan", "EnemyHealth", "AnwerMan", "WordGameMan", "AddMan"})
        EXPECT_GT(seen[type], 0) << type;
}

}  // namespace
