/*
 * Moves an aircraft and fires its shots by one of two routes. Start sets repeating shot timers for
 * a stationary jet and for the Defensive type, whose movement is then left to a looping timeline;
 * the other types are steered frame by frame by Fly, which Update feeds with the game clock. Both
 * routes fire through ShootAtPlayer, which aims the new bullet at the player. Start chooses the
 * route once, so typeJet and enemyType must be set before it runs. StopFighting ends either route,
 * and the isDown flag it sets is tested in Start, Fly and ShootAtPlayer.
 */
#include "defence/EnemyHealth.h"

#include <algorithm>
#include <cmath>

#include "defence/EnemyBulletMovement.h"
#include "defence/defence_data.h"
#include "platform/core/Time.h"
#include "platform/device/Random.h"
#include "platform/media/Animator.h"
#include "platform/media/Timeline.h"
#include "scenekit/SceneUi.h"

namespace data = defencedata;

SG_REGISTER(EnemyHealth) {
    r.Field("typeJet", &EnemyHealth::typeJet);
    r.Field("img_prog", &EnemyHealth::img_prog);
    r.Field("Blood", &EnemyHealth::Blood);
    r.Field("player", &EnemyHealth::player);
    r.Field("moveSpeed", &EnemyHealth::moveSpeed);
    r.Field("zigzagDistance", &EnemyHealth::zigzagDistance);
    r.Field("zigzagSpeed", &EnemyHealth::zigzagSpeed);
    r.Field("shootCooldown", &EnemyHealth::shootCooldown);
    r.Field("kamikazeSpeedMultiplier", &EnemyHealth::kamikazeSpeedMultiplier);
    r.Field("attackDistance", &EnemyHealth::attackDistance);
    r.Field("parkDistance", &EnemyHealth::parkDistance);
    r.Field("EnemyBulletSpeed", &EnemyHealth::EnemyBulletSpeed);
    r.Field("nextShootTime", &EnemyHealth::nextShootTime);
    r.Field("isKamikazeCharging", &EnemyHealth::isKamikazeCharging);
    r.Field("isDown", &EnemyHealth::isDown);
    r.Field("looks", &EnemyHealth::looks);
    r.Field("hitEffect", &EnemyHealth::hitEffect);
    r.Field("explosion", &EnemyHealth::explosion);
    r.Op("ShootAtPlayer", &EnemyHealth::ShootAtPlayer);
    r.Op("SetProgUi", &EnemyHealth::SetProgUi);
    r.Op("ChargeKamikaze", &EnemyHealth::ChargeKamikaze);
}

// The floor of 1 keeps SetProgUi from dividing by zero. Starting health of 0.5 therefore shows a
// half-full bar.
void EnemyHealth::SetBlood(float blood) {
    Blood = blood;
    startBlood = std::max(1.0f, blood);
}

// Flies one of the five looped paths around where it entered; the path is its flight animation.
static void FlyPath(sg::GameObject& obj, int go) {
    auto* path = obj.GetComponent<sg::Timeline>();
    if (!path) return;
    // Keys left from an earlier path would otherwise play along with the new ones.
    path->tracks.clear();
    // The path's keys are offsets from this local position, so the loop is flown around the entry
    // point in the parent's space.
    const sg::Vec3 entry = obj.localPosition;
    const auto keys = data::FlightPath(go);
    for (size_t k = 0; k < keys.size(); ++k)
        path->AddKey(&obj, data::kFlightPathSeconds * k / (keys.size() - 1), entry + keys[k]);
    path->loop = true;
    path->SetEnabled(true);
    path->Play();
}

void EnemyHealth::Start() {
    if (isDown) return;  // shot down before it ever flew
    if (!player) player = scene().FindWithTag("Player");
    // Returning here keeps a stationary jet from also getting the timer and path of its enemyType.
    if (typeJet == 1) {
        InvokeRepeating(&EnemyHealth::ShootAtPlayer, data::kJetFirstShot, data::kJetShotPeriod);
        return;
    }
    switch (enemyType) {
        case EnemyType::Defensive: {
            InvokeRepeating(&EnemyHealth::ShootAtPlayer, data::kDefensiveFirstShot,
                            data::kDefensiveShotPeriod);
            // One number picks both the animator state and the path, so the two match.
            const int go = sg::Random::Int(1, data::kFlightPaths);
            if (auto* anim = gameObject().GetComponent<sg::Animator>()) {
                anim->SetEnabled(true);
                anim->SetInteger("go", go);
            }
            FlyPath(gameObject(), go);
            break;
        }
        default:
            break;
    }
}

