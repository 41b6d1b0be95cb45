/*
 * Turns a held finger into a locked target. Hold time builds up in hoverTimer only while the ray
 * keeps hitting the same "Enemy01" object; the lock then hands that building's EnemyMan2 to
 * CameraControllers and zooms in. Afterwards the static flags of PointerManAtt01 tell whether the
 * bar ran out, which ends the attempt through RunOut.
 */
#include "attack/HoverOverTarget.h"

#include "attack/CameraControllers.h"
#include "attack/EnemyMan2.h"
#include "attack/PointerManAtt01.h"
#include "attack/attack_data.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/Physics.h"
#include "scenekit/SceneUi.h"

SG_REGISTER(HoverOverTarget) {
    r.Field("requiredHoldTime", &HoverOverTarget::requiredHoldTime);
    r.Field("hoverTimer", &HoverOverTarget::hoverTimer);
    r.Field("currentTarget", &HoverOverTarget::currentTarget);
    r.Field("soundClip", &HoverOverTarget::soundClip);
    r.Field("audioSource", &HoverOverTarget::audioSource);
    r.Field("cameraController", &HoverOverTarget::cameraController);
    r.Field("IsSelected", &HoverOverTarget::IsSelected);
}

void HoverOverTarget::Update() {
    if (!sg::Input::GetMouseButton(0)) {
        // The lift is tested first, so it schedules removal even for a pointer that is spent or
        // has no camera.
        scene().Destroy(&gameObject(), attackdata::kPointerGoneAfterLift);
        return;
    }
    if (spent_) return;
    sg::Camera* main = sg::Camera::Main();
    if (!main) return;
    sg::RaycastHit hit;
    // A ray that hits nothing keeps the target and the time gathered so far, whereas a hit on
    // another tag clears both.
    if (!sg::Physics::Raycast(main->ScreenPointToRay(sg::Input::mousePosition()), hit)) return;
    if (hit.gameObject->tag != "Enemy01") {
        currentTarget = nullptr;
        hoverTimer = 0;
        return;
    }
    if (hit.gameObject != currentTarget.Get()) {
        // The first frame on a building only records it. With a hold time of 1.0 and frames of
        // 0.25 seconds, the lock comes on the fourth frame after this one.
        currentTarget = hit.gameObject;
        hoverTimer = 0;
        return;
    }
    if (!PointerManAtt01::IsGreen && PointerManAtt01::IsEndTimer) {
        RunOut();
        return;
    }
    hoverTimer += sg::Time::deltaTime;
    if (hoverTimer >= requiredHoldTime && !IsSelected) Lock(*hit.gameObject);
}

void HoverOverTarget::Lock(sg::GameObject& building) {
    IsSelected = true;
    CameraControllers* camera = cameraController.Get();
    if (camera) {
        kit::Show(camera->gg_Prog, true);
        camera->enemySelected = building.GetComponent<EnemyMan2>();
        camera->ZoomTo(building.Position());
    }
    if (audioSource && !audioSource->isPlaying() && !soundClip.empty()) {
        audioSource->clip = soundClip;
        audioSource->Play();
    }
}

// The bar ran out while the aim was held on the locked building: the missile is lost once, the
// lock goes with it, and the release that follows finds nothing to spend.
void HoverOverTarget::RunOut() {
    // The flag is static and outlives this pointer, so it is consumed here; left set, it could end
    // the next aim as well.
    PointerManAtt01::IsEndTimer = false;
    CameraControllers* camera = cameraController.Get();
    if (camera) {
        // The target is reached through the camera's reference, so it must be told before that
        // reference is cleared.
        if (EnemyMan2* target = camera->enemySelected.Get()) target->ChekingForLostData();
        camera->enemySelected = nullptr;
    }
    PointerManAtt01::IsGreen = false;
    IsSelected = false;
    spent_ = true;
    if (camera) {
        camera->ZoomBack();
        kit::Show(camera->gg_Prog, false);
        camera->AfterLostMisle();
        camera->LooseShow();
    }
    CameraControllers::IsGen = false;
    scene().Destroy(&gameObject(), attackdata::kPointerGoneAfterRunOut);
}
