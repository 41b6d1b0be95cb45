// The media components as game code sees them headless: sound playback state, particle and
// animation restarts on show, timelines (poses and events), the on-screen joystick and the city
// camera drag.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/base/Log.h"
#include "platform/device/Screen.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/Timeline.h"
#include "platform/ui/CameraDragController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"

using namespace sg;

namespace {

// Part of the launch state: registered before any reset, like the game's own sound table.
const bool kLaunchClip = sg::AudioClips::Register("media-test-launch", 2.0f);

// The far end of timeline events: records every call in one list shared by all probes.
std::vector<std::string> g_calls;

// A target for events that call by name. Note adds its argument to g_calls, so a test can compare
// the order of calls from several events. Hide deactivates the object the probe itself sits on,
// which lets an event hide the very timeline that is calling it.
class MediaProbe : public Component {
    SG_COMPONENT(MediaProbe)
  public:
    void Note(std::string what) { g_calls.push_back(std::move(what)); }
    void Hide() { gameObject().SetActive(false); }
};
// Events hold op names as text, so renaming an op here breaks the events that name it without a
// compile error.
SG_REGISTER(MediaProbe) {
    r.Op("Note", &MediaProbe::Note);
    r.Op("Hide", &MediaProbe::Hide);
}

// Puts one space between entries and none at the ends, so {"a", "b"} gives "a b" and an empty list
// gives an empty string.
std::string Joined(const std::vector<std::string>& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (i ? " " : "") + v[i];
    return out;
}

// Starts scenes around one root object named "Thing". Thing() looks it up by path on each call and
// dereferences the result unchecked, so a scene holding it must have been started first. g_calls
// is a global that outlives a test, which is why SetUp empties it.
class MediaTest : public sgtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }

    // A scene with one object carrying a T, set up by `init` before the scene wakes.
    template <class T>
    T* StartWith(std::function<void(T&)> init = {}) {
        StartScene([init](Scene& s) {
            T* c = s.CreateObject("Thing").AddComponent<T>();
            if (init) init(*c);
        });
        return scene().Find("Thing")->template GetComponent<T>();
    }
    GameObject& Thing() { return *scene().FindPath("/Thing"); }
};

// --- Fields by name, as the runner and scene data reach them

