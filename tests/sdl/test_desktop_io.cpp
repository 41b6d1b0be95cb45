/*
 * Hands made-up SDL events, argument lists, links and generated samples to the desktop layer, then
 * checks what the engine or the mixer reports. The input and audio tests run on the engine
 * fixture: they act, run a frame, and read the result, since presses and sounds take effect at a
 * frame and not at the call. The tests of options, links, clips and emblems call plain functions
 * and need no scene. Many tests loop over a table while sharing one fixture, so a row must end
 * with its presses released or begin by halting the sounds of the row before.
 */
#ifdef SANGAR_DESKTOP_TESTS
// The desktop's ways in and out, without a window: SDL input events as the game sees them, the
// command line, which web links may be opened, and the sounds (on SDL's dummy audio driver).
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "platform/base/Log.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/sdl/ClipSynth.h"
#include "platform/sdl/DesktopAudio.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/sdl/DesktopOptions.h"
#include "platform/sdl/Emblem.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/UrlLauncher.h"
#include "platform/sdl/WindowIcon.h"
#include "platform/ui/TextInput.h"

using namespace sg;
using namespace sg::desktop;

namespace {

// --- Input

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    // SDL marks a mouse event it made from a touch by putting SDL_TOUCH_MOUSEID here; the default
    // 0 is not that mark, so the event counts as a real mouse.
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Unlike the mouse's window points, x and y are fractions of the window, 0 to 1 from the top-left.
// The default device only has to differ from SDL_MOUSE_TOUCHID, which marks touches SDL made from
// the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// An empty scene is enough for frames to run. GoogleTest builds a new fixture for each test, so
// the presses held by `input` never carry over from one test to the next.
class DesktopInputTest : public sgtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartScene([](Scene&) {});
    }
    DesktopInput input;
};

TEST_F(DesktopInputTest, MouseIsThePointerAndTouchZeroWithTheEngineAxes) {
    struct Case {
        const char* name;
        int windowW, windowH, drawableW, drawableH;
        int x, y;  // SDL window point, from the top-left
        Vec2 px;   // engine pixel, from the bottom-left
    };
    // A window point stands for its centre, is scaled to the drawable, and has its y turned over.
    // In the high density row the scale is 2: x is (10 + 0.5) * 2 = 21 and y is 720 - (20 + 0.5) *
    // 2 = 679.
    const Case cases[] = {
        {"same size", 1280, 720, 1280, 720, 10, 20, {10.5f, 699.5f}},
        {"top-left corner", 1280, 720, 1280, 720, 0, 0, {0.5f, 719.5f}},
        {"high density", 640, 360, 1280, 720, 10, 20, {21, 679}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.drawableW, c.drawableH);
        // The engine's screen takes the drawable size alone, while the input needs both sizes to
        // scale window points into engine pixels. Set one without the other and the two would
        // disagree about where a press lands.
        input.SetSizes(c.windowW, c.windowH, c.drawableW, c.drawableH);
        input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y));
        Step();
        EXPECT_TRUE(Input::GetMouseButtonDown(0)) << c.name;
        // Exact comparison works because the expected values are whole or half pixels, which a
        // float holds without rounding.
        EXPECT_EQ(Input::mousePosition(), c.px) << c.name;
        // The mouse and touch 0 share the primary pointer, which changes once a frame: the touch
        // follows a frame later.
        Step();
        ASSERT_EQ(Input::touchCount(), 1) << c.name;
        EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << c.name;
        EXPECT_EQ(Input::GetTouch(0).position, c.px) << c.name;
        input.Handle(MouseButton(SDL_MOUSEBUTTONUP, c.x, c.y));
        Step();
        EXPECT_TRUE(Input::GetMouseButtonUp(0)) << c.name;
        // The touch trails the button by a frame, so the release gets two more frames to finish.
        // The next row needs no touch and no queued event left, or its press would mix with this
        // one.
        Frames(2);
        EXPECT_EQ(Input::touchCount(), 0) << c.name;
        EXPECT_EQ(Input::PendingEvents(), 0) << c.name;
    }
}

