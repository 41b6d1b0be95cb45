/*
 * Runs one battle map from its start to its settled outcome. Start restores saved damage and
 * queues ShowMenu, which switches the missile counts to the map's own list and picks a type.
 * SpendSelected takes missiles from the counts in use, while SetProgressGame and
 * CheckingForEndGame recount the targets and queue ShowWin or ShowLoose after a delay. Whichever
 * settles first sets IsFinished, which turns later outcomes away. Each saved number is loaded
 * through SaveAndLoad before it is read or added to, and that order has to stay.
 */
#include "attack/AttackGameMan.h"

#include <algorithm>

#include "attack/AttackHelpers.h"
#include "attack/AttackRun.h"
#include "attack/CameraControllers.h"
#include "attack/EnemyMan2.h"
#include "attack/MissionStore.h"
#include "attack/PointerManAtt01.h"
#include "attack/SoundManEvents.h"
#include "attack/attack_data.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/ScoreSender.h"
#include "scenekit/TextPool.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

using attackdata::kOutcomeDelay;

SG_REGISTER(AttackGameMan) {
    r.Static("MissleType", &AttackGameMan::MissleType);
    r.Field("buildings", &AttackGameMan::buildings);
    r.Field("targets", &AttackGameMan::targets);
    r.Field("Missles", &AttackGameMan::Missles);
    r.Field("MissleNumber", &AttackGameMan::MissleNumber);
    // Reads and writes under this name go through Using(), so once the menu has opened they reach
    // MissleNumber and not the field MissleNumber_using.
    r.Property("MissleNumber_using", &AttackGameMan::UsingCopy, &AttackGameMan::SetUsing);
    r.Field("MissleNumber_txt", &AttackGameMan::MissleNumber_txt);
    r.Field("des_build", &AttackGameMan::des_build);
    r.Field("firstDest", &AttackGameMan::firstDest);
    r.Field("IsFinished", &AttackGameMan::IsFinished);
    r.Field("finishGame", &AttackGameMan::finishGame);
    r.Field("winPanel", &AttackGameMan::winPanel);
    r.Field("lostPanel", &AttackGameMan::lostPanel);
    r.Field("Loading", &AttackGameMan::Loading);
    r.Field("gg_menu", &AttackGameMan::gg_menu);
    r.Field("Helper", &AttackGameMan::Helper);
    r.Field("gg_helpers", &AttackGameMan::gg_helpers);
    r.Field("MainCam1", &AttackGameMan::MainCam1);
    r.Field("MainCam2", &AttackGameMan::MainCam2);
    r.Field("MainCam3", &AttackGameMan::MainCam3);
    r.Field("txt_Money", &AttackGameMan::txt_Money);
    r.Field("txt_destroied", &AttackGameMan::txt_destroied);
    r.Field("txt_all_buildings", &AttackGameMan::txt_all_buildings);
    r.Field("img_prg_win", &AttackGameMan::img_prg_win);
    r.Field("MassageManGp", &AttackGameMan::MassageManGp);
    r.Field("cam_man", &AttackGameMan::cam_man);
    r.Field("manStore", &AttackGameMan::manStore);
    r.Op("SetProgressGame", &AttackGameMan::SetProgressGame);
    r.Op("CheckingForEndGame", &AttackGameMan::CheckingForEndGame);
    r.Op("ShowMenu", &AttackGameMan::ShowMenu);
    r.Op("SelectMissle", &AttackGameMan::SelectMissle);
    r.Op("ShowWin", &AttackGameMan::ShowWin);
    r.Op("ShowLoose", &AttackGameMan::ShowLoose);
    r.Op("UpdateLeague", &AttackGameMan::UpdateLeague);
    r.Op("UpdateLeagueSookht", &AttackGameMan::UpdateLeagueSookht);
    r.Op("SetMoney", &AttackGameMan::SetMoney);
    r.Op("SetSoundsWin", &AttackGameMan::SetSoundsWin);
    r.Op("SetSoundsLoose", &AttackGameMan::SetSoundsLoose);
    r.Op("GoToMenu", &AttackGameMan::GoToMenu);
    r.Op("LeaveBattle", &AttackGameMan::LeaveBattle);
    r.Op("AddMissiles", &AttackGameMan::AddMissiles);
    r.Op("ShowHelp", &AttackGameMan::ShowHelp);
    r.Op("HideHelp", &AttackGameMan::HideHelp);
    r.Op("HideHelper", &AttackGameMan::HideHelper);
}

