#pragma once
#include <vector>

#include "platform/core/Engine.h"

namespace sg {
class AudioSource;
class Joystick;
class Rigidbody;
class Slider;
}  // namespace sg

// The drone: flown by the on-screen stick in its own horizontal plane (a pitched drone climbs
// or dives as it goes), pitched and turned by swipes on the right half of the screen, lifted a
// little every second. A swipe is a finger that came down on the right half while the drone
// flew, and not on a button there: pressing the bomb bay never turns the drone. Touching the ground or a tank
// ends its flight; damaging zones take from its health bar, which only shows the damage.
//
// A drone handles only its first fatal contact: from then on it reads no input, stands still and
// ignores further contacts, so a wreck still waiting to be removed can never end the next flight.
class JoystickPlayerExample1 : public sg::Component {
    SG_COMPONENT(JoystickPlayerExample1)
  public:
    sg::ObjectRef Player;  // removed a while after the drone hits a tank
    float speed;
    sg::Ref<sg::Joystick> variableJoystick;
    sg::Ref<sg::Rigidbody> rb;
    sg::Ref<sg::AudioSource> Sott;  // the motor
    sg::Ref<sg::Slider> Jan;        // the health bar
    float sensitivityMobile;
    float minRotationZ, maxRotationZ;
    sg::ObjectRef Dorbin1;  // the drone's own camera
    sg::ObjectRef Kilme;    // the crash effect
    bool Shlicshod = true;  // a bomb is in the bay

    JoystickPlayerExample1();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const sg::Collision& collision) override;
    void OnTriggerEnter(sg::Collider& other) override;

    void Balans();
    void Boom();
    void Killme();
    void Upshlic();
    void Relodclic();
    void Relod();

    bool Crashed() const { return crashed_; }
    // The pitch after a vertical swipe of `dy` reference pixels (up is positive) from `pitch`
    // degrees: a positive pitch points the nose down, so swiping up raises it, within the limits.
    static float PitchAfterSwipe(float pitch, float dy, float perPixel, float lo, float hi);
    // The velocity for a stick reading in the drone's own axes: zero inside the dead zone, else
    // full speed along the stick's direction.
    static sg::Vec3 StickVelocity(float h, float v, float speed);

  private:
    void FindJoystick();
    // Stops input, motion and contacts for good; false when the flight was already over.
    bool EndFlight();

    bool crashed_ = false;
    bool missingJoystickLogged_ = false;
    std::vector<int> steering_;  // fingers that steer: the swipes under way
};
