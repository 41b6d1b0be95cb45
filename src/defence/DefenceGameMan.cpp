/*
 * Runs one defence mission, from the choice of its wave to the payment of its result. Start picks
 * the wave and launches the Waves sequence, which spawns the aircraft one after another, while
 * Update watches the shared kill count and has the controller show the win. IsSookht equal to 1
 * means the mission came from the hub: it then picks its wave by map number and returns to
 * MenuScene, otherwise the saved level picks it and the exit is CityScene. The win, loss and
 * no-wave exits share settled_, so only the first of them to settle takes effect.
 */
#include "defence/DefenceGameMan.h"

#include <algorithm>

#include "attack/AttackHelpers.h"
#include "attack/ManOfAllGamePlay.h"
#include "attack/StoreForAttackMan.h"
#include "defence/AircraftHealthBar.h"
#include "defence/CamMoveDef.h"
#include "defence/EnemyShooter.h"
#include "defence/PlayerGunController.h"
#include "defence/defence_data.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Random.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/SettingsPanel.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

namespace data = defencedata;

SG_REGISTER(DefenceGameMan) {
    r.Field("IsSookht", &DefenceGameMan::IsSookht);
    r.Field("WaveNumber", &DefenceGameMan::WaveNumber);
    r.Field("timeBetweenWaves", &DefenceGameMan::timeBetweenWaves);
    r.Field("gg_Help", &DefenceGameMan::gg_Help);
    r.Field("loadingGGG", &DefenceGameMan::loadingGGG);
    r.Field("spawned", &DefenceGameMan::spawned);
    r.Field("gloryTaken", &DefenceGameMan::gloryTaken);
    r.Op("GoMainMenuWin", &DefenceGameMan::GoMainMenuWin);
    r.Op("GoMainMenuLoose", &DefenceGameMan::GoMainMenuLoose);
    r.Op("LeaveWithoutWave", &DefenceGameMan::LeaveWithoutWave);
    r.Op("AskToLeave", &DefenceGameMan::AskToLeave);
    r.Op("LeaveBattle", &DefenceGameMan::LeaveBattle);
    r.Op("ShowHelp", &DefenceGameMan::ShowHelp);
    r.Op("ToggleManualGun", &DefenceGameMan::ToggleManualGun);
    r.Op("HideHelp", &DefenceGameMan::HideHelp);
    r.Op("LoADsCENE", &DefenceGameMan::LoADsCENE);
}

// A hub mission takes its map number as it stands, and a number outside the table gives -1. The
// city's level is clamped instead: with 5 waves, level 9 gives wave 4 at most and level -1 gives
// wave 0, so a high level keeps playing the hardest wave allowed.
int DefenceGameMan::ChooseWave(int isSookht, int level, int mapNumber, int waveCount) {
    if (waveCount <= 0) return -1;  // an empty table has no wave to cap the level at
    const int wave =
        isSookht == 1 ? mapNumber : std::clamp(level, 0, std::min(data::kHardestCityWave, waveCount - 1));
    return wave >= 0 && wave < waveCount ? wave : -1;
}

void DefenceGameMan::Start() {
    // A slow motion left over from the city (a demolition seen through the menu) must not run
    // the whole mission slowly, and no kill of an earlier mission counts here.
    sg::Time::timeScale = 1.0f;
    PlayerGunController::EnemyKills = 0;
    SaveAndLoad::LoadLevel();
    const int level = SavedNumbers::Int(saved::level, 0);
    WaveNumber =
        ChooseWave(IsSookht, level, ManOfAllGamePlay::Map_Number, static_cast<int>(waveTemplates.size()));
    // Without a wave the battle is never taken and no sequence starts. WaveNumber stays negative,
    // which also keeps Update and ShowKills from indexing the table.
    if (WaveNumber < 0) {
        sg::Log::Write("no such wave " +
                       std::to_string(IsSookht == 1 ? ManOfAllGamePlay::Map_Number : level));
        kit::Show(gg_noWave, true);
        kit::Show(gg_Help, false);
        GiveGloryBack();
        return;
    }
    // The price is worded here, before the battle is taken, so IsSookht must already be set when
    // Start runs.
    battle_.SetLeave(LeaveCost(), [this] { LeaveBattle(); });
    battle_.Take(scene());
    StartSequence(Waves());
    ShowKills();
    // The help closes by itself after kHelpSeconds; HideHelp is also registered as an op, so it
    // can be closed sooner.
    Invoke(&DefenceGameMan::HideHelp, data::kHelpSeconds);
}

