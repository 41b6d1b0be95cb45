/*
 * Takes a building through its damage states as missiles land on it. BuildingSelected spends a
 * missile and launches it at this building; when the missile's warhead enters the trigger,
 * OnTriggerEnter checks that the flight was meant for here, raises enemyState and queues the
 * missile for HideBomb. Look, trigger and Fallen all follow from enemyState, so a change to it has
 * to keep them in step. HideEff, HideBomb and HideRes run later by Invoke and put away what a hit
 * showed.
 */
#include "attack/EnemyMan2.h"

#include "attack/BombMan.h"
#include "attack/TargetMission.h"
#include "attack/TirMan02.h"
#include "attack/attack_data.h"
#include "platform/base/Log.h"
#include "platform/device/Vibration.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

SG_REGISTER(EnemyMan2) {
    r.Field("manmanman", &EnemyMan2::manmanman);
    r.Field("enemyState", &EnemyMan2::enemyState);
    r.Field("gg_Parent", &EnemyMan2::gg_Parent);
    r.Field("looks", &EnemyMan2::looks);
    r.Field("heavyHit", &EnemyMan2::heavyHit);
    r.Field("lightHit", &EnemyMan2::lightHit);
    r.Field("Tir", &EnemyMan2::Tir);
    r.Field("gg_foreHide", &EnemyMan2::gg_foreHide);
    r.Field("tiri", &EnemyMan2::tiri);
    r.Field("gg_resourcePrize", &EnemyMan2::gg_resourcePrize);
    r.Field("gg_resourceNumber", &EnemyMan2::gg_resourceNumber);
    r.Field("isResBuilding", &EnemyMan2::isResBuilding);
    r.Op("BuildingSelected", &EnemyMan2::BuildingSelected);
    r.Op("ChekingForLostData", &EnemyMan2::ChekingForLostData);
    r.Op("HideEff", &EnemyMan2::HideEff);
    r.Op("HideBomb", &EnemyMan2::HideBomb);
    r.Op("GerResource", &EnemyMan2::GerResource);
    r.Op("HideRes", &EnemyMan2::HideRes);
}

// Covers a building whose enemyState is already 2 or more when it starts: its trigger goes off
// here, as Restore does for a saved ruin.
void EnemyMan2::Start() {
    if (enemyState >= 2) SetTrigger(false);
}

void EnemyMan2::SetTrigger(bool on) {
    if (auto* c = gameObject().GetComponent<sg::Collider>()) c->SetEnabled(on);
}

// Goes through the whole list instead of switching the old look for the new one, so the result
// doesn't depend on what was showing before.
void EnemyMan2::ShowLook(int look) {
    for (size_t i = 0; i < looks.size(); ++i) kit::Show(looks[i], static_cast<int>(i) == look);
}

void EnemyMan2::Restore(int state) {
    enemyState = state;
    ShowLook(state);
    if (state >= 2) SetTrigger(false);
}

void EnemyMan2::BuildingSelected() {
    TargetMission* man = manmanman.Get();
    if (!man) return;
    // The missile of the type being spent: spending the last one moves the selection on.
    sg::GameObject* missile = Tir.Get();
    // A refused spend ends the call before anything is launched and before the end check.
    if (!man->SpendSelected()) return;
    if (missile) {
        missile->SetActive(true);
        if (auto* mover = missile->GetComponent<TirMan02>()) {
            // OnTriggerEnter asks for both values: without this Target, or with IsShoot false, the
            // arrival would be ignored as a missile passing over.
            mover->Target = &gameObject();
            mover->IsShoot = true;
        }
        if (auto* sound = missile->GetComponent<sg::AudioSource>()) {
            sound->Stop();
            sound->Play();
        }
    } else {
        sg::Log::Write("no missile object for the selected type; the missile is spent");
    }
    man->CheckingForEndGame();
}

void EnemyMan2::ChekingForLostData() {
    TargetMission* man = manmanman.Get();
    if (!man) return;
    // A miss with none of the type left spends nothing: the count never goes below zero.
    if (!man->SpendSelected()) return;
    man->CheckingForEndGame();
}

