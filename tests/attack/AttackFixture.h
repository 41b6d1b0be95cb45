#pragma once
// The real attack scene with a player's hand: clicks on its buttons and drags from a missile
// button onto a building, through the headless pointer.
#include <string>

#include "EngineFixture.h"
#include "FixtureBits.h"
#include "attack/AttackGameMan.h"
#include "attack/EnemyMan2.h"
#include "attack/ManOfAllGamePlay.h"
#include "attack/PointerManAtt01.h"
#include "attack/attack_scene.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "state/SaveAndLoad.h"

namespace sgtest {

class AttackTest : public EngineFixture {
  protected:
    void OpenAttack() {
        RegisterSceneTable();
        sg::Scenes::Load(AttackScene);
        Frames(2);
    }

    sg::GameObject* At(const std::string& path) { return scene().FindPath(path); }
    std::string MapPath(int map) { return std::string("/") + AttackMapName(map) + "/Root"; }
    AttackGameMan* Mission(int map) {
        sg::GameObject* o = At(MapPath(map));
        return o ? o->GetComponent<AttackGameMan>() : nullptr;
    }
    sg::GameObject* Item(int map, int group) {
        return At("/Canvas/Positions/List/Content/Group0" + std::to_string(group) + "/Positions/Item" +
                  (map < 10 ? "0" : "") + std::to_string(map));
    }

    bool Click(const std::string& path) {
        sg::GameObject* o = At(path);
        auto* b = o ? o->GetComponent<sg::Button>() : nullptr;
        return b && b->Click();
    }

    // Opens map `map` from the list and starts its mission (the store's start button).
    void StartMap(int map, int group = 0) {
        ASSERT_NE(Item(map, group), nullptr);
        ASSERT_TRUE(Item(map, group)->GetComponent<sg::Button>()->Click());
        Step();
        sg::GameObject* start = At("/Canvas/Store/Start");
        ASSERT_TRUE(start && start->ActiveInHierarchy()) << "the map has no missiles to start with";
        ASSERT_TRUE(start->GetComponent<sg::Button>()->Click());
        Step();
    }

    // Waits out the opening shot and closes the help card that the mission menu opens with.
    void WaitForMenu(int map) {
        Run(11.2);
        ASSERT_TRUE(Click(MapPath(map) + "/Canvas/Helpers/Card/Close"));
        Step();
    }

    sg::Vec2 ScreenOf(sg::GameObject* o) {
        if (auto* r = o->GetComponent<sg::UIRect>()) return r->ScreenRect().Center();
        sg::Vec3 p = sg::Camera::Main()->WorldToScreenPoint(o->Position());
        return {p.x, p.y};
    }

    // Drags from missile button `type` of map `map` onto building `building` and releases once
    // the timing bar's marker is in the green (or, with releaseInGreen false, holds until the
    // bar has run out).
    void Strike(int map, int type, int building, bool releaseInGreen = true) {
        sg::GameObject* button = At(MapPath(map) + "/Canvas/Menu/Type0" + std::to_string(type));
        ASSERT_NE(button, nullptr);
        AttackGameMan* man = Mission(map);
        sg::GameObject* target = &man->TargetOf(building)->gameObject();
        const sg::Vec2 from = ScreenOf(button);
        sg::HeadlessInput::PointerDown(from);
        Step();
        sg::HeadlessInput::PointerMove(from + sg::Vec2{0, 20});
        Step();
        const sg::Vec2 to = ScreenOf(target);
        sg::HeadlessInput::PointerMove(to);
        Step();
        Run(1.1);
        if (releaseInGreen) {
            for (int i = 0; i < 600 && !PointerManAtt01::IsGreen; ++i) Step();
            ASSERT_TRUE(PointerManAtt01::IsGreen) << "the marker never reached the green";
            // What the player sees agrees: the marker stands over the bar's green zone.
            sg::GameObject* bar = At(MapPath(map) + "/Canvas/TimingBar");
            ASSERT_NE(bar, nullptr);
            const sg::Rect marker = bar->FindChild("Marker")->GetComponent<sg::UIRect>()->ScreenRect();
            const sg::Rect green = bar->FindChild("Green")->GetComponent<sg::UIRect>()->ScreenRect();
            EXPECT_GE(marker.Center().x, green.x - 1);
            EXPECT_LE(marker.Center().x, green.x + green.width + 1);
        } else {
            Run(3.0);
        }
        sg::HeadlessInput::PointerUp();
        Step();
        Run(1.5);  // the shot settles and the camera is back
    }
};

}  // namespace sgtest