// Runs as a sequence across frames: one wait of timeBetweenWaves, then the jets, then the
// aircraft. The length of intEnemyStyles sets how many aircraft are spawned.
sg::Sequence DefenceGameMan::Waves() {
    co_await sg::Wait(timeBetweenWaves);
    if (WaveNumber < 0 || WaveNumber >= static_cast<int>(waveTemplates.size())) {
        sg::Log::Write("All waves completed!");
        co_return;
    }
    const EnemyWave& wave = waveTemplates[WaveNumber];
    // The negative case is cut to 0 before the cast; as a size_t it would turn into a huge number
    // and every jet would be shown.
    const size_t jets = std::min(gg_jets.size(), static_cast<size_t>(std::max(0, wave.jetShowNumber)));
    for (size_t j = 0; j < jets; ++j) kit::Show(gg_jets[j], true);
    for (size_t i = 0; i < wave.intEnemyStyles.size(); ++i) {
        Spawn(wave, i);
        // The gap falls only between aircraft: three of them take two waits.
        if (i + 1 < wave.intEnemyStyles.size()) co_await sg::Wait(data::kSpawnGap);
    }
}

// Places aircraft i of the wave at a random spawn point and copies the wave's numbers into its
// EnemyHealth. Nothing is spawned without a spawn point or an aircraft template.
void DefenceGameMan::Spawn(const EnemyWave& wave, size_t i) {
    if (spawnPoints.empty() || !wave.aircraft) {
        sg::Log::Write("no spawn point or no aircraft for the wave");
        return;
    }
    sg::GameObject* root = playRoot.Get();
    const sg::Vec3 local = spawnPoints[sg::Random::Int(0, static_cast<int>(spawnPoints.size()) - 1)];
    // Spawn points are local to playRoot and must be turned into world positions; without a root
    // they are used as they are.
    const sg::Vec3 at = root ? root->TransformPoint(local) : local;
    sg::GameObject* plane = scene().Instantiate(wave.aircraft, at, {}, root, "Aircraft");
    auto* health = plane ? plane->GetComponent<EnemyHealth>() : nullptr;
    if (!health) return;
    ++spawned;
    if (controller) health->player = &controller->gameObject();  // this play's gun, not another
    health->moveSpeed = wave.speed;
    health->SetBlood(wave.health);
    // The list of types may be shorter than the list of styles; the aircraft beyond its end fly
    // straight.
    health->enemyType = i < wave.enemyTypes.size() ? wave.enemyTypes[i] : EnemyType::Straight;
    health->shootCooldown = wave.shootCooldown;
    health->attackDistance = wave.attackDistance;
    health->zigzagDistance = wave.zigzagDistance;
    health->zigzagSpeed = wave.zigzagSpeed;
    health->EnemyBulletSpeed = wave.EnemyBulletSpeed;
    if (auto* bar = plane->GetComponent<AircraftHealthBar>()) bar->viewer = viewer;
    const int style = wave.intEnemyStyles[i];
    // A style outside the looks turns none of them on.
    if (style >= 0 && style < static_cast<int>(health->looks.size())) kit::Show(health->looks[style], true);
    // Decoys are optional. Only the first template is used, and its copies start at the aircraft's
    // own position.
    if (gg_jets_tiny.empty() || !gg_jets_tiny.front()) return;
    for (int d = 0; d < data::kDecoysPerAircraft; ++d)
        scene().Instantiate(gg_jets_tiny.front(), at, {}, root, "Decoy");
}

// The wave's count comes first and the kills second: 3 kills of 12 read "12 / 3".
void DefenceGameMan::ShowKills() {
    if (WaveNumber < 0 || !controller) return;
    kit::SetText(controller->txt_kills, style::Digits(waveTemplates[WaveNumber].count) + " / " +
                                            style::Digits(PlayerGunController::EnemyKills));
}

void DefenceGameMan::Update() {
    if (WaveNumber < 0 || !controller) return;
    ShowKills();
    // The win depends on the wave's count, not on how many aircraft were spawned. Decided is
    // tested first so that a mission already lost is not turned into a win by a late kill.
    if (!controller->Decided() && PlayerGunController::EnemyKills >= waveTemplates[WaveNumber].count)
        controller->ShowWin();
    // The outcome is on screen: the battle is over, and only the panel's exit goes on from it.
    if (controller->Decided() && battle_.Taken()) {
        // Testing Taken above makes this handover happen once instead of on every frame the
        // outcome is shown.
        battle_.Release();
        outcome_.Take(scene());
    }
}

// With no settings panel there is nobody to ask the question, so the battle is left at once and
// its price is paid.
void DefenceGameMan::AskToLeave() {
    if (auto* settings = scene().FindComponent<SettingsPanel>(true)) {
        settings->AskToLeave();
        return;
    }
    sg::Log::Write("defence: no settings panel to ask; leaving the battle");
    LeaveBattle();
}

void DefenceGameMan::LeaveBattle() {
    // Once the outcome is decided, leaving must not charge a loss for a mission that may be won.
    // The Decided test also covers the moment before Update has released the battle.
    if (!battle_.Taken() || (controller && controller->Decided())) {
        sg::Log::Write("defence: no battle to leave; its outcome's exit goes on");
        return;
    }
    sg::Log::Write("defence: the battle is left");
    GoMainMenuLoose();
}

// Quotes the same kLossMoney that GoMainMenuLoose takes; keep both on the one constant, or the
// player is told a wrong price.
std::string DefenceGameMan::LeaveCost() const {
    const int lang = style::Language();
    std::string cost = data::text::kLeaveCostBefore.In(lang) + style::Digits(data::kLossMoney) +
                       data::text::kLeaveCostAfter.In(lang);
    if (IsSookht == 1) cost += data::text::kLeaveCostHub.In(lang);
    return cost;
}

