#pragma once
#include "city/city_defence_data.h"
#include "platform/core/Engine.h"

class TopGameMan;

// The tools panel (TopGameMan::gg_defDet) on the canvas, hidden, with its items and prices handed
// to the city manager, and a button that opens it on the defence-mode card (before the mission);
// the readiness box (the city from the defence stage on) is itself a way in. Build it after the
// defence-mode panel, so that it opens in front of it.
void BuildDefenceTools(sg::GameObject& canvas, TopGameMan& top, sg::GameObject& defenceCard);
