// The main menu, laid out for a 1280x720 landscape screen: the five ways into the game, the menu
// bar of outside links, the league panel, the donation page, the guidance hints, the loading
// panel and the message popup.
#include "navigation/menu_scene.h"

#include "navigation/MainMenuMan.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Icons.h"
#include "scenekit/Layout.h"
#include "scenekit/PopupPanel.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneLink.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"

using namespace sg;
namespace pool = TextPool;

namespace {

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kBottomRight{1, 0};
constexpr Vec2 kTopRight{1, 1};
// Panels in front of the menu are fully opaque: even a few per cent let the bright tiles and
// their labels read through the dark panel.
constexpr Color kFrontPanel{style::kPanel.r, style::kPanel.g, style::kPanel.b, 1};

// A speech-bubble hint above a point of the menu.
GameObject& Hint(GameObject& parent, const kit::Layout& u, std::string name, int textId, Vec2 pos,
                 Vec2 anchor) {
    Image& bubble = ui::Picture(parent, std::move(name), pos, {360, 100}, style::kHint, "rounded", anchor);
    u.Caption(bubble.gameObject(), "Text", style::Text(textId), {0, 0}, {340, 92}, 22, style::kDarkText);
    bubble.gameObject().SetActive(false);
    return bubble.gameObject();
}

}  // namespace

