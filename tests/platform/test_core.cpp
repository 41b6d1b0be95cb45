// The engine semantics that game code leans on: lifecycle order, delayed calls in game time,
// sequences, scene loads, statics, destruction and lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace sg;

namespace {

std::vector<std::string> g_events;

// Records every callback it gets, prefixed by its object's name.
class Recorder : public Component {
    SG_COMPONENT(Recorder)
  public:
    static inline int counter = 7;  // a process-wide value, reset by ResetProcessState
    int hits = 0;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Hit() {
        ++hits;
        Note("Hit");
    }
    void Add(int n) { hits += n; }
    void SetLabel(std::string s) { label = std::move(s); }
    void Note(const std::string& what) { g_events.push_back(gameObject().name + "." + what); }

    Sequence Blink(int steps) {
        for (int i = 0; i < steps; ++i) {
            Note("blink" + std::to_string(i));
            co_await Wait(1.0f);
        }
        Note("blinkDone");
    }
    void StartBlink() { StartSequence(Blink(3)); }

    bool logUpdates = false;
};

SG_REGISTER(Recorder) {
    r.Op("Hit", &Recorder::Hit);
    r.Op("Add", &Recorder::Add);
    r.Op("SetLabel", &Recorder::SetLabel);
    r.Field("hits", &Recorder::hits);
    r.Field("label", &Recorder::label);
    r.Static("counter", &Recorder::counter);
}

// Hides its own object in the middle of a sequence.
class SelfHider : public Component {
    SG_COMPONENT(SelfHider)
  public:
    int after = 0;
    Sequence HideThenCount() {
        co_await Wait(0.1f);
        gameObject().SetActive(false);
        co_await Wait(0.1f);
        ++after;
    }
};
SG_REGISTER(SelfHider) {}

class FixedCounter : public Component {
    SG_COMPONENT(FixedCounter)
  public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};
SG_REGISTER(FixedCounter) {}

// An Update of its own; its subclass adds LateUpdate and FixedUpdate and inherits the Update.
class CountingBase : public Component {
    SG_COMPONENT(CountingBase)
  public:
    int updates = 0, lates = 0, fixeds = 0;
    void Update() override { ++updates; }
};
SG_REGISTER(CountingBase) {}

class CountingLeaf : public CountingBase {
    SG_COMPONENT(CountingLeaf)
  public:
    void LateUpdate() override { ++lates; }
    void FixedUpdate() override { ++fixeds; }
};
SG_REGISTER(CountingLeaf) {}

class CoreTest : public sgtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
    }
    // Events recorded since the last call.
    std::vector<std::string> Take() {
        auto out = g_events;
        g_events.clear();
        return out;
    }
};

using Events = std::vector<std::string>;

