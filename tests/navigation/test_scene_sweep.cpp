// One sweep over every scene of the table: it builds, has a main camera, and every button, hidden
// ones too, calls registered operations of live components with arguments they accept.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "EngineFixture.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"

using namespace sg;

namespace {

class SceneSweep : public sgtest::EngineFixture {
  protected:
    // The buttons of the open scene, checked one by one; returns how many there are.
    int CheckButtons() {
        int buttons = 0;
        for (Button* button : scene().FindComponents<Button>(true)) {
            SCOPED_TRACE(button->gameObject().Path());
            ++buttons;
            // Scene buttons bind operations, which this sweep can check; a function bound from
            // code alone would pass unseen.
            EXPECT_FALSE(button->onClick.empty()) << "a button that does nothing";
            for (const OpBinding& b : button->onClick) CheckBinding(b);
        }
        return buttons;
    }

    void CheckBinding(const OpBinding& b) {
        SCOPED_TRACE(b.op);
        ASSERT_TRUE(b.target) << "bound to a missing component";
        const OpInfo* op = b.target->Type().FindOp(b.op);
        ASSERT_NE(op, nullptr) << b.target->Type().name << " has no " << b.op;
        EXPECT_EQ(op->arity, static_cast<int>(b.args.size()));
        // An argument naming an object must name one of this scene.
        for (const std::string& arg : b.args)
            if (!arg.empty() && arg[0] == '/') {
                EXPECT_NE(scene().FindPath(arg), nullptr) << arg;
            }
    }
};

// Each scene is swept twice: opened first on a new install, as a player meets it, and opened
// right after the scene before it, so nothing a scene change leaves behind breaks a binding.
TEST_F(SceneSweep, EverySceneBuildsAndEveryButtonResolves) {
    // The fewest buttons a scene may show, so a scene whose buttons went missing fails here
    // rather than passing a sweep of nothing. The word scene: its 61 level buttons and the
    // board's own.
    const std::map<int, int> fewestButtons = {{CityScene, 20}, {WordScene, 61 + 9}};
    for (const bool afterAnother : {false, true}) {
        SCOPED_TRACE(afterAnother ? "after the scene before it" : "on a new install");
        NewInstall();
        RegisterSceneTable();
        int checked = 0;
        for (int index = 0; index < Scenes::Count(); ++index) {
            if (Scenes::NameOf(index).empty()) continue;
            SCOPED_TRACE(Scenes::NameOf(index));
            if (!afterAnother) {
                NewInstall();
                RegisterSceneTable();
            }
            Log::Clear();
            Scenes::Load(index);
            Step();
            ASSERT_EQ(Scenes::ActiveIndex(), index);
            EXPECT_NE(Camera::Main(), nullptr);
            const int buttons = CheckButtons();
            if (const auto it = fewestButtons.find(index); it != fewestButtons.end()) {
                EXPECT_GE(buttons, it->second);
            }
            EXPECT_FALSE(Log::Contains("unknown operation")) << "a delayed call names no operation";
            ++checked;
        }
        EXPECT_GE(checked, 8);  // the seven scenes and the drone scene
    }
}

}  // namespace