// With a mode string that matches neither Campaign nor Operation, SetProgressGame returns early
// and CheckingForEndGame answers 0, so neither queues an outcome.
bool AttackGameMan::Campaign() const {
    return AttackRun::Types == AttackRun::kCampaign;
}
bool AttackGameMan::Operation() const {
    return AttackRun::Types == AttackRun::kOperation;
}

// With AttLevel at 3, map 3 restores and saves its damage, while a replay of map 1 does neither.
bool AttackGameMan::KeepsProgress() const {
    SaveAndLoad::LoadAttLevel();
    return AttackRun::Map_Number == SavedNumbers::Int(saved::AttLevel);
}

// The casts come before the division, which would otherwise drop the fraction: 3 of 8 gives 0.375,
// and 7 of 5 gives 1.4, cut to 1.
float AttackGameMan::Share(int part, int whole) {
    if (whole <= 0) return 1.0f;
    return std::clamp(static_cast<float>(part) / static_cast<float>(whole), 0.0f, 1.0f);
}

// Null for an index past either list, an empty building slot or an unset target, so callers test
// the result before using it.
EnemyMan2* AttackGameMan::TargetOf(size_t i) const {
    if (i >= buildings.size() || !buildings[i] || i >= targets.size()) return nullptr;
    return targets[i].Get();
}

// Destroyed means an enemyState above 1; state 1 does not count. A building without a target adds
// nothing here but is still part of buildings.size(), so a campaign win needs a target for each
// building.
int AttackGameMan::CountDestroyed() const {
    int n = 0;
    for (size_t i = 0; i < buildings.size(); ++i)
        if (const EnemyMan2* t = TargetOf(i); t && t->enemyState > 1) ++n;
    return n;
}

void AttackGameMan::Start() {
    // The aiming flags are scene-wide; a reload inside a shot's settling time must not leave
    // them set for the next mission.
    CameraControllers::IsGen = false;
    PointerManAtt01::IsGreen = false;
    PointerManAtt01::IsEndTimer = false;

    const bool campaign = Campaign();
    const bool restore = campaign && KeepsProgress();
    std::string progress;
    if (restore) {
        SaveAndLoad::LoadLastGpState();
        progress = SaveAndLoad::LastGpState.value_or("");
    }
    IsFinished = false;
    // Leaving before the outcome costs what a loss costs; the player is told which before.
    const int lang = style::Language();
    std::string cost =
        campaign ? attackdata::text::kLeaveCampaign.In(lang) : attackdata::text::kLeaveOperation.In(lang);
    if (restore) cost += attackdata::text::kLeaveKeepsDamage.In(lang);
    battle_.SetLeave(cost, [this] { LeaveBattle(); });
    battle_.Take(scene());
    Invoke(&AttackGameMan::ShowMenu, attackdata::kOpeningShot);
    // Writes the goal text for both modes. In the campaign this runs before the saved states go
    // back in, so the count, the fill and the count text are written again below.
    SetProgressGame();
    if (!campaign) return;

    const std::vector<std::string> entries = ValueCodec::SplitList(progress);
    if (entries.size() > buildings.size())
        sg::Log::Write("saved progress has more entries than the map has targets; the rest is ignored");
    // Entries match targets by position, in the order ShowLoose wrote them. An entry other than 1
    // or 2 leaves its target as it was.
    for (size_t i = 0; i < entries.size() && i < buildings.size(); ++i) {
        EnemyMan2* t = TargetOf(i);
        if (!t) continue;
        if (entries[i] == "1")
            t->Restore(1);
        else if (entries[i] == "2")
            t->Restore(2);
    }
    des_build = CountDestroyed();
    kit::SetFill(img_prg_win, Share(des_build, static_cast<int>(buildings.size())));
    kit::SetText(txt_destroied, style::Digits(des_build));
    // The baseline for UpdateLeague: targets already down at the start earn nothing again. With 2
    // restored and 5 down at the end, 3 points are credited.
    firstDest = des_build;
}

void AttackGameMan::ShowFill(int needed) {
    kit::SetFill(img_prg_win, Share(des_build, needed));
}

// SetProgressGame and CheckingForEndGame can both ask for the win, and the flag lets just one
// ShowWin be queued. LeaveBattle reads the same flag to recognise a decided win.
void AttackGameMan::ScheduleWin() {
    if (winPending_) return;
    winPending_ = true;
    Invoke(&AttackGameMan::ShowWin, kOutcomeDelay);
}

