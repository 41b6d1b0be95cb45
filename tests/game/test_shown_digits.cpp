// The numbers a player reads on a Persian or Arabic screen are written in that language's digits,
// those the server sends (dates, ranks, scores) as well as the game's own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "city/TopGameMan.h"
#include "navigation/SceneIndex.h"
#include "online/HubFixture.h"
#include "platform/device/Settings.h"
#include "platform/ui/Text.h"
#include "scenekit/TextPool.h"

using namespace sg;

namespace {

class ShownDigits : public sgtest::HubFixture {};

// Looks at single bytes. That is enough for UTF-8 text: the bytes of a Persian or Arabic digit all
// lie above the ASCII range, so none can be taken for '0' to '9'.
bool HasLatinDigit(const std::string& s) {
    for (const char c : s)
        if (c >= '0' && c <= '9') return true;
    return false;
}

TEST_F(ShownDigits, NumbersOnRightToLeftScreensUseTheLanguagesDigits) {
    struct Case {
        const char* what;
        int scene;
        std::function<void()> reach;  // brings the scene to the moment, after it opened
        const char* path;
        const char* fa;  // what the text shows in Persian
    };
    // A null `reach` means the text is already there once the scene has opened. The rank and score
    // cases need the league shown first.
    const Case cases[] = {
        {"the experience an upgrade gave", CityScene,
         [this] {
             auto* top = scene().FindComponent<TopGameMan>(true);
             top->lastUpgradeExp = 200;
             top->ShowHelper();
         },
         "/Canvas/LevelUpHelper/Title", "تجربه +۲۰۰ (۰ از ۱۰۰۰)"},
        {"the task strip's one more view", CityScene, nullptr,
         "/Canvas/Games/Card/Community/TaskBar/AddView/Label", "+۱"},
        {"an operation's date from the server", SookhtScene, nullptr, "/Canvas/Menu/List/Content/Row00/Date",
         "۱۴۰۴/۰۱/۰۱"},
        {"an operation's title from the server", SookhtScene, nullptr,
         "/Canvas/Menu/List/Content/Row00/Title", "op۱"},
        {"a rank from the server", SookhtScene, [this] { ranks().ShowLeague(); },
         "/Canvas/League/Card/List/Content/Row01/Pos", "۲"},
        {"a score from the server", SookhtScene, [this] { ranks().ShowLeague(); },
         "/Canvas/League/Card/List/Content/Row01/Score", "۷۵"},
        {"the league's own score before the list comes", MenuScene, nullptr, "/Canvas/League/Card/Scores",
         "۰"},
    };
    // Both languages must be free of Latin digits, but the exact text is compared in Persian only.
    for (const char* lang : {"fa", "ar"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(lang) + ": " + c.what);
            Fresh();
            // The language and the server's answers are set after the fresh start and before the
            // load, so that the scene opens with them in place.
            Settings::Override("lang", lang);
            net->AnswerBody("GetAllTasks3.php", sgtest::OperationsBody({{.id = 1, .posX = 1}}));
            // The Row01 cases read the second entry, index 1: its score "75" has to come out in
            // Persian digits.
            net->AnswerBody("ZimoGetUsersRanks.php",
                            R"({"arrId,0":4,"arrName,0":"ali","arrGroup,0":"1","arrScore,0":"90",)"
                            R"("arrId,1":2,"arrName,1":"sara","arrGroup,1":"2","arrScore,1":"75"})");
            Scenes::Load(c.scene);
            Frames(3);
            // Frames run before this step so the scene has opened, and again after it so the
            // change has reached the text.
            if (c.reach) c.reach();
            Frames(3);
            const GameObject* o = scene().FindPath(c.path);
            ASSERT_NE(o, nullptr);
            const std::string shown = o->GetComponent<Text>()->text;
            EXPECT_FALSE(HasLatinDigit(shown)) << shown;
            // Wrapped in a string to compare the letters; two plain char pointers would compare
            // addresses.
            if (std::string(lang) == "fa") {
                EXPECT_EQ(shown, c.fa);
            }
        }
    }
}

}  // namespace
