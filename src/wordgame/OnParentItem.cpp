/*
 * Plays the AudioSource on the same object at each collision, if there is one.
 */
#include "wordgame/OnParentItem.h"

#include "platform/media/AudioSource.h"

SG_REGISTER(OnParentItem) {}

void OnParentItem::OnCollisionEnter(const sg::Collision& /*collision*/) {
    if (auto* sound = gameObject().GetComponent<sg::AudioSource>()) sound->Play();
}
