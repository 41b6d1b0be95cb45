/*
 * Sets the orientation again on every Update, so a changed Number takes effect without further
 * calls.
 */
#include "drone/Gahat.h"

#include "platform/device/Screen.h"

SG_REGISTER(Gahat) {
    r.Field("Number", &Gahat::Number);
}

void Gahat::Update() {
    sg::Screen::SetOrientation(Number == 1 ? sg::Screen::Orientation::Portrait
                                           : sg::Screen::Orientation::Landscape);
}
