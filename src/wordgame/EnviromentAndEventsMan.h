#pragma once
#include "platform/core/Engine.h"

class AnwerMan;

// A word level's timer and exits: blasts the keys every `timer` seconds with a bar showing the
// time to the next blast, and pays the level reward on the way out.
class EnviromentAndEventsMan : public sg::Component {
    SG_COMPONENT(EnviromentAndEventsMan)
  public:
    int WordLevel = 0;
    sg::ObjectRef gg_load;
    sg::ObjectRef img_prog;  // with an Image: the blast bar
    float timer = 0;
    float timing = 0;
    sg::Ref<AnwerMan> man;
    bool paid = false;  // a board pays at most once

    // Seconds from the level's opening until the blasts are timed: by then the level loader has
    // handed the board the level's blast interval (as the board builds itself, AnwerMan::kBuildAfter).
    static constexpr float kStartAfter = 0.1f;

    void Start() override;
    void Update() override;
    void StartEnv();
    void Bombing();
    void BombingChangePhysics();
    void GoToCity();
    void GoToCityMainMenu();
    void GoToCityMain();
    void GoToCity2();

  private:
    // The level reward, at most once per board.
    void Pay();
};
