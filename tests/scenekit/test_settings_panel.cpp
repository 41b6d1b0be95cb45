// The settings panel that every scene carries: its values kept in the preferences across starts,
// a new language reloading the scene in its texts and direction with the saved values unchanged,
// and the player's back (Esc) closing the topmost panel or going the scene's way back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Time.h"
#include "platform/device/AppShell.h"
#include "platform/device/Prefs.h"
#include "platform/device/Settings.h"
#include "platform/device/Vibration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/InputHold.h"
#include "scenekit/PopupPanel.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneLink.h"
#include "scenekit/SceneUi.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"

using namespace sg;

namespace {

class SettingsPanelTest : public sgtest::EngineFixture {
  protected:
    // A small scene: a canvas with two popups (the second drawn over the first) and the settings
    // panel whose way back loads scene 5.
    void StartSmallScene() {
        StartScene([this](Scene& s) {
            GameObject& canvas = ui::Canvas(s, "Canvas");
            link_ = s.CreateObject("SceneLink").AddComponent<SceneLink>();
            for (const char* name : {"First", "Second"}) {
                GameObject* card = nullptr;
                GameObject& popup = kit::Popup(canvas, name, {300, 200}, card);
                // The scene's close button hides its panel and counts the presses.
                ui::ButtonWithLabel(*card, "Close", "x", {0, -60}, {100, 40}, style::kAccent, 20,
                                    style::kText, false)
                    .onClickFn.push_back([this, &popup] {
                        popup.SetActive(false);
                        ++closePresses_;
                    });
            }
            kit::AddSettingsPanel(s, link_, "LoadScene", {"5"});
        });
    }
    SettingsPanel& settings() { return *scene().FindComponent<SettingsPanel>(true); }
    GameObject& Path(const std::string& p) {
        GameObject* o = scene().FindPath(p);
        EXPECT_NE(o, nullptr) << p;
        return *o;
    }
    void PressEsc() {
        AppShell::RequestBack();
        Step();
    }

    SceneLink* link_ = nullptr;
    int closePresses_ = 0;
};

TEST_F(SettingsPanelTest, ChangesAreKeptAndComeBackAtTheNextStart) {
    StartSmallScene();
    EXPECT_FLOAT_EQ(AppShell::MusicVolume(), 1);
    EXPECT_FALSE(AppShell::Fullscreen());
    EXPECT_TRUE(Vibration::Enabled());

    settings().Open();
    // The music slider is dragged: the volume follows each step, and the file is written once
    // the press ends.
    Slider& music = *settings().musicSlider->GetComponent<Slider>();
    music.SetValue(0.25f);
    EXPECT_FLOAT_EQ(AppShell::MusicVolume(), 0.25f);
    settings().SetSound(0.6f);
    settings().ToggleFullscreen();
    settings().ToggleVibration();
    Step();
    EXPECT_FALSE(Vibration::Enabled());
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::Count(), 0);  // switched off: the motor is not asked

