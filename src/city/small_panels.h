#pragma once
#include "platform/core/Engine.h"

class TopGameMan;

// Two of the city's small games as panels of the city scene, built from smallgames_data: the
// daily prize (opened by the daily prize icon, gg_ic_reward) and the archive of goals (opened by
// the "Archive" button among the city's extras, gg_MainMenuUpdate). Both start hidden and
// hold the city's taps while they are open. Build them after the city's own panels and before
// the message and loading panels, which stay in front of them.
void BuildSmallPanels(sg::GameObject& canvas, TopGameMan* top);
