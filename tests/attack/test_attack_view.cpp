// What the player sees of each battle map: every target a mission needs stands in the open part
// of the screen, where the mission's own panels do not cover it and nothing in the world stands
// in front of it, for as long as it can be aimed at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "AttackFixture.h"
#include "attack/F35.h"
#include "attack/StoreForAttackMan.h"
#include "attack/attack_data.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"

namespace sgtest {
namespace {

// Half the size of a primitive at scale 1 (see PrimitiveShape).
sg::Vec3 HalfExtent(sg::PrimitiveShape shape) {
    switch (shape) {
        case sg::PrimitiveShape::Cylinder:
        case sg::PrimitiveShape::Capsule:
            return {0.5f, 1, 0.5f};
        case sg::PrimitiveShape::Plane:
            return {5, 0, 5};
        case sg::PrimitiveShape::Quad:
            return {0.5f, 0.5f, 0};
        default:
            return {0.5f, 0.5f, 0.5f};
    }
}

// Where the ray first enters the world box around a drawn shape, or a negative number.
float RayMeetsShape(const sg::Ray& ray, const sg::MeshRenderer& mesh) {
    const sg::GameObject& o = mesh.gameObject();
    const sg::Vec3 h = HalfExtent(mesh.shape);
    sg::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (int corner = 0; corner < 8; ++corner) {
        const sg::Vec3 c =
            o.TransformPoint({corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z});
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    float enter = 0, leave = 1e9f;
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float dir[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float mins[3] = {lo.x, lo.y, lo.z}, maxs[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(dir[a]) < 1e-6f) {
            if (origin[a] < mins[a] || origin[a] > maxs[a]) return -1;
            continue;
        }
        float t0 = (mins[a] - origin[a]) / dir[a], t1 = (maxs[a] - origin[a]) / dir[a];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1;
    }
    return enter;
}

bool IsUnder(const sg::GameObject* o, const sg::GameObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

bool Overlaps(const sg::Rect& a, const sg::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class AttackViewTest : public AttackTest {
  protected:
    // Opens map `map` and waits for its mission menu, with the enemy missile out of the way
    // (its flights cross the view for a moment and are not what this looks at).
    void PlayMap(int map, const char* lang = "fa") {
        NewInstall();
        sg::Settings::Override("lang", lang);
        SaveAndLoad::AttLevel = std::to_string(attackdata::MapCount());
        SaveAndLoad::SaveAttLevel();
        OpenAttack();
        auto* store = At("/ManOfAllGamePlay")->GetComponent<StoreForAttackMan>();
        store->OpenPos(map);
        store->ShowGamePlay();
        Step();
        At(MapPath(map) + "/Enemy/EnemyMissile")->SetActive(false);
        WaitForMenu(map);
    }

    // The screen that a panel of the map's canvas covers, with all its parts (shown or not: a
    // missile button comes back when missiles are added).
    sg::Rect Covers(int map, const char* name) {
        sg::Rect all = At(MapPath(map) + "/Canvas/" + name)->GetComponent<sg::UIRect>()->ScreenRect();
        for (sg::UIRect* r :
             At(MapPath(map) + "/Canvas/" + name)->GetComponentsInChildren<sg::UIRect>(true)) {
            const sg::Rect part = r->ScreenRect();
            const float x0 = std::min(all.x, part.x), y0 = std::min(all.y, part.y);
            all = {x0, y0, std::max(all.x + all.width, part.x + part.width) - x0,
                   std::max(all.y + all.height, part.y + part.height) - y0};
        }
        return all;
    }

    // Empty when target `i` of map `map` can be seen and aimed at now; otherwise what is wrong.
    std::string Blocked(int map, size_t i) {
        AttackGameMan* man = Mission(map);
        sg::GameObject* building = man->buildings[i].Get();
        sg::GameObject* target = &man->TargetOf(i)->gameObject();
        const sg::Camera* cam = sg::Camera::Main();
        const sg::Vec3 p = cam->WorldToScreenPoint(target->Position());
        if (p.z <= 0) return "behind the camera";
        std::ostringstream at;
        at << " at (" << static_cast<int>(p.x) << ", " << static_cast<int>(p.y) << ")";
        // The whole of its box shows, and a fingertip around its middle (where the missile flies
        // to) lies on the screen clear of the panels.
        const sg::Vec3 h = target->GetComponent<sg::BoxCollider>()->size * 0.5f;
        sg::Rect box{p.x, p.y, 0, 0};
        for (int corner = 0; corner < 8; ++corner) {
            const sg::Vec3 c = cam->WorldToScreenPoint(target->TransformPoint(
                {corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z}));
            const float x0 = std::min(box.x, c.x), y0 = std::min(box.y, c.y);
            box = {x0, y0, std::max(box.x + box.width, c.x) - x0, std::max(box.y + box.height, c.y) - y0};
        }
        const float m = 24 * sg::Canvas::ScaleFactor();
        const sg::Rect tip{p.x - m, p.y - m, 2 * m, 2 * m};
        for (const sg::Rect& r : {box, tip}) {
            if (r.x < 0 || r.y < 0 || r.x + r.width > sg::Screen::Width() ||
                r.y + r.height > sg::Screen::Height())
                return "off the screen" + at.str();
            // The top panel and the missile menu always; the map's message and hint while shown.
            for (const char* cover : {"Progress", "Menu", "MassageMan", "Helper"})
                if (At(MapPath(map) + "/Canvas/" + cover)->activeSelf() && Overlaps(r, Covers(map, cover)))
                    return std::string("under the ") + cover + at.str();
        }
        const sg::Ray ray = cam->ScreenPointToRay({p.x, p.y});
        sg::RaycastHit hit;
        if (!sg::Physics::Raycast(ray, hit)) return "the aim ray meets nothing" + at.str();
        if (hit.gameObject != target)
            return "the aim ray meets " + hit.gameObject->name + " first" + at.str();
        for (sg::MeshRenderer* mesh : At(MapPath(map))->GetComponentsInChildren<sg::MeshRenderer>()) {
            if (!mesh->Drawn() || IsUnder(&mesh->gameObject(), building)) continue;
            const float d = RayMeetsShape(ray, *mesh);
            if (d >= 0 && d < hit.distance)
                return "behind " + mesh->gameObject().Parent()->name + "/" + mesh->gameObject().name +
                       at.str();
        }
        return "";
    }
};

TEST_F(AttackViewTest, EveryTargetOfEveryMapCanBeSeenAndAimedAt) {
    struct View {
        const char* lang;
        int width, height;
    };
    // Both reading directions, on the reference screen and on a wide phone.
    const View views[] = {{"fa", 1280, 720}, {"en", 1280, 720}, {"fa", 2340, 1080}};
    for (const View& v : views) {
        for (int map = 0; map < attackdata::MapCount(); ++map) {
            SCOPED_TRACE("map " + std::to_string(map) + " in " + v.lang + " on " + std::to_string(v.width) +
                         "x" + std::to_string(v.height));
            PlayMap(map, v.lang);
            sg::Screen::SetSize(v.width, v.height);
            AttackGameMan* man = Mission(map);
            std::vector<F35*> jets = At(MapPath(map))->GetComponentsInChildren<F35>();
            // Each jet is followed until it is about to reach its bomb, where a missile stops it
            // (it stays a target there); every target stays in the open all the while.
            for (float t = 0;; t += 1) {
                for (size_t i = 0; i < man->buildings.size(); ++i)
                    EXPECT_EQ(Blocked(map, i), "") << "target " << i << " after " << t << " s of play";
                bool flying = false;
                for (F35* jet : jets) {
                    if (jet->SecondsToBomb() < 1.5f) jet->Kill = true;
                    flying = flying || !jet->Kill;
                }
                if (!flying || man->IsFinished) break;
                ASSERT_LT(t, 300) << "a jet flies for ever";
                Run(1.0);
            }
            EXPECT_FALSE(man->lostPanel->ActiveInHierarchy());
        }
    }
}

// A jet reaching its bomb loses the mission; the map's popup says so beforehand, with the
// seconds left, while there is still time to shoot it down.
TEST_F(AttackViewTest, AJetIsAnnouncedBeforeItsBombLands) {
    const int map = 5;
    PlayMap(map);
    AttackGameMan* man = Mission(map);
    man->AddMissiles(1);  // every missile button shows
    F35* jet = At(MapPath(map))->GetComponentInChildren<F35>();
    ASSERT_NE(jet, nullptr);
    sg::GameObject* popup = At(MapPath(map) + "/Canvas/MassageMan");
    const std::string warning = attackdata::text::kJetWarningBefore.In(style::Language()) +
                                style::Digits(static_cast<int>(attackdata::kJetWarningSeconds)) +
                                attackdata::text::kJetWarningAfter.In(style::Language());
    float warnedAt = -1, lostAt = -1;
    for (float t = 0; t < 300 && lostAt < 0; t += kFrame) {
        Step();
        if (warnedAt < 0 && popup->activeSelf() && kit::TextOf(popup) == warning) {
            warnedAt = t;
            // The message leaves the jet in sight and the missile buttons within reach.
            EXPECT_EQ(Blocked(map, man->buildings.size() - 1), "");
            auto& events = scene().System<sg::EventSystem>();
            for (int type = 0; type < attackdata::kMissileTypes; ++type) {
                sg::GameObject* button = At(MapPath(map) + "/Canvas/Menu/Type0" + std::to_string(type));
                ASSERT_TRUE(button->activeSelf());
                const sg::Vec2 centre = button->GetComponent<sg::UIRect>()->ScreenRect().Center();
                EXPECT_TRUE(IsUnder(events.RaycastUI(centre), button)) << "missile button " << type;
            }
        }
        if (man->lostPanel->ActiveInHierarchy()) lostAt = t;
    }
    ASSERT_GE(warnedAt, 0) << "no warning";
    ASSERT_GE(lostAt, 0);
    EXPECT_NEAR(lostAt - warnedAt, attackdata::kJetWarningSeconds, 0.5f);

    // A jet that a missile has stopped never reaches its bomb, and nothing is announced.
    PlayMap(map);
    jet = At(MapPath(map))->GetComponentInChildren<F35>();
    jet->Kill = true;
    Run(150);
    EXPECT_FALSE(jet->warned());
    EXPECT_FALSE(Mission(map)->lostPanel->ActiveInHierarchy());
}

// A missile that hits a jet stops it where it is, so it never reaches its bomb.
TEST_F(AttackViewTest, AMissileThatHitsAJetStopsIt) {
    const int map = 5;
    PlayMap(map);
    AttackGameMan* man = Mission(map);
    man->AddMissiles(1);  // one of each type, so a single shot does not end the mission
    const size_t jetIndex = man->buildings.size() - 1;
    F35* jet = man->buildings[jetIndex]->GetComponent<F35>();
    ASSERT_NE(jet, nullptr);
    Strike(map, 0, static_cast<int>(jetIndex));  // a heavy missile
    Run(6);
    EXPECT_EQ(man->TargetOf(jetIndex)->enemyState, 2);
    EXPECT_TRUE(jet->Kill);
    const sg::Vec3 stopped = jet->gameObject().Position();
    Run(120);
    EXPECT_TRUE(sg::Near(jet->gameObject().Position(), stopped));
    EXPECT_FALSE(man->lostPanel->ActiveInHierarchy());
    EXPECT_FALSE(jet->warned());
}

}  // namespace
}  // namespace sgtest