// SDL can report one finger press as a mouse press too, and the other way round; taking both would
// count a single press twice. The last two rows release something that was never pressed, which
// must not show up as a button release.
TEST_F(DesktopInputTest, EventsThatAreNotALeftPressChangeNothing) {
    struct Case {
        const char* name;
        SDL_Event e;
    };
    const Case cases[] = {
        {"right button", MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)},
        {"mouse made up from a finger",
         MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {"finger made up from the mouse", Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
        {"up without a down", MouseButton(SDL_MOUSEBUTTONUP, 5, 5)},
        {"a finger that never went down", Finger(SDL_FINGERUP, 9, 0.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        // One `input` serves every row, so an event that was wrongly remembered would also disturb
        // the rows after it.
        input.Handle(c.e);
        Step();
        EXPECT_FALSE(Input::GetMouseButton(0)) << c.name;
        EXPECT_FALSE(Input::GetMouseButtonUp(0)) << c.name;
        EXPECT_EQ(Input::touchCount(), 0) << c.name;
    }
}

// SDL's finger ids are arbitrary numbers, here 100, 200 and 300, while the game sees small ids
// starting at 0. A finger keeps its small id while it is down, and a released id goes to the next
// finger.
TEST_F(DesktopInputTest, FingersTakeTheLowestFreeIds) {
    input.SetSizes(1280, 720, 1280, 720);
    input.Handle(Finger(SDL_FINGERDOWN, 100, 0.5f, 0.25f));
    input.Handle(Finger(SDL_FINGERDOWN, 200, 0.1f, 0.9f));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // x is 0.5 * 1280 = 640, and y, measured from the top by SDL, is 720 - 0.25 * 720 = 540. No
    // half pixel is added, because a fraction is already an exact place and not a whole-pixel
    // index.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{640, 540}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetMouseButton(0)) << "touch 0 drives the primary pointer";

    input.Handle(Finger(SDL_FINGERUP, 100, 0.5f, 0.25f));
    // Two frames let the lifted finger's touch end and leave the list before another finger asks
    // for an id.
    Step();
    Step();
    input.Handle(Finger(SDL_FINGERDOWN, 300, 0.75f, 0.5f));  // id 0 is free again
    Step();
    std::vector<int> ids;
    for (int i = 0; i < Input::touchCount(); ++i) ids.push_back(Input::GetTouch(i).fingerId);
    std::sort(ids.begin(), ids.end());
    // Finger 200 still holds id 1, so finger 300 gets the freed 0 and not 2. The ids are sorted
    // first because their order in the touch list is not what is tested.
    EXPECT_EQ(ids, (std::vector<int>{0, 1}));

    // Losing the focus ends every press at once.
    input.ReleaseAll();
    Step();
    // A press cut off this way is Canceled and not Ended, so the game can tell it from a finger
    // that was lifted.
    for (int i = 0; i < Input::touchCount(); ++i) EXPECT_EQ(Input::GetTouch(i).phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(input.FingersDown(), 0);
}

TEST_F(DesktopInputTest, TypingGoesToTheFocusedFieldAndBackspaceErasesACharacter) {
    GameObject& obj = Engine::CurrentScene()->CreateObject("Field");
    auto* field = obj.AddComponent<TextInput>();
    Step();
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s",
                  "\u0639\u0644\u06cc");  // three Persian letters
    // The text is checked right after Handle, with no frame in between: typing reaches the focused
    // field at once, unlike presses, which wait for a frame.
    input.Handle(typed);                  // no field has the focus: dropped
    EXPECT_EQ(field->text(), "");
    field->Focus();
    input.Handle(typed);
    // Counted in characters, not bytes: each of these letters takes two bytes in UTF-8, six in
    // all.
    EXPECT_EQ(field->CharacterCount(), 3);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    back.key.repeat = 1;  // a held Backspace keeps erasing
    input.Handle(back);
    // The whole last letter goes, both of its bytes; erasing a single byte would leave broken
    // UTF-8 in the field.
    EXPECT_EQ(field->text(), "\u0639\u0644");
}

// --- Command line

TEST(DesktopOptionsTest, ReadsTheCommandLine) {
    const std::vector<std::string> langs{"fa", "en", "ar"};
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string error;  // part of the message
    };
    // Values may follow as the next argument or after an equals sign. An empty value counts as a
    // missing one, and `--tour` is accepted only together with `--demo`.
    const Case cases[] = {
        {{}, true, ""},
        {{"--lang", "en", "--scene", "2", "--screenshot", "a.png", "--frames", "5"}, true, ""},
        {{"--screen", "800x600", "--data", "/tmp/x", "--volume=0.5", "--no-vsync"}, true, ""},
        {{"--lang", "de"}, false, "not one of the game's languages"},
        {{"--frames", "0"}, false, "at least 1"},
        {{"--frames", "ten"}, false, "at least 1"},
        {{"--scene", "-1"}, false, "not a scene number"},
        {{"--screen", "800"}, false, "not a size"},
        {{"--screen", "10x10"}, false, "not a size"},
        {{"--demo", "/tmp/shots"}, true, ""},
        {{"--demo"}, false, "needs a value"},
        {{"--demo", "/tmp/shots", "--tour", "look.sim"}, true, ""},
        {{"--tour", "look.sim"}, false, "needs --demo"},
        {{"--demo", "/tmp/shots", "--tour"}, false, "needs a value"},
        {{"--settings"}, false, "needs a value"},
        {{"--settings", ""}, false, "needs a value"},
        {{"level.sim"}, false, "unknown argument"},
        {{"--=x"}, false, "unknown argument"},
        {{"--verbose"}, false, "unknown argument"},
    };
    for (const Case& c : cases) {
        // Fresh options for each row, so that a `--demo` read in one row cannot satisfy the
        // `--tour` of another.
        DesktopOptions o;
        std::string error;
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        EXPECT_EQ(ParseDesktopOptions(c.args, langs, o, error), c.ok) << shown;
        if (!c.ok) {
            EXPECT_NE(error.find(c.error), std::string::npos) << shown << "-> " << error;
        }
    }
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(ParseDesktopOptions({"--lang", "ar", "--scene", "3", "--screen", "800x600", "--font=/f.ttf"},
                                    langs, o, error));
    EXPECT_EQ(o.lang, "ar");
    EXPECT_EQ(o.scene, 3);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.sizeGiven);  // a size on the command line wins over the remembered one
    // The parser does not take `--font` apart: the flag is passed on whole, name and value
    // together, for the settings to read.
    EXPECT_EQ(o.settingFlags, (std::vector<std::string>{"--font=/f.ttf"}));
    DesktopOptions plain;
    ASSERT_TRUE(ParseDesktopOptions({"--demo", "out"}, langs, plain, error));
    EXPECT_FALSE(plain.sizeGiven);
    EXPECT_EQ(plain.demo, "out");
}

// --- Web links

TEST(DesktopUrls, OnlyPlainWebLinksOpen) {
    struct Case {
        std::string url;
        bool ok;
    };
    // A link needs a known scheme at its very start, in upper or lower case, and something other
    // than a slash right after the `://`. Spaces, control characters, bytes outside ASCII and
    // overlong links are refused even when the scheme is fine.
    const Case cases[] = {
        {"https://example.org/donate", true},
        {"HTTP://example.org/a?b=c#d", true},
        {"https://t.me/sangar_game", true},
        {"myket://details?id=org.sangar.game", true},  // the store's own pages
        {"myket://", false},
        {"", false},
        {"example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},  // would be read as an option of xdg-open
        {"-https://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},  // a control character
        {"https://example.org/\x7f", false},
        {"https://example.org/\xd8\xb3", false},  // not percent-encoded
        {"https://" + std::string(3000, 'a'), false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(IsOpenableUrl(c.url, &why), c.ok) << c.url << " " << why;
        if (!c.ok) {
            // A refusal has to give its reason.
            EXPECT_FALSE(why.empty()) << c.url;
        }
    }
}

TEST(DesktopUrls, RefusedLinkIsLoggedAndNotOpened) {
    // This test has no engine fixture, so it resets the process state itself before it reads the
    // log.
    sg::ResetProcessState();
    EXPECT_FALSE(OpenInBrowser("file:///etc/passwd\n"));
    // The newline at the end of the link is logged as a question mark, which keeps the message on
    // one line.
    EXPECT_TRUE(Log::Contains("open url: refused \"file:///etc/passwd?\""));
}

// --- Sounds

TEST(DesktopClips, EveryClipIsShortCleanAndAudible) {
    const int rate = 44100;
    const auto clips = SynthesizeClips(rate);
    const auto names = SynthClipNames();
    for (const char* wanted : {"button", "explosion", "success", "failure", "missile", "gun", "coin"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    ASSERT_EQ(clips.size(), names.size());
    for (const SynthClip& c : clips) {
        ASSERT_FALSE(c.samples.empty()) << c.name;
        EXPECT_EQ(c.sampleRate, rate);
        EXPECT_GT(c.Seconds(), 0.05f) << c.name;
        EXPECT_LT(c.Seconds(), 2.0f) << c.name;
        float peak = 0;
        double energy = 0;
        for (float s : c.samples) {
            // This has to come before the peak: std::max keeps the old peak when compared with a
            // NaN, so a NaN sample would pass the loudness limit unnoticed.
            ASSERT_TRUE(std::isfinite(s)) << c.name;
            peak = std::max(peak, std::fabs(s));
            energy += s * s;
        }
        EXPECT_LE(peak, 0.9001f) << c.name << " clips";
        // The root mean square looks at the whole clip, so one spike in silence does not pass: a
        // single sample of 0.9 among 44100 gives 0.9 / 210, about 0.004.
        EXPECT_GT(std::sqrt(energy / c.samples.size()), 0.02) << c.name << " is too quiet to hear";
        // Starting and ending at silence: no click when a sound starts or is cut short.
        EXPECT_LT(std::fabs(c.samples.front()), 0.01f) << c.name;
        EXPECT_LT(std::fabs(c.samples.back()), 0.01f) << c.name;
    }
    // Samples are compared exactly, so any noise in a clip has to come from a fixed seed.
    EXPECT_EQ(SynthesizeClips(rate)[1].samples, clips[1].samples) << "the same sound on every run";
}

TEST(DesktopClips, PitchChangesTheLength) {
    const std::vector<float> ramp{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // The pitch is the step through the source. Nine samples have eight gaps, so pitch 2 gives 8 /
    // 2 + 1 = 5 samples and pitch 0.5 gives 8 / 0.5 + 1 = 17.
    EXPECT_EQ(Resample(ramp, 2), (std::vector<float>{0, 2, 4, 6, 8}));
    EXPECT_EQ(Resample(ramp, 0.5f).size(), 17u);
    // Output sample 3 falls at source position 3 * 0.5 = 1.5, halfway between the values 1 and 2,
    // and is interpolated.
    EXPECT_FLOAT_EQ(Resample(ramp, 0.5f)[3], 1.5f);
    // A pitch of zero or less would never reach the end of the source, so the result is empty.
    EXPECT_TRUE(Resample(ramp, 0).empty());
    EXPECT_TRUE(Resample(ramp, -1).empty());
}

// The mixer on the dummy driver: sounds are "heard" by nobody, but channels play and stop.
class DesktopAudioTest : public sgtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // SDL reads this variable when its audio starts, so it must be set before Open; the 1
        // replaces a value already in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<DesktopAudio>();
        if (!audio->Open()) GTEST_SKIP() << "no audio driver, not even the dummy one";
    }
    void TearDown() override {
        // The mixer is closed while the engine is still up, before the base fixture takes it down.
        // This also runs after a skipped SetUp.
        audio.reset();
        EngineFixture::TearDown();
    }
    // Play and PlayOneShot only change the source; Sync then starts and stops mixer channels to
    // match the scene. Channel checks therefore come after a Frame.
    void Frame() {
        Step();
        audio->Sync(&scene());
    }
    // Looked up on each call because StartScene replaces the scene. The result is dereferenced
    // unchecked, so call it only while the scene holds a source.
    AudioSource& Source() { return *scene().FindComponent<AudioSource>(true); }
    std::unique_ptr<DesktopAudio> audio;
};

TEST_F(DesktopAudioTest, EveryClipLoadsAndIsKnownToTheGame) {
    const auto names = SynthClipNames();
    auto loaded = audio->LoadedClips();
    auto sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(loaded, sorted);
    const auto clips = SynthesizeClips(audio->DeviceRate());
    for (const SynthClip& c : clips) {
        const AudioClip* known = AudioClips::Get(c.name);
        ASSERT_NE(known, nullptr) << c.name;
        // The clips are generated again at the device's own rate, so the lengths can be compared
        // closely; at 44100 Hz the tolerance is about four samples.
        EXPECT_NEAR(known->length, c.Seconds(), 1e-4f) << c.name;
    }
}

// Whichever way a source ends, its one-shots must end with its looping clip, or sounds would
// outlive the object that made them.
TEST_F(DesktopAudioTest, SourcesStartAndStopTheirSounds) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, AudioSource&)> end;
    };
    const Case cases[] = {
        {"Stop", [](GameObject&, AudioSource& a) { a.Stop(); }},
        {"hidden", [](GameObject& o, AudioSource&) { o.SetActive(false); }},
        {"disabled", [](GameObject&, AudioSource& a) { a.SetEnabled(false); }},
        {"destroyed", [](GameObject& o, AudioSource&) { o.GetScene().Destroy(&o); }},
    };
    for (const Case& c : cases) {
        StartScene([](Scene& s) {
            auto* a = s.CreateObject("Siren").AddComponent<AudioSource>();
            a->clip = "alarm";
            a->loop = true;
            a->playOnAwake = false;
        });
        audio->HaltAll();
        // Started is a running total that HaltAll does not promise to clear, so the checks count
        // from here: one for the loop, then two for the one-shots, makes three.
        const int before = audio->Started();
        Source().Play();
        Frame();
        EXPECT_EQ(audio->Started(), before + 1) << c.name;
        EXPECT_EQ(Mix_Playing(-1), 1) << c.name << ": the looping clip plays";
        Source().PlayOneShot("gun");
        Source().PlayOneShot("coin", 0.5f);
        Frame();
        EXPECT_EQ(audio->Started(), before + 3) << c.name << ": one-shots play on top";
        c.end(Source().gameObject(), Source());
        Frame();
        EXPECT_EQ(Mix_Playing(-1), 0) << c.name << ": every sound of the source ends";
    }
}

TEST_F(DesktopAudioTest, OneShotsOfOneFrameEachPlayOnAChannelOfTheirOwn) {
    StartScene([](Scene& s) { s.CreateObject("Launcher").AddComponent<AudioSource>(); });
    audio->HaltAll();
    const int before = audio->Started();
    Source().PlayOneShot("missile");
    Source().PlayOneShot("hit", 0.5f);
    Source().PlayOneShot("alarm");
    // The same clip twice in a frame is one sound: two copies at once would only be louder.
    Source().PlayOneShot("hit");
    Frame();
    // Four calls but three starts: the second "hit" joins the first, although their volumes
    // differ.
    EXPECT_EQ(audio->Started(), before + 3);
    EXPECT_EQ(audio->PlayingClips(), (std::vector<std::string>{"alarm", "hit", "missile"}));

    // Next frame's one-shots add to those still sounding; the ones already started do not
    // start again.
    Source().PlayOneShot("gun");
    Frame();
    EXPECT_EQ(audio->Started(), before + 4);
    EXPECT_EQ(audio->PlayingClips(), (std::vector<std::string>{"alarm", "gun", "hit", "missile"}));
    Frame();
    EXPECT_EQ(audio->Started(), before + 4);

    // More than the source keeps in one frame: the latest of them play, each clip once.
    for (int i = 0; i < AudioSource::kOneShotHistory + 5; ++i)
        Source().PlayOneShot(i % 2 ? "coin" : "success");
    Frame();
    // Two more than the four before: the loop alternates "coin" and "success", so whichever calls
    // are kept, only these two clips are among them.
    EXPECT_EQ(audio->Started(), before + 6);

    Source().Stop();
    Frame();
    EXPECT_TRUE(audio->PlayingClips().empty());
}

TEST_F(DesktopAudioTest, UnknownClipIsLoggedOnceAndSilent) {
    AudioClips::Register("made-up", 1.0f);  // known to the game, but no sound is made for it
    StartScene([](Scene& s) {
        auto* a = s.CreateObject("Src").AddComponent<AudioSource>();
        a->clip = "made-up";
        a->playOnAwake = false;
    });
    Source().Play();
    Frame();
    // A second Play in a later frame checks that the complaint is made once per clip, not once per
    // attempt.
    Source().Play();
    Frame();
    EXPECT_EQ(Mix_Playing(-1), 0);
    const std::vector<std::string> lines = Log::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("\"made-up\"") != std::string::npos; }),
              1);
}