// Switching the effect off and on plays it from its start. The pending HideEff is cancelled first,
// or the timer of a hit moments earlier would cut this run short.
void EnemyMan2::RestartEffect(const sg::ObjectRef& effect) {
    gg_foreHide = effect;
    if (!effect) return;
    effect->SetActive(false);
    CancelInvoke(&EnemyMan2::HideEff);
    effect->SetActive(true);
    Invoke(&EnemyMan2::HideEff, attackdata::kHitEffectShown);
    sg::Vibration::Vibrate();
}

void EnemyMan2::OnTriggerEnter(sg::Collider& other) {
    sg::GameObject& hit = other.gameObject();
    if (hit.tag == "Atish1") {
        if (enemyState >= 2) return;
        // Fire sets any state below 2 to intact, so it repairs damage (1 to 0) and also strips
        // armour (-2 to 0).
        enemyState = 0;
        ShowLook(0);
        return;
    }
    if (hit.tag != "Tir01") return;
    BombMan* warhead = hit.GetComponent<BombMan>();
    sg::GameObject* missile = warhead ? warhead->gg_Parent.Get() : nullptr;
    TirMan02* mover = missile ? missile->GetComponent<TirMan02>() : nullptr;
    // A missile passing over another building on its way is not a hit there.
    if (!mover || !mover->IsShoot || mover->Target.Get() != &gameObject()) return;
    // Ends the flight, so a second contact of the same missile fails the check above, and HideBomb
    // can tell a landed missile from one launched again.
    mover->IsShoot = false;
    tiri = missile;
    if (enemyState >= 2) return;  // a ruin takes no more hits (its trigger is off)

    const int type = warhead->warheadType;
    const int before = enemyState;
    // A heavy warhead adds two steps to armour (-2 to 0, -1 to 1) and turns an intact or damaged
    // building straight into a ruin. A light one adds a single step, so an intact building falls
    // to one heavy hit or two light ones.
    if (type == attackdata::kHeavy) {
        RestartEffect(heavyHit);
        if (before < 0) {
            enemyState = before + 2;
            if (enemyState == 1) ShowLook(1);
        } else {
            enemyState = 2;
            ShowLook(2);
        }
    } else if (type == attackdata::kLight) {
        RestartEffect(lightHit);
        enemyState = before + 1;
        if (enemyState == 1) ShowLook(1);
        if (enemyState == 2) ShowLook(2);
    }
    // Ruins returned earlier, so this runs just for the hit that destroys the building and the
    // gift isn't paid twice.
    if (enemyState >= 2) {
        SetTrigger(false);
        if (isResBuilding) GerResource(attackdata::kResourceGift);
    }
    // Every hit adds one entry and one HideBomb with the same delay, so the calls fall due in the
    // order of the queue.
    landed_.push_back(missile);
    Invoke(&EnemyMan2::HideBomb, attackdata::kHideMissileAfterHit);
    if (TargetMission* man = manmanman.Get()) man->SetProgressGame();
}

void EnemyMan2::HideEff() {
    kit::Show(gg_foreHide, false);
}

void EnemyMan2::HideBomb() {
    if (landed_.empty()) return;
    sg::ObjectRef missile = landed_.front();
    // Removed before the checks below, so a missile that is skipped doesn't leave later calls one
    // entry behind.
    landed_.erase(landed_.begin());
    if (!missile) return;
    // A missile of the same type launched again since its hit is in flight: leave it alone.
    if (auto* mover = missile->GetComponent<TirMan02>(); mover && mover->IsShoot) return;
    missile->SetActive(false);
    missile->SetPosition(attackdata::kParkingPoint);
}

void EnemyMan2::GerResource(int money) {
    kit::Show(gg_resourcePrize, true);
    kit::SetText(gg_resourceNumber, "+ " + style::Digits(money));
    SaveAndLoad::LoadMoney();
    SavedNumbers::AddInt(saved::money, money);
    Invoke(&EnemyMan2::HideRes, attackdata::kResourceGiftShown);
}

void EnemyMan2::HideRes() {
    kit::Show(gg_resourcePrize, false);
}
