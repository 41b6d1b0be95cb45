/*
 * Spawns from one endless sequence that alternates two templates with a wait before each. With gap
 * at 1 a lane gets a car every 2 s; an empty template skips its car but not its wait.
 */
#include "drone/Carswap.h"

SG_REGISTER(Carswap) {
    r.Field("car1Position", &Carswap::car1Position);
    r.Field("car2Position", &Carswap::car2Position);
    r.Field("gap", &Carswap::gap);
}

void Carswap::Start() {
    StartSequence(Spawn());
}

sg::Sequence Carswap::Spawn() {
    for (;;) {
        co_await sg::Wait(gap);
        if (Car1) {
            scene().Instantiate(Car1, car1Position, car1Rotation, nullptr, "Car1");
            ++made_;
        }
        co_await sg::Wait(gap);
        if (Car2) {
            scene().Instantiate(Car2, car2Position, gameObject().Rotation(), &gameObject(), "Car2");
            ++made_;
        }
    }
}
