/*
 * Turns a drag on a missile button into one aimed shot: the start selects the type, the first move
 * low on the screen makes the pointer, and the release settles the result.
 * CameraControllers::IsGen is shared by the handlers and holds back a new pointer while one is out
 * or a shot is settling. The aim itself is read from the pointer's HoverOverTarget, the camera's
 * enemySelected and the static flags of PointerManAtt01.
 */
#include "attack/UIDragHandler.h"

#include "attack/AttackGameMan.h"
#include "attack/CameraControllers.h"
#include "attack/EnemyMan2.h"
#include "attack/HoverOverTarget.h"
#include "attack/PointerManAtt01.h"
#include "attack/attack_data.h"
#include "platform/media/Camera.h"
#include "scenekit/SceneUi.h"

SG_REGISTER(UIDragHandler) {
    r.Field("dragged3DObject", &UIDragHandler::dragged3DObject);
    r.Field("hasSpawned3D", &UIDragHandler::hasSpawned3D);
    r.Field("cam", &UIDragHandler::cam);
    r.Field("man", &UIDragHandler::man);
    r.Field("missleId", &UIDragHandler::missleId);
    r.Op("ClearGen", &UIDragHandler::ClearGen);
}

void UIDragHandler::OnBeginDrag(const sg::PointerEventData&) {
    hasSpawned3D = false;
    // Only one pointer drags at a time, so a shot still settling has already been spent: the
    // selection is free to follow the new drag.
    if (AttackGameMan* mission = man.Get()) mission->SelectMissle(missleId);
}

void UIDragHandler::OnDrag(const sg::PointerEventData& e) {
    // These tests run again on every move, so a drag begun while IsGen was still up can make its
    // pointer later, if it is still within the strip: y 199 passes, 200 does not.
    if (CameraControllers::IsGen || hasSpawned3D || e.position.y >= attackdata::kDragStripPixels) return;
    if (!pointerTemplate) return;
    sg::Vec3 at;
    if (sg::Camera* main = sg::Camera::Main())
        at = main->ScreenPointToRay(e.position).At(attackdata::kPointerDistance);
    sg::GameObject* pointer = scene().Instantiate(pointerTemplate, at, {}, nullptr, "AimPointer");
    if (!pointer) return;
    dragged3DObject = pointer;
    CameraControllers::IsGen = true;
    // The bar's flags are static and outlive a pointer; left over from the last shot, a green
    // would count for this one.
    PointerManAtt01::IsGreen = false;
    PointerManAtt01::IsEndTimer = false;
    if (auto* hover = pointer->GetComponent<HoverOverTarget>()) hover->cameraController = cam;
    hasSpawned3D = true;
}

void UIDragHandler::OnEndDrag(const sg::PointerEventData&) {
    // Without a pointer of its own this drag must not touch IsGen or the camera, which may still
    // serve an earlier shot.
    if (!hasSpawned3D) return;
    hasSpawned3D = false;
    sg::GameObject* pointer = dragged3DObject.Get();
    HoverOverTarget* hover = pointer ? pointer->GetComponent<HoverOverTarget>() : nullptr;
    CameraControllers* camera = cam.Get();
    EnemyMan2* target = camera ? camera->enemySelected.Get() : nullptr;
    // Only a locked aim with its target can spend a missile; a pointer already gone is unlocked.
    const bool locked = hover && hover->IsSelected && target;
    // A locked target implies a camera, since it was read through one, so both locked branches use
    // camera unchecked.
    if (locked && PointerManAtt01::IsGreen) {
        target->BuildingSelected();
        PointerManAtt01::IsGreen = false;
        camera->SuccessShow();
        // IsGen stays up for this delay, so no handler can make another pointer until ClearGen
        // runs.
        Invoke(&UIDragHandler::ClearGen, attackdata::kGenClearAfterLaunch);
    } else if (locked) {
        camera->AfterLostMisle();
        camera->LooseShow();
        target->ChekingForLostData();
        Invoke(&UIDragHandler::ClearGen, attackdata::kGenClearAfterMiss);
    } else {
        // Nothing was launched or lost, so the next drag may make its pointer at once.
        CameraControllers::IsGen = false;
    }
    if (camera) {
        camera->ZoomBack();
        kit::Show(camera->gg_Prog, false);
        // Cleared only after the branches above have used the target, so the next aim starts with
        // none.
        camera->enemySelected = nullptr;
    }
    if (hover) hover->IsSelected = false;
    if (pointer) scene().Destroy(pointer);
    dragged3DObject = nullptr;
}

void UIDragHandler::ClearGen() {
    CameraControllers::IsGen = false;
}