void DefenceGameMan::GoMainMenuWin() {
    if (settled_) return;
    // A refusal returns before settled_ is set, so the loss exit still works afterwards.
    if (!controller || controller->outcome() != PlayerGunController::Outcome::Won) {
        sg::Log::Write("win exit refused: the mission is not won");
        return;
    }
    settled_ = true;
    SaveAndLoad::LoadGold();
    SavedNumbers::AddInt(saved::gold, data::kWinGold);
    PlayerGunController::EnemyKills = 0;
    if (IsSookht == 1) {
        // The operation is credited before Leave starts loading the next scene.
        UpdateLeagueAndLevelSookht();
        kit::Show(loadingGGG, true);
    }
    Leave();
}

// Doesn't ask for a lost outcome, because LeaveBattle comes here from a battle still undecided.
// settled_ keeps a second press from taking the money twice.
void DefenceGameMan::GoMainMenuLoose() {
    if (settled_) return;
    settled_ = true;
    SaveAndLoad::LoadMoney();
    const float money = SavedNumbers::ReadDecimal(SaveAndLoad::money, "money");
    SaveAndLoad::money = ValueCodec::FormatDecimal(money - data::kLossMoney);  // it may go below 0
    SaveAndLoad::SaveMoney();
    PlayerGunController::EnemyKills = 0;
    Leave();
}

// The battle will never start: what its way in took comes back at once, so that every way out
// of it leaves the player as before, and the panel says so.
void DefenceGameMan::GiveGloryBack() {
    kit::Show(txt_gloryBack, gloryTaken > 0);
    if (gloryTaken <= 0) return;
    SaveAndLoad::LoadGlory();
    SavedNumbers::AddInt(saved::glory, gloryTaken);
    sg::Log::Write("glory given back " + std::to_string(gloryTaken));
    std::string line = data::text::kGloryBack.In(style::Language());
    // The text must hold "{}" in every language: without it find returns npos and replace throws.
    line.replace(line.find("{}"), 2, style::Digits(gloryTaken));
    kit::SetText(txt_gloryBack, line);
    // Cleared once paid, so another call gives nothing back.
    gloryTaken = 0;
}

// The exit of a mission that had no wave: unlike Leave it does not touch DefToday, and no money is
// taken or paid.
void DefenceGameMan::LeaveWithoutWave() {
    if (settled_) return;
    settled_ = true;
    PlayerGunController::EnemyKills = 0;
    sg::Time::timeScale = 1.0f;
    sg::Scenes::Load(IsSookht == 1 ? MenuScene : CityScene);
}

// Shared end of the won and lost missions. DefToday is saved before the scene changes, and the
// time scale is reset because it is global and would carry over into the next scene.
void DefenceGameMan::Leave() {
    SaveAndLoad::DefToday = "0";
    SaveAndLoad::SaveDefToday();
    sg::Time::timeScale = 1.0f;
    if (IsSookht == 1)
        LoADsCENE();
    else
        sg::Scenes::Load(CityScene);
}

void DefenceGameMan::UpdateLeagueAndLevelSookht() {
    // The hub's sender is the one its operation store holds, as for the hub's attack missions.
    kit::ScoreSender* sender = addMann.Get();
    // The sender set on this object comes first; the store's is looked up only when there is none.
    if (!sender)
        if (auto* store = scene().FindComponent<StoreForAttackMan>(true)) sender = store->addMann.Get();
    // Credit goes by Level_Number, while the wave was chosen by Map_Number.
    attack::CreditOperationWin(ManOfAllGamePlay::Level_Number, data::kOperationScores, sender, "defence");
}

// Exactly one way of firing is on at a time: the manual gun is enabled as the controller and the
// shooter are disabled, and the other way round.
void DefenceGameMan::ToggleManualGun() {
    if (!manualGun || !controller) return;
    const bool manual = !manualGun->enabled();
    if (manual) {
        // The manual shots hit as hard as the tool in use.
        const int tool = shooter ? shooter->bulletNumber : 0;
        // The tool is read only at the switch to manual. A number outside manualBullets leaves the
        // gun with the bullet it already had.
        if (tool >= 0 && tool < static_cast<int>(manualBullets.size()))
            manualGun->bullet = manualBullets[tool];
    }
    manualGun->SetEnabled(manual);
    controller->SetEnabled(!manual);  // its turning; its health and outcome work either way
    if (shooter) shooter->SetEnabled(!manual);
    kit::Show(gg_manualMark, manual);
    sg::Log::Write(manual ? "manual gun" : "automatic gun");
}

void DefenceGameMan::ShowHelp() {
    kit::Show(gg_Help, true);
}

void DefenceGameMan::HideHelp() {
    kit::Show(gg_Help, false);
}

// Only loads the hub's scene; the result has to be settled before it is called from Leave.
void DefenceGameMan::LoADsCENE() {
    sg::Scenes::Load(MenuScene);
}
