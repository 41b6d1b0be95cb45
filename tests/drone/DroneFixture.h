#pragma once
// The real drone scene, opened on its hub, with helpers to reach its parts.
#include <string_view>

#include "EngineFixture.h"
#include "drone/JoystickPlayerExample1.h"
#include "drone/Panelbacjt.h"
#include "drone/Swapfpv.h"
#include "drone/Tab.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"

namespace sgtest {

class DroneTest : public EngineFixture {
  protected:
    void OpenDrone() {
        RegisterSceneTable();
        sg::Scenes::Load(DroneSceneIndex());
        Step();
    }
    sg::GameObject* At(std::string_view path) { return scene().FindPath(path); }
    bool Shown(std::string_view path) {
        sg::GameObject* o = At(path);
        return o && o->ActiveInHierarchy();
    }
    void Click(std::string_view path) {
        sg::GameObject* o = At(path);
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(o->GetComponent<sg::Button>()->Click()) << path;
    }
    Tab& tab() { return *scene().FindComponent<Tab>(true); }
    Swapfpv& swap() { return *scene().FindComponent<Swapfpv>(true); }
    sg::Joystick& stick() { return *scene().FindComponent<sg::Joystick>(true); }
    JoystickPlayerExample1* drone() { return swap().joystickPlayerExample1.Get(); }
    // Into the flight from the hub.
    void Fly() {
        OpenDrone();
        Click("/Canvas/Hub/Fly");
        Step();
    }
    // Flies the drone nose down at full stick into the ground below the launch point.
    void DiveIntoGround() {
        drone()->gameObject().localRotation = sg::Quat::Euler(30, 0, 0);
        stick().SetInput({0, stick().handleRange});
    }
};

}  // namespace sgtest
