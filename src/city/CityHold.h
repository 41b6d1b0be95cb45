#pragma once
#include "platform/core/Engine.h"
#include "scenekit/InputHold.h"

// A hold on the city's taps: a panel, a small game or an event in front of the city, a raid
// being fought or its outcome on screen. The city plays (taps open buildings and games) only
// while nothing holds it; TopGameMan::GamePlayState follows the holds for whoever reads it.
namespace city {

class CityHold : public kit::InputHold {
  public:
    explicit CityHold(kit::HoldKind kind = kit::HoldKind::Panel);
};

// Nothing holds the city: taps on its buildings and the ways into its games answer.
bool Playable(sg::Scene& scene);
// The hold taken last on the city, or null: a held tap is told its reason.
const kit::InputHold* HeldBy(sg::Scene& scene);

}  // namespace city
