#include "wordgame/PointerObjController.h"

#include <cmath>
#include <vector>

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "wordgame/AnwerMan.h"
#include "wordgame/ItemOfWordsMan.h"

SG_REGISTER(PointerObjController) {
    r.Static("isMouseUpNow", &PointerObjController::isMouseUpNow);
    r.Field("NoControlled", &PointerObjController::NoControlled);
    r.Field("typeController", &PointerObjController::typeController);
    r.Field("isMouseDrag", &PointerObjController::isMouseDrag);
    r.Field("screenPosition", &PointerObjController::screenPosition);
}

void PointerObjController::Start() {
    // A board opens idle, also when the last scene was left with a finger down.
    isMouseUpNow = true;
    isMouseDrag = false;
    // The pointer works out what it touches itself, every time it moves, so that a fast stroke
    // meets the keys in the order it passed them, also in a frame without a physics step. The
    // physics step would report the same touches late, and for the straight line between two
    // steps rather than the path, so the collider stays out of the world as a shape only.
    shape_ = gameObject().GetComponent<sg::Collider>();
    if (shape_) shape_->SetEnabled(false);
}

sg::Camera* PointerObjController::BoardCamera() {
    if (cammm)
        if (auto* cam = cammm->GetComponent<sg::Camera>()) return cam;
    if (!noCameraLogged_) {
        sg::Log::Write("word pointer: no board camera; using the main camera");
        noCameraLogged_ = true;
    }
    return sg::Camera::Main();
}

sg::Vec3 PointerObjController::FingerPoint(const sg::Camera* camera) const {
    const sg::Vec3 here = gameObject().Position();
    if (!camera || !(screenPosition.z > 0)) return here;
    const sg::Ray ray = camera->ScreenPointToRay(sg::Input::mousePosition());
    const float along = sg::Dot(ray.direction, camera->gameObject().Forward());
    if (!(along > 1e-6f)) return here;
    return ray.At(screenPosition.z / along);
}

void PointerObjController::MoveTo(sg::Vec3 to, bool swept) {
    const sg::Vec3 from = swept ? gameObject().Position() : to;
    gameObject().SetPosition(to);
    if (!shape_) {
        if (!noShapeLogged_) {
            sg::Log::Write("word pointer: " + gameObject().Path() + " has no collider; it touches no key");
            noShapeLogged_ = true;
        }
        return;
    }
    std::vector<sg::ObjectRef> met;
    for (const sg::SweepHit& hit : sg::Physics::TriggersAlong(*shape_, from, to))
        met.emplace_back(hit.gameObject);
    for (const sg::ObjectRef& obj : met) {
        if (!obj || !shape_) continue;
        if (auto* item = obj->GetComponent<ItemOfWordsMan>()) item->OnTriggerEnter(*shape_);
    }
}

void PointerObjController::Update() {
    sg::Camera* camera = BoardCamera();
    if (sg::Input::GetMouseButtonDown(0) && !NoControlled && typeController != 0) {
        // A press anywhere starts a fresh trace; the finger lands where it is, so only the key
        // under it counts, not the keys between the last stroke and this one.
        if (answerMan) answerMan->ResetTrace();
        target = &gameObject();
        isMouseDrag = true;
        isMouseUpNow = false;
        if (camera) screenPosition = camera->WorldToScreenPoint(gameObject().Position());
        MoveTo(FingerPoint(camera), false);
    } else if (isMouseDrag) {
        MoveTo(FingerPoint(camera), true);
    }

    // The release frame's own move is traced above, so the last key before the lift counts.
    if (isMouseDrag && (sg::Input::GetMouseButtonUp(0) || !sg::Input::GetMouseButton(0))) {
        if (answerMan) {
            answerMan->CheckForWords();
            answerMan->ResetTrace();
        } else {
            sg::Log::Write("word pointer: no board to check the trace");
        }
        isMouseDrag = false;
        isMouseUpNow = true;
    }
}
