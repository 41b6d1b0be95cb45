#pragma once
#include "platform/core/Engine.h"
#include "wordgame/WordTrace.h"

class AnwerMan;
namespace sg {
class Camera;
class Collider;
}  // namespace sg

// The tracing pointer: follows the finger over the board while it is down and asks the board to
// check the trace when it lifts.
class PointerObjController : public sg::Component {
    SG_COMPONENT(PointerObjController)
  public:
    static inline bool& isMouseUpNow = WordTrace::isMouseUpNow;  // from a release until the next press

    bool NoControlled = false;
    int typeController = 1;  // 0 turns input off
    sg::Ref<AnwerMan> answerMan;
    sg::ObjectRef target;
    bool isMouseDrag = false;
    sg::Vec3 screenPosition;
    sg::ObjectRef cammm;  // the board camera

    void Start() override;
    void Update() override;

  private:
    sg::Camera* BoardCamera();
    // The world point under the finger at the depth of the press.
    sg::Vec3 FingerPoint(const sg::Camera* camera) const;
    // Puts the pointer at `to` and touches, in path order, every key it meets on the way (only
    // the keys under `to` when the move is not swept).
    void MoveTo(sg::Vec3 to, bool swept);

    sg::Ref<sg::Collider> shape_;  // the pointer's own collider, used as its shape
    bool noShapeLogged_ = false;
    bool noCameraLogged_ = false;
};
