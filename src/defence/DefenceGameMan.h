#pragma once
#include <string>
#include <vector>

#include "defence/EnemyHealth.h"
#include "platform/core/Engine.h"
#include "scenekit/InputHold.h"
#include "scenekit/ScoreSender.h"

class CamMoveDef;
class EnemyShooter;
class PlayerGunController;

// One wave of a defence mission as the scene gives it.
struct EnemyWave {
    sg::Template aircraft;
    int count = 0;  // kills needed to win
    float health = 100.0f;
    float speed = 5.0f;
    std::vector<EnemyType> enemyTypes;
    std::vector<int> intEnemyStyles;  // one per aircraft spawned: the look's child index
    float shootCooldown = 2.0f;
    float attackDistance = 3.0f;
    float zigzagDistance = 3.0f;
    float zigzagSpeed = 3.0f;
    float EnemyBulletSpeed = 20.0f;
    int jetShowNumber = 0;
};

// The defence mission: picks the wave, spawns its aircraft one by one, counts the kills against
// the wave's target, and on the exits pays or charges the player and leaves. The city variant
// (IsSookht 0) plays the wave of the player's level and leaves for the city; the hub variant
// plays the operation's map number and leaves for the menu.
class DefenceGameMan : public sg::Component {
    SG_COMPONENT(DefenceGameMan)
  public:
    int IsSookht = 0;
    int WaveNumber = -1;  // -1: no wave can be played
    std::vector<EnemyWave> waveTemplates;
    std::vector<sg::Vec3> spawnPoints;  // in the play root's space (the world without one)
    sg::ObjectRef playRoot;             // the play's root: spawned aircraft live and hide with it
    sg::ObjectRef viewer;               // the gun camera: the aircraft's health bars face it
    std::vector<sg::ObjectRef> gg_jets;
    std::vector<sg::Template> gg_jets_tiny;  // the first is the decoy
    float timeBetweenWaves = 5.0f;
    sg::Ref<PlayerGunController> controller;
    sg::ObjectRef gg_Help, loadingGGG, gg_noWave;
    // What the way into this battle took in glory (the hub's fuel), set by whoever took it: a
    // battle that never starts gives it back at once. The no-wave panel's line saying so.
    int gloryTaken = 0;
    sg::ObjectRef txt_gloryBack;
    sg::Ref<kit::ScoreSender> addMann;  // the score sender, where the scene has one
    int spawned = 0;                    // aircraft spawned so far
    // The manual gun, off until the player switches to it: it turns by drag without limits and
    // fires one straight shot per press, in place of the automatic aim and fire.
    sg::Ref<CamMoveDef> manualGun;
    sg::Ref<EnemyShooter> shooter;
    std::vector<sg::Template> manualBullets;  // one per defence tool
    sg::ObjectRef gg_manualMark;              // shown while the manual gun is in use

    void Start() override;
    void Update() override;

    // The wave for a variant: the player's level (capped at the last wave) in the city, the map
    // number in the hub; -1 when that is not a wave of the table.
    static int ChooseWave(int isSookht, int level, int mapNumber, int waveCount);

    void GoMainMenuWin();
    void GoMainMenuLoose();
    // The way out of a battle being fought (the quit button, the back key, the settings): the
    // player is asked first, and leaving is the loss exit. Once the outcome is decided only its
    // panel's exit goes on.
    void AskToLeave();
    void LeaveBattle();
    // What leaving costs, as the question says it.
    std::string LeaveCost() const;
    // Leaves a mission that has no wave to play: no reward and no charge (the glory its way in
    // took has come back already).
    void LeaveWithoutWave();
    // Switches between the automatic gun and the manual one.
    void ToggleManualGun();
    void ShowHelp();
    void HideHelp();
    void LoADsCENE();
    void UpdateLeagueAndLevelSookht();

    // Creates aircraft i of a wave at a random spawn point, with its two decoys.
    void Spawn(const EnemyWave& wave, size_t i);

  private:
    void GiveGloryBack();
    sg::Sequence Waves();
    void ShowKills();
    void Leave();
    bool settled_ = false;  // an exit has paid or charged: a second press changes nothing
    // The wave from its start to its outcome, then the outcome until its exit.
    kit::InputHold battle_{kit::HoldKind::Battle};
    kit::InputHold outcome_{kit::HoldKind::Outcome};
};
