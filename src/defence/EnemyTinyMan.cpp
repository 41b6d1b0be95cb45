/*
 * Sets a decoy up once, in Start; from then on the looping timeline moves it, with no work per
 * frame here.
 */
#include "defence/EnemyTinyMan.h"

#include "defence/defence_data.h"
#include "platform/device/Random.h"
#include "platform/media/Animator.h"
#include "platform/media/Timeline.h"
#include "scenekit/SceneUi.h"

namespace data = defencedata;

SG_REGISTER(EnemyTinyMan) {
    r.Field("looks", &EnemyTinyMan::looks);
    r.Field("look", &EnemyTinyMan::look);
    r.Field("go", &EnemyTinyMan::go);
}

void EnemyTinyMan::Start() {
    sg::GameObject& me = gameObject();
    // With fewer than two looks nothing is switched and look stays -1. A draw of 1 shows looks[1]
    // and hides looks[0].
    if (looks.size() >= 2) {
        look = sg::Random::Int(0, 1);
        kit::Show(looks[look], true);
        kit::Show(looks[1 - look], false);
    }
    go = sg::Random::Int(1, data::kFlightPaths);
    if (auto* anim = me.GetComponent<sg::Animator>()) {
        anim->SetEnabled(true);
        anim->SetInteger("go", go);
    }
    if (auto* path = me.GetComponent<sg::Timeline>()) {
        path->tracks.clear();
        const sg::Vec3 entry = me.localPosition;
        // The offsets are scaled by kDecoySwing before the entry position is added, so the scale
        // changes the size of the loop and not where it is flown.
        const auto keys = data::FlightPath(go);
        for (size_t k = 0; k < keys.size(); ++k)
            path->AddKey(&me, data::kFlightPathSeconds * k / (keys.size() - 1),
                         entry + keys[k] * data::kDecoySwing);
        path->loop = true;
        path->SetEnabled(true);
        path->Play();
    }
}
