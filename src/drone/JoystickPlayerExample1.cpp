/*
 * Flies one drone from its first input to its removal. Update turns swipes into the object's local
 * rotation, and FixedUpdate sends the stick's velocity through that rotation to the body, so
 * steering and thrust meet only in the transform. A fatal contact goes through EndFlight, whose
 * crashed_ flag then makes the input, physics and bomb methods return early. The bomb bay is a
 * small cycle of its own on Shlicshod: Upshlic empties it, Relodclic starts the timer and Relod
 * fills it again.
 */
#include "drone/JoystickPlayerExample1.h"

#include <algorithm>
#include <cmath>

#include "drone/Panelbacjt.h"
#include "drone/drone_data.h"
#include "platform/base/Log.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "scenekit/SceneUi.h"

namespace dd = dronedata;

SG_REGISTER(JoystickPlayerExample1) {
    r.Field("Player", &JoystickPlayerExample1::Player);
    r.Field("speed", &JoystickPlayerExample1::speed);
    r.Field("variableJoystick", &JoystickPlayerExample1::variableJoystick);
    r.Field("rb", &JoystickPlayerExample1::rb);
    r.Field("Sott", &JoystickPlayerExample1::Sott);
    r.Field("Jan", &JoystickPlayerExample1::Jan);
    r.Field("sensitivityMobile", &JoystickPlayerExample1::sensitivityMobile);
    r.Field("minRotationZ", &JoystickPlayerExample1::minRotationZ);
    r.Field("maxRotationZ", &JoystickPlayerExample1::maxRotationZ);
    r.Field("Dorbin1", &JoystickPlayerExample1::Dorbin1);
    r.Field("Kilme", &JoystickPlayerExample1::Kilme);
    r.Field("Shlicshod", &JoystickPlayerExample1::Shlicshod);
    r.Op("Balans", &JoystickPlayerExample1::Balans);
    r.Op("Boom", &JoystickPlayerExample1::Boom);
    r.Op("Killme", &JoystickPlayerExample1::Killme);
    r.Op("Upshlic", &JoystickPlayerExample1::Upshlic);
    r.Op("Relodclic", &JoystickPlayerExample1::Relodclic);
    r.Op("Relod", &JoystickPlayerExample1::Relod);
}

JoystickPlayerExample1::JoystickPlayerExample1()
    : speed(dd::kFlightSpeed),
      sensitivityMobile(dd::kPitchPerPixel),
      minRotationZ(dd::kMinPitch),
      maxRotationZ(dd::kMaxPitch) {}

// The wrap comes before the clamp: a nose read back as 350 degrees must count as -10, or the clamp
// would pin it to hi. With pitch 10, dy 20, perPixel 0.1 and limits -30 to 30 the result is 8.
float JoystickPlayerExample1::PitchAfterSwipe(float pitch, float dy, float perPixel, float lo, float hi) {
    return sg::Clamp(sg::WrapAngle(pitch) - dy * perPixel, lo, hi);
}

// Dividing by the length makes every push outside the dead zone equally fast: h 0.3, v 0.4 has
// length 0.5, so at speed 10 it gives (6, 0, 8), if the dead zone is below 0.5. The early return
// also keeps a centred stick from dividing by zero.
sg::Vec3 JoystickPlayerExample1::StickVelocity(float h, float v, float speed) {
    const float m = std::sqrt(h * h + v * v);
    if (m <= dd::kStickDeadZone) return {};
    return sg::Vec3{h, 0, v} / m * speed;
}

void JoystickPlayerExample1::Awake() {
    // Every drone lifts itself; nobody else arms it, so the lift never stacks.
    InvokeRepeating(&JoystickPlayerExample1::Balans, dd::kLiftPeriod, dd::kLiftPeriod);
}

void JoystickPlayerExample1::FindJoystick() {
    if (variableJoystick) return;
    for (sg::Joystick* j : scene().FindComponents<sg::Joystick>(true))
        if (j->gameObject().name == dd::kJoystickName) {
            variableJoystick = j;
            return;
        }
    // The search runs again on each Update while the reference is empty, so the flag keeps this to
    // one log line per drone.
    if (!missingJoystickLogged_)
        sg::Log::Write("drone: no Variable Joystick in the scene; the stick reads 0");
    missingJoystickLogged_ = true;
}

void JoystickPlayerExample1::Update() {
    if (crashed_) return;
    FindJoystick();
    // The controls sit on the flight panel: while it is away (the hub or the rail ride in
    // front) the drone takes no swipes.
    if (variableJoystick && !variableJoystick->gameObject().ActiveInHierarchy()) return;
    sg::GameObject& o = gameObject();
    const int half = sg::Screen::Width() / 2;
    for (int i = 0; i < sg::Input::touchCount(); ++i) {
        const sg::Touch t = sg::Input::GetTouch(i);
        if (t.phase == sg::TouchPhase::Began) {
            // Finger ids are reused. A finger that lifted while Update was returning early is
            // still listed, and a new touch with its id must earn its place again.
            std::erase(steering_, t.fingerId);
            if (t.position.x > static_cast<float>(half) &&
                !scene().System<sg::EventSystem>().RaycastUI(t.position))
                steering_.push_back(t.fingerId);
            continue;
        }
        const bool swipe = std::find(steering_.begin(), steering_.end(), t.fingerId) != steering_.end();
        if (t.phase == sg::TouchPhase::Ended || t.phase == sg::TouchPhase::Canceled)
            std::erase(steering_, t.fingerId);
        // A steering finger that strays onto the left half is skipped but stays listed, so it
        // steers again once it comes back.
        if (!swipe || t.phase != sg::TouchPhase::Moved || t.position.x <= static_cast<float>(half)) continue;
        // Pitch and turn are kept as one yaw-then-pitch rotation with no roll, so the limits on
        // the nose hold however much the drone has turned.
        const sg::Vec3 e = o.LocalEulerAngles();
        const float pitch =
            PitchAfterSwipe(e.x, t.deltaPosition.y, sensitivityMobile, minRotationZ, maxRotationZ);
        const float yaw = e.y + t.deltaPosition.x * dd::kTurnPerPixel;
        // Written inside the loop, so a second steering finger in the same frame starts from the
        // angles the first one left.
        o.localRotation = sg::Quat::Euler(pitch, yaw, 0);
    }
}

