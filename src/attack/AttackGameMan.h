#pragma once
#include <string>
#include <vector>

#include "attack/TargetMission.h"
#include "platform/core/Engine.h"
#include "scenekit/InputHold.h"

class CameraControllers;
class EnemyMan2;
class MissionStore;

// One battle map's mission, on the map's root object. It starts when its map is first shown:
// restores the targets of an earlier lost attempt on the same campaign map, opens the mission
// menu after the opening shot, counts destroyed targets, decides the win or the loss (shown a
// few seconds later, so a missile in flight can still change it) and pays the rewards.
//
// The first outcome shown is final: once the win or the loss panel is up, nothing decides or
// pays again, and the league points of the mission are credited once, when its outcome shows.
class AttackGameMan : public TargetMission {
    SG_COMPONENT(AttackGameMan)
  public:
    // The selected missile type, read by the targets. Process-wide.
    static inline int MissleType = 0;

    std::vector<sg::ObjectRef> buildings;         // the map's buildings, jets last
    std::vector<sg::Ref<EnemyMan2>> targets;      // each building's target, in the same order
    std::vector<sg::ObjectRef> Missles;           // one missile object per type
    std::vector<int> MissleNumber;                // missiles for this map, per type
    std::vector<int> MissleNumber_using;          // the counts in use; the same list once the menu opens
    std::vector<sg::ObjectRef> MissleNumber_txt;  // per type; each text's parent is the type's button
    int des_build = 0;
    int firstDest = 0;
    bool IsFinished = false;
    bool finishGame = false;
    sg::ObjectRef winPanel, lostPanel, Loading, gg_menu, Helper, gg_helpers, MainCam1, MainCam2, MainCam3,
        txt_Money, txt_destroied, txt_all_buildings, img_prg_win;
    sg::ObjectRef MassageManGp;  // the map's own message popup, which the store speaks through
    sg::Ref<CameraControllers> cam_man;
    sg::Ref<MissionStore> manStore;  // the store that sent the player in

    void Start() override;

    void SetProgressGame() override;
    int CheckingForEndGame() override;
    void ShowMenu();
    void SelectMissle(int type);
    void ShowWin();
    void ShowLoose();
    void UpdateLeague();
    void UpdateLeagueSookht();
    void SetMoney(int Multi);
    void SetSoundsWin();
    void SetSoundsLoose();
    void GoToMenu();
    // Leaving the mission before its outcome (the back key, the settings, after the player's yes):
    // it is settled as its loss and the scene's start screen comes back. A win already decided is
    // shown instead, and an outcome on screen goes on only by its own button.
    void LeaveBattle();
    void AddMissiles(int amount);
    void ShowHelp();
    void HideHelp();
    void HideHelper();

    // The counts in use: MissleNumber itself once the menu has opened.
    std::vector<int>& Using() { return shared_ ? MissleNumber : MissleNumber_using; }
    const std::vector<int>& Using() const { return shared_ ? MissleNumber : MissleNumber_using; }
    // Spends one missile of the selected type, shows the count and hides the type's button at 0,
    // when the selection moves to the first type still held (the targets' missile object changes
    // with it: a launch takes its missile before it spends). With none left (or no such type) it
    // spends nothing, shows message 51 and hides the button.
    bool SpendSelected() override;
    // The runner's view of the counts in use.
    std::vector<int> UsingCopy() const { return Using(); }
    void SetUsing(std::vector<int> counts) { Using() = std::move(counts); }
    EnemyMan2* TargetOf(size_t i) const;
    int CountDestroyed() const;
    // part / whole for a progress fill, kept within 0..1; a whole of 0 or less fills it.
    static float Share(int part, int whole);

  private:
    bool Campaign() const;
    bool Operation() const;
    // Whether the saved partial progress belongs to this map: the campaign map being won next.
    bool KeepsProgress() const;
    void ShowCount(int type);
    void ShowTypeButton(int type, bool on);
    void ShowFill(int needed);
    // When the selected type has no missiles left, selects the first type that has some.
    void KeepSelectionUsable();
    void ScheduleWin();
    void ScheduleLoss();

    bool shared_ = false;
    bool winPending_ = false;
    bool lossPending_ = false;
    bool winShown_ = false;
    bool leagueCredited_ = false;
    // The mission from its start to its outcome, then the outcome until its button.
    kit::InputHold battle_{kit::HoldKind::Battle};
    kit::InputHold outcome_{kit::HoldKind::Outcome};
    void HoldForOutcome();
};
