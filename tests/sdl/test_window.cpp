/*
 * Runs the desktop program's own frame function on small scenes and compares the pixels read back
 * with values worked out from the scene's numbers. The tests share one DesktopApp, made on first
 * use, and the fixture skips a test unless the drawable is 1280x720. Most tests hand a build
 * function to Render, which starts the scene, runs three frames and returns the last as
 * FramePixels; At, Close and WhiteIn then judge it. Pixel positions count from the bottom left,
 * with y going up. Window size, focus and fullscreen live on between tests, so a test that changes
 * one puts it back before it ends.
 */
#ifdef SANGAR_DESKTOP_TESTS
// Real frames in a real window (run under xvfb-run; without an X server these skip): small scenes
// are drawn and the pixels read back before the swap, as `sangar --screenshot` does.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "navigation/menu_scene.h"
#include "platform/core/Time.h"
#include "platform/device/AppShell.h"
#include "platform/device/Screen.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/Picture.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Text.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"

using namespace sg;
using namespace sg::desktop;
using sgtest::PlacedElement;

namespace {

// Channels run from 0 to 255 and are kept as signed ints, so that Close can subtract them without
// wrapping below zero.
struct Rgb {
    int r, g, b;
};

// The packed pixel has red in its top byte, then green, then blue; the lowest byte is dropped.
// 0xFF800000 gives 255, 128, 0.
Rgb At(const FramePixels& f, int x, int y) {
    const uint32_t p = f.AtEnginePixel(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

// The limit of 200 also takes in the nearly covered edge pixels of white text: 80% white over
// black is 204 and counts, half covered is about 128 and does not.
bool IsWhite(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

// Colours are 0..1 floats and are rounded to 0..255 before comparing; alpha is not looked at. A
// wanted 0.4 becomes 102, so with the usual tolerance each channel may be 98 to 106.
bool Close(Rgb c, Color want, int tolerance = 4) {
    return std::abs(c.r - static_cast<int>(std::lround(want.r * 255))) <= tolerance &&
           std::abs(c.g - static_cast<int>(std::lround(want.g * 255))) <= tolerance &&
           std::abs(c.b - static_cast<int>(std::lround(want.b * 255))) <= tolerance;
}

// The smallest box holding every white pixel of a region, and how many there are.
struct Ink {
    int count = 0;
    // The box starts inside out, so the first white pixel sets all four sides. With no white pixel
    // it stays that way, so check count before trusting the sides.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
// The region's far sides x1 and y1 are left out, but the returned box includes its last column and
// row. Asking for 440..840 looks at columns 440 to 839. A region reaching past the frame is cut to
// it.
Ink WhiteIn(const FramePixels& f, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = std::max(y0, 0); y < std::min(y1, f.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, f.width); ++x)
            if (IsWhite(At(f, x, y))) {
                ++ink.count;
                ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x), ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}

class DesktopWindowTest : public sgtest::EngineFixture {
  protected:
    // One window for the whole run (it outlives every scene; leaked on purpose, so its GL context
    // is not torn down after SDL at exit).
    static DesktopApp* App() {
        // The start is tried once for the whole run. A null result is kept as well, so after a
        // failed start each later test of this fixture skips instead of trying again.
        static DesktopApp* app = [] {
            auto* a = new DesktopApp();
            WindowOptions w;
            // Swaps need not wait for the screen's refresh. The scenes' time is not affected,
            // because Frame is handed its step as kFrame.
            w.vsync = false;
            if (!a->Start(w)) {
                delete a;
                // The cast gives both returns of the lambda the same type; a bare nullptr would
                // not compile beside the DesktopApp pointer returned below.
                return static_cast<DesktopApp*>(nullptr);
            }
            return a;
        }();
        return app;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        // A skip in SetUp keeps the test body from running, which is why the bodies use App()
        // without checking it for null.
        if (!App()) GTEST_SKIP() << "no X server: run the window tests under xvfb-run";
        // The tests' pixel positions are written for this size. The drawable is what counts, as on
        // a dense screen it can have more pixels than the window has points.
        if (App()->window().DrawableWidth() != 1280 || App()->window().DrawableHeight() != 720)
            GTEST_SKIP() << "the window is " << App()->window().DrawableWidth() << "x"
                         << App()->window().DrawableHeight() << ", not 1280x720";
    }

    // Draws a few frames of a scene and reads the last one. With SANGAR_TEST_SHOTS=DIR set, the
    // frame is also written there as a PNG, to look at when a check fails.
    FramePixels Render(std::function<void(Scene&)> build) {
        // The build function is moved into StartScene and the frames come after it, so what a test
        // captures by reference only has to outlive this call.
        StartScene(std::move(build));
        FramePixels shot;
        for (int i = 0; i < 3; ++i) {
            App()->Frame(kFrame);
            // The read comes between Frame and Swap because a swap leaves the back buffer's
            // contents undefined. The size is the game's, from Screen, and not the window's; the
            // two are equal when there are no bars.
            if (i == 2) shot = ReadFrame(Screen::Width(), Screen::Height());
            App()->window().Swap();
        }
        if (const char* dir = std::getenv("SANGAR_TEST_SHOTS")) {
            // The number goes on counting across tests, so a test that calls Render once per case
            // gets a picture for each case instead of writing over the last one.
            static int n = 0;
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            WritePng(std::string(dir) + "/" + info->name() + "-" + std::to_string(++n) + ".png", shot);
        }
        return shot;
    }
};

TEST_F(DesktopWindowTest, LabelOnAPanelDrawsInsideItsRectangle) {
    const Color panelColor{0.1f, 0.12f, 0.18f, 1};
    const FramePixels f = Render([&](Scene& s) {
        GameObject& canvas = sgtest::CanvasRoot(s);
        UIRect& panel = PlacedElement(canvas, "Panel", {340, 260}, {600, 200});
        panel.gameObject().AddComponent<Image>()->color = panelColor;
        // A child's position is measured from its parent's corner: 340 + 100 = 440 across and 260
        // + 60 = 320 up.
        UIRect& label = PlacedElement(panel.gameObject(), "Label", {100, 60}, {400, 80});
        auto* t = label.gameObject().AddComponent<Text>();
        t->text = "سلام 123";
        t->fontSize = 40;
        t->color = Color::White();
        t->rightToLeft = true;
        t->alignment = TextAnchor::MiddleCenter;
    });
    ASSERT_EQ(f.width, 1280);
    // The label's rectangle on screen: x 440..840, y 320..400.
    const Ink inside = WhiteIn(f, 440, 320, 840, 400);
    EXPECT_GT(inside.count, 300) << "the label's text shows";
    const Ink all = WhiteIn(f, 0, 0, 1280, 720);
    // The panel's colour is far from white, so only text is counted. Equal counts over the whole
    // frame and over the label mean that no white pixel lies elsewhere.
    EXPECT_EQ(all.count, inside.count) << "no text outside the label's rectangle";
    EXPECT_TRUE(Close(At(f, 350, 270), panelColor)) << "the panel shows around the label";
    // The panel ends at 940, 460. This point is 10 pixels inside that corner, and the one at 945,
    // 465 is 5 pixels outside it.
    EXPECT_TRUE(Close(At(f, 930, 450), panelColor));
    EXPECT_TRUE(Close(At(f, 100, 100), Color::Black())) << "nothing draws outside the panel";
    EXPECT_TRUE(Close(At(f, 945, 465), Color::Black()));
}

TEST_F(DesktopWindowTest, TextSitsWhereItsAlignmentSays) {
    // The side where the ink should end up on screen, which is not always the side the anchor
    // names.
    enum Side { Left, Middle, Right };
    struct Case {
        const char* text;
        bool rtl;
        TextAnchor anchor;
        Side side;
        bool top;  // upper (else lower) alignments
    };
    // Right-to-left text is not simply mirrored: UpperLeft and UpperRight both put it at the right
    // edge.
    const Case cases[] = {
        {"Hello", false, TextAnchor::UpperLeft, Left, true},
        {"Hello", false, TextAnchor::LowerRight, Right, false},
        // A right-to-left field reads "left" as its starting edge: it aligns right.
        {"سلام دوستان", true, TextAnchor::UpperLeft, Right, true},
        {"سلام دوستان", true, TextAnchor::LowerCenter, Middle, false},
        {"مرحبا", true, TextAnchor::UpperRight, Right, true},
    };
    for (const Case& c : cases) {
        const FramePixels f = Render([&](Scene& s) {
            // The label covers x 100 to 1100 and y 300 to 420, and its middle is at x 600. The
            // limits below come from these numbers: left ink starts within 10 pixels of the edge,
            // and upper text reaches into the top 20 pixels.
            UIRect& r = PlacedElement(sgtest::CanvasRoot(s), "Label", {100, 300}, {1000, 120});
            auto* t = r.gameObject().AddComponent<Text>();
            t->text = c.text;
            t->fontSize = 30;
            t->color = Color::White();
            t->rightToLeft = c.rtl;
            t->alignment = c.anchor;
        });
        const Ink ink = WhiteIn(f, 0, 0, 1280, 720);
        ASSERT_GT(ink.count, 50) << c.text;
        if (c.side == Left) {
            EXPECT_LT(ink.x0, 110) << c.text;
        }
        if (c.side == Right) {
            EXPECT_GT(ink.x1, 1088) << c.text;
        }
        if (c.side == Middle) {
            EXPECT_NEAR((ink.x0 + ink.x1) / 2, 600, 12) << c.text;
        }
        if (c.top) {
            EXPECT_GT(ink.y1, 400) << c.text;
        }
        if (!c.top) {
            EXPECT_LT(ink.y0, 320) << c.text;
        }
        // Checked for each alignment: however the text is placed, its ink stays within the label.
        EXPECT_TRUE(ink.x0 >= 100 && ink.x1 < 1100 && ink.y0 >= 300 && ink.y1 < 420) << c.text;
    }
}

TEST_F(DesktopWindowTest, FillAmountCutsImagesTheWayTheirMethodSays) {
    struct Case {
        FillMethod method;
        float amount;
        float x, y;  // 0..1 across the image
        bool shown;
    };
    // Radial360 opens clockwise from the top: at 0.25 only the upper right quarter shows, and at
    // 0.75 the lower left has joined it. The last two rows hold the ends: an amount of 0 shows
    // nothing even close to the left edge, and 1 reaches right into a corner.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, 0.25f, 0.5f, true},
        {FillMethod::Horizontal, 0.5f, 0.75f, 0.5f, false},
        {FillMethod::Vertical, 0.3f, 0.5f, 0.1f, true},
        {FillMethod::Vertical, 0.3f, 0.5f, 0.6f, false},
        {FillMethod::Radial360, 0.25f, 0.75f, 0.75f, true},
        {FillMethod::Radial360, 0.25f, 0.75f, 0.25f, false},
        {FillMethod::Radial360, 0.25f, 0.25f, 0.75f, false},
        {FillMethod::Radial360, 0.75f, 0.25f, 0.25f, true},
        {FillMethod::Radial180, 0.5f, 0.2f, 0.5f, true},
        {FillMethod::Radial180, 0.5f, 0.8f, 0.5f, false},
        {FillMethod::Radial90, 0.5f, 0.2f, 0.8f, true},
        {FillMethod::Radial90, 0.5f, 0.8f, 0.2f, false},
        {FillMethod::Horizontal, 0.0f, 0.02f, 0.5f, false},
        {FillMethod::Radial360, 1.0f, 0.02f, 0.02f, true},
    };
    const FramePixels f = Render([&](Scene& s) {
        GameObject& canvas = sgtest::CanvasRoot(s);
        for (size_t i = 0; i < std::size(cases); ++i) {
            // Seven images to a row, 180 apart, with rows 300 apart. Image 8 has column 1 and row
            // 1 and sits at 190, 400. The last column ends at 1250, inside the window.
            UIRect& r = PlacedElement(canvas, "Img" + std::to_string(i),
                                      {10.0f + (i % 7) * 180, 100.0f + (i / 7) * 300}, {160, 160});
            auto* img = r.gameObject().AddComponent<Image>();
            img->fillMethod = cases[i].method;
            img->SetFillAmount(cases[i].amount);
        }
    });
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // This must use the same grid numbers as the placement above. Case 1 samples x = 10 + 180
        // + 0.75 * 160 = 310 and y = 100 + 0.5 * 160 = 180.
        const int x = static_cast<int>(10 + (i % 7) * 180 + c.x * 160);
        const int y = static_cast<int>(100 + (i / 7) * 300 + c.y * 160);
        EXPECT_EQ(IsWhite(At(f, x, y)), c.shown) << "method " << static_cast<int>(c.method) << " amount "
                                                 << c.amount << " at " << c.x << "," << c.y;
    }
}

TEST_F(DesktopWindowTest, ARegisteredPictureShowsUnderItsSpriteNameTopRowUp) {
    // Two rows: red on top, blue below, as a downloaded picture decodes.
    Picture p;
    p.width = 1;
    p.height = 2;
    p.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    Pictures::Register("task:picture", p);
    FramePixels f = Render([&](Scene& s) {
        GameObject& canvas = sgtest::CanvasRoot(s);
        UIRect& r = PlacedElement(canvas, "Task", {100, 100}, {200, 200});
        r.gameObject().AddComponent<Image>()->sprite = "task:picture";
    });
    // The two rows are stretched over y 100 to 300 and meet at 200. The samples at 290 and 110
    // keep well away from that seam, so any smoothing between the rows does not matter.
    EXPECT_TRUE(Close(At(f, 200, 290), Color{1, 0, 0, 1})) << "the top row at the top";
    EXPECT_TRUE(Close(At(f, 200, 110), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Close(At(f, 50, 50), Color::Black())) << "only inside its rectangle";

    // A new picture under the same name replaces the uploaded one.
    p.rgba = {0, 255, 0, 255, 0, 255, 0, 255};
    Pictures::Register("task:picture", p);
    f = Render([&](Scene& s) {
        GameObject& canvas = sgtest::CanvasRoot(s);
        UIRect& r = PlacedElement(canvas, "Task", {100, 100}, {200, 200});
        r.gameObject().AddComponent<Image>()->sprite = "task:picture";
    });
    // This point was red in the first frame, so drawing the old upload again would fail here.
    EXPECT_TRUE(Close(At(f, 200, 290), Color{0, 1, 0, 1}));
}

TEST_F(DesktopWindowTest, DisabledButtonIsDimmedAndViewportsClip) {
    const FramePixels f = Render([&](Scene& s) {
        GameObject& canvas = sgtest::CanvasRoot(s);
        for (bool enabled : {true, false}) {
            // Both buttons have the same size and colour and differ only in interactable, so a
            // difference in brightness comes from that alone.
            UIRect& r =
                PlacedElement(canvas, enabled ? "On" : "Off", {enabled ? 100.0f : 400.0f, 100}, {200, 100});
            r.gameObject().AddComponent<Image>()->color = {0.9f, 0.7f, 0.2f, 1};
            r.gameObject().AddComponent<Button>()->interactable = enabled;
        }
        // A list in a viewport: the content is bigger than the viewport and must not show outside it.
        UIRect& view = PlacedElement(canvas, "View", {800, 200}, {200, 200});
        view.gameObject().AddComponent<ScrollContent>();
        // The content covers x 700 to 1100 and y 100 to 500, past all four sides of the viewport
        // at 800..1000 by 200..400. The two black samples below lie under the content but outside
        // the viewport, so they would be white without clipping.
        UIRect& content = PlacedElement(view.gameObject(), "Content", {-100, -100}, {400, 400});
        content.gameObject().AddComponent<Image>();
    });
    const Rgb on = At(f, 200, 150), off = At(f, 500, 150);
    EXPECT_TRUE(Close(on, {0.9f, 0.7f, 0.2f, 1}));
    // The enabled button's red is about 230, so the disabled one has to fall between 40 and about
    // 172.
    EXPECT_LT(off.r, on.r * 0.75) << "a button that cannot be pressed looks dimmer";
    EXPECT_GT(off.r, 40) << "but still shows";
    EXPECT_TRUE(IsWhite(At(f, 810, 210)) && IsWhite(At(f, 990, 390)));
    EXPECT_TRUE(Close(At(f, 790, 300), Color::Black()) && Close(At(f, 900, 410), Color::Black()))
        << "the viewport clips its content";
}

TEST_F(DesktopWindowTest, ParticleBurstsShowAtTheirEmitterBlendedTheirWay) {
    enum class Cover { None, Wall, PaneInFront, PaneBehind };
    struct Case {
        const char* name;
        bool additive, shown;
        Color color;
        Cover cover;
        // The pixel at the emitter: each channel at least lo and at most hi.
        Rgb lo, hi;
    };
    const Color bg{0.4f, 0.4f, 0.4f, 1};
    // Each range leaves out the wrong result. Additive red is 102 + 127 = 229, while blue adds
    // nothing and stays near 102. A half-white pane over smoke of 13 gives about 134; smoke drawn
    // over the pane would give 13, and a pane with no smoke behind it about 178.
    const Case cases[] = {
        // Smoke covers what is behind it, darker or lighter; fire only ever adds light.
        {"alpha blended smoke", false, true, {0.05f, 0.05f, 0.05f, 1}, Cover::None, {0, 0, 0}, {50, 50, 50}},
        {"additive fire", true, true, {0.5f, 0.25f, 0, 1}, Cover::None, {200, 140, 98}, {255, 255, 110}},
        {"hidden", false, false, {0.05f, 0.05f, 0.05f, 1}, Cover::None, {98, 98, 98}, {106, 106, 106}},
        {"behind a wall", false, true, {0.05f, 0.05f, 0.05f, 1}, Cover::Wall, {0, 120, 0}, {20, 255, 20}},
        // A see-through white pane, half covering: over the smoke behind it, under the smoke in
        // front of it.
        {"behind a pane",
         false,
         true,
         {0.05f, 0.05f, 0.05f, 1},
         Cover::PaneInFront,
         {90, 90, 90},
         {170, 170, 170}},
        {"before a pane", false, true, {0.05f, 0.05f, 0.05f, 1}, Cover::PaneBehind, {0, 0, 0}, {50, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FramePixels f = Render([&](Scene& s) {
            GameObject& eye = s.CreateObject("Camera");
            eye.tag = "MainCamera";
            // The camera looks along +z from 8 units back. A tilt of 8 degrees drops the view by
            // about 1.1 over that distance, which makes up for the height of 1 and brings the
            // burst near the middle.
            eye.localPosition = {0, 1, -8};
            eye.SetLocalEulerAngles({8, 0, 0});
            eye.AddComponent<Camera>()->backgroundColor = {bg.r, bg.g, bg.b};
            GameObject& fx = s.CreateObject("Burst");
            auto* ps = fx.AddComponent<ParticleSystem>();
            ps->burstCount = 40;
            ps->startSize = 1.2f;
            // Slow, large and long-lived particles are still gathered round the emitter on the
            // third frame, so the one pixel sampled there is covered.
            ps->startSpeed = 0.3f;
            ps->spreadAngle = 180;
            ps->startLifetime = 5;
            ps->startColor = c.color;
            ps->additive = c.additive;
            fx.SetActive(c.shown);
            if (c.cover == Cover::None) return;
            GameObject& cover = s.CreateObject("Cover");
            auto* m = cover.AddComponent<MeshRenderer>();
            if (c.cover == Cover::Wall) {
                cover.localPosition = {0, 0, -2};
                m->color = {0, 1, 0, 1};
            } else {
                // The camera is at z -8 and the burst at 0, so z -2 lies between them and z 2 lies
                // behind the burst.
                cover.localPosition = {0, 0, c.cover == Cover::PaneInFront ? -2.0f : 2.0f};
                cover.localScale = {6, 6, 1};
                m->shape = PrimitiveShape::Quad;
                m->color = {1, 1, 1, 0.5f};
            }
        });
        // The scene from Render is still the current one, so its camera can say where the emitter
        // fell on screen.
        const Vec3 p = Camera::Main()->WorldToScreenPoint({0, 0, 0});
        const Rgb px = At(f, static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_TRUE(px.r >= c.lo.r && px.g >= c.lo.g && px.b >= c.lo.b && px.r <= c.hi.r && px.g <= c.hi.g &&
                    px.b <= c.hi.b)
            << "at the emitter: " << px.r << "," << px.g << "," << px.b;
        EXPECT_TRUE(Close(At(f, 5, 715), bg)) << "far from it, the background";
    }
}

TEST_F(DesktopWindowTest, ShapesDrawWhereTheMainCameraSeesThem) {
    struct Case {
        PrimitiveShape shape;
        Vec3 position, scale;
        Color color;
    };
    // Colours are mostly full or empty channels, because only those two values are checked. The
    // negative x scale reverses the winding of the quad's triangles, so that row fails if a
    // mirrored shape is culled as a back face.
    const Case cases[] = {
        {PrimitiveShape::Cube, {-2.5f, 0, 0}, {1, 1, 1}, {1, 0, 0, 1}},
        {PrimitiveShape::Sphere, {2.5f, 0, 0}, {1, 1, 1}, {0, 1, 0, 1}},
        {PrimitiveShape::Capsule, {0, 1.8f, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1, 1}},
        {PrimitiveShape::Cylinder, {0, -1.6f, 0}, {0.5f, 0.4f, 0.5f}, {1, 1, 0, 1}},
        // Flat shapes show one side only; these face the camera (the plane from above).
        {PrimitiveShape::Quad, {4.2f, 2.2f, 0}, {1, 1, 1}, {0, 1, 1, 1}},
        {PrimitiveShape::Quad, {-4.2f, 2.2f, 0}, {-1, 1, 1}, {1, 0, 1, 1}},  // mirrored
        {PrimitiveShape::Plane, {-3, -4, 6}, {0.3f, 1, 0.3f}, {1, 0.5f, 0, 1}},
    };
    const Color bg{0.2f, 0.2f, 0.2f, 1};
    const FramePixels f = Render([&](Scene& s) {
        GameObject& eye = s.CreateObject("Camera");
        eye.tag = "MainCamera";
        eye.localPosition = {0, 1, -8};
        eye.SetLocalEulerAngles({8, 0, 0});
        eye.AddComponent<Camera>()->backgroundColor = {bg.r, bg.g, bg.b};
        for (size_t i = 0; i < std::size(cases); ++i) {
            GameObject& o = s.CreateObject("Shape" + std::to_string(i));
            o.localPosition = cases[i].position;
            o.localScale = cases[i].scale;
            auto* m = o.AddComponent<MeshRenderer>();
            m->shape = cases[i].shape;
            m->color = cases[i].color;
        }
    });
    const Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(Close(At(f, 5, 715), bg)) << "the background colour fills the rest";
    for (const Case& c : cases) {
        const Vec3 p = cam->WorldToScreenPoint(c.position);
        // A centre outside the frame has no pixel to read, so the test stops here before At is
        // called.
        ASSERT_TRUE(p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720) << static_cast<int>(c.shape);
        const Rgb px = At(f, static_cast<int>(p.x), static_cast<int>(p.y));
        const int channels[3] = {px.r, px.g, px.b};
        const float want[3] = {c.color.r, c.color.g, c.color.b};
        // Light changes how bright a full channel is, so it only has to pass 120, while an empty
        // one stays under 20. Yellow needs bright red and green and almost no blue. The plane's
        // half green is not checked.
        for (int k = 0; k < 3; ++k) {
            // Lit between the ambient light alone and full sun.
            if (want[k] == 1) {
                EXPECT_GT(channels[k], 120) << "shape " << static_cast<int>(c.shape) << " channel " << k;
            }
            if (want[k] == 0) {
                EXPECT_LT(channels[k], 20) << "shape " << static_cast<int>(c.shape) << " channel " << k;
            }
        }
    }
}

// Queues a focus event as the system would send it; the next Frame reads it. The window is found
// through the current GL context, so App() must have started first.
void PushFocus(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());  // the one window of the run
    SDL_PushEvent(&e);
}

TEST_F(DesktopWindowTest, GameTimeAndSoundsHoldWhileTheFocusIsAway) {
    Render([](Scene& s) { s.CreateObject("Empty"); });
    const double before = Time::time;
    PushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    for (int i = 0; i < 30; ++i) App()->Frame(kFrame);
    EXPECT_TRUE(App()->PausedForFocus());
    EXPECT_TRUE(App()->audio().Paused());
    EXPECT_TRUE(Engine::Paused());
    // Compared exactly, because not one of the 30 frames may add time.
    EXPECT_EQ(Time::time, before);  // from the very frame that read the event
    const double held = Time::time;

    // Also gives the focus back for the tests that follow, which share this App.
    PushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    for (int i = 0; i < 30; ++i) App()->Frame(kFrame);
    EXPECT_FALSE(App()->PausedForFocus());
    EXPECT_FALSE(App()->audio().Paused());
    // All 30 frames count, so the first must read the event before it moves the time; starting one
    // frame late would miss by a whole kFrame. The small tolerance is for rounding in the sum.
    EXPECT_NEAR(Time::time, held + 30 * kFrame, 1e-4);
}

TEST_F(DesktopWindowTest, EscAsksToGoBackAndF11SwitchesFullscreen) {
    auto key = [](SDL_Keycode k, bool repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    };
    // Handle is called directly, without the event queue or a Frame, so the result can be checked
    // straight away.
    App()->input().Handle(key(SDLK_ESCAPE, false));
    App()->input().Handle(key(SDLK_ESCAPE, true));  // a held key asks once
    EXPECT_EQ(AppShell::BacksWaiting(), 1);
    App()->input().Handle(key(SDLK_F11, false));
    EXPECT_TRUE(AppShell::Fullscreen());
    // The second press also leaves fullscreen off for later tests.
    App()->input().Handle(key(SDLK_F11, false));
    EXPECT_FALSE(AppShell::Fullscreen());
}

// The settings panel over the menu in each language: its title, the current language's button
// lit in brass, the rows read from the language's side. SANGAR_TEST_SHOTS=DIR keeps the pictures.
TEST_F(DesktopWindowTest, TheSettingsPanelDrawsInEachLanguage) {
    std::vector<FramePixels> shots;
    for (int lang : {TextPool::kPersian, TextPool::kEnglish, TextPool::kArabic}) {
        SCOPED_TRACE(lang);
        // The language is chosen before the menu is built, so the scene is made in it from the
        // start.
        TranslateMan::ChooseLanguage(lang);
        StartScene(BuildMenuScene, "MenuScene");
        // Opening the panel has to come between StartScene and the first frame, a step Render has
        // no place for, so its three-frame loop is repeated below.
        scene().FindComponent<SettingsPanel>(true)->Open();
        FramePixels shot;
        for (int i = 0; i < 3; ++i) {
            App()->Frame(kFrame);
            if (i == 2) shot = ReadFrame(Screen::Width(), Screen::Height());
            App()->window().Swap();
        }
        if (const char* dir = std::getenv("SANGAR_TEST_SHOTS"))
            WritePng(std::string(dir) + "/settings-" + TranslateMan::LanguageCode(lang) + ".png", shot);
        // The language row sits 1 unit below the card's middle; its buttons 104 apart around
        // x +120 from the middle, written for left to right.
        const float x = 120 + (lang - 1) * 104.0f;
        // A right-to-left language mirrors the row about the middle at 640. For language number 0,
        // x is 120 - 104 = 16, so the button is at 656, or at 624 when mirrored.
        const int px = static_cast<int>(640 + (style::RightToLeft() ? -x : x));
        EXPECT_TRUE(Close(At(shot, px, 359 + 20), style::kAccent, 12)) << "the current language is lit";
        // Picks the next language, going round after the last: number 2 leads to 0, whose x is 16.
        const float other = 120 + ((lang + 1) % 3 - 1) * 104.0f;
        const int po = static_cast<int>(640 + (style::RightToLeft() ? -other : other));
        EXPECT_TRUE(Close(At(shot, po, 359 + 20), style::kSecondary, 12)) << "another language is not";
        shots.push_back(shot);
    }
    // Three different titles: the panels are not the same picture.
    auto titleInk = [](const FramePixels& f) {
        // Counts the warm pixels, strong in red and weak in blue, in the strip that holds the
        // title. Two different counts prove two different pictures without a stored image to
        // compare with.
        int n = 0;
        for (int y = 560; y < 610; ++y)
            for (int x = 440; x < 840; ++x) n += At(f, x, y).r > 150 && At(f, x, y).b < 120;
        return n;
    };
    EXPECT_GT(titleInk(shots[0]), 100);
    EXPECT_NE(titleInk(shots[0]), titleInk(shots[1]));
    EXPECT_NE(titleInk(shots[1]), titleInk(shots[2]));
}

// A window wider than the widest shape the game is laid out for: the game is drawn in its
// middle at 19.5:9 and the sides are black; a screenshot holds the game alone.
TEST_F(DesktopWindowTest, AWindowWiderThanTheGameShowsBlackBarsAtItsSides) {
    // 2000 by 720 is wider than 19.5:9. The game gets 720 * 19.5 / 9 = 1560 pixels, which leaves
    // (2000 - 1560) / 2 = 220 for each bar.
    SDL_SetWindowSize(App()->window().Handle(), 2000, 720);
    StartScene([](Scene& s) {
        GameObject& canvas = sgtest::CanvasRoot(s);
        UIRect& all = PlacedElement(canvas, "All", {0, 0}, {1560, 720});
        all.gameObject().AddComponent<Image>()->color = Color::White();
    });
    FramePixels window, game;
    for (int i = 0; i < 3; ++i) {
        App()->Frame(kFrame);
        if (i == 2) {
            window = ReadFrame(App()->window().DrawableWidth(), App()->window().DrawableHeight());
            // The same frame is read twice: first the whole drawable with its bars, then the game
            // alone, starting 220 pixels in.
            game = ReadFrame(Screen::Width(), Screen::Height(), 220, 0);
        }
        App()->window().Swap();
    }
    const int drawable = App()->window().DrawableWidth();
    // The size is put back before any check or skip can leave the test; otherwise SetUp would skip
    // the window tests that follow. The Frame after it lets the app take up the new size.
    SDL_SetWindowSize(App()->window().Handle(), 1280, 720);
    App()->Frame(kFrame);
    if (drawable != 2000) GTEST_SKIP() << "the window did not take the width of 2000 (" << drawable << ")";
    EXPECT_EQ(Screen::Width(), 1280);  // back to 16:9, no bars
    EXPECT_EQ(window.width, 2000);
    // The left bar covers x 0 to 219 and the right one starts at 1780. The white samples at 230
    // and 1770 are about 10 pixels inside the game's edges.
    EXPECT_TRUE(Close(At(window, 100, 360), Color::Black()));
    EXPECT_TRUE(IsWhite(At(window, 230, 360)));
    EXPECT_TRUE(IsWhite(At(window, 1770, 360)));
    EXPECT_TRUE(Close(At(window, 1900, 360), Color::Black()));
    EXPECT_EQ(game.width, 1560);
    // Pixel 5, 5 of the game is 225, 5 of the window. Read from the window's corner instead, it
    // would be in the black bar.
    EXPECT_TRUE(IsWhite(At(game, 5, 5)));
}

}  // namespace
#endif
