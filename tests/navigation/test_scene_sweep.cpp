// Every scene of the table builds, has a main camera, and every button's bound operation
// resolves to a registered operation of a live target.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"

using namespace sg;

namespace {

class SceneSweep : public sgtest::EngineFixture {};

TEST_F(SceneSweep, EverySceneBuildsAndEveryButtonResolves) {
    RegisterSceneTable();
    int checked = 0;
    for (int index = 0; index < Scenes::Count(); ++index) {
        if (Scenes::NameOf(index).empty()) continue;
        SCOPED_TRACE(Scenes::NameOf(index));
        Log::Clear();
        Scenes::Load(index);
        Step();
        ASSERT_EQ(Scenes::ActiveIndex(), index);
        EXPECT_NE(Camera::Main(), nullptr);
        for (Button* button : scene().FindComponents<Button>(true)) {
            SCOPED_TRACE(button->gameObject().Path());
            EXPECT_FALSE(button->onClick.empty() && button->onClickFn.empty()) << "a button that does nothing";
            for (const OpBinding& b : button->onClick) {
                ASSERT_TRUE(b.target) << "bound to a missing component";
                const OpInfo* op = b.target->Type().FindOp(b.op);
                ASSERT_NE(op, nullptr) << b.target->Type().name << " has no " << b.op;
                EXPECT_EQ(op->arity, static_cast<int>(b.args.size())) << b.op;
            }
        }
        EXPECT_FALSE(Log::Contains("unknown operation")) << "a delayed call names no operation";
        ++checked;
    }
    EXPECT_GE(checked, 8);  // the seven scenes and the drone scene
}

}  // namespace