TEST_F(MediaTest, FieldsReadAndWriteByNameAndPlaybackStateIsReadOnly) {
    StartScene([](Scene& s) {
        GameObject& o = s.CreateObject("Thing");
        o.AddComponent<MeshRenderer>();
        o.AddComponent<SpriteRenderer>();
        o.AddComponent<AudioSource>();
        o.AddComponent<Timeline>()->playOnAwake = false;
    });
    struct Case {
        const char* type;
        const char* field;
        const char* text;  // set, then read back; null: the set is refused
        const char* reads;
    };
    // The order of the rows matters: length refuses to be set and reads 3 only because the row
    // before it sets duration to 3. The colour row shows that a missing alpha reads back as 1.
    const Case cases[] = {
        {"MeshRenderer", "shape", "2", "2"},
        {"MeshRenderer", "color", "(1,0,0)", "(1,0,0,1)"},
        {"MeshRenderer", "drawn", nullptr, "true"},
        {"SpriteRenderer", "size", "(2,3)", "(2,3)"},
        {"SpriteRenderer", "flipX", "true", "true"},
        {"SpriteRenderer", "drawn", nullptr, "false"},  // no picture yet
        {"AudioSource", "pitch", "1.5", "1.5"},
        {"AudioSource", "isPlaying", nullptr, "false"},
        {"Timeline", "duration", "3", "3"},
        {"Timeline", "length", nullptr, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const TypeInfo* type = TypeInfo::Find(c.type);
        ASSERT_NE(type, nullptr);
        const FieldInfo* f = type->FindField(c.field);
        ASSERT_NE(f, nullptr);
        Component* comp = Thing().GetComponentByType(*type);
        ASSERT_NE(comp, nullptr);
        // For a read-only field a write of "1" is still tried and must return false; the get that
        // follows shows that the value did not change.
        EXPECT_EQ(f->set(comp, c.text ? c.text : "1"), c.text != nullptr);
        EXPECT_EQ(f->get(comp), c.reads);
    }
}

// --- Audio

TEST_F(MediaTest, AudioPlaysForTheClipLengthTimesPitchAndLoopsUntilStopped) {
    AudioClips::Register("chime", 1.0f);
    struct Case {
        const char* name;
        bool loop;
        float pitch;
        double seconds;  // of game time after the scene starts
        bool playing;
    };
    // The 1 s clip lasts 1 / pitch seconds. Pitch 2 ends it after 0.5 s, so it is over at 0.6;
    // pitch 0.5 stretches it to 2 s, so it still sounds at 1.5; pitch 0 never moves the position.
    const Case cases[] = {
        {"halfway", false, 1, 0.5, true},
        {"just before the end", false, 1, 0.9, true},
        {"run out", false, 1, 1.1, false},
        {"double pitch ends in half the time", false, 2, 0.6, false},
        {"half pitch lasts twice as long", false, 0.5, 1.5, true},
        {"looping never runs out", true, 1, 5.3, true},
        {"pitch 0 holds the clip", false, 0, 3.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* a = StartWith<AudioSource>([&](AudioSource& s) {
            s.clip = "chime";
            s.loop = c.loop;
            s.pitch = c.pitch;
        });
        Run(c.seconds - kFrame);  // the start frame already played one frame
        EXPECT_EQ(a->isPlaying(), c.playing);
        // Going round a loop is not a new start, so the count is still 1 after 5.3 s of a 1 s
        // clip.
        EXPECT_EQ(a->plays(), 1);
        if (c.loop) {
            // The position wraps to stay inside the clip instead of adding up over the passes.
            EXPECT_LT(a->time(), 1.0f);
            a->Stop();
            Step();
            EXPECT_FALSE(a->isPlaying());
        }
    }
}

// A paused clip holds its place and goes on from there; Play starts over, Stop ends the pause.
TEST_F(MediaTest, APausedClipHoldsItsPlaceAndGoesOnFromThere) {
    // Long enough that the clip cannot run out here: about 2 s play before the pause and 1 s after
    // it, and the 3 s spent paused do not count.
    AudioClips::Register("music", 10.0f);
    AudioSource* a = StartWith<AudioSource>([](AudioSource& s) { s.clip = "music"; });
    Run(2.0);
    a->Pause();
    EXPECT_TRUE(a->isPaused());
    EXPECT_FALSE(a->isPlaying());
    const float held = a->time();
    Run(3.0);
    EXPECT_FLOAT_EQ(a->time(), held);
    a->UnPause();
    EXPECT_TRUE(a->isPlaying());
    Run(1.0);
    // Run advances in whole frames, so the time is compared with some slack.
    EXPECT_NEAR(a->time(), held + 1.0f, 0.05f);
    EXPECT_EQ(a->plays(), 1);  // going on is not a new start
    a->UnPause();              // not paused: nothing
    EXPECT_EQ(a->plays(), 1);
    a->Pause();
    a->Stop();
    EXPECT_FALSE(a->isPaused());
    a->UnPause();
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(MediaTest, AudioStopsWhenHiddenAndStartsAgainOnShow) {
    AudioClips::Register("music", 10.0f);
    // Two frames after it starts, this short clip must still be sounding, so that its count
    // falling to 0 below is the work of hiding and not of the clip running out.
    AudioClips::Register("click", 0.2f);
    AudioSource* a = StartWith<AudioSource>([](AudioSource& s) {
        s.clip = "music";
        s.loop = true;
    });
    a->PlayOneShot("click", 0.5f);
    Frames(2);
    ASSERT_TRUE(a->isPlaying());
    EXPECT_EQ(a->playingOneShots(), 1);

    Thing().SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->playingOneShots(), 0);
    // Empties the window so that the message looked for below can only come from the Play that
    // follows.
    Log::Clear();
    a->Play();  // a hidden source does not play
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(Log::Contains("hidden or disabled"));

    Run(1.0);
    Thing().SetActive(true);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->time(), 0.0f);
    // One start on awake and one on show; the Play refused while hidden is not counted.
    EXPECT_EQ(a->plays(), 2);

    // Without playOnAwake, showing it again leaves it silent.
    a->playOnAwake = false;
    Thing().SetActive(false);
    Thing().SetActive(true);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(MediaTest, OneShotsCountWithoutTouchingTheMainClip) {
    AudioClips::Register("coin", 0.3f);
    AudioSource* a = StartWith<AudioSource>([](AudioSource& s) { s.volume = 0.5f; });
    EXPECT_FALSE(a->isPlaying());  // no clip: nothing to play on awake, and no log line
    a->PlayOneShot("coin", 0.8f);
    a->PlayOneShot("coin", 1.0f);
    EXPECT_EQ(a->oneShots(), 2);
    EXPECT_EQ(a->plays(), 0);
    EXPECT_EQ(a->lastOneShot(), "coin");
    // The volume kept is the one passed in times the source's own: 1.0 * 0.5 = 0.5. The first coin
    // would have given 0.4, so this also shows that the latest call wins.
    EXPECT_FLOAT_EQ(a->lastOneShotVolume(), 0.5f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->playingOneShots(), 2);
    Run(0.5);
    EXPECT_EQ(a->playingOneShots(), 0);
}

TEST_F(MediaTest, DifferentOneShotsInOneFrameAreAllKeptInOrder) {
    AudioClips::Register("launch", 1.0f);
    AudioClips::Register("hit", 0.4f);
    AudioClips::Register("alarm", 2.0f);
    AudioSource* a = StartWith<AudioSource>([](AudioSource& s) { s.volume = 0.5f; });
    a->PlayOneShot("launch");
    a->PlayOneShot("hit", 0.6f);
    a->PlayOneShot("nope");  // unknown: logged, not kept
    a->PlayOneShot("alarm");
    EXPECT_EQ(a->recentOneShotClips(), (std::vector<std::string>{"launch", "hit", "alarm"}));
    ASSERT_EQ(a->recentOneShots().size(), 3u);
    // The volume passed for the hit, 0.6, times the source's 0.5.
    EXPECT_FLOAT_EQ(a->recentOneShots()[1].volume, 0.3f);
    EXPECT_EQ(a->oneShots(), 3);
    EXPECT_EQ(a->playingOneShots(), 3);
    Run(0.5);
    EXPECT_EQ(a->playingOneShots(), 2) << "the hit is over, the others still sound";

    // Only the latest are kept; the count goes on.
    for (int i = 0; i < AudioSource::kOneShotHistory + 4; ++i) a->PlayOneShot(i % 2 ? "hit" : "launch");
    // The three kept before the loop count too; the unknown "nope" does not.
    EXPECT_EQ(a->oneShots(), 3 + AudioSource::kOneShotHistory + 4);
    ASSERT_EQ(static_cast<int>(a->recentOneShots().size()), AudioSource::kOneShotHistory);
    // The last i is kOneShotHistory + 3 and odd values play "hit", so this line holds only while
    // kOneShotHistory is even.
    EXPECT_EQ(a->recentOneShots().back().clip, "hit");
}

TEST_F(MediaTest, UnknownClipsAndBadLengthsAreLoggedAndPlayNothing) {
    AudioSource* a = StartWith<AudioSource>([](AudioSource& s) {
        s.clip = "nope";
        // Nothing looks the clip up on awake, so the log line checked below comes from the
        // explicit Play after the clear.
        s.playOnAwake = false;
    });
    Log::Clear();
    a->Play();
    a->PlayOneShot("missing", 1);
    EXPECT_TRUE(Log::Contains("no clip named \"nope\""));
    EXPECT_TRUE(Log::Contains("no clip named \"missing\""));
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->plays(), 0);
    EXPECT_EQ(a->oneShots(), 0);

    EXPECT_FALSE(AudioClips::Register("", 1));
    EXPECT_FALSE(AudioClips::Register("bad", -1));
    // NaN compares false with everything, so a plain "less than zero" test would let it through;
    // it needs a check of its own.
    EXPECT_FALSE(AudioClips::Register("bad", std::numeric_limits<float>::quiet_NaN()));
    // Both refused calls used this name, so a null here shows that neither left an entry behind.
    EXPECT_EQ(AudioClips::Get("bad"), nullptr);
    EXPECT_TRUE(Log::Contains("bad length"));
}

TEST_F(MediaTest, ResetKeepsTheLaunchClipsAndDropsLaterOnes) {
    // Holds the result of a Register call made during static initialisation, before any test ran.
    ASSERT_TRUE(kLaunchClip);
    AudioClips::Register("media-test-later", 1.0f);
    AudioClips::Register("media-test-launch", 9.0f);  // a change made while running
    // The reset brings back the launch table's contents and not just its names: the later clip
    // goes, and the launch clip's length returns from 9 to 2.
    ResetProcessState();
    EXPECT_EQ(AudioClips::Get("media-test-later"), nullptr);
    ASSERT_NE(AudioClips::Get("media-test-launch"), nullptr);
    EXPECT_EQ(AudioClips::Get("media-test-launch")->length, 2.0f);
}

// --- Particles and animators

TEST_F(MediaTest, ParticlesRunForTheirDurationAndRestartOnShow) {
    struct Case {
        const char* name;
        bool loop;
        double seconds;
        bool playing;
    };
    const Case cases[] = {
        {"within the run", false, 0.8, true},
        {"run over", false, 1.2, false},
        {"looping keeps going", true, 3.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* p = StartWith<ParticleSystem>([&](ParticleSystem& ps) {
            ps.duration = 1.0f;
            ps.loop = c.loop;
        });
        Run(c.seconds - kFrame);
        EXPECT_EQ(p->isPlaying(), c.playing);

        // Showing the object restarts the system whether its run was over or still going, so all
        // three cases end with time 0 and a second play.
        Thing().SetActive(false);
        EXPECT_FALSE(p->isPlaying());
        Thing().SetActive(true);
        EXPECT_TRUE(p->isPlaying());
        EXPECT_EQ(p->time(), 0.0f);
        EXPECT_EQ(p->plays(), 2);
    }

    // With playOnAwake off, neither the scene start nor a later show plays it. The explicit Play
    // below is therefore its first, and plays() reads 1.
    ParticleSystem* idle = StartWith<ParticleSystem>([](ParticleSystem& ps) { ps.playOnAwake = false; });
    EXPECT_FALSE(idle->isPlaying());
    Thing().SetActive(false);
    Thing().SetActive(true);
    EXPECT_FALSE(idle->isPlaying());
    idle->Play();
    EXPECT_TRUE(idle->isPlaying());
    EXPECT_EQ(idle->plays(), 1);
}

TEST_F(MediaTest, AnimatorReturnsToItsDefaultStateOnShowAndKeepsItsParameters) {
    // Waking enters defaultState through a play that is counted, which is why plays() reaches 3
    // below after a single call to Play.
    Animator* a = StartWith<Animator>([](Animator& an) {
        an.defaultState = "Idle";
        an.states = {"Idle", "Walk", "Cheer"};
    });
    EXPECT_EQ(a->CurrentState(), "Idle");
    a->Play("Walk");
    a->SetInteger("level", 3);
    a->SetBool("happy", true);
    a->SetTrigger("jump");
    Run(0.5);
    EXPECT_EQ(a->CurrentState(), "Walk");
    EXPECT_NEAR(a->StateTime(), 0.5f, 0.02f);
    EXPECT_TRUE(a->GetTrigger("jump"));

    Thing().SetActive(false);
    Thing().SetActive(true);
    EXPECT_EQ(a->CurrentState(), "Idle");
    EXPECT_EQ(a->StateTime(), 0.0f);
    // Hiding and showing drops a trigger that is still set, but the count of times it was set
    // stays, as do the integer and bool parameters.
    EXPECT_FALSE(a->GetTrigger("jump"));
    EXPECT_EQ(a->TriggerCount("jump"), 1);
    EXPECT_EQ(a->GetInteger("level"), 3);
    EXPECT_TRUE(a->GetBool("happy"));
    EXPECT_EQ(a->GetInteger("never set"), 0);
    EXPECT_EQ(a->plays(), 3);  // Idle, Walk, Idle

    Log::Clear();
    a->Play("Fly");
    a->SetInteger("", 1);
    // A state missing from the list is refused with a log line and the current state goes on; it
    // does not fall back to an empty one.
    EXPECT_EQ(a->CurrentState(), "Idle");
    EXPECT_TRUE(Log::Contains("has no state \"Fly\""));
    EXPECT_TRUE(Log::Contains("without a name"));

    // Called by name, as a script or a bound button would.
    EXPECT_TRUE(a->CallOp("Play", {"Cheer"}));
    // Arguments come in as text and are converted to the parameter types, so "7" arrives as the
    // integer 7.
    EXPECT_TRUE(a->CallOp("SetInteger", {"level", "7"}));
    EXPECT_EQ(a->CurrentState(), "Cheer");
    EXPECT_EQ(a->GetInteger("level"), 7);
}

// --- Timeline

class MediaTimelineTest : public MediaTest {
  protected:
    // A mover with three keys (listed out of order) and a probe for events; the timeline does not
    // play on awake so a test starts it at a known time.
    Timeline* StartTimeline(std::function<void(Timeline&, GameObject& mover, MediaProbe& probe)> init) {
        StartScene([init](Scene& s) {
            GameObject& mover = s.CreateObject("Mover");
            MediaProbe* probe = s.CreateObject("Probe").AddComponent<MediaProbe>();
            Timeline* t = s.CreateObject("Thing").AddComponent<Timeline>();
            t->playOnAwake = false;
            // In time order the mover goes along x from 0 to 10 while turning to yaw 90 during the
            // first second, then along z from 0 to 10 with the yaw held during the next. The last
            // key puts the end at 2 s unless a test sets duration.
            t->AddKey(&mover, 2, {10, 0, 10}, {0, 90, 0});
            t->AddKey(&mover, 0, {0, 0, 0}, {0, 0, 0});
            t->AddKey(&mover, 1, {10, 0, 0}, {0, 90, 0});
            // Runs after the defaults above, so a test can add events or keys and can also turn
            // playOnAwake back on.
            if (init) init(*t, mover, *probe);
        });
        return Thing().GetComponent<Timeline>();
    }
    GameObject& Mover() { return *scene().FindPath("/Mover"); }
    MediaProbe* Probe() { return scene().FindPath("/Probe")->GetComponent<MediaProbe>(); }
};

TEST_F(MediaTimelineTest, TracksInterpolateBetweenKeys) {
    struct Case {
        float t;
        Vec3 position;
        float yaw;
        bool playing;
    };
    // At 0.25 a quarter of the first stretch is done, giving x = 2.5 and yaw 22.5. At 1.5 the
    // second stretch is half done, giving z = 5 with the yaw still 90. Landing exactly on 2.0
    // already counts as finished.
    const Case cases[] = {
        {0.25f, {2.5f, 0, 0}, 22.5f, true}, {0.5f, {5, 0, 0}, 45, true},  {1.0f, {10, 0, 0}, 90, true},
        {1.5f, {10, 0, 5}, 90, true},       {1.9f, {10, 0, 9}, 90, true}, {2.0f, {10, 0, 10}, 90, false},
        {7.0f, {10, 0, 10}, 90, false},  // a long frame past the end lands on the last key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("t=" + std::to_string(c.t));
        Timeline* t = StartTimeline({});
        t->Play();
        EXPECT_TRUE(Near(Mover().localPosition, {0, 0, 0}));  // first pose at once
        // The whole time is covered in one frame, so each case tests the pose for a single jump
        // and not a sum of small steps.
        Step(c.t);
        EXPECT_EQ(t->isPlaying(), c.playing);
        // The clock stops at the length, so the 7 s frame reads 2.
        EXPECT_NEAR(t->time(), std::min(c.t, 2.0f), 1e-5f);
        EXPECT_TRUE(Near(Mover().localPosition, c.position, 1e-3f))
            << FieldCodec<Vec3>::ToText(Mover().localPosition);
        EXPECT_LT(Angle(Mover().localRotation, Quat::Euler(0, c.yaw, 0)), 0.05f);
    }
}

TEST_F(MediaTimelineTest, EventsFireOnceEachInTimeOrderWhateverTheFrameSizes) {
    struct Case {
        const char* name;
        bool loop;
        std::vector<float> frames;
        std::string calls;
        bool playing;
        float duration = 0;  // 0: up to the last key (2 s)
    };
    // The 150 small frames add up to 2.5 s, enough to pass the 2 s end. The looping 4.5 s frame
    // covers two full passes and 0.5 s of a third, which includes the events at exactly 0.5. In
    // the frames that land on event times, an event on the border between two frames must be
    // called in one of them and not in both.
    const Case cases[] = {
        {"small frames", false, std::vector<float>(150, 1 / 60.0f), "a b c d end", false},
        {"one long frame", false, {10.0f}, "a b c d end", false},
        {"stopping short of the end", false, {0.6f}, "a b c", true},
        {"frames that land on event times", false, {0.2f, 0.3f, 0.5f}, "a b c", true},
        {"a long frame over two passes of a loop", true, {4.5f}, "a b c d end a b c d end a b c", true},
        // d (at 1.5) is past a 1 s clip: it is called at the end, before the at-end events.
        {"events past the end", false, {0.5f, 0.6f}, "a b c d end", false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp clears the list once per test, not once per case.
        g_calls.clear();
        Timeline* t = StartTimeline([&](Timeline& tl, GameObject&, MediaProbe& p) {
            tl.loop = c.loop;
            tl.duration = c.duration;
            // Added first but called last: end events wait for the end of the pass wherever they
            // stand in the list.
            tl.AddEndEvent(&p, "Note", {"end"});
            tl.AddEvent(0.5f, &p, "Note", {"b"});  // b before c: same time, list order
            tl.AddEvent(1.5f, &p, "Note", {"d"});
            tl.AddEvent(0.2f, &p, "Note", {"a"});
            tl.AddEvent(0.5f, &p, "Note", {"c"});
        });
        t->Play();
        for (float f : c.frames) Step(f);
        EXPECT_EQ(Joined(g_calls), c.calls);
        EXPECT_EQ(t->isPlaying(), c.playing);
    }
}

TEST_F(MediaTimelineTest, RestartsFromTheStartEachTimeItIsShown) {
    Timeline* t = StartTimeline([](Timeline& tl, GameObject&, MediaProbe& p) {
        tl.playOnAwake = true;
        tl.AddEvent(0.1f, &p, "Note", {"a"});
        tl.AddEndEvent(&p, "Note", {"end"});
    });
    Run(0.5);
    EXPECT_EQ(Joined(g_calls), "a");
    EXPECT_GT(Mover().localPosition.x, 0);

    Thing().SetActive(false);
    EXPECT_FALSE(t->isPlaying());
    Run(3.0);  // hidden: nothing moves and nothing is called
    EXPECT_EQ(Joined(g_calls), "a");

    Thing().SetActive(true);
    EXPECT_TRUE(t->isPlaying());
    EXPECT_EQ(t->time(), 0.0f);
    // The first pose is back before any frame has run, so a shown object does not appear for a
    // frame where the last run left it.
    EXPECT_TRUE(Near(Mover().localPosition, {0, 0, 0}));
    EXPECT_EQ(t->plays(), 2);
    Run(3.0);
    // The first "a" is from the run before hiding. That run was cut off at about 0.5 s, so "end"
    // comes only from the second one.
    EXPECT_EQ(Joined(g_calls), "a a end");
}

TEST_F(MediaTimelineTest, AnEventThatHidesTheTimelineEndsThatFrame) {
    Timeline* t = StartTimeline([](Timeline& tl, GameObject&, MediaProbe& p) {
        Component* self = &tl;
        tl.AddEvent(0.2f, &p, "Note", {"a"});
        tl.AddEvent(0.4f, self, "Stop");
        tl.AddEvent(0.6f, &p, "Note", {"b"});
        tl.AddEndEvent(&p, "Note", {"end"});
    });
    t->Play();
    // All the events fall due in this one frame. The Stop at 0.4 must be noticed between calls, or
    // "b" and "end" would still be called from the same batch.
    Step(5.0f);
    EXPECT_EQ(Joined(g_calls), "a");
    EXPECT_FALSE(t->isPlaying());
    EXPECT_NEAR(t->time(), 2.0f, 1e-5f);  // the pose went on to where the frame took it

    // The same through the object: the probe hides the timeline's object from an event.
    g_calls.clear();
    t = StartTimeline([](Timeline& tl, GameObject&, MediaProbe& p) {
        // This probe sits on the timeline's own object, so its Hide deactivates the timeline; the
        // probe passed in as p sits on another object and could not do that.
        MediaProbe* hider = tl.gameObject().AddComponent<MediaProbe>();
        tl.AddEvent(0.2f, hider, "Hide");
        tl.AddEvent(0.6f, &p, "Note", {"b"});
    });
    t->Play();
    Step(5.0f);
    // Hide records nothing, and "b" was due later in the frame that hid the timeline, so the list
    // stays empty.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(t->isPlaying());
}

TEST_F(MediaTimelineTest, BadEventsAndKeysAreLoggedAndSkipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Timeline* t = StartTimeline([nan](Timeline& tl, GameObject& mover, MediaProbe& p) {
        tl.AddEvent(0.1f, &p, "NoSuchOp");
        tl.AddEvent(0.2f, nullptr, "Note", {"x"});
        tl.AddEvent(0.3f, &p, "Note");  // wrong argument count
        tl.AddEvent(nan, &p, "Note", {"nan"});
        tl.AddEvent(0.5f, &p, "Note", {"ok"});
        tl.AddKey(&mover, nan, {99, 99, 99});
    });
    // The bad events and the NaN key were added before this clear. The messages looked for below
    // must therefore come from the AddKey, Play and Step calls that follow.
    Log::Clear();
    t->AddKey(nullptr, 1, {});
    t->Play();
    Step(5.0f);
    // The bad events before this one are skipped one by one and do not keep the later good event
    // from being called.
    EXPECT_EQ(Joined(g_calls), "ok");
    EXPECT_TRUE(Log::Contains("could not call MediaProbe.NoSuchOp"));
    EXPECT_TRUE(Log::Contains("has no target"));
    EXPECT_TRUE(Log::Contains("could not call MediaProbe.Note with 0 argument(s)"));
    EXPECT_TRUE(Log::Contains("not a number"));
    EXPECT_TRUE(Log::Contains("a key without an object"));
    // The last good key still decides the final pose; had the NaN key been used, its (99, 99, 99)
    // could have shown here.
    EXPECT_TRUE(Near(Mover().localPosition, {10, 0, 10}));
}

TEST_F(MediaTimelineTest, ATargetDestroyedMidwayIsSkipped) {
    Timeline* t = StartTimeline([](Timeline& tl, GameObject&, MediaProbe& p) {
        tl.AddEvent(1.0f, &p, "Note", {"late"});
        // This event's target is the timeline itself, which outlives the probe, so it shows that
        // events after a skipped one are still called.
        tl.AddEvent(1.1f, &tl, "Stop");
    });
    t->Play();
    Step(0.5f);
    Destroy(&Mover());
    Destroy(&Probe()->gameObject());
    Step(0.1f);  // the objects go at the end of this frame, before the events are due
    Log::Clear();
    // Takes the timeline from 0.6 to 1.6 s, past both events but short of the 2 s end. The
    // timeline can therefore only have stopped through its Stop event. The mover is gone as well,
    // so its track has to be passed over on the way.
    Step(1.0f);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(Log::Contains("has no target"));
    EXPECT_FALSE(t->isPlaying());
}

// --- Joystick

class MediaJoystickTest : public MediaTest {
  protected:
    // A 200 x 200 stick in the middle of a 1280 x 720 canvas (one pixel per reference unit).
    Joystick* StartJoystick(float range) {
        StartScene([range](Scene& s) {
            GameObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<UIRect>();
            GameObject& stick = canvas.AddChild("Stick");
            stick.AddComponent<UIRect>()->sizeDelta = {200, 200};
            stick.AddComponent<Joystick>()->handleRange = range;
        });
        return scene().FindPath("/Canvas/Stick")->GetComponent<Joystick>();
    }
};

TEST_F(MediaJoystickTest, AxesAreTheOffsetOverTheRangeInsideTheUnitCircle) {
    Joystick* j = StartJoystick(50);
    struct Case {
        Vec2 offset;
        float h, v;
    };
    const float d = std::sqrt(0.5f);
    // Offsets are divided by the range of 50, and longer ones are first pulled back to the circle
    // with their direction kept. (300, 400) is 500 long and becomes (30, 40), hence 0.6 and 0.8.
    // (-50, -50) is about 70.7 long, so each axis gives -0.707 and not -1.
    const Case cases[] = {
        {{0, 0}, 0, 0},         {{25, 0}, 0.5f, 0},       {{0, -50}, 0, -1},    {{100, 0}, 1, 0},
        {{30, 40}, 0.6f, 0.8f}, {{300, 400}, 0.6f, 0.8f}, {{-50, -50}, -d, -d}, {{-10, 20}, -0.2f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FieldCodec<Vec2>::ToText(c.offset));
        j->SetInput(c.offset);
        EXPECT_NEAR(j->Horizontal(), c.h, 1e-5f);
        EXPECT_NEAR(j->Vertical(), c.v, 1e-5f);
        EXPECT_LE(j->Direction().Length(), 1.0f + 1e-5f);
    }
    j->Release();
    EXPECT_EQ(j->Direction(), Vec2(0, 0));

    Log::Clear();
    j->SetInput({std::numeric_limits<float>::quiet_NaN(), 0});
    // The axes are an offset divided by the range, so a range of 0 has no usable result. SetInput
    // refuses it and the direction stays at the zero left by Release.
    j->handleRange = 0;
    j->SetInput({10, 10});
    EXPECT_EQ(j->Direction(), Vec2(0, 0));
    EXPECT_TRUE(Log::Contains("not a number"));
    EXPECT_TRUE(Log::Contains("needs a positive range"));
}

TEST_F(MediaJoystickTest, FollowsAPointerDragAndSnapsBackOnRelease) {
    Joystick* j = StartJoystick(50);
    const Vec2 centre{640, 360};
    // The offset (30, 40) is exactly 50 long, right on the edge of the range, so nothing is cut
    // off.
    HeadlessInput::PointerDown(centre + Vec2(30, 40));
    Step();
    EXPECT_TRUE(j->held());
    EXPECT_NEAR(j->Horizontal(), 0.6f, 1e-4f);
    EXPECT_NEAR(j->Vertical(), 0.8f, 1e-4f);

    HeadlessInput::PointerMove(centre + Vec2(-200, 0));  // outside the stick: still its drag
    Step();
    EXPECT_NEAR(j->Horizontal(), -1, 1e-4f);
    EXPECT_NEAR(j->Vertical(), 0, 1e-4f);

    HeadlessInput::PointerUp();
    Step();
    EXPECT_FALSE(j->held());
    EXPECT_EQ(j->Direction(), Vec2(0, 0));

    // Hidden while held: back to the centre at once.
    HeadlessInput::PointerDown(centre + Vec2(50, 0));
    Step();
    ASSERT_NEAR(j->Horizontal(), 1, 1e-4f);
    j->gameObject().SetActive(false);
    // Checked without a Step in between: the reset happens in the hiding itself and does not wait
    // for the next frame.
    EXPECT_EQ(j->Direction(), Vec2(0, 0));
}

// --- City camera drag

TEST_F(MediaTest, CameraDragPansTheRigAgainstTheFingerWithinBounds) {
    struct Case {
        const char* name;
        Vec2 screen;             // screen size
        std::vector<Vec2> path;  // pointer positions after the press at path[0]
        Vec3 rig;
    };
    // The rig moves by minus the drag times the speed of 0.1: 20 pixels right give x = -2, and
    // screen y maps to world z. A drag of 300 pixels would give -30 and is held at -5. On the 2560
    // x 1440 screen 40 pixels count as 20 reference pixels, so the result is again -2.
    const Case cases[] = {
        {"right moves the rig to -x", {1280, 720}, {{100, 100}, {120, 100}}, {-2, 10, 0}},
        {"up moves the rig to -z", {1280, 720}, {{100, 100}, {100, 110}, {100, 130}}, {0, 10, -3}},
        {"diagonal", {1280, 720}, {{300, 300}, {290, 320}}, {1, 10, -2}},
        {"far right stops at minX", {1280, 720}, {{100, 100}, {400, 100}}, {-5, 10, 0}},
        {"far down-left stops at maxX, maxZ", {1280, 720}, {{600, 600}, {100, 100}}, {5, 10, 5}},
        {"reference pixels on a dense screen", {2560, 1440}, {{100, 100}, {140, 100}}, {-2, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        CameraDragController* cam = StartWith<CameraDragController>([](CameraDragController& k) {
            // The height of 10 should come through every case unchanged, since a drag only pans in
            // x and z.
            k.gameObject().localPosition = {0, 10, 0};
            k.speed = 0.1f;
            k.minX = k.minZ = -5;
            k.maxX = k.maxZ = 5;
        });
        // The pointer was elsewhere before the press: the jump to the press point does not pan.
        HeadlessInput::PointerMove({900, 500});
        Step();
        HeadlessInput::PointerDown(c.path[0]);
        Step();
        EXPECT_TRUE(cam->dragging());
        EXPECT_TRUE(Near(Thing().Position(), {0, 10, 0}));
        for (size_t i = 1; i < c.path.size(); ++i) {
            HeadlessInput::PointerMove(c.path[i]);
            Step();
        }
        EXPECT_TRUE(Near(Thing().Position(), c.rig, 1e-3f)) << FieldCodec<Vec3>::ToText(Thing().Position());
        HeadlessInput::PointerUp();
        Step();
        EXPECT_FALSE(cam->dragging());
        HeadlessInput::PointerMove({0, 0});  // moving without a press does nothing
        Step();
        EXPECT_TRUE(Near(Thing().Position(), c.rig, 1e-3f));
    }
}

TEST_F(MediaTest, CameraDragStopsWhenDisabledOrCancelled) {
    CameraDragController* cam = StartWith<CameraDragController>([](CameraDragController& k) { k.speed = 1; });
    HeadlessInput::PointerDown({100, 100});
    Step();
    cam->CancelDrag();
    // The pointer is still down here, but a cancelled drag needs a new press before it pans again.
    HeadlessInput::PointerMove({110, 100});
    Step();
    EXPECT_TRUE(Near(Thing().Position(), {0, 0, 0}));
    // Ends the first press, so that the next PointerDown counts as a new one.
    HeadlessInput::PointerUp();
    Step();

    HeadlessInput::PointerDown({100, 100});
    Step();
    cam->SetEnabled(false);
    EXPECT_FALSE(cam->dragging());
    cam->SetEnabled(true);  // the held pointer does not resume the drag
    HeadlessInput::PointerMove({120, 100});
    Step();
    EXPECT_TRUE(Near(Thing().Position(), {0, 0, 0}));
}

TEST_F(MediaTest, CameraDragIgnoresPressesThatStartOnTheUi) {
    CameraDragController* cam = nullptr;
    StartScene([&](Scene& s) {
        cam = s.CreateObject("Rig").AddComponent<CameraDragController>();
        cam->speed = 1;
        GameObject& canvas = ui::Canvas(s, "Canvas");
        // The panel covers x from 440 to 840 and y from 160 to 560, so both the press at (640,
        // 360) and the move to (700, 360) are on it, while (50, 50) is clear of it.
        ui::Picture(canvas, "Panel", {0, 0}, {400, 400}, Color::White());  // over the screen centre
    });
    HeadlessInput::PointerDown({640, 360});
    Step();
    EXPECT_FALSE(cam->dragging());
    HeadlessInput::PointerMove({700, 360});
    Step();
    EXPECT_TRUE(Near(cam->gameObject().Position(), {0, 0, 0}));
    HeadlessInput::PointerUp();
    Step();
    HeadlessInput::PointerDown({50, 50});  // outside the panel: the city pans
    Step();
    HeadlessInput::PointerMove({60, 50});
    Step();
    // 10 pixels right at speed 1 give x = -10. The earlier drag of 60 pixels over the panel added
    // nothing.
    EXPECT_TRUE(Near(cam->gameObject().Position(), {-10, 0, 0}));
}

}  // namespace