// The window's emblem: a disc whose outside is clear, a star in brass, the middle lit.
// SANGAR_TEST_SHOTS=DIR keeps the picture.
TEST(DesktopIcon, TheEmblemIsADiscWithABrassStar) {
    const int n = 64;
    const std::vector<uint8_t> px = DrawEmblem(n);
    ASSERT_EQ(px.size(), static_cast<size_t>(n * n * 4));
    // Pixels are stored row by row, four bytes each: red, green, blue, alpha.
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * n + x) * 4]; };
    EXPECT_EQ(at(0, 0)[3], 0) << "the corners are clear";
    EXPECT_EQ(at(n - 1, n - 1)[3], 0);
    EXPECT_EQ(at(n / 2, n / 2)[3], 255);
    const uint8_t* tip = at(n / 2 + 18, n / 2);  // on the star's right point
    EXPECT_GT(tip[0], 180);
    EXPECT_LT(tip[2], 90);
    // About 15 pixels from the centre, nearer than the tip at 18, yet it is not brass: this tells
    // a star from a plain brass circle.
    const uint8_t* between = at(n / 2 + 14, n / 2 - 6);  // between two points: the green disc
    EXPECT_LT(between[0], 90);
    SDL_Surface* icon = MakeWindowIcon(n);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, n);
    // The caller owns the surface that MakeWindowIcon returns and must free it.
    SDL_FreeSurface(icon);
    if (const char* dir = std::getenv("SANGAR_TEST_SHOTS")) {
        FramePixels f;
        f.width = f.height = n;
        f.rgba = px;
        WritePng(std::string(dir) + "/emblem.png", f);
    }
}

