// Taps in an attack mission: the aim is made only by a drag from a missile button and then
// follows the finger's place, so a tap (on a missile button, on a building, anywhere after a drag
// that lifted elsewhere) makes no aim, spends nothing and leaves the battle camera where it is.
#include <gtest/gtest.h>

#include "AttackFixture.h"
#include "attack/CameraControllers.h"
#include "attack/HoverOverTarget.h"

namespace sgtest {
namespace {

TEST_F(AttackTest, TapsMakeNoAimAndSpendNothing) {
    OpenAttack();
    StartMap(0);
    WaitForMenu(0);
    AttackGameMan* man = Mission(0);
    ASSERT_NE(man, nullptr);
    const std::vector<int> missiles = man->MissleNumber;
    sg::GameObject* camera = sg::Camera::Main() ? &sg::Camera::Main()->gameObject() : nullptr;
    ASSERT_NE(camera, nullptr);
    const sg::Vec3 view = camera->Position();
    sg::GameObject* type0 = At(MapPath(0) + "/Canvas/Menu/Type00");
    ASSERT_NE(type0, nullptr);
    const sg::Vec2 onType = ScreenOf(type0);
    const sg::Vec2 onBuilding = ScreenOf(&man->TargetOf(0)->gameObject());
    for (sg::Vec2 at : {onType, onBuilding, sg::Vec2{1200, 650}, onType}) {
        sg::HeadlessInput::PointerDown(at);
        Step();
        EXPECT_EQ(scene().CountComponents(HoverOverTarget::StaticType()), 0);
        sg::HeadlessInput::PointerUp();
        Step();
        EXPECT_FALSE(CameraControllers::IsGen);
    }
    Run(1.0);
    EXPECT_EQ(scene().CountComponents(HoverOverTarget::StaticType()), 0);
    EXPECT_EQ(man->MissleNumber, missiles);
    EXPECT_TRUE(sg::Near(camera->Position(), view, 1e-4f));
}

}  // namespace
}  // namespace sgtest
