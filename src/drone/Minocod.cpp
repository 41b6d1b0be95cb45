#include "drone/Minocod.h"

#include "platform/media/Animator.h"

SG_REGISTER(Minocod) {
    r.Field("Minonumber", &Minocod::Minonumber);
    r.Field("animator", &Minocod::animator);
}

void Minocod::Update() {
    if (!animator) return;
    const char* state = Minonumber == 2 ? "animMino4" : Minonumber == 1 ? "AnimMino3" : nullptr;
    // Asked again every frame, a state that is already playing carries on.
    if (state && animator->CurrentState() != state) animator->Play(state);
}
