/*
 * Adds a key's letter to the shared trace when the pointer enters its trigger, at most once until
 * its mark is cleared. The mark goes when Update sees the pointer released, or when ClearMark is
 * called directly.
 */
#include "wordgame/ItemOfWordsMan.h"

#include "platform/device/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "scenekit/SceneUi.h"
#include "wordgame/WordShared.h"
#include "wordgame/WordTrace.h"

SG_REGISTER(ItemOfWordsMan) {
    r.Field("Name", &ItemOfWordsMan::Name);
    r.Field("isUsed", &ItemOfWordsMan::isUsed);
    r.Op("ClearMark", &ItemOfWordsMan::ClearMark);
}

void ItemOfWordsMan::OnTriggerEnter(sg::Collider& other) {
    if (!isActiveAndEnabled() || other.gameObject().tag != "Pointer") return;
    // Only a finger that is down traces; a key drifting into the resting pointer adds nothing.
    if (WordTrace::isMouseUpNow || isUsed) return;
    isUsed = true;
    WordTrace::UserAnswer += Name;
    kit::Show(IsUsedObj, true);

    // A sound source on the key itself comes first, then one on its parent; with neither the key
    // is traced silently.
    sg::AudioSource* sound = gameObject().GetComponent<sg::AudioSource>();
    if (!sound && gameObject().Parent()) sound = gameObject().Parent()->GetComponent<sg::AudioSource>();
    if (sound) {
        sound->pitch = sg::Random::Range(kPitchLow, kPitchHigh);
        sound->Play();
    }
}

void ItemOfWordsMan::Update() {
    if (WordTrace::isMouseUpNow && isUsed) ClearMark();
}

// Leaves the letter in WordTrace::UserAnswer, so a caller dropping the trace must empty that too.
void ItemOfWordsMan::ClearMark() {
    isUsed = false;
    kit::Show(IsUsedObj, false);
}
