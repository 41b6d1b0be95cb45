#pragma once
#include "platform/core/Engine.h"
#include "scenekit/InputHold.h"

// A hold on the city's taps: a panel, a small game or an event in front of the city, a raid
// being fought or its outcome on screen. The city plays (taps open buildings and games) only
// while nothing holds it; the city's play state (TopGameMan::GamePlayState) follows the holds for
// whoever reads it.
namespace city {

class CityHold : public kit::InputHold {
  public:
    explicit CityHold(kit::HoldKind kind = kit::HoldKind::Panel);
    // The opening of a new game, until the city is first playable.
    struct Opening {};
    explicit CityHold(Opening);
    ~CityHold();
    bool IsOpening() const { return opening_; }

  private:
    bool opening_ = false;
};

// Nothing holds the city: taps on its buildings and the ways into its games answer.
bool Playable(sg::Scene& scene);
// The hold taken last on the city, or null: a held tap is told its reason.
const kit::InputHold* HeldBy(sg::Scene& scene);

// The city's input state as the holds on `scene` make it: 0 not yet playable (the opening of a
// new game), -1 a panel, game or event in front, 1 playing. Kept for the scripts and tests that
// read it (as TopGameMan::GamePlayState); the game itself asks the holds.
inline int PlayState = 0;
// Writes PlayState from the holds on `scene`'s input; every city hold does when it changes.
void RefreshPlayState(sg::Scene& scene);

}  // namespace city