// Queued once. ShowLoose looks at the state again when it fires, so a target destroyed during the
// delay can still turn the loss away.
void AttackGameMan::ScheduleLoss() {
    if (lossPending_) return;
    lossPending_ = true;
    Invoke(&AttackGameMan::ShowLoose, kOutcomeDelay);
}

void AttackGameMan::SetProgressGame() {
    const int targets = static_cast<int>(buildings.size());
    if (Campaign()) {
        kit::SetText(txt_all_buildings, style::Digits(targets));
        des_build = CountDestroyed();
        // The test for more than 0 targets keeps a map without buildings from being won at once,
        // since 0 would equal 0.
        if (!IsFinished && des_build == targets && targets > 0) {
            ScheduleWin();
            // Set when the win is decided, not when its panel opens: a loss queued earlier then
            // finds finishGame set and gives way in ShowLoose.
            finishGame = true;
        }
        ShowFill(targets);
    } else if (Operation()) {
        const int needed = AttackRun::Building_des_win_number;
        kit::SetText(txt_all_buildings, style::Digits(needed));
        des_build = CountDestroyed();
        if (!IsFinished && des_build >= needed) ScheduleWin();
        ShowFill(needed);
    } else {
        return;
    }
    kit::SetText(txt_destroied, style::Digits(des_build));
}

// Returns 1 for a win, -1 for a loss, and 0 while a missile of any type is left or an outcome is
// already up. The answer comes at once; the panel follows after kOutcomeDelay.
int AttackGameMan::CheckingForEndGame() {
    for (int n : Using())
        if (n > 0) return 0;
    if (IsFinished) return 0;
    if (Campaign()) {
        if (CountDestroyed() < static_cast<int>(buildings.size())) {
            if (!finishGame) ScheduleLoss();
            return -1;
        }
        ScheduleWin();
        finishGame = true;
        return 1;
    }
    if (Operation()) {
        des_build = CountDestroyed();
        if (des_build < AttackRun::Building_des_win_number) {
            ScheduleLoss();
            SetSoundsLoose();
            return -1;
        }
        ScheduleWin();
        SetSoundsWin();
        return 1;
    }
    return 0;
}

void AttackGameMan::ShowMenu() {
    if (Helper) {
        kit::Show(Helper, true);
        Invoke(&AttackGameMan::HideHelper, attackdata::kHelperShown);
    }
    if (gg_helpers) kit::Show(gg_helpers, true);
    kit::Show(gg_menu, true);
    // Has to come before the Using() call below: from here on the counts are MissleNumber itself,
    // and a later switch would show and select by the other list.
    shared_ = true;
    std::vector<int>& counts = Using();
    for (size_t t = 0; t < counts.size(); ++t) {
        ShowCount(static_cast<int>(t));
        if (counts[t] <= 0) ShowTypeButton(static_cast<int>(t), false);
    }
    // Selects the first type that has missiles: counts of 0, 4 and 2 select type 1. If all are 0,
    // the selection stays as it was.
    for (size_t t = 0; t < counts.size(); ++t)
        if (counts[t] > 0) {
            SelectMissle(static_cast<int>(t));
            break;
        }
}

void AttackGameMan::ShowCount(int type) {
    if (type < 0 || static_cast<size_t>(type) >= MissleNumber_txt.size()) return;
    const std::vector<int>& counts = Using();
    const int n = static_cast<size_t>(type) < counts.size() ? counts[type] : 0;
    kit::SetText(MissleNumber_txt[type], style::Digits(n));
}

void AttackGameMan::ShowTypeButton(int type, bool on) {
    if (type < 0 || static_cast<size_t>(type) >= MissleNumber_txt.size() || !MissleNumber_txt[type]) return;
    kit::Show(MissleNumber_txt[type]->Parent(), on);
}

// A type without a missile object is logged and leaves the earlier selection untouched.
void AttackGameMan::SelectMissle(int type) {
    if (!attack::InRange(type, Missles.size(), "missile type")) return;
    MissleType = type;
    for (size_t i = 0; i < buildings.size(); ++i)
        if (EnemyMan2* t = TargetOf(i)) t->Tir = Missles[type];
    // The image marks the selection: it is enabled on the chosen type's button and disabled on the
    // others. A missing text, parent or image is passed over.
    for (size_t i = 0; i < MissleNumber_txt.size(); ++i) {
        sg::GameObject* button = MissleNumber_txt[i] ? MissleNumber_txt[i]->Parent() : nullptr;
        if (auto* image = button ? button->GetComponent<sg::Image>() : nullptr)
            image->SetEnabled(static_cast<int>(i) == type);
    }
}

