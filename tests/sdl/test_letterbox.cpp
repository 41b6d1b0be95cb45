#ifdef SANGAR_DESKTOP_TESTS
// The desktop window's black bars: the game takes the part of the window its layout is made for
// (4:3 to 19.5:9 sideways), centred, and the pointer is measured from the game's corner; a press
// on a bar presses nothing.
#include <SDL.h>

#include <string>
#include <vector>

#include "DesktopTest.h"
#include "platform/input/Input.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/sdl/Letterbox.h"

using namespace sg;
using namespace sg::desktop;

namespace {

TEST(Letterbox, TheGameTakesTheShapesItIsLaidOutForAndBarsTheRest) {
    struct Case {
        const char* what;
        int width, height;
        PixelBox game;
    };
    const std::vector<Case> cases = {
        {"16:9", 1280, 720, {0, 0, 1280, 720}},
        {"a phone's 19.5:9, the widest", 2532, 1170, {0, 0, 2532, 1170}},
        {"4:3, the squarest", 960, 720, {0, 0, 960, 720}},
        {"wider than 19.5:9: bars at the sides", 2000, 720, {220, 0, 1560, 720}},
        {"squarer than 4:3: bars above and below", 800, 760, {0, 80, 800, 600}},
        {"square", 720, 720, {0, 90, 720, 540}},
        {"taller than wide: taken whole, for the turn-your-phone cover", 390, 844, {0, 0, 390, 844}},
        {"a sliver", 5000, 1, {2499, 0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LetterboxFor(c.width, c.height), c.game);
    }
}

class LetterboxInputTest : public sgtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartScene([](Scene&) {});
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    DesktopInput input;
};

TEST_F(LetterboxInputTest, ThePointerIsMeasuredFromTheGamesCornerAndABarPressesNothing) {
    // A window twice as wide as tall, at twice the density: the game is 1560x720 pixels in the
    // middle of 2000x720, 220 pixels of bar at each side.
    GameArea::Follow(2000, 720);
    input.SetSizes(1000, 360, 2000, 720);
    EXPECT_EQ(input.FromWindowPoint(110, 0), (Vec2{1, 719}));
    EXPECT_EQ(input.FromWindowPoint(500, 180), (Vec2{781, 359}));

    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 50, 180));  // on the left bar
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 50, 180));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 180));  // on the game
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{781, 359}));
    Step();  // touch 0 follows the mouse a frame later
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 500, 180));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
#endif