void BuildMenuScene(Scene& scene) {
    kit::AddCamera(scene);
    TranslateMan* tm = kit::AddTextManager(scene, pool::kMenuTexts);
    const kit::Layout u;

    GameObject& canvas = ui::Canvas(scene, "Canvas");
    ui::Backdrop(canvas, "Background", style::kBackground, "gradient");
    auto* menu = scene.CreateObject("MainMenuMan").AddComponent<MainMenuMan>();
    menu->translateMan = tm;

    u.Caption(canvas, "Title", style::Text(pool::kTextGameName), {0, -90}, {800, 110}, style::kTitleSize,
              style::kAccent, TextAnchor::MiddleCenter, kTop);

    // The menu page: five tiles, read in the language's direction, within the 960 units of a 4:3
    // screen; under them a row of three buttons a finger's height (84 units, 44 points on a phone
    // 390 points tall).
    GameObject& page = ui::Fill(canvas, "Menu");
    menu->gg_Menu = &page;
    struct Tile {
        const char* name;
        int text;
        const char* op;
        Color color;
    };
    const Tile tiles[] = {
        {"WordGame", pool::kLabelMenuWordGame, "GoQuizGame", style::kAccent},
        {"City", pool::kLabelMenuCity, "GoCity", style::kAccent},
        {"Hub", pool::kLabelMenuNewsAndOperations, "GoToSookht", style::kAccent},
        {"Defence", pool::kLabelMenuAirDefence, "LoadScene00", style::kAccent},
        {"Store", pool::kTextStore, "Opinshop", style::kSecondary},
    };
    constexpr float kTileW = 176, kGap = 12, kTileH = 180, kTap = 84, kRowY = 58;
    const int count = static_cast<int>(std::size(tiles));
    for (int i = 0; i < count; ++i) {
        const float x = u.X((i - (count - 1) / 2.0f) * (kTileW + kGap));
        // Every tile's label is dark, the olive store tile's too.
        Button& b = ui::ButtonWithLabel(page, tiles[i].name, style::Text(tiles[i].text), {x, 10},
                                        {kTileW, kTileH}, tiles[i].color, style::kButtonSize,
                                        style::kDarkText, u.rtl, menu, tiles[i].op);
        // The first four labels are the text manager's fixed labels, in this order.
        if (i < 4) tm->allTexts.push_back(b.gameObject().FindChild("Label"));
    }
    u.Press(page, "League", style::Text(pool::kTextLeague), u.P(150, kRowY), {220, kTap}, style::kSecondary,
            26, menu, "ShowGG_LEAGUE", {}, u.Side(kBottomLeft));
    u.Press(page, "Donate", style::Text(pool::kTextSupportUs), u.P(-150, kRowY), {220, kTap},
            style::kSecondary, 26, menu, "GoDonate", {}, u.Side(kBottomRight));
    // The drone game, between the two: its hub leads on to the flight and the rail ride.
    auto* droneLink = scene.CreateObject("DroneLink").AddComponent<SceneLink>();
    const char* droneLabel[] = {"پهپاد", "Drone", "المسيّرة"};
    u.Press(page, "Drone",
            icons::Before(icons::kDrone, droneLabel[style::Language() == 1   ? 1
                                                    : style::Language() == 2 ? 2
                                                                             : 0]),
            {0, kRowY}, {220, kTap}, style::kSecondary, 26, droneLink, "LoadScene",
            {std::to_string(Scenes::IndexOf("DroneScene"))}, {0.5f, 0});

    // Guidance hints: 0 over the city tile, 1 over the hub tile, 2 over the donation button.
    const float cityX = u.X((1 - 2.0f) * (kTileW + kGap));
    const float hubX = 0;
    menu->Helpers = {
        &Hint(page, u, "Hint0", pool::kTextHint0, {cityX, 152}, {0.5f, 0.5f}),
        &Hint(page, u, "Hint1", pool::kTextHint1, {hubX, 152}, {0.5f, 0.5f}),
        &Hint(page, u, "Hint2", pool::kTextHint2, u.P(-190, 170), u.Side(kBottomRight)),
    };

    // The menu bar: a side panel of outside links behind a menu button, over a dimmer that keeps
    // the menu behind it from reading through and from taking presses.
    u.Press(canvas, "MenuButton", style::Text(pool::kTextMenu), u.P(-88, -50), {160, kTap}, style::kSecondary,
            26, menu, "ShowMenuBar", {}, u.Side(kTopRight));
    Image& bar = ui::Backdrop(canvas, "MenuBar", style::kDimmer);
    // Two columns of buttons a finger's height: the settings and the way back on the first row.
    constexpr float kLinkW = 270, kColumnStep = 290, kRowStep = 96, kPanelW = 2 * kColumnStep + 10;
    Image& panel = ui::Picture(bar.gameObject(), "Panel", u.P(-kPanelW / 2, 0), {kPanelW, 720}, kFrontPanel,
                               "panel", u.Side({1, 0.5f}));
    panel.gameObject().GetComponent<UIRect>()->anchorMin.y = 0;
    panel.gameObject().GetComponent<UIRect>()->anchorMax.y = 1;
    panel.gameObject().GetComponent<UIRect>()->sizeDelta.y = 0;
    menu->gg_menuBar = &bar.gameObject();
    struct Link {
        const char* name;
        int text;
        const char* op;
    };
    const Link links[] = {
        {"Channel", pool::kTextChannel, "Open313"},
        {"SupportChannel", pool::kTextSupportChannel, "OpenChannel_Hemayat"},
        {"Group", pool::kTextGroup, "OpenGroup"},
        {"JoinUs", pool::kTextJoinUs, "JoinUs"},
        {"Rate", pool::kTextRateGame, "OpenU1"},
        {"GamePage", pool::kTextGamePage, "OpenU2"},
        {"OtherGames", pool::kTextOtherGames, "OpenU3"},
    };
    // The buttons are the bar's own children, after the panel so that they draw on it, two a row
    // read from where lines begin. The menu has nowhere to go back to: Esc with nothing open
    // opens the settings.
    auto at = [&](int slot) {
        return u.P(-(kColumnStep / 2 + 10) - (1 - slot % 2) * kColumnStep, -80 - (slot / 2) * kRowStep);
    };
    SettingsPanel& settings = kit::AddSettingsPanel(scene, nullptr, {}, {}, false);
    u.Press(bar.gameObject(), "Settings", kit::SettingsTitle(), at(0), {kLinkW, kTap}, style::kAccent, 24,
            &settings, "Open", {}, u.Side(kTopRight));
    u.Press(bar.gameObject(), "Close", style::Text(pool::kLabelClose), at(1), {kLinkW, kTap}, style::kAccent,
            24, menu, "HideMenuBar", {}, u.Side(kTopRight));
    int slot = 2;
    for (const Link& l : links)
        u.Press(bar.gameObject(), l.name, style::Text(l.text), at(slot++), {kLinkW, kTap}, style::kSecondary,
                24, menu, l.op, {}, u.Side(kTopRight));
    kit::Closable(bar.gameObject());
    bar.gameObject().SetActive(false);

    // The league panel.
    GameObject* card = nullptr;
    GameObject& leaguePanel = kit::Popup(canvas, "League", {620, 380}, card);
    card->GetComponent<Image>()->color = kFrontPanel;
    u.Caption(*card, "Title", style::Text(pool::kTextLeague), {0, 130}, {560, 70}, 44, style::kAccent);
    u.Caption(*card, "About", style::Text(pool::kTextLeagueAbout), {0, 20}, {560, 130}, style::kBodySize,
              style::kText);
    u.Press(*card, "Close", style::Text(pool::kLabelClose), {0, -130}, {220, 92}, style::kAccent, 26, menu,
            "HideGG_LEAGUE");
    menu->GG_LEAGUE = &leaguePanel;

    // The donation page replaces the menu page.
    Image& donatePage = ui::Backdrop(canvas, "Donate", style::kBackground, "gradient");
    u.Caption(donatePage.gameObject(), "Title", style::Text(pool::kTextSupportUs), {0, 170}, {800, 90}, 52,
              style::kAccent);
    u.Caption(donatePage.gameObject(), "About", style::Text(pool::kTextDonateAbout), {0, 50}, {820, 120},
              style::kBodySize + 2, style::kText);
    u.Press(donatePage.gameObject(), "Open", style::Text(pool::kTextDonationPage), {0, -80}, {340, 84},
            style::kAccent, 30, menu, "OpenUrlDonate");
    u.Press(donatePage.gameObject(), "Back", style::Text(pool::kTextBackToMenu), {0, -190}, {340, 84},
            style::kSecondary, 26, menu, "OpenMainMenu");
    kit::Closable(donatePage.gameObject());
    donatePage.gameObject().SetActive(false);
    menu->gg_donate = &donatePage.gameObject();

    menu->MassageMan = &kit::MessagePopup(canvas);
    menu->gg_loading = &kit::LoadingPanel(canvas);
    droneLink->Loading = menu->gg_loading;
}

void BuildPlaceholderScene(Scene& scene, int titleText) {
    kit::AddCamera(scene);
    const kit::Layout u;
    GameObject& canvas = ui::Canvas(scene, "Canvas");
    ui::Backdrop(canvas, "Background", style::kBackground, "gradient");
    auto* link = scene.CreateObject("SceneLink").AddComponent<SceneLink>();
    u.Caption(canvas, "Title", style::Text(titleText), {0, 110}, {900, 100}, 56, style::kAccent);
    u.Caption(canvas, "Note", style::Text(pool::kTextComingSoon), {0, 10}, {900, 70}, style::kBodySize,
              style::kText);
    u.Press(canvas, "Back", style::Text(pool::kTextBackToMenu), {0, -120}, {340, 84}, style::kAccent, 30,
            link, "LoadScene", {"0"});
    link->Loading = &kit::LoadingPanel(canvas);
    kit::AddSettingsPanel(scene, link, "LoadScene", {"0"});
}

void BuildStoreScene(Scene& scene) {
    BuildPlaceholderScene(scene, pool::kTextStore);
}
