#include "city/CityHold.h"

#include "city/TopGameMan.h"

namespace city {

CityHold::CityHold(kit::HoldKind kind) : kit::InputHold(kind, &TopGameMan::RefreshPlayState) {}

bool Playable(sg::Scene& scene) {
    return !kit::InputHolds::Of(scene).Any();
}

const kit::InputHold* HeldBy(sg::Scene& scene) {
    return kit::InputHolds::Of(scene).Latest();
}

}  // namespace city
