// The engine's pause (the desktop holds the game while its window has lost the focus) and the
// progress reports of a scene load that the loading panel's bar follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/SceneKit.h"

using namespace sg;

namespace {

class PausedTicker : public Component {
    SG_COMPONENT(PausedTicker)
  public:
    int ticks = 0, fixedSteps = 0;
    void Start() override { InvokeRepeating(&PausedTicker::Tick, 0.5f, 0.5f); }
    void FixedUpdate() override { ++fixedSteps; }
    void Tick() { ++ticks; }
};
SG_REGISTER(PausedTicker) {
    r.Op("Tick", &PausedTicker::Tick);
}

class PauseTest : public sgtest::EngineFixture {};

TEST_F(PauseTest, APausedGameHoldsItsTimeAndGoesOnWhereItStopped) {
    StartScene([](Scene& s) { s.CreateObject("Ticker").AddComponent<PausedTicker>(); });
    auto& ticker = *scene().FindComponent<PausedTicker>();
    Run(1.2);
    const double time = Time::time, real = Time::realTime;
    const int ticks = ticker.ticks, steps = ticker.fixedSteps;
    EXPECT_EQ(ticks, 2);

    Engine::SetPaused(true);
    Run(3);
    EXPECT_EQ(Time::time, time);
    EXPECT_EQ(Time::deltaTime, 0);
    EXPECT_NEAR(Time::realTime, real + 3, 1e-3);  // the world outside goes on
    EXPECT_EQ(ticker.ticks, ticks);
    EXPECT_EQ(ticker.fixedSteps, steps);
    EXPECT_EQ(Time::timeScale, 1);  // the game's own scale is left alone

    Engine::SetPaused(false);
    Run(0.5);
    EXPECT_NEAR(Time::time, time + 0.5, 1e-3);
    EXPECT_EQ(ticker.ticks, 3);  // the call due at 1.5 s of game time

    // A fresh process starts unpaused.
    Engine::SetPaused(true);
    Restart();
    EXPECT_FALSE(Engine::Paused());
}

// What the progress hook saw: the fraction, the scene current at the time (empty while one is
// being built) and the fill of the loading bar being watched. The engine keeps its hooks for the
// whole process, so the one hook reads this process-wide record.
struct ProgressSeen {
    float fraction;
    std::string scene;
    float fill;
    bool operator==(const ProgressSeen&) const = default;
};
std::vector<ProgressSeen> seen;
ObjectRef watchedBar;  // reads as none once its scene is gone

TEST_F(PauseTest, ALoadReportsItsStartWhileTheLeavingSceneShowsItsLoadingPanel) {
    static const bool hooked = [] {
        Engine::AddProgressHook([](float f) {
            Scene* s = Engine::CurrentScene();
            seen.push_back({f, s && !s->Building() ? s->Name() : "",
                            watchedBar ? watchedBar->GetComponent<Image>()->fillAmount() : -1});
        });
        return true;
    }();
    (void)hooked;
    StartScene([&](Scene& s) {
        GameObject& panel = kit::LoadingPanel(ui::Canvas(s, "Canvas"));
        panel.SetActive(true);
        watchedBar = panel.FindChild("Bar");
    });
    EXPECT_EQ(watchedBar->GetComponent<Image>()->fillAmount(), 0);
    seen.clear();
    Scenes::Register(1, "Next");
    Scenes::Load(1);
    Frames(1);
    watchedBar = {};
    const std::vector<ProgressSeen> expected = {{Scenes::kLoadBegun, "TestScene", Scenes::kLoadBegun},
                                                {1, "Next", -1}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Scenes::BuildProgress(), 1);
    seen.clear();
}

}  // namespace
