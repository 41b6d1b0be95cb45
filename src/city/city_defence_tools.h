#pragma once
#include <span>

#include "platform/core/Engine.h"
#include "scenekit/SceneStyle.h"

class TopGameMan;

// The defence tool store of the city: one tool per kind of round of the defence mission's gun,
// tool 0 the gun's own rounds (free). The tool in use goes into the gun; the best tool bought
// stays the player's to choose again.
namespace citydefence {

struct ToolRow {
    int price;  // money
    style::Words name;
    style::Words about;
};
// The tools in the order of the gun's rounds, the prices ascending.
std::span<const ToolRow> Tools();

namespace text {
extern const style::Words kTitle, kRule, kOpen, kBuy, kTake, kFree, kInUse, kPower;
}

}  // namespace citydefence

// The tools panel (TopGameMan::gg_defDet) on the canvas, hidden, with its items and prices handed
// to the city manager, and a button that opens it on the readiness box (the city from the
// defence stage on) and on the defence-mode card (before the mission). Build it after the
// defence-mode panel, so that it opens in front of it.
void BuildDefenceTools(sg::GameObject& canvas, TopGameMan& top, sg::GameObject& readiness,
                       sg::GameObject& defenceCard);
