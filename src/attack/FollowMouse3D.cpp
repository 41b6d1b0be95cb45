/*
 * While button 0 is held, places the object on the main camera's ray through the pointer, and
 * leaves it where it stands once a HoverOverTarget beside it reports IsSelected.
 */
#include "attack/FollowMouse3D.h"

#include "attack/HoverOverTarget.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"

SG_REGISTER(FollowMouse3D) {
    r.Field("distanceFromCamera", &FollowMouse3D::distanceFromCamera);
}

void FollowMouse3D::Update() {
    if (!sg::Input::GetMouseButton(0)) return;
    if (auto* hover = gameObject().GetComponent<HoverOverTarget>(); hover && hover->IsSelected) return;
    sg::Camera* main = sg::Camera::Main();
    if (!main) return;
    gameObject().SetPosition(main->ScreenPointToRay(sg::Input::mousePosition()).At(distanceFromCamera));
}