TEST_F(CoreTest, SceneStartRunsAwakeOnEnableThenStartBeforeUpdate) {
    StartScene([](Scene& s) {
        auto& a = s.CreateObject("A");
        a.AddComponent<Recorder>()->logUpdates = true;
        auto& b = s.CreateObject("B");
        b.AddComponent<Recorder>();
        // Built while callbacks are held back: nothing runs inside the builder.
        EXPECT_TRUE(g_events.empty());
    });
    EXPECT_EQ(Take(), (Events{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start",
                              "A.Update", "A.LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Events{"A.Update", "A.LateUpdate"}));
}

TEST_F(CoreTest, HiddenObjectStartsTheFirstTimeItIsShown) {
    StartScene([](Scene& s) {
        auto& h = s.CreateObject("Hidden");
        h.AddComponent<Recorder>();
        h.SetActive(false);
    });
    EXPECT_TRUE(Take().empty());
    Frames(3);
    scene().FindPath("/Hidden")->SetActive(true);
    EXPECT_EQ(Take(), (Events{"Hidden.Awake", "Hidden.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Events{"Hidden.Start"}));
    scene().FindPath("/Hidden")->SetActive(false);
    scene().FindPath("/Hidden")->SetActive(true);
    Step();
    // Awake and Start run once; OnEnable/OnDisable every time.
    EXPECT_EQ(Take(), (Events{"Hidden.OnDisable", "Hidden.OnEnable"}));
}

TEST_F(CoreTest, HidingAParentDisablesTheWholeTree) {
    StartScene([](Scene& s) {
        auto& p = s.CreateObject("P");
        auto& c = p.AddChild("C");
        c.AddComponent<Recorder>();
    });
    Take();
    GameObject* c = scene().FindPath("/P/C");
    scene().FindPath("/P")->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_EQ(Take(), (Events{"C.OnDisable"}));
    EXPECT_EQ(scene().Find("C"), nullptr);   // lookups see active objects only
    EXPECT_EQ(scene().FindPath("/P/C"), c);  // paths see hidden ones too
}

TEST_F(CoreTest, DelayedCallsCountGameTimeUnderATimeScale) {
    Recorder* rec = nullptr;
    StartScene([&](Scene& s) { rec = s.CreateObject("A").AddComponent<Recorder>(); });
    Time::timeScale = 0.1f;
    rec->Invoke("Hit", 3.0f);
    Run(29.5);  // 2.95 s of game time
    EXPECT_EQ(rec->hits, 0);
    Run(1.0);  // 3.05 s
    EXPECT_EQ(rec->hits, 1);
}

TEST_F(CoreTest, DelayedCallsFireWhileHiddenAndEndWithTheirComponent) {
    Recorder* rec = nullptr;
    StartScene([&](Scene& s) {
        rec = s.CreateObject("A").AddComponent<Recorder>();
        s.CreateObject("B").AddComponent<Recorder>();
    });
    rec->Invoke("Hit", 0.5f);
    rec->gameObject().SetActive(false);
    Run(1.0);
    EXPECT_EQ(rec->hits, 1);

    auto* other = scene().FindPath("/B")->GetComponent<Recorder>();
    other->InvokeRepeating("Hit", 0.1f, 0.1f);
    Destroy(&other->gameObject());
    Run(1.0);  // destroyed at the end of the frame: no call may touch it afterwards
    EXPECT_EQ(scene().FindPath("/B"), nullptr);
}

TEST_F(CoreTest, RepeatingCallsAndCancelInvoke) {
    Recorder* rec = nullptr;
    StartScene([&](Scene& s) { rec = s.CreateObject("A").AddComponent<Recorder>(); });
    rec->InvokeRepeating("Hit", 1.0f, 0.5f);
    rec->Invoke("Add", 10.0f);  // has an argument: the named call without one fails and logs
    Run(2.05);                  // at 1.0, 1.5, 2.0
    EXPECT_EQ(rec->hits, 3);
    EXPECT_TRUE(rec->IsInvoking("Hit"));
    rec->CancelInvoke("Hit");
    EXPECT_FALSE(rec->IsInvoking("Hit"));
    EXPECT_TRUE(rec->IsInvoking("Add"));
    rec->CancelInvoke();
    EXPECT_FALSE(rec->IsInvoking("Add"));
    rec->InvokeRepeating("Hit", 0.5f, 0.0f);  // no period: refused
    EXPECT_FALSE(rec->IsInvoking("Hit"));
    EXPECT_TRUE(Log::Contains("repeating call of Recorder.Hit needs a period above 0"));
    rec->Invoke("Nope", 1.0f);  // a misspelt name is reported when it is scheduled
    EXPECT_FALSE(rec->IsInvoking("Nope"));
    EXPECT_TRUE(Log::Contains("delayed call of unknown operation Recorder.Nope"));
    Run(10);
    EXPECT_EQ(rec->hits, 3);
}

// Naming the operation by its function goes through the registration list: the call is
// scheduled, seen and cancelled under its registered name, and a function the class does not
// register is refused at once.
TEST_F(CoreTest, DelayedCallsByFunctionUseTheRegisteredName) {
    Recorder* rec = nullptr;
    StartScene([&](Scene& s) { rec = s.CreateObject("A").AddComponent<Recorder>(); });
    rec->Invoke(&Recorder::Hit, 0.5f);
    EXPECT_TRUE(rec->IsInvoking("Hit"));
    EXPECT_TRUE(rec->IsInvoking(&Recorder::Hit));
    Run(0.6);
    EXPECT_EQ(rec->hits, 1);

    rec->InvokeRepeating(&Recorder::Hit, 0.1f, 0.1f);
    Run(0.35);
    EXPECT_EQ(rec->hits, 4);
    rec->CancelInvoke(&Recorder::Hit);
    EXPECT_FALSE(rec->IsInvoking("Hit"));

    rec->Invoke(&Recorder::StartBlink, 1.0f);  // a member that is not in the list
    EXPECT_TRUE(Log::Contains("delayed call of an operation that Recorder does not register"));
    Run(2);
    EXPECT_EQ(rec->hits, 4);
}

TEST_F(CoreTest, DelayedCallsFireEarliestFirst) {
    Recorder *a = nullptr, *b = nullptr;
    StartScene([&](Scene& s) {
        a = s.CreateObject("A").AddComponent<Recorder>();
        b = s.CreateObject("B").AddComponent<Recorder>();
    });
    Take();
    a->Invoke("Hit", 0.3f);
    b->Invoke("Hit", 0.1f);
    a->Invoke("Hit", 0.2f);
    Step(1.0f);  // one long frame: all three fall due together
    EXPECT_EQ(Take(), (Events{"B.Hit", "A.Hit", "A.Hit"}));
}

TEST_F(CoreTest, SequencesWaitInGameTimeAndEndWhenHidden) {
    Recorder* rec = nullptr;
    StartScene([&](Scene& s) { rec = s.CreateObject("A").AddComponent<Recorder>(); });
    Take();
    rec->StartBlink();
    EXPECT_EQ(Take(), (Events{"A.blink0"}));  // runs to its first wait at once
    Run(1.02);
    EXPECT_EQ(Take(), (Events{"A.blink1"}));
    rec->gameObject().SetActive(false);
    rec->gameObject().SetActive(true);
    Take();
    Run(5);
    EXPECT_TRUE(Take().empty());  // ended by the hide; showing again does not resume it

    rec->StartBlink();
    Run(3.1);
    EXPECT_EQ(Take(), (Events{"A.blink0", "A.blink1", "A.blink2", "A.blinkDone"}));
}

TEST_F(CoreTest, SequenceThatHidesItsOwnObjectEndsSafely) {
    SelfHider* c = nullptr;
    StartScene([&](Scene& s) { c = s.CreateObject("A").AddComponent<SelfHider>(); });
    c->StartSequence(c->HideThenCount());
    Run(1);
    EXPECT_FALSE(c->gameObject().activeSelf());
    EXPECT_EQ(c->after, 0);
}

TEST_F(CoreTest, LoadRequestLetsTheRestOfTheStepRunAndStaticsSurvive) {
    Scenes::Register(1, "Second", [](Scene& s) { s.CreateObject("InSecond").AddComponent<Recorder>(); });
    Recorder* rec = nullptr;
    StartScene([&](Scene& s) { rec = s.CreateObject("A").AddComponent<Recorder>(); });
    Recorder::counter = 42;
    Scenes::Load(1);
    rec->Hit();  // the old scene is still there for the rest of this step
    EXPECT_EQ(Scenes::ActiveIndex(), 0);
    Take();
    Step();
    EXPECT_EQ(Take(), (Events{"A.OnDisable", "A.OnDestroy", "InSecond.Awake", "InSecond.OnEnable",
                              "InSecond.Start"}));
    EXPECT_EQ(Scenes::ActiveIndex(), 1);
    EXPECT_EQ(Recorder::counter, 42);

    Scenes::Reload();
    Step();
    EXPECT_EQ(Scenes::ActiveIndex(), 1);
    EXPECT_EQ(Take(), (Events{"InSecond.OnDisable", "InSecond.OnDestroy", "InSecond.Awake",
                              "InSecond.OnEnable", "InSecond.Start"}));

    ResetProcessState();
    EXPECT_EQ(Recorder::counter, 7);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Engine::CurrentScene(), nullptr);
}

TEST_F(CoreTest, TimeScaleSurvivesSceneLoads) {
    StartScene([](Scene&) {});
    Time::timeScale = 0.01f;
    Scenes::Load(0);
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
}

TEST_F(CoreTest, DestroyedObjectsReadAsNone) {
    ObjectRef ref;
    Ref<Recorder> comp;
    StartScene([&](Scene& s) {
        auto& a = s.CreateObject("A");
        a.AddChild("Child");
        comp = a.AddComponent<Recorder>();
        ref = &a;
    });
    ObjectRef child = scene().FindPath("/A/Child");
    Destroy(ref.Get(), 0.5f);
    Destroy(ref.Get(), 2.0f);  // the earliest request wins
    Run(0.3);
    EXPECT_TRUE(ref);
    Run(0.3);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child);
    EXPECT_FALSE(comp);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(CoreTest, InstantiateRunsAwakeAndOnEnableInsideAndStartNextFrame) {
    StartScene([](Scene&) {});
    Template tmpl = [](GameObject& root) {
        root.AddComponent<Recorder>();
        root.AddChild("Part").tag = "Piece";
    };
    Take();
    GameObject* obj = Instantiate(tmpl, {1, 2, 3}, Quat::Euler(0, 90, 0));
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(Take(), (Events{"Clone.Awake", "Clone.OnEnable"}));
    obj->GetComponent<Recorder>()->label = "set after";  // seen by Start
    EXPECT_EQ(obj->Position(), Vec3(1, 2, 3));
    EXPECT_NEAR(obj->GetChild(0)->Forward().x, 1.0f, 1e-5f);
    Step();
    EXPECT_EQ(Take(), (Events{"Clone.Start"}));
    EXPECT_EQ(scene().FindObjectsWithTag("Piece").size(), 1u);
    EXPECT_EQ(scene().FindWithTag("Piece"), obj->GetChild(0));
}

// The frame passes skip the hooks a class does not have; a hook inherited from a class between it
// and Component is one it has, and a component added without its type known keeps every hook.
TEST_F(CoreTest, FrameHooksRunForEveryClassThatHasThemHoweverItWasAdded) {
    CountingBase* base = nullptr;
    std::vector<CountingLeaf*> leaves;
    StartScene([&](Scene& s) {
        base = s.CreateObject("Base").AddComponent<CountingBase>();
        leaves.push_back(s.CreateObject("Typed").AddComponent<CountingLeaf>());
        leaves.push_back(static_cast<CountingLeaf*>(
            s.CreateObject("Raw").AddComponentRaw(std::make_unique<CountingLeaf>())));
        leaves.push_back(
            static_cast<CountingLeaf*>(TypeInfo::Find("CountingLeaf")->add(s.CreateObject("ByName"))));
    });
    for (int i = 0; i < 30; ++i) Step();
    ASSERT_GT(base->updates, 0);
    EXPECT_EQ(base->lates + base->fixeds, 0);
    for (CountingLeaf* leaf : leaves) {
        EXPECT_EQ(leaf->updates, base->updates) << leaf->gameObject().name;
        EXPECT_EQ(leaf->lates, base->updates) << leaf->gameObject().name;
        EXPECT_GT(leaf->fixeds, 0) << leaf->gameObject().name;
        EXPECT_EQ(leaf->fixeds, leaves[0]->fixeds) << leaf->gameObject().name;
    }
}

TEST_F(CoreTest, ComponentEnableSwitch) {
    Recorder* rec = nullptr;
    StartScene([&](Scene& s) { rec = s.CreateObject("A").AddComponent<Recorder>(); });
    rec->logUpdates = true;
    Take();
    rec->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Events{"A.OnDisable"}));
    rec->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Events{"A.OnEnable", "A.Update", "A.LateUpdate"}));
}

TEST_F(CoreTest, OperationsAndFieldsByName) {
    Recorder* rec = nullptr;
    StartScene([&](Scene& s) { rec = s.CreateObject("A").AddComponent<Recorder>(); });
    const TypeInfo* t = TypeInfo::Find("Recorder");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(rec->CallOp("Add", {"5"}));
    EXPECT_FALSE(rec->CallOp("Add", {"five"}));
    EXPECT_FALSE(rec->CallOp("Add", {}));
    EXPECT_FALSE(rec->CallOp("Nope"));
    EXPECT_TRUE(rec->CallOp("SetLabel", {"سلام"}));
    EXPECT_EQ(rec->label, "سلام");
    EXPECT_EQ(t->FindField("hits")->get(rec), "5");
    EXPECT_TRUE(t->FindField("hits")->set(rec, "9"));
    EXPECT_EQ(rec->hits, 9);
    EXPECT_FALSE(t->FindField("hits")->set(rec, "9x"));
    EXPECT_TRUE(t->FindField("counter")->isStatic);
    EXPECT_EQ(scene().FindComponentByType(*t, false), rec);
    EXPECT_EQ(scene().CountComponents(*t), 1);
}

TEST_F(CoreTest, SceneTableRefusesIndexesBeyondItsSize) {
    const int before = Scenes::Count();
    for (int index : {Scenes::kMaxScenes, 10000000, 2147483647, -1}) {
        SCOPED_TRACE(index);
        Log::Clear();
        Scenes::Register(index, "Stray", [](Scene& s) { s.CreateObject("Stray"); });
        EXPECT_EQ(Scenes::Count(), before);
        EXPECT_EQ(Scenes::IndexOf("Stray"), -1);
        EXPECT_TRUE(
            Log::Contains("scene table: index " + std::to_string(index) + " of Stray is outside 0..63"));
    }
    // The last index of the table is still a scene. (The table never shrinks; the name is taken
    // back so that the scene does not linger for later tests of this process.)
    Scenes::Register(Scenes::kMaxScenes - 1, "Last");
    EXPECT_EQ(Scenes::IndexOf("Last"), Scenes::kMaxScenes - 1);
    EXPECT_EQ(Scenes::Count(), Scenes::kMaxScenes);
    Scenes::Register(Scenes::kMaxScenes - 1, "");
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Moving by a delta (an enemy aircraft's step toward the gun, a shot along the camera's view) is
// in world units, whatever the parent's turn and scale.
TEST_F(CoreTest, TranslateMovesByAWorldDeltaUnderATurnedScaledParent) {
    GameObject* child = nullptr;
    StartScene([&](Scene& s) {
        auto& parent = s.CreateObject("Parent");
        parent.localPosition = {5, 0, 0};
        parent.SetEulerAngles({0, 90, 0});
        parent.localScale = {2, 2, 2};
        child = &parent.AddChild("Child");
        child->localPosition = {0, 0, 1};  // world (7, 0, 0): forward of a parent facing +X
    });
    ExpectNear(child->Position(), {7, 0, 0});
    child->Translate({0, 3, -1});
    ExpectNear(child->Position(), {7, 3, -1});
    ExpectNear(child->localPosition, {0.5f, 1.5f, 1});
    child->Translate({});
    ExpectNear(child->Position(), {7, 3, -1});
}

// Turning by a delta (the manual gun and the drone turn by drag amounts) is about the object's
// own axes: a yaw about its own up axis, a pitch about its own right axis, positive tilting the
// nose down.
TEST_F(CoreTest, RotateTurnsByADeltaAboutTheObjectsOwnAxes) {
    const float c30 = std::cos(30.0f * 3.14159265f / 180.0f);
    struct Case {
        Vec3 parentEuler;
        Vec3 localEuler;
        Vec3 delta;
        Vec3 forward;     // world forward afterwards
        Vec3 localAfter;  // local Euler angles afterwards
    } cases[] = {
        {{0, 0, 0}, {0, 90, 0}, {0, 90, 0}, {0, 0, -1}, {0, 180, 0}},       // facing +X, turn right: -Z
        {{0, 0, 0}, {0, 90, 0}, {30, 0, 0}, {c30, -0.5f, 0}, {30, 90, 0}},  // pitch about its own right
        {{0, 0, 0}, {20, 0, 0}, {0, 90, 0}, {1, 0, 0}, {0, 90, 20}},        // yaw about its tilted up axis
        {{0, 0, 0}, {10, 30, 0}, {-25, 0, 0}, Quat::Euler(-15, 30, 0) * Vec3::Forward(), {-15, 30, 0}},
        {{0, 90, 0}, {0, 0, 0}, {0, 90, 0}, {0, 0, -1}, {0, 90, 0}},  // under a parent facing +X
        {{0, 0, 0}, {0, 45, 0}, {0, 0, 0}, Quat::Euler(0, 45, 0) * Vec3::Forward(), {0, 45, 0}},  // no delta
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "local " << c.localEuler.x << "," << c.localEuler.y << " delta "
                                        << c.delta.x << "," << c.delta.y);
        GameObject* obj = nullptr;
        StartScene([&](Scene& s) {
            auto& parent = s.CreateObject("Parent");
            parent.SetEulerAngles(c.parentEuler);
            obj = &parent.AddChild("Gun");
            obj->SetLocalEulerAngles(c.localEuler);
        });
        obj->Rotate(c.delta);
        ExpectNear(obj->Forward(), c.forward);
        ExpectNear(obj->LocalEulerAngles(), c.localAfter);
    }
}

TEST_F(CoreTest, FixedStepsFollowGameTime) {
    FixedCounter* c = nullptr;
    StartScene([&](Scene& s) { c = s.CreateObject("A").AddComponent<FixedCounter>(); });
    c->fixed = 0;
    Run(1.0);  // 60 frames of 1/60 s: 50 steps of 0.02 s
    EXPECT_NEAR(c->fixed, 50, 1);
    c->fixed = 0;
    Time::timeScale = 0.5f;
    Run(1.0);
    EXPECT_NEAR(c->fixed, 25, 1);
}

}  // namespace
