// The main menu on the real menu scene: guidance hints by stage, where each button leads, the
// outside links, the text manager's labels and the message popup's timing.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "game/SceneTable.h"
#include "navigation/MainMenuMan.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scenekit/MassageMan.h"
#include "scenekit/ModalPanel.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"

using namespace sg;

namespace {

// The helpers look the menu or button up in whatever scene is open at that moment, because a load
// replaces the scene. A test puts saved state and settings in place first, then calls OpenMenu,
// then clicks.
class MainMenuTest : public sgtest::EngineFixture {
  protected:
    // Load only files a request, and the scene changes during the next frame, so without the Step
    // the helpers would still see the scene from before. The table is registered first because
    // Load finds the scene by its index there.
    void OpenMenu() {
        RegisterSceneTable();
        Scenes::Load(MenuScene);
        Step();
    }
    MainMenuMan& menu() { return *scene().FindComponent<MainMenuMan>(true); }
    // ActiveInHierarchy is also false when a parent is hidden, so this tells what the player sees
    // and not just the hint's own flag.
    bool HintShown(int i) { return menu().Helpers[i]->ActiveInHierarchy(); }
    std::vector<bool> Hints() { return {HintShown(0), HintShown(1), HintShown(2)}; }
    // Click has to return true, so a button that refuses the press fails here with its path. The
    // ASSERT macros leave only this helper, not the calling test, which runs on after a failed
    // click.
    void Click(const std::string& path) {
        GameObject* obj = scene().FindPath(path);
        ASSERT_NE(obj, nullptr) << path;
        ASSERT_TRUE(obj->GetComponent<Button>()->Click()) << path;
    }
    // Runs the frame in which a requested load takes effect and returns the new scene's index.
    int SceneAfterStep() {
        Step();
        return Scenes::ActiveIndex();
    }
    static std::optional<std::string> SavedStage() {
        // HelperState is static and still holds what the menu or the test last put there. Clearing
        // it before loading makes the answer come from the save, so a stage changed in memory but
        // never saved is caught.
        SaveAndLoad::HelperState.reset();
        SaveAndLoad::LoadHelperState();
        return SaveAndLoad::HelperState;
    }
};

TEST_F(MainMenuTest, FirstRunWritesStageZeroAndShowsHintZero) {
    OpenMenu();
    EXPECT_EQ(SavedStage(), "0");
    EXPECT_EQ(Hints(), (std::vector<bool>{true, false, false}));
}

// Stages 0 to 2 each show the hint with their own number. Stage 3, an empty stage and one that is
// not a number show none, and the stored text must come back unchanged, so "x" is still "x" after
// the menu has started.
TEST_F(MainMenuTest, HintFollowsTheSavedStage) {
    struct Case {
        const char* stage;
        std::vector<bool> hints;
    } cases[] = {
        {"0", {true, false, false}},  {"1", {false, true, false}}, {"2", {false, false, true}},
        {"3", {false, false, false}}, {"", {false, false, false}}, {"x", {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        NewInstall();
        SaveAndLoad::HelperState = c.stage;
        SaveAndLoad::SaveHelperState();
        SaveAndLoad::HelperState.reset();
        OpenMenu();
        EXPECT_EQ(Hints(), c.hints);
        EXPECT_EQ(SavedStage(), c.stage);  // starting the menu never rewrites a present stage
    }
}

// The stage becomes the larger of its present value and 2: "0" and "1" turn into "2", while "3"
// stays "3". The last row also shows that a kept stage keeps its text, since a clamped number
// written back would differ from 99999999999.
TEST_F(MainMenuTest, HubFromTheMenuLiftsEarlyStagesToTwo) {
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {{"0", "2"},
                 {"1", "2"},
                 {"2", "2"},
                 {"3", "3"},
                 // Beyond 32 bits a stage saturates: a large stage never restarts the guidance.
                 {"99999999999", "99999999999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        NewInstall();
        SaveAndLoad::HelperState = c.before;
        SaveAndLoad::SaveHelperState();
        OpenMenu();
        Click("/Canvas/Menu/Hub");
        // The stage is saved in the same step as the load request.
        EXPECT_EQ(SavedStage(), c.after);
        // This is read before SceneAfterStep because the menu is there only until the load takes
        // effect in that frame.
        EXPECT_TRUE(menu().gg_loading->ActiveInHierarchy());
        EXPECT_EQ(SceneAfterStep(), SookhtScene);
    }
}

// Unlike the hub, which lifts a stage to 2, the donation page ends the guidance: at stage 3 no
// hint is shown. The stage is checked straight after the click, with no frame run in between.
TEST_F(MainMenuTest, DonationPageSetsStageThreeFromAnyStage) {
    for (const char* before : {"0", "1", "2"}) {
        SCOPED_TRACE(before);
        NewInstall();
        SaveAndLoad::HelperState = before;
        SaveAndLoad::SaveHelperState();
        OpenMenu();
        Click("/Canvas/Menu/Donate");
        EXPECT_EQ(SavedStage(), "3");
        EXPECT_TRUE(menu().gg_donate->ActiveInHierarchy());
        EXPECT_FALSE(menu().gg_Menu->ActiveInHierarchy());
        // activeSelf reads the hint's own flag, so a hidden parent cannot make this pass by
        // itself.
        EXPECT_FALSE(menu().Helpers[2]->activeSelf());
        Click("/Canvas/Donate/Back");
        EXPECT_FALSE(menu().gg_donate->ActiveInHierarchy());
        EXPECT_TRUE(menu().gg_Menu->ActiveInHierarchy());
    }
}

// Three of the buttons show the loading panel while the load is pending, and the other two go
// without it.
TEST_F(MainMenuTest, EachButtonLoadsItsScene) {
    struct Case {
        const char* button;
        int scene;
        bool loadingShown;
    } cases[] = {
        {"/Canvas/Menu/WordGame", WordScene, true}, {"/Canvas/Menu/City", CityScene, true},
        {"/Canvas/Menu/Hub", SookhtScene, true},    {"/Canvas/Menu/Defence", DefenceScene, false},
        {"/Canvas/Menu/Store", StoreScene, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        NewInstall();
        OpenMenu();
        Click(c.button);
        EXPECT_EQ(Scenes::ActiveIndex(), MenuScene);  // the load waits for the next frame
        EXPECT_EQ(menu().gg_loading->activeSelf(), c.loadingShown);
        EXPECT_EQ(SceneAfterStep(), c.scene);
        // A scene that is not built yet shows its name and a way back.
        if (scene().FindPath("/Canvas/Back")) {
            Click("/Canvas/Back");
            EXPECT_EQ(SceneAfterStep(), MenuScene);
        }
    }
}

TEST_F(MainMenuTest, PanelsShowAndHide) {
    OpenMenu();
    EXPECT_FALSE(menu().GG_LEAGUE->activeSelf());
    Click("/Canvas/Menu/League");
    EXPECT_TRUE(menu().GG_LEAGUE->activeSelf());
    Click("/Canvas/League/Card/Close");
    EXPECT_FALSE(menu().GG_LEAGUE->activeSelf());
    Click("/Canvas/MenuButton");
    EXPECT_TRUE(menu().gg_menuBar->activeSelf());
    Click("/Canvas/MenuBar/Close");
    EXPECT_FALSE(menu().gg_menuBar->activeSelf());
}

// A panel in front of the menu lies over a dimmer that covers the whole screen, and its own back
// is opaque enough that the bright tiles do not read through; its buttons sit on the panel.
TEST_F(MainMenuTest, PanelsInFrontAreOpaqueOverADimmer) {
    for (const char* lang : {"fa", "en"}) {
        SCOPED_TRACE(lang);
        NewInstall();
        Settings::Override("lang", lang);
        OpenMenu();
        struct Case {
            const char* name;
            void (MainMenuMan::*show)();
            const ObjectRef MainMenuMan::*shown;
            const char* back;  // the panel's back, a child of the dimmer
        };
        const Case cases[] = {
            {"league", &MainMenuMan::ShowGG_LEAGUE, &MainMenuMan::GG_LEAGUE, "Card"},
            {"menu bar", &MainMenuMan::ShowMenuBar, &MainMenuMan::gg_menuBar, "Panel"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            (menu().*c.show)();
            Run(ModalPanel::kOpenSeconds);  // the panel fades in as it opens
            GameObject& dimmer = *(menu().*c.shown);
            ASSERT_TRUE(dimmer.ActiveInHierarchy());
            const Image* dim = dimmer.GetComponent<Image>();
            ASSERT_NE(dim, nullptr);
            EXPECT_GE(dim->color.a, 0.5f);
            EXPECT_EQ(dimmer.GetComponent<UIRect>()->ScreenRect(),
                      (Rect{0, 0, float(Screen::Width()), float(Screen::Height())}));
            GameObject* back = dimmer.FindChild(c.back);
            ASSERT_NE(back, nullptr);
            ASSERT_NE(back->GetComponent<Image>(), nullptr);
            EXPECT_GE(back->GetComponent<Image>()->color.a, 0.95f);
            const Rect panel = back->GetComponent<UIRect>()->ScreenRect();
            for (Button* b : dimmer.GetComponentsInChildren<Button>(true)) {
                const Rect r = b->gameObject().GetComponent<UIRect>()->ScreenRect();
                // For an upright rectangle, two opposite corners inside the panel mean that all of
                // it is inside. Hidden buttons are measured too, as the search above includes
                // them.
                EXPECT_TRUE(panel.Contains(r.Min()) && panel.Contains(r.Max())) << b->gameObject().Path();
            }
        }
    }
}

// The addresses for rating, the game page and other games are built around package_id, while the
// rest are taken whole from their link settings. The overrides come before OpenMenu, so they are
// in place whenever the menu reads them.
TEST_F(MainMenuTest, OutsideLinksComeFromSettings) {
    Settings::Override("package_id", "org.example.sangar");
    Settings::Override("link_group", "https://example.org/group");
    Settings::Override("link_channel", "https://example.org/channel");
    Settings::Override("link_support", "https://example.org/support");
    Settings::Override("link_donation", "https://example.org/donate");
    OpenMenu();
    struct Case {
        const char* button;
        const char* url;
    } cases[] = {
        {"/Canvas/MenuBar/Channel", "https://example.org/channel"},
        {"/Canvas/MenuBar/SupportChannel", "https://example.org/support"},
        {"/Canvas/MenuBar/Group", "https://example.org/group"},
        {"/Canvas/MenuBar/JoinUs", "https://example.org/group"},
        {"/Canvas/MenuBar/Rate", "myket://comment?id=org.example.sangar"},
        {"/Canvas/MenuBar/GamePage", "myket://details?id=org.example.sangar"},
        {"/Canvas/MenuBar/OtherGames", "myket://developer/org.example.sangar"},
        {"/Canvas/Donate/Open", "https://example.org/donate"},
    };
    menu().ShowMenuBar();
    menu().GoDonate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        ASSERT_FALSE(UrlOpener::Opened().empty());
        EXPECT_EQ(UrlOpener::Opened().back(), c.url);
    }
    EXPECT_TRUE(Log::Contains("open url: myket://developer/org.example.sangar"));
}

// The setting is a number here, where the panel test uses the names fa and en. Pool ids 43 to 46
// are the fixed labels of text scene 2, in the order of the tiles checked below.
TEST_F(MainMenuTest, MenuLabelsComeFromThePoolOfTheBuildLanguage) {
    for (int lang : {0, 1, 2}) {
        SCOPED_TRACE(lang);
        NewInstall();
        Settings::Override("lang", std::to_string(lang));
        OpenMenu();
        EXPECT_EQ(TranslateMan::LangTypes, lang);
        const auto& texts = TextPool::ForLanguage(lang);
        auto label = [&](const char* tile) {
            return scene()
                .FindPath(std::string("/Canvas/Menu/") + tile + "/Label")
                ->GetComponent<Text>()
                ->text;
        };
        EXPECT_EQ(label("WordGame"), texts[43]);
        EXPECT_EQ(label("City"), texts[44]);
        EXPECT_EQ(label("Hub"), texts[45]);
        EXPECT_EQ(label("Defence"), texts[46]);
        menu().Massaging(TextPool::kNotEnoughMoney);
        EXPECT_EQ(scene().FindPath("/Canvas/MassageMan/Text")->GetComponent<Text>()->text, texts[0]);
    }
}

// A text manager on a scene of its own, with as many labels as the largest table needs.
class TranslateManTest : public sgtest::EngineFixture {
  protected:
    // The fields are filled inside the callback, before the scene starts, because the manager
    // picks its list and writes the labels at the start. Label 32 is the highest number the fixed
    // tables use, hence 33 labels. The text "untouched" marks a label the manager did not write.
    // The returned pointer belongs to the scene and is good only until the next Start.
    TranslateMan* Start(int sceneNumber, int lang) {
        TranslateMan* tm = nullptr;
        StartScene([&](Scene& s) {
            tm = s.CreateObject("TM").AddComponent<TranslateMan>();
            tm->sceneNumber = sceneNumber;
            tm->LangType = lang;
            tm->faText = TextPool::Persian();
            tm->enText = TextPool::English();
            tm->arText = TextPool::Arabic();
            tm->poolText = {"scene's own"};
            for (int i = 0; i < 33; ++i) {
                auto& label = s.CreateObject("L" + std::to_string(i));
                label.AddComponent<Text>()->text = "untouched";
                tm->allTexts.push_back(&label);
            }
        });
        return tm;
    }
    std::string LabelText(TranslateMan* tm, int a) { return tm->allTexts[a]->GetComponent<Text>()->text; }
};

// Each row runs on a newly started scene, so no label keeps a text from the row before. Rows with
// -1 cover the first label past a table's end, label 0 of scene 0 and scene numbers without a
// table. With language 1, scene 1 and label 5 the expected text is English()[20].
TEST_F(TranslateManTest, FixedLabelsBySceneNumberAndLanguage) {
    struct Case {
        int sceneNumber;
        int label;
        int pool;  // -1: not written
    } cases[] = {
        {0, 0, -1}, {0, 1, 5},  {0, 10, 14}, {0, 11, 16}, {0, 32, 37}, {1, 0, 6},   {1, 4, 10},
        {1, 5, 20}, {1, 6, 21}, {1, 7, 39},  {1, 10, 42}, {1, 11, -1}, {2, 0, 43},  {2, 3, 46},
        {2, 4, -1}, {3, 0, 48}, {3, 1, 49},  {3, 2, -1},  {4, 0, -1},  {-1, 0, -1},
    };
    for (int lang : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "lang " << lang << " scene " << c.sceneNumber << " label " << c.label);
            TranslateMan* tm = Start(c.sceneNumber, lang);
            EXPECT_EQ(TranslateMan::LangTypes, lang);
            EXPECT_EQ(LabelText(tm, c.label), c.pool < 0 ? "untouched" : TextPool::ForLanguage(lang)[c.pool]);
        }
    }
}

// Language 7 has no list, so poolText stays as the scene set it, with one entry. Scene 2 then asks
// for text 43 for label 0, which that list lacks: the label is written blank instead of keeping
// "untouched", and the log names the id.
TEST_F(TranslateManTest, UnknownLanguageKeepsTheScenesOwnList) {
    TranslateMan* tm = Start(2, 7);
    EXPECT_EQ(TranslateMan::LangTypes, 7);
    EXPECT_EQ(tm->poolText, std::vector<std::string>{"scene's own"});
    EXPECT_EQ(LabelText(tm, 0), "");  // pool text 43 is missing from that list
    EXPECT_TRUE(Log::Contains("no pool text 43"));
}

// Scene 3 has two fixed labels, 0 with text 48 and 1 with text 49, but this scene holds only the
// first. Label 0 must still be written, and the missing label 1 is logged and passed over.
TEST_F(TranslateManTest, ASceneWithTooFewLabelsSkipsTheMissingOnes) {
    TranslateMan* tm = nullptr;
    StartScene([&](Scene& s) {
        tm = s.CreateObject("TM").AddComponent<TranslateMan>();
        tm->sceneNumber = 3;
        tm->LangType = 1;
        tm->enText = TextPool::English();
        auto& only = s.CreateObject("L0");
        only.AddComponent<Text>();
        tm->allTexts = {&only};
    });
    EXPECT_EQ(tm->allTexts[0]->GetComponent<Text>()->text, TextPool::English()[48]);
    EXPECT_TRUE(Log::Contains("no label 1 for scene texts 3"));
}

// The popup hides on the first frame at which delay + 0.01 s have been counted.
class PopupTest : public sgtest::EngineFixture {
  protected:
    MassageMan* popup = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        StartScene([&](Scene& s) {
            auto& box = s.CreateObject("Popup");
            auto& text = box.AddChild("Text");
            text.AddComponent<Text>();
            popup = box.AddComponent<MassageMan>();
            popup->delay = 3;
            popup->txt_mas = &text;
            box.SetActive(false);
        });
    }
    std::string Shown() { return popup->txt_mas->GetComponent<Text>()->text; }
};

TEST_F(PopupTest, HidesAfterDelayPlusOneHundredth) {
    ShowTextMessage(&popup->gameObject(), "first");
    // 0.1 s frames: after 30 frames the timer holds 3.0, short of 3.01, so frame 31 only counts
    // on to 3.1, and frame 32 finds 3.1 and hides.
    for (int i = 0; i < 31; ++i) Step(0.1f);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    Step(0.1f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_TRUE(Log::Contains("hide me"));
    // It kept counting in the frame that hid it.
    EXPECT_FLOAT_EQ(popup->timer, 0.1f);
}

TEST_F(PopupTest, SecondMessageReplacesTheTextWithoutExtendingTheTime) {
    ShowTextMessage(&popup->gameObject(), "first");
    // These 20 frames bring the timer to 2.0 s. If the second message restarted it, the popup
    // would stay up until frame 52 instead of frame 32.
    for (int i = 0; i < 20; ++i) Step(0.1f);
    ShowTextMessage(&popup->gameObject(), "second");
    EXPECT_EQ(Shown(), "second");
    for (int i = 0; i < 11; ++i) Step(0.1f);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    Step(0.1f);  // frame 32 since the first showing, as if the second had not come
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

}  // namespace
