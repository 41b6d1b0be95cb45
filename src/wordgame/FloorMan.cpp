/*
 * Each collision plays this object's own AudioSource; without one it stays silent.
 */
#include "wordgame/FloorMan.h"

#include "platform/media/AudioSource.h"

SG_REGISTER(FloorMan) {}

void FloorMan::OnCollisionEnter(const sg::Collision& /*collision*/) {
    if (auto* sound = gameObject().GetComponent<sg::AudioSource>()) sound->Play();
}
