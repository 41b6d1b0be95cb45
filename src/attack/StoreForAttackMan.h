#pragma once
#include <string>
#include <vector>

#include "attack/MissionStore.h"
#include "platform/core/Engine.h"
#include "scenekit/ScoreSender.h"

namespace sg {
class AudioSource;
}
class AttackGameMan;
class MapsManager;
class TranslateMan;

// The attack store: launch lines bought with money (kept for good), missiles bought with glory
// for the selected map only, and interceptors bought with glory for the run of the app. It also
// owns the two message popups of the attack scene: the store's and the selected map's.
//
// Missile glory is only promised until the mission starts: the saved glory drops by the missile
// prices when the start button is pressed, so leaving the scene from the store spends none of
// it. Interceptors and launch lines are paid at once.
class StoreForAttackMan : public MissionStore {
    SG_COMPONENT(StoreForAttackMan)
  public:
    std::vector<int> costs;            // glory per missile type
    std::vector<int> CreateLineCosts;  // money per launch line
    std::vector<sg::ObjectRef> CreateLineObjItems;
    std::vector<sg::ObjectRef> MissleItems;   // per missile type: the count held, on its card
    std::vector<sg::ObjectRef> MissleCounts;  // the count text of each item
    int gloryNumber = 0;                      // the glory left to spend, missiles included
    sg::Ref<AttackGameMan> man;
    sg::Ref<MapsManager> gpAllMan;
    sg::ObjectRef gg_poses, gg_store, gg_gamePlay, gg_btn_attack, text_glory, text_money, SayadOb,
        txt_def_number;
    // The purchase flash (buyAnimation): the store panel's last child, so it draws above every
    // card; each purchase lays it over the card of what was bought and plays it again.
    sg::ObjectRef gg_buyFlash;
    std::vector<sg::ObjectRef> Helpers;
    sg::Ref<sg::AudioSource> audio;
    sg::Ref<TranslateMan> translateMan;
    sg::ObjectRef MassageMan, MassageManGp;
    sg::Ref<kit::ScoreSender> addMann;  // the score sender, when present

    void Start() override;

    void OpenPos(int id);
    void BackFromStore();
    void BuyCreateLine(int missleId);
    void BuyMissle(int missleId);
    void BuyMissleDef(int missleId);
    void Padafnd();
    void ShowGamePlay();

    void Massaging(int idMass);
    void MassagingGp(int idMass) override;
    void MassagingGpString(const std::string& mass) override;
    kit::ScoreSender* Sender() const override { return addMann.Get(); }

    // The saved launch lines, five entries, each "1" or "0"; a short or garbled list reads as
    // not owned where it says nothing clear.
    static std::vector<std::string> OwnedLines();

    static constexpr float kPitchRefused = 2.0f;
    static constexpr float kPitchBought = 1.0f;
    static constexpr float kPitchStart = 0.8f;

  private:
    void PurchaseSound(float pitch);
    void FlashOn(sg::GameObject* card);
    void ShowGlory();
    int committedGlory_ = 0;  // the glory on disk: what the store started with, less what it paid
};