bool AttackGameMan::SpendSelected() {
    std::vector<int>& counts = Using();
    const int type = MissleType;
    // MissleType is process-wide and may not fit this map's list, so its range is tested before
    // its count is read.
    if (type < 0 || static_cast<size_t>(type) >= counts.size() || counts[type] <= 0) {
        if (manStore) manStore->MassagingGp(TextPool::kNoMissileLeft);
        ShowTypeButton(type, false);
        return false;
    }
    counts[type] -= 1;
    ShowCount(type);
    if (counts[type] == 0) {
        ShowTypeButton(type, false);
        // Must follow the decrement, as it looks for a type with more than 0. Counts of 1 and 3
        // with type 0 selected become 0 and 3, and type 1 is selected.
        KeepSelectionUsable();
    }
    return true;
}

void AttackGameMan::KeepSelectionUsable() {
    const std::vector<int>& counts = Using();
    const auto has = [&](int t) { return t >= 0 && static_cast<size_t>(t) < counts.size() && counts[t] > 0; };
    // A selection that still has missiles is kept, even when an earlier type has some too. When no
    // type has any, MissleType stays and the next SpendSelected refuses.
    if (has(MissleType)) return;
    for (size_t t = 0; t < counts.size(); ++t)
        if (has(static_cast<int>(t))) {
            SelectMissle(static_cast<int>(t));
            return;
        }
}

void AttackGameMan::ShowWin() {
    if (IsFinished) return;
    // Set before the rewards, so a second call, queued or direct, returns above and pays nothing.
    IsFinished = true;
    winShown_ = true;
    HoldForOutcome();
    kit::Show(winPanel, true);
    kit::Show(MainCam1, false);
    kit::Show(MainCam2, true);
    SaveAndLoad::LoadDefToday();
    SavedNumbers::AddInt(saved::DefToday, attackdata::kWinReadiness);
    if (Campaign()) {
        // Comes before the replay test below, so a replayed map still credits league points, just
        // as it has already added the readiness.
        UpdateLeague();
        SaveAndLoad::LoadAttLevel();
        const int won = SavedNumbers::Int(saved::AttLevel);
        if (won > AttackRun::Map_Number) return;  // a map played again pays no prize
        // With AttLevel at 3, winning map 3 stores 4 and pays the prize, while a win on map 1 has
        // returned above.
        SavedNumbers::StoreInt(saved::AttLevel, won + 1);
        SetMoney(attackdata::kCampaignPrize);
        // The saved damage belongs to the map just won. AttLevel now names the next map, whose
        // Start would restore that damage if it stayed.
        SaveAndLoad::LastGpState = "";
        SaveAndLoad::SaveLastGpState();
    } else if (Operation()) {
        SaveAndLoad::LoadGlory();
        SavedNumbers::AddInt(saved::glory, attackdata::kOperationGlory);
        SetSoundsWin();
        SetMoney(attackdata::kOperationPrize);
        UpdateLeagueSookht();
    }
}

void AttackGameMan::ShowLoose() {
    if (IsFinished) return;
    if (Campaign()) {
        if (finishGame) return;
        IsFinished = true;
        HoldForOutcome();
        kit::Show(lostPanel, true);
        kit::Show(MainCam1, false);
        kit::Show(MainCam3, true);
        if (KeepsProgress()) {
            std::vector<int> states;
            // One entry for each building, with 0 for a missing target, so the positions line up
            // when Start reads them back.
            for (size_t i = 0; i < buildings.size(); ++i) {
                const EnemyMan2* t = TargetOf(i);
                states.push_back(t ? t->enemyState : 0);
            }
            SaveAndLoad::LastGpState = ValueCodec::JoinIntsRewrite(states);
            SaveAndLoad::SaveLastGpState();
        }
        UpdateLeague();
    } else if (Operation()) {
        // Counted afresh because a target may have fallen during the delay. If the goal is met,
        // the call returns with IsFinished unset, leaving the mission open for ShowWin. An
        // operation's loss saves no damage and credits no league points.
        des_build = CountDestroyed();
        if (des_build >= AttackRun::Building_des_win_number) return;
        IsFinished = true;
        HoldForOutcome();
        kit::Show(lostPanel, true);
        kit::Show(MainCam1, false);
        kit::Show(MainCam3, true);
    }
}

namespace {
kit::ScoreSender* SenderOf(MissionStore* store) {
    return store ? store->Sender() : nullptr;
}
}  // namespace

