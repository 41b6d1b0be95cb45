#pragma once
#include "platform/core/Engine.h"

class MapMan;

namespace city {

// The city's top bar and its reward effects, a part of the city manager (TopGameMan, which names
// these links for the scene and the runner): the saved values as the player sees them, and the
// short sparks that greet a reward.
class CityTopBar {
  public:
    sg::ObjectRef txt_level, txt_gold, txt_money, txt_energy, txt_gloryNumber, txt_incomePerMin;
    sg::ObjectRef img_prg_exp;
    // Reward effects: each a group of sparks that hide themselves (ObjHider).
    sg::ObjectRef gg_money, gg_gem, gg_medal, gg_star, gg_time, gg_league;
    float AllIncomes = 0;  // the income per minute shown, as the map's buildings earn it

    // Shows the saved values again (read from their files first), with the income of `map`'s
    // buildings. Nothing is shown before the city has a saved level.
    void ShowSavedValues(const MapMan* map);
    // Plays a reward effect: each of its sparks shows and hides itself again.
    static void PlayEffect(const sg::ObjectRef& group);
};

}  // namespace city
