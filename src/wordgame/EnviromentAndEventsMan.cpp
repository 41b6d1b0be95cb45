/*
 * Times the repeating key blasts of a word board, fills the bar toward the next one and pays the
 * reward when the player leaves. Start reads the saved progress and delays StartEnv, which takes
 * the interval from the board and schedules Bombing. Update and the blasts share `timing`, the
 * seconds the bar has been filling. Three of the exits call Pay before they load a scene;
 * GoToCity2 leaves without paying.
 */
#include "wordgame/EnviromentAndEventsMan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "wordgame/AnwerMan.h"
#include "wordgame/PoolMan.h"
#include "wordgame/WordShared.h"

SG_REGISTER(EnviromentAndEventsMan) {
    r.Field("WordLevel", &EnviromentAndEventsMan::WordLevel);
    r.Field("timer", &EnviromentAndEventsMan::timer);
    r.Field("timing", &EnviromentAndEventsMan::timing);
    r.Field("paid", &EnviromentAndEventsMan::paid);
    r.Op("StartEnv", &EnviromentAndEventsMan::StartEnv);
    r.Op("Bombing", &EnviromentAndEventsMan::Bombing);
    r.Op("BombingChangePhysics", &EnviromentAndEventsMan::BombingChangePhysics);
    r.Op("GoToCity", &EnviromentAndEventsMan::GoToCity);
    r.Op("GoToCityMainMenu", &EnviromentAndEventsMan::GoToCityMainMenu);
    r.Op("GoToCityMain", &EnviromentAndEventsMan::GoToCityMain);
    r.Op("GoToCity2", &EnviromentAndEventsMan::GoToCity2);
}

void EnviromentAndEventsMan::Start() {
    SaveAndLoad::LoadGlory();
    SaveAndLoad::LoadWordGameLevel();
    WordLevel = word::WordGameLevel();
    SaveAndLoad::LoadDefToday();
    // An absent or empty value is saved as "0", so Pay later adds to a stored number.
    if (!SaveAndLoad::DefToday || SaveAndLoad::DefToday->empty()) {
        SaveAndLoad::DefToday = "0";
        SaveAndLoad::SaveDefToday();
    }
    sg::Log::Write("word " + std::to_string(WordLevel));
    paid = false;
    timing = 0;
    // By then the board holds the level's blast interval.
    Invoke(&EnviromentAndEventsMan::StartEnv, kStartAfter);
}

void EnviromentAndEventsMan::StartEnv() {
    timer = man ? man->timer : 0;
    // This is also a registered op and can run again; dropping the earlier schedule keeps a single
    // blast cycle.
    CancelInvoke(&EnviromentAndEventsMan::Bombing);
    // Written as !(timer > 0) so that NaN, which fails every comparison, is turned away too;
    // isfinite then stops infinity.
    if (!(timer > 0) || !std::isfinite(timer)) {
        // No level (or a broken one): the bar stays empty and nothing is blasted.
        sg::Log::Write("word timer: blast interval " + std::to_string(timer) + "; no blasts");
        timer = 0;
        return;
    }
    InvokeRepeating(&EnviromentAndEventsMan::Bombing, timer, timer);
}

void EnviromentAndEventsMan::Update() {
    // With a timer of 20, a timing of 5 fills the bar to 0.25; Bombing sets it back to 0.
    timing += sg::Time::deltaTime;
    // The first cycle runs 0.1 s longer than the bar, which waits full meanwhile.
    const float fill = timer > 0 ? std::min(timing / timer, 1.0f) : 0.0f;
    if (!img_prog) return;
    if (auto* image = img_prog->GetComponent<sg::Image>()) image->SetFillAmount(fill);
}

void EnviromentAndEventsMan::Bombing() {
    timing = 0;
    if (man) man->KeyBoardObjsPhysicsExplode();
}

void EnviromentAndEventsMan::BombingChangePhysics() {
    timing = 0;
    if (man) man->ChangePhysicsNow();
}

void EnviromentAndEventsMan::Pay() {
    // The scene load takes effect only next frame; a second press before it must not pay again.
    if (paid) {
        sg::Log::Write("word reward already paid");
        return;
    }
    paid = true;
    // Stays -1 when no board can tell its level, which leads to the replay branch.
    int played = -1;
    if (man && man->poolMan)
        played = man->poolMan->level;
    else
        sg::Log::Write("word reward: no board to tell the level; paid as a replay");

    // Only a win on the level the saved progress stood at in Start moves the progress on; another
    // level pays the replay amounts.
    if (played == WordLevel) {
        // Read again so the step starts from the progress as it is saved now.
        SaveAndLoad::LoadWordGameLevel();
        WordLevel = word::WordGameLevel();
        sg::Log::Write("word " + std::to_string(WordLevel));
        // Capped, so a player already at kProgressEnd stays there and is still paid the new-level
        // amounts.
        WordLevel = std::min(WordLevel + 1, word::kProgressEnd);
        SavedNumbers::StoreInt(saved::wordGameLevel, WordLevel);
        SavedNumbers::AddInt(saved::gold, word::kNewGold);
        SavedNumbers::AddInt(saved::money, word::kNewMoney);
        // The same rule as the new level's reward strip (word::PaysGlory).
        if (std::optional<int> glory = word::Glory())
            SavedNumbers::StoreInt(saved::glory, SavedNumbers::AddClamped(*glory, word::kNewGlory));
        SavedNumbers::AddInt(saved::DefToday, word::kNewDefence);
    } else {
        SavedNumbers::AddInt(saved::money, word::kReplayMoney);
        SavedNumbers::AddInt(saved::DefToday, word::kReplayDefence);
    }
}

void EnviromentAndEventsMan::GoToCity() {
    kit::Show(gg_load, true);
    // Stores the new progress before the word scene opens again, where Start reads it.
    Pay();
    sg::Scenes::Load(WordScene);
}

void EnviromentAndEventsMan::GoToCityMainMenu() {
    kit::Show(gg_load, true);
    Pay();
    sg::Scenes::Load(MenuScene);
}

void EnviromentAndEventsMan::GoToCityMain() {
    kit::Show(gg_load, true);
    Pay();
    sg::Scenes::Load(CityScene);
}

void EnviromentAndEventsMan::GoToCity2() {
    kit::Show(gg_load, true);
    sg::Scenes::Load(WordScene);
}