    Restart();
    SettingsPanel::Restore();
    EXPECT_FLOAT_EQ(AppShell::MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(AppShell::SoundVolume(), 0.6f);
    EXPECT_TRUE(AppShell::Fullscreen());
    EXPECT_FALSE(Vibration::Enabled());
    // A scene opening restores them too, and the panel shows them.
    Restart();
    StartSmallScene();
    EXPECT_FLOAT_EQ(AppShell::SoundVolume(), 0.6f);
    EXPECT_FLOAT_EQ(settings().soundSlider->GetComponent<Slider>()->value(), 0.6f);
    EXPECT_EQ(kit::TextOf(settings().vibrationButton.Get()), "خاموش");
    EXPECT_EQ(kit::TextOf(settings().fullscreenButton.Get()), "روشن");
}

TEST_F(SettingsPanelTest, KeptValuesOutOfRangeFallBackToTheirDefaults) {
    const struct {
        const char* key;
        float value;
    } cases[] = {
        {SettingsPanel::kMusicPref, 7.5f}, {SettingsPanel::kMusicPref, -1}, {SettingsPanel::kSoundPref, NAN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        Restart();
        Prefs::SetFloat(c.key, c.value);
        SettingsPanel::Restore();
        EXPECT_FLOAT_EQ(AppShell::MusicVolume(), 1);
        EXPECT_FLOAT_EQ(AppShell::SoundVolume(), 1);
    }
    // A kept text where a number belongs reads as absent.
    Restart();
    Prefs::SetString(SettingsPanel::kVibrationPref, "off");
    SettingsPanel::Restore();
    EXPECT_TRUE(Vibration::Enabled());
}

TEST_F(SettingsPanelTest, EscClosesTheTopmostPanelThenGoesBack) {
    StartSmallScene();
    Path("/Canvas/First").SetActive(true);
    Path("/Canvas/Second").SetActive(true);
    settings().Open();

    PressEsc();  // the settings, on the highest canvas
    EXPECT_FALSE(settings().IsOpen());
    EXPECT_TRUE(Path("/Canvas/Second").activeSelf());
    PressEsc();  // the later of the two scene popups, through its own close button
    EXPECT_FALSE(Path("/Canvas/Second").activeSelf());
    EXPECT_TRUE(Path("/Canvas/First").activeSelf());
    EXPECT_EQ(closePresses_, 1);
    PressEsc();
    EXPECT_FALSE(Path("/Canvas/First").activeSelf());
    EXPECT_EQ(closePresses_, 2);
    EXPECT_EQ(Scenes::ActiveIndex(), kTestScene);
    EXPECT_FALSE(Scenes::LoadPending());
}

TEST_F(SettingsPanelTest, EscWithNothingOpenGoesTheScenesWayBack) {
    Scenes::Register(5, "Five");
    StartSmallScene();
    PressEsc();
    Step();
    EXPECT_EQ(Scenes::ActiveIndex(), 5);
}

// A panel without a close button waits for the player's choice: Esc leaves it and does nothing
// else. Two presses in one frame count as two.
TEST_F(SettingsPanelTest, APanelWithoutACloseButtonHoldsTheBack) {
    Scenes::Register(5, "Five");
    StartScene([](Scene& s) {
        GameObject& canvas = ui::Canvas(s, "Canvas");
        GameObject* card = nullptr;
        kit::Popup(canvas, "Reward", {300, 200}, card).SetActive(true);
        auto* link = s.CreateObject("SceneLink").AddComponent<SceneLink>();
        kit::AddSettingsPanel(s, link, "LoadScene", {"5"});
    });
    AppShell::RequestBack();
    AppShell::RequestBack();
    Frames(2);
    EXPECT_TRUE(scene().FindPath("/Canvas/Reward")->activeSelf());
    EXPECT_EQ(Scenes::ActiveIndex(), kTestScene);
    EXPECT_EQ(AppShell::BacksWaiting(), 0);
}

// While a battle holds the scene, Esc and the settings button ask whether to leave it (with its
// cost, game time standing still until the answer) instead of going the scene's way back or
// opening the settings; the language waits. With an outcome on screen nothing of the panel goes
// on: the settings button is away, Esc does nothing and the language still waits.
TEST_F(SettingsPanelTest, ABattleIsLeftOnlyThroughItsQuestionAndAnOutcomeHoldsEverything) {
    Scenes::Register(5, "Five");
    StartSmallScene();
    const int language = style::Language();
    int left = 0;
    kit::InputHold battle(kit::HoldKind::Battle);
    battle.SetLeave("it costs a building", [&] { ++left; });
    battle.Take(scene());
    Time::timeScale = 0.5f;  // a slow motion of the battle's own

    struct Way {
        const char* name;
        std::function<void()> ask;
    } ways[] = {{"Esc", [&] { PressEsc(); }}, {"the settings button", [&] { settings().Open(); }}};
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        w.ask();
        EXPECT_TRUE(Path("/SettingsCanvas/LeaveBattle").activeSelf());
        EXPECT_FALSE(Path("/SettingsCanvas/Settings").activeSelf());
        EXPECT_EQ(kit::TextOf(&Path("/SettingsCanvas/LeaveBattle/Card/Cost")), "it costs a building");
        EXPECT_FLOAT_EQ(Time::timeScale, 0);
        PressEsc();  // back from the question is staying
        EXPECT_FALSE(Path("/SettingsCanvas/LeaveBattle").activeSelf());
        EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    }
    // The settings from the question: the language is refused with a word why.
    settings().AskToLeave();
    Path("/SettingsCanvas/LeaveBattle/Card/Settings").GetComponent<Button>()->Click();
    settings().SetLanguage((language + 1) % 3);
    EXPECT_EQ(style::Language(), language);
    EXPECT_TRUE(Path("/SettingsCanvas/Settings/Card/LanguageNotice").activeSelf());
    settings().Close();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    settings().AskToLeave();
    Path("/SettingsCanvas/LeaveBattle/Card/Leave").GetComponent<Button>()->Click();
    EXPECT_EQ(left, 1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    Step();
    EXPECT_FALSE(Scenes::LoadPending());

    // The outcome shows.
    battle.Release();
    kit::InputHold outcome(kit::HoldKind::Outcome);
    outcome.Take(scene());
    Step();
    EXPECT_FALSE(Path("/SettingsCanvas/SettingsButton").activeSelf());
    settings().Open();
    PressEsc();
    settings().SetLanguage((language + 1) % 3);
    Step();
    EXPECT_FALSE(Path("/SettingsCanvas/Settings").activeSelf());
    EXPECT_FALSE(Path("/SettingsCanvas/LeaveBattle").activeSelf());
    EXPECT_EQ(style::Language(), language);
    EXPECT_EQ(Scenes::ActiveIndex(), kTestScene);
    // Its own exit done, the panel is the player's again.
    outcome.Release();
    Step();
    EXPECT_TRUE(Path("/SettingsCanvas/SettingsButton").activeSelf());
    PressEsc();
    Step();
    EXPECT_EQ(Scenes::ActiveIndex(), 5);
}

// The real scenes: Esc in the menu opens the settings (it has nowhere to go back to); in the
// others it closes what is open, then goes to the menu.
class SceneSettingsTest : public sgtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterSceneTable();
    }
    void Open(int index, int frames = 3) {
        Scenes::Load(index);
        Frames(frames);
        ASSERT_EQ(Scenes::ActiveIndex(), index);
    }
    SettingsPanel& settings() { return *scene().FindComponent<SettingsPanel>(true); }
};