void EnemyHealth::Update() {
    Fly(sg::Time::deltaTime, sg::Time::time);
}

void EnemyHealth::Fly(float dt, double t) {
    if (isDown || typeJet == 1 || !player) return;
    const sg::Vec3 here = gameObject().Position();
    const sg::Vec3 to = player->Position() - here;
    const float dist = to.Length();
    // At the gun itself there is no direction, and a zero vector avoids dividing by zero.
    const sg::Vec3 d = dist > 1e-6f ? to / dist : sg::Vec3{};
    // Capping a step at this stops the aircraft exactly on its park distance: at speed 5 and a
    // 0.016 s frame the step is 0.08, but with 0.05 left it moves 0.05. It is never negative, so
    // one already inside is not pushed back.
    const float toPark = std::max(0.0f, dist - parkDistance);  // how far it may still come
    switch (enemyType) {
        case EnemyType::Straight:  // like the kamikaze, it holds where it parks
            gameObject().SetPosition(here + d * std::min(moveSpeed * dt, toPark));
            break;
        case EnemyType::Zigzag: {
            if (toPark <= 0) break;  // parked, or at the gun: nowhere to head
            // The swing bends the heading sideways; it is not an offset in distance. With
            // zigzagDistance 3, level flight and the sine at 1, the heading is 1 forward and 3
            // aside, length about 3.16, so about a third of the step closes on the gun. Dividing
            // by that length keeps the speed at moveSpeed.
            const sg::Vec3 swing =
                sg::Cross(sg::Vec3::Up(), d) * zigzagDistance * static_cast<float>(std::sin(t * zigzagSpeed));
            const sg::Vec3 heading = d + swing;
            const float len = heading.Length();
            if (len < 1e-6f) break;
            sg::Vec3 next = here + heading / len * moveSpeed * dt;
            // A swing that would take it nearer than its park distance ends on it.
            const sg::Vec3 fromGun = next - player->Position();
            const float near = fromGun.Length();
            if (near < parkDistance && near > 1e-6f)
                next = player->Position() + fromGun * (parkDistance / near);
            gameObject().SetPosition(next);
            break;
        }
        case EnemyType::Shooter:
            // This type stops by attackDistance, not parkDistance, and fires only in frames when
            // it does not move.
            if (dist > attackDistance) {
                gameObject().SetPosition(here + d * moveSpeed * dt);
            } else if (t > nextShootTime) {
                // With a cooldown of 2, a shot at time 10 allows the next one after 12.
                nextShootTime = static_cast<float>(t) + shootCooldown;
                ShootAtPlayer();
            }
            break;
        case EnemyType::Kamikaze:
            // The flag lets the charge be scheduled once; without it every frame would add another
            // timer. The delay runs from the first flown frame, whatever the distance, and the
            // initial multiplier applies until then.
            if (!isKamikazeCharging) {
                isKamikazeCharging = true;
                Invoke(&EnemyHealth::ChargeKamikaze, data::kKamikazeChargeDelay);
            }
            gameObject().SetPosition(here + d * std::min(moveSpeed * kamikazeSpeedMultiplier * dt, toPark));
            break;
        case EnemyType::Defensive:
            break;
    }
    // Almost on top of the gun there is no usable direction to face, so the last one is kept.
    if (dist > 1e-3f) gameObject().LookAt(player->Position());
}

void EnemyHealth::ChargeKamikaze() {
    kamikazeSpeedMultiplier = data::kKamikazeChargeFactor;
}

void EnemyHealth::ShootAtPlayer() {
    if (isDown || !bullet) return;
    sg::GameObject* shot = scene().Instantiate(bullet, gameObject().Position(), {}, nullptr, "EnemyBullet");
    if (!shot) return;
    auto* mover = shot->GetComponent<EnemyBulletMovement>();
    if (mover && player) mover->SetTarget(player.Get(), EnemyBulletSpeed);
}

// The clamp matters when a hit takes Blood below zero.
void EnemyHealth::SetProgUi() {
    kit::SetFill(img_prog, std::clamp(Blood / startBlood, 0.0f, 1.0f));
}

// Cancelling drops the repeating shots and a kamikaze charge still pending. The timeline has to be
// stopped as well, since its loop would go on setting the position of a falling aircraft.
void EnemyHealth::StopFighting() {
    isDown = true;
    CancelInvoke();
    if (auto* path = gameObject().GetComponent<sg::Timeline>()) {
        path->Stop();
        path->SetEnabled(false);
    }
}
