/*
 * Passes a press of the fire button on to the linked projectile's TirMan, or logs and does nothing
 * when there is none.
 */
#include "city/DroneMan.h"

#include "city/TirMan.h"
#include "platform/base/Log.h"

SG_REGISTER(DroneMan) {
    r.Op("ShootFromDrone", &DroneMan::ShootFromDrone);
    r.Field("btn_shoot", &DroneMan::btn_shoot);
    r.Field("gg_tir", &DroneMan::gg_tir);
}

void DroneMan::ShootFromDrone() {
    TirMan* tir = gg_tir ? gg_tir->GetComponent<TirMan>() : nullptr;
    if (!tir) {
        sg::Log::Write("city gun: no projectile to fire");
        return;
    }
    tir->Fire();
}