// Sets the velocity outright on each physics step instead of adding to it, so letting go of the
// stick stops the drone at once. With the stick missing or hidden, h and v stay 0 and the drone is
// held still.
void JoystickPlayerExample1::FixedUpdate() {
    if (crashed_ || !rb) return;
    float h = 0, v = 0;
    if (variableJoystick && variableJoystick->gameObject().ActiveInHierarchy()) {
        h = variableJoystick->Horizontal();
        v = variableJoystick->Vertical();
    }
    const sg::Vec3 local = StickVelocity(h, v, speed);
    if (local.SqrLength() > 0) {
        rb->SetVelocity(gameObject().Rotation() * local);
        if (Sott) Sott->volume = 1;
    } else {
        rb->SetVelocity({});
    }
}

// Returns true only on the first call. Boom and Killme use it as their gate, so whichever fatal
// contact comes first decides how the drone is removed.
bool JoystickPlayerExample1::EndFlight() {
    if (crashed_) return false;
    crashed_ = true;
    // Kill is shared by all drones, so it may be raised only past the gate above; a wreck raising
    // it later would report a crash during the next flight.
    Panelbacjt::Kill = 1;
    if (rb) {
        rb->SetVelocity({});
        rb->isKinematic = true;
    }
    if (Sott) Sott->Stop();
    // Balans writes the position directly, which a kinematic body does not prevent, so the repeat
    // has to be ended as well.
    CancelInvoke(&JoystickPlayerExample1::Balans);
    kit::Show(Dorbin1, false);
    return true;
}

void JoystickPlayerExample1::OnCollisionEnter(const sg::Collision& collision) {
    if (!collision.gameObject) return;
    const std::string& tag = collision.gameObject->tag;
    if (tag == dd::kTagTank)
        Boom();
    else if (tag == dd::kTagGround)
        Killme();
}

// Damage is taken on entering a zone, not for the time spent inside; leaving and entering again
// costs another kZoneDamage.
void JoystickPlayerExample1::OnTriggerEnter(sg::Collider& other) {
    if (crashed_ || other.gameObject().tag != dd::kTagDamage || !Jan) return;
    // The bar only shows the damage: an empty bar leaves the drone flying.
    Jan->SetValue(Jan->value() - dd::kZoneDamage);
}

// The step follows the drone's own up axis, so a pitched drone is also carried a little forwards
// or backwards.
void JoystickPlayerExample1::Balans() {
    if (crashed_) return;
    sg::GameObject& o = gameObject();
    o.SetPosition(o.Position() + o.Up() * dd::kLiftStep);
}

// Removes Player when it is set, otherwise the drone's own object.
void JoystickPlayerExample1::Boom() {
    if (!EndFlight()) return;
    sg::Log::Write("drone hit a tank");
    scene().Destroy(Player ? Player.Get() : &gameObject(), dd::kRemoveAfterTank);
}

void JoystickPlayerExample1::Killme() {
    if (!EndFlight()) return;
    sg::Log::Write("drone crashed");
    kit::Show(Kilme, true);
    scene().Destroy(&gameObject(), dd::kRemoveAfterGround);
}

void JoystickPlayerExample1::Upshlic() {
    // The bay opens once per load: the bomb falls from under the drone and breaks what it hits.
    if (crashed_ || !Shlicshod) return;
    // Cleared before the bomb is made, so further presses do nothing until Relod has run.
    Shlicshod = false;
    sg::GameObject& o = gameObject();
    sg::GameObject* bomb = scene().Instantiate(
        [](sg::GameObject& b) {
            b.tag = dd::kTagMissile;
            b.localScale = {0.3f, 0.3f, 0.3f};
            auto* mr = b.AddComponent<sg::MeshRenderer>();
            mr->shape = sg::PrimitiveShape::Sphere;
            mr->color = {0.15f, 0.15f, 0.15f, 1};
            auto* c = b.AddComponent<sg::SphereCollider>();
            // As a trigger the bomb reports what it touches without pushing it.
            c->isTrigger = true;
            b.AddComponent<sg::Rigidbody>();
        },
        o.Position() - o.Up() * (dd::kDroneRadius + 0.3f), {}, nullptr, "Bomb");
    // Timed removal clears away a bomb that never hits anything.
    scene().Destroy(bomb, dd::kBombLife);
    sg::Log::Write("bomb away");
}

// Refused while a bomb is loaded or a reload is pending, so repeated presses neither restart nor
// stack the timer.
void JoystickPlayerExample1::Relodclic() {
    if (crashed_ || Shlicshod || IsInvoking(&JoystickPlayerExample1::Relod)) return;
    Invoke(&JoystickPlayerExample1::Relod, dd::kReloadSeconds);
}

void JoystickPlayerExample1::Relod() {
    // EndFlight cancels only Balans, so a reload begun before the crash can still arrive here.
    if (crashed_) return;
    Shlicshod = true;
    sg::Log::Write("bomb loaded");
}