// The flag is shared with UpdateLeagueSookht, so a mission is credited through one of the two, not
// both.
void AttackGameMan::UpdateLeague() {
    if (leagueCredited_) return;
    leagueCredited_ = true;
    des_build = CountDestroyed();
    const int gained = std::max(0, des_build - firstDest);
    SaveAndLoad::LoadScores();
    SavedNumbers::AddInt(saved::Scores, gained);
    attack::SendScore(SenderOf(manStore.Get()), "attack");
    if (manStore) {
        const int lang = style::Language();
        manStore->MassagingGpString(attackdata::text::kLeagueBefore.In(lang) + style::Digits(gained) +
                                    attackdata::text::kLeagueAfter.In(lang));
    }
}

void AttackGameMan::UpdateLeagueSookht() {
    if (leagueCredited_) return;
    leagueCredited_ = true;
    attack::CreditOperationWin(AttackRun::Level_Number, attackdata::kOperationScores,
                               SenderOf(manStore.Get()), "attack");
}

// Pays Multi times the map's number counted from 1: 500 on Map_Number 2 gives 1500. The product is
// taken in long long, so it does not overflow int. The text shows this prize, not the balance.
void AttackGameMan::SetMoney(int Multi) {
    const long long prize = static_cast<long long>(Multi) * (AttackRun::Map_Number + 1);
    SaveAndLoad::LoadMoney();
    SavedNumbers::AddInt(saved::money, prize);
    kit::SetText(txt_Money, style::Digits(prize));
}

namespace {
// The clip is picked by Map_Number, so the lists need one entry for each map. Without a camera or
// its sound manager nothing plays; a list too short is also logged.
void PlayLevelClip(CameraControllers* cam, bool win) {
    SoundManEvents* sounds = cam ? cam->audioMan.Get() : nullptr;
    if (!sounds) return;
    const std::vector<std::string>& clips = win ? sounds->level_win_sounds : sounds->level_lost_sounds;
    if (!attack::InRange(AttackRun::Map_Number, clips.size(), win ? "win clip" : "loss clip")) return;
    PlayEventClip(sounds, clips[AttackRun::Map_Number]);
}
}  // namespace

void AttackGameMan::SetSoundsWin() {
    PlayLevelClip(cam_man.Get(), true);
}

void AttackGameMan::SetSoundsLoose() {
    PlayLevelClip(cam_man.Get(), false);
}

void AttackGameMan::HoldForOutcome() {
    battle_.Release();
    outcome_.Take(scene());
}

void AttackGameMan::LeaveBattle() {
    if (IsFinished || !battle_.Taken()) {
        sg::Log::Write("attack: no battle to leave; its outcome's button goes on");
        return;
    }
    // This runs ShowWin ahead of its delay. When the queued call fires, it finds IsFinished set
    // and returns.
    if (winPending_) {
        // Won already (the panel was on its way): the win is shown, not thrown away.
        ShowWin();
        return;
    }
    sg::Log::Write("attack: the mission is left");
    ShowLoose();
    // ShowLoose can return without settling when the mission turns out to be won, so the reload
    // waits for IsFinished.
    if (IsFinished) GoToMenu();
}

// The reload brings back the scene but does not reset static values such as MissleType or those of
// AttackRun.
void AttackGameMan::GoToMenu() {
    SaveAndLoad::LoadDefToday();
    SavedNumbers::AddInt(saved::DefToday, attackdata::kMenuReadiness);
    kit::Show(Loading, true);
    sg::Scenes::Reload();
}

// All types gain the amount, even an empty one: counts of 0 and 2 plus 3 become 3 and 5, and the
// first type's button comes back.
void AttackGameMan::AddMissiles(int amount) {
    // Each count grows once: before the menu opens the counts in use are a list of their own.
    for (int& n : MissleNumber) n += amount;
    if (!shared_)
        for (int& n : MissleNumber_using) n += amount;
    std::vector<int>& counts = Using();
    for (size_t t = 0; t < counts.size(); ++t) {
        ShowCount(static_cast<int>(t));
        if (counts[t] > 0) ShowTypeButton(static_cast<int>(t), true);
    }
    KeepSelectionUsable();
    sg::Log::Write("Missiles increased!");
}

void AttackGameMan::ShowHelp() {
    kit::Show(gg_helpers, true);
}

void AttackGameMan::HideHelp() {
    kit::Show(gg_helpers, false);
}

void AttackGameMan::HideHelper() {
    kit::Show(Helper, false);
}
