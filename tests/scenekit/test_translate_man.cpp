// The language of the build as the text manager reads it from the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/device/Settings.h"
#include "scenekit/TranslateMan.h"

using namespace sg;

namespace {

class BuildLanguageTest : public sgtest::EngineFixture {
  protected:
    static int Reports(const std::string& lang) {
        const std::vector<std::string> lines = Log::Lines();
        return static_cast<int>(
            std::count(lines.begin(), lines.end(), "settings: unknown language " + lang + "; using fa"));
    }
};

TEST_F(BuildLanguageTest, KnownNamesAndNumbersPickTheirLanguageQuietly) {
    const struct {
        const char* lang;
        int expected;
    } cases[] = {{"fa", 0}, {"0", 0}, {"en", 1}, {"1", 1}, {"ar", 2}, {"2", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        Settings::Override("lang", c.lang);
        EXPECT_EQ(TranslateMan::BuildLanguage(), c.expected);
    }
    EXPECT_TRUE(Log::Lines().empty());
}

// Every label built asks for the language, so a bad setting is reported once per value, not once
// per label; a fresh process reports it again.
TEST_F(BuildLanguageTest, AnUnknownValueIsReportedOncePerValuePerProcess) {
    Settings::Override("lang", "xx");
    for (int i = 0; i < 130; ++i) EXPECT_EQ(TranslateMan::BuildLanguage(), 0);
    EXPECT_EQ(Reports("xx"), 1);

    Settings::Override("lang", "3");
    EXPECT_EQ(TranslateMan::BuildLanguage(), 0);
    Settings::Override("lang", "xx");
    EXPECT_EQ(TranslateMan::BuildLanguage(), 0);
    EXPECT_EQ(Reports("3"), 1);
    EXPECT_EQ(Reports("xx"), 1);
    EXPECT_EQ(Log::Lines().size(), 2u);

    Restart();
    Settings::Override("lang", "xx");
    EXPECT_EQ(TranslateMan::BuildLanguage(), 0);
    EXPECT_EQ(Reports("xx"), 1);
}

}  // namespace
