/*
 * Polls the static Kill each frame and compares it with killSeen_, which tells a fresh crash from
 * one already handled. JoystickPlayerExample1::EndFlight raises Kill.
 */
#include "drone/Panelbacjt.h"

#include "drone/drone_data.h"
#include "platform/base/Log.h"
#include "scenekit/SceneUi.h"

SG_REGISTER(Panelbacjt) {
    r.Static("Kill", &Panelbacjt::Kill);
    r.Field("Dorbin2", &Panelbacjt::Dorbin2);
    r.Field("Panelbakht2", &Panelbacjt::Panelbakht2);
    r.Field("Panelbord2", &Panelbacjt::Panelbord2);
    r.Op("Zamin", &Panelbacjt::Zamin);
    r.Op("CancelZamin", &Panelbacjt::CancelZamin);
}

void Panelbacjt::Start() {
    // A crash in an earlier visit of the scene is not this flight's.
    Kill = 0;
    killSeen_ = 0;
}

void Panelbacjt::Update() {
    if (Kill != killSeen_) sg::Log::Write("Kill " + std::to_string(Kill));
    if (Kill == 1) {
        kit::Show(Dorbin2, true);
        // Only the change to 1 schedules the panel; killSeen_ is updated last, so later frames of
        // the same crash add no further call.
        if (killSeen_ != 1) Invoke(&Panelbacjt::Zamin, dronedata::kCrashPanelAfter);
    } else {
        kit::Show(Dorbin2, false);
        kit::Show(Panelbakht2, false);
        kit::Show(Panelbord2, true);
    }
    killSeen_ = Kill;
}

void Panelbacjt::Zamin() {
    // Kill may have gone back to 0 while the call was pending.
    if (Kill != 1) return;
    kit::Show(Panelbakht2, true);
    kit::Show(Panelbord2, false);
}

void Panelbacjt::CancelZamin() {
    CancelInvoke(&Panelbacjt::Zamin);
}
