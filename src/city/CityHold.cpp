/*
 * Ties each city hold to RefreshPlayState, passed to the base class as its callback, and keeps a
 * list of openings that the refresh reads.
 */
#include "city/CityHold.h"

#include <algorithm>
#include <vector>

namespace city {

namespace {

// The openings' holds that exist, whichever scene they hold.
std::vector<const CityHold*>& Openings() {
    static std::vector<const CityHold*> openings;
    return openings;
}

}  // namespace

CityHold::CityHold(kit::HoldKind kind) : kit::InputHold(kind, &RefreshPlayState) {}

CityHold::CityHold(Opening) : kit::InputHold(kit::HoldKind::Panel, &RefreshPlayState), opening_(true) {
    Openings().push_back(this);
}

CityHold::~CityHold() {
    // Runs before the base destructor, so no later refresh reads a dead opening.
    if (opening_) std::erase(Openings(), this);
}

bool Playable(sg::Scene& scene) {
    return !kit::InputHolds::Of(scene).Any();
}

const kit::InputHold* HeldBy(sg::Scene& scene) {
    return kit::InputHolds::Of(scene).Latest();
}

void RefreshPlayState(sg::Scene& scene) {
    int state = Playable(scene) ? 1 : -1;
    // An opening that holds this scene wins over both 1 and -1.
    for (const CityHold* opening : Openings())
        if (opening->HeldScene() == &scene) state = 0;
    PlayState = state;
}

}  // namespace city
