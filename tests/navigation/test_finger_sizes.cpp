// The menu, the city (with its small games and panels), the store and the shared panels are laid
// out for a finger on a phone held sideways: every button, shown or not yet shown, at least 82
// units each way (44 points on a phone 390 points tall), and every text a player reads at least
// 22 units. The layout audit checks what shows in the states the scripts reach; this checks the
// parts those states never open, since they are built with the scene.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

using namespace sg;

namespace {

constexpr float kLeastTarget = 82;
constexpr int kLeastText = 22;

// The league card is the hub's panel, shown in the menu too; it is measured with the hub.
bool OfTheHub(const GameObject& o) {
    return o.Path().rfind("/Canvas/League/Card", 0) == 0;
}

class FingerSizes : public sgtest::EngineFixture {};

TEST_F(FingerSizes, EveryButtonAndTextOfTheseScenesIsBigEnough) {
    struct Case {
        int scene;
        const char* name;
    } cases[] = {{MenuScene, "menu"}, {CityScene, "city"}, {StoreScene, "store"}};
    RegisterSceneTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstall();
        Scenes::Load(c.scene);
        Step();
        int buttons = 0, texts = 0;
        for (const Button* b : scene().FindComponents<Button>(true)) {
            // A full-screen dimmer that explains a held tap is not a target a finger looks for.
            const UIRect* r = b->gameObject().GetComponent<UIRect>();
            if (!r || r->anchorMin.x != r->anchorMax.x || OfTheHub(b->gameObject())) continue;
            ++buttons;
            const Vec2 size = r->Size();
            EXPECT_GE(size.x, kLeastTarget) << b->gameObject().Path();
            EXPECT_GE(size.y, kLeastTarget) << b->gameObject().Path();
        }
        for (const Text* t : scene().FindComponents<Text>(true)) {
            if (OfTheHub(t->gameObject())) continue;
            ++texts;
            EXPECT_GE(t->fontSize, kLeastText) << t->gameObject().Path() << ": " << t->text;
        }
        EXPECT_GT(buttons, 0);
        EXPECT_GT(texts, 0);
    }
}

}  // namespace
