#pragma once
#include <span>

#include "scenekit/SceneStyle.h"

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
