/*
 * Flies a jet toward its bomb and warns the player once when contact is near. Update moves first
 * and measures second, so the estimate uses the frame's new position. A missile contact sets Kill,
 * which stops the movement, makes the estimate infinite and keeps a later bomb contact from losing
 * the mission.
 */
#include "attack/F35.h"

#include <cmath>
#include <limits>

#include "attack/AttackGameMan.h"
#include "attack/MissionStore.h"
#include "attack/attack_data.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "scenekit/SceneStyle.h"

SG_REGISTER(F35) {
    r.Field("Kill", &F35::Kill);
    r.Field("GaameObject", &F35::GaameObject);
    r.Field("Speed", &F35::Speed);
    r.Field("man", &F35::man);
    r.Field("gg_bomb", &F35::gg_bomb);
    r.Getter("warned", &F35::warned);
}

namespace {

// How far the object's box reaches from its position along the unit direction `way`.
float Reach(const sg::GameObject& o, sg::Vec3 way) {
    const auto* box = o.GetComponent<sg::BoxCollider>();
    if (!box) return 0;
    const sg::Vec3 scale = o.LossyScale();
    const sg::Quat r = o.Rotation();
    // Sums the scaled box sides as seen along `way` and halves the total: a 4 x 2 x 2 box flying
    // along its first side reaches 4 / 2 = 2. The absolute values keep an axis that points
    // backwards from shortening the reach.
    return (std::fabs(sg::Dot(r * sg::Vec3::Right(), way)) * box->size.x * scale.x +
            std::fabs(sg::Dot(r * sg::Vec3::Up(), way)) * box->size.y * scale.y +
            std::fabs(sg::Dot(r * sg::Vec3::Forward(), way)) * box->size.z * scale.z) /
           2;
}

}  // namespace

void F35::Update() {
    Fly(sg::Time::deltaTime);
    WarnIfNear();
}

void F35::Fly(float dt) {
    if (Kill || !GaameObject) return;
    GaameObject->Translate(GaameObject->Right() * (Speed * dt));
}

float F35::SecondsToBomb() const {
    const sg::GameObject* jet = GaameObject.Get();
    const sg::GameObject* bomb = gg_bomb.Get();
    if (Kill || !jet || !bomb || Speed <= 0) return std::numeric_limits<float>::infinity();
    const sg::Vec3 way = jet->Right();
    // Only distance along the flight counts. With centres 20 apart and reaches of 2 and 3 the gap
    // is 15, which at speed 2 gives 7.5 seconds; boxes that already touch give 0.
    const float gap = sg::Dot(bomb->Position() - jet->Position(), way) - Reach(*jet, way) - Reach(*bomb, way);
    return gap > 0 ? gap / Speed : 0;
}

void F35::WarnIfNear() {
    if (warned_ || !man || man->IsFinished) return;
    const float left = SecondsToBomb();
    // Infinity is above the limit, so a stopped jet stays silent.
    if (left > attackdata::kJetWarningSeconds) return;
    warned_ = true;
    MissionStore* store = man->manStore.Get();
    if (!store) return;
    const int lang = style::Language();
    // Rounded up, so 4.2 seconds left reads as 5.
    store->MassagingGpString(attackdata::text::kJetWarningBefore.In(lang) +
                             style::Digits(static_cast<int>(std::ceil(left))) +
                             attackdata::text::kJetWarningAfter.In(lang));
}

void F35::OnTriggerEnter(sg::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "Tir01") {
        Kill = true;
    } else if (tag == "Bom" && !Kill) {
        if (man) man->ShowLoose();
        gameObject().SetActive(false);
    }
}
