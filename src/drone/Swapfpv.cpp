/*
 * Launches drones and keeps the panels and bomb buttons in step with the newest one. Swap tests
 * the stock and the template before it changes anything, then starts the countdown, makes the
 * drone and points joystickPlayerExample1 at it. Loading changes Loding over time, while Update
 * writes it to the screen every frame. Numberfpv is static, so it outlives the component.
 */
#include "drone/Swapfpv.h"

#include "drone/JoystickPlayerExample1.h"
#include "drone/Panelbacjt.h"
#include "drone/drone_data.h"
#include "platform/base/Log.h"
#include "platform/device/Prefs.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"

namespace dd = dronedata;

SG_REGISTER(Swapfpv) {
    r.Static("Numberfpv", &Swapfpv::Numberfpv);
    r.Field("txt_number", &Swapfpv::txt_number);
    r.Field("launchPoint", &Swapfpv::launchPoint);
    r.Field("joystickPlayerExample1", &Swapfpv::joystickPlayerExample1);
    r.Field("panels", &Swapfpv::panels);
    r.Field("Panelbakt1", &Swapfpv::Panelbakt1);
    r.Field("Panelfpv", &Swapfpv::Panelfpv);
    r.Field("Panelloding", &Swapfpv::Panelloding);
    r.Field("Loding", &Swapfpv::Loding);
    r.Field("Lodingtext", &Swapfpv::Lodingtext);
    r.Op("Swap", &Swapfpv::Swap);
    r.Op("Upshlic", &Swapfpv::Upshlic);
    r.Op("Relodclic", &Swapfpv::Relodclic);
}

void Swapfpv::ShowStock() {
    kit::SetText(txt_number, style::Digits(Numberfpv));
}

void Swapfpv::Start() {
    // The fallback is the current value, not 100: with no preference saved, a stock that had
    // fallen to 97 is still 97 when the scene is entered again.
    Numberfpv = sg::Prefs::GetInt(dd::kPrefStock, Numberfpv);
    ShowStock();
}

void Swapfpv::Update() {
    kit::SetText(Lodingtext, style::Digits(Loding));
}

sg::Sequence Swapfpv::Loading() {
    kit::Show(Panelloding, true);
    // From 3 this shows 2 at once, 1 after a second and 0 after two; the panel goes after the
    // third wait.
    --Loding;
    for (int i = 1; i < dd::kLoadingCount; ++i) {
        co_await sg::Wait(dd::kLoadingStep);
        --Loding;
    }
    co_await sg::Wait(dd::kLoadingStep);
    kit::Show(Panelloding, false);
}

void Swapfpv::Swap() {
    if (Numberfpv <= 0) {
        sg::Log::Write("no drones left");
        return;
    }
    if (!Fpv) {
        sg::Log::Write("drone: the launcher has no drone to make");
        return;
    }
    // Set before the sequence starts, because Loading only subtracts.
    Loding = dd::kLoadingCount;
    StartSequence(Loading());
    const sg::Vec3 at = launchPoint ? launchPoint->Position() : sg::Vec3{};
    sg::GameObject* drone = scene().Instantiate(Fpv, at, {}, nullptr, "Fpv");
    --Numberfpv;
    ++launches_;
    ShowStock();
    // Null when the new object lacks the component; the bomb buttons then do nothing.
    joystickPlayerExample1 = drone ? drone->GetComponent<JoystickPlayerExample1>() : nullptr;
    kit::Show(Panelbakt1, false);
    kit::Show(Panelfpv, true);
    Panelbacjt::Kill = 0;
    if (panels) panels->CancelZamin();
}

void Swapfpv::Upshlic() {
    if (joystickPlayerExample1) joystickPlayerExample1->Upshlic();
}

void Swapfpv::Relodclic() {
    if (joystickPlayerExample1) joystickPlayerExample1->Relodclic();
}