// The home-screen icon that a phone cuts to its own shape: a full green square with the emblem
// inside the middle, so any circle, squircle or rounded square keeps the whole star.
TEST(DesktopIcon, TheSquareIconIsOpaqueWithTheEmblemInItsMiddle) {
    const int n = 100;
    const std::vector<uint8_t> px = DrawEmblemOnSquare(n, 0.7f);
    ASSERT_EQ(px.size(), static_cast<size_t>(n * n * 4));
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * n + x) * 4]; };
    for (int i = 0; i < n * n; ++i) ASSERT_EQ(px[i * 4 + 3], 255) << "pixel " << i;
    // The corner is the disc's green, the colour of the game's panels.
    EXPECT_EQ(at(0, 0)[0], 41);
    EXPECT_EQ(at(0, 0)[1], 51);
    EXPECT_EQ(at(0, 0)[2], 46);
    EXPECT_GT(at(n / 2, n / 2)[0], 200) << "the lit middle";
    // The middle 0.8 of a 100-pixel side reaches 40 pixels from the centre, and this point lies 22
    // out.
    const uint8_t* tip = at(n / 2 + 22, n / 2);  // on the star's right point, inside 0.8 of the side
    EXPECT_GT(tip[0], 180);
    EXPECT_LT(tip[2], 90);
    // 0.7 of the side reaches only 35 pixels from the centre, so a point 40 out shows the plain
    // square.
    EXPECT_EQ(at(n / 2 + 40, n / 2)[0], at(0, 0)[0]) << "beyond the disc: green";
}

}  // namespace
#endif