TEST_F(SceneSettingsTest, EscInTheMenuOpensTheSettingsAndTheMenuBarReachesThem) {
    Open(MenuScene);
    AppShell::RequestBack();
    Step();
    EXPECT_TRUE(settings().IsOpen());
    AppShell::RequestBack();
    Step();
    EXPECT_FALSE(settings().IsOpen());

    // The menu bar opens, and its settings button opens the panel.
    ASSERT_TRUE(scene().FindPath("/Canvas/MenuButton")->GetComponent<Button>()->Click());
    ASSERT_TRUE(scene().FindPath("/Canvas/MenuBar/Settings")->GetComponent<Button>()->Click());
    EXPECT_TRUE(settings().IsOpen());
    // Esc closes the settings, then the menu bar under them, then opens the settings again.
    for (bool barOpen : {true, false}) {
        AppShell::RequestBack();
        Step();
        EXPECT_FALSE(settings().IsOpen());
        EXPECT_EQ(scene().FindPath("/Canvas/MenuBar")->activeSelf(), barOpen);
    }
    AppShell::RequestBack();
    Step();
    EXPECT_TRUE(settings().IsOpen());
    EXPECT_EQ(Scenes::ActiveIndex(), MenuScene);
}

TEST_F(SceneSettingsTest, EscInTheOtherScenesGoesBackToTheMenu) {
    for (int index : {WordScene, CityScene, StoreScene, AttackScene}) {
        SCOPED_TRACE(Scenes::NameOf(index));
        Open(index);
        settings().Open();
        AppShell::RequestBack();
        Step();
        EXPECT_FALSE(settings().IsOpen());
        EXPECT_EQ(Scenes::ActiveIndex(), index);
        AppShell::RequestBack();
        Frames(2);
        EXPECT_EQ(Scenes::ActiveIndex(), MenuScene);
    }
}

// What the save store holds, value by value.
std::map<std::string, std::string> SavedValues() {
    std::map<std::string, std::string> out;
    for (const char* name :
         {"money", "gold", "glory", "energy", "level", "exp", "buildings_levels", "wordGameLevel"})
        if (std::optional<std::string>* v = SaveAndLoad::Find(name); v && *v) out[name] = **v;
    return out;
}

TEST_F(SceneSettingsTest, ANewLanguageOpensTheSameSceneInItsTextsAndDirection) {
    const struct {
        int scene;
        int texts;  // the scene's table of fixed labels
    } cases[] = {{MenuScene, TextPool::kMenuTexts},
                 {CityScene, TextPool::kCityTexts},
                 {WordScene, TextPool::kWordTexts}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Scenes::NameOf(c.scene));
        NewInstall();
        RegisterSceneTable();
        Open(c.scene, 30);
        const std::map<std::string, std::string> saved = SavedValues();
        for (int lang : {TextPool::kEnglish, TextPool::kArabic, TextPool::kPersian}) {
            SCOPED_TRACE(lang);
            settings().SetLanguage(lang);
            Frames(2);
            ASSERT_EQ(Scenes::ActiveIndex(), c.scene);
            EXPECT_EQ(style::Language(), lang);
            EXPECT_EQ(TranslateMan::ChosenLanguage(), lang);
            const TranslateMan& tm = *scene().FindComponent<TranslateMan>(true);
            EXPECT_EQ(tm.LangType, lang);
            // The scene's fixed labels are written in the new language's texts.
            for (const TextPool::LabelSlot& slot : TextPool::FixedLabels(c.texts)) {
                const Text* t =
                    tm.allTexts[slot.label] ? tm.allTexts[slot.label]->GetComponent<Text>() : nullptr;
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->text, TextPool::ForLanguage(lang)[slot.pool]);
            }
            // The scene kit's parts read in the language's direction.
            const bool rtl = lang != TextPool::kEnglish;
            EXPECT_EQ(style::RightToLeft(), rtl);
            for (const Text* t : settings().panel->GetComponentsInChildren<Text>(true))
                EXPECT_EQ(t->rightToLeft, rtl) << t->gameObject().Path();
            EXPECT_TRUE(settings().IsOpen());  // opened again where the player made the change
            EXPECT_EQ(SavedValues(), saved);
        }
    }
    // The choice outlives the process, over the build's language.
    Restart();
    Settings::Override("lang", "en");
    EXPECT_EQ(style::Language(), TextPool::kPersian);
    TranslateMan::ChooseLanguage(-1);
    EXPECT_EQ(style::Language(), TextPool::kEnglish);
}

TEST_F(SceneSettingsTest, AnUnknownKeptLanguageFallsBackToTheBuildsOnce) {
    Prefs::SetString(TranslateMan::kLanguagePref, "xx");
    Settings::Override("lang", "ar");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(style::Language(), TextPool::kArabic);
    int reports = 0;
    for (const std::string& line : Log::Lines())
        reports += line.find("unknown language xx") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
