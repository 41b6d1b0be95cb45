// The city scene's panels: the top bar and its reward effects, the defence readiness, the glory
// panel, the navigation column and the area bar, the extras and hints, the tutorial's pointers,
// the upgrade panel, the welcome-back and defence panels, the message popup and the loading
// panel. The UI is laid out for a 1280x720 landscape screen and mirrors itself for right-to-left
// languages.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "city/BuildingsCollectionMan.h"
#include "city/GloryManAll.h"
#include "city/MapMan.h"
#include "city/OnBuilding.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "city/city_scene_parts.h"
#include "city/smallgames_colour_data.h"
#include "city/smallgames_data.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/CountUp.h"
#include "scenekit/Icons.h"
#include "scenekit/ObjHider.h"
#include "scenekit/PopupPanel.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"

using namespace sg;
namespace pool = TextPool;

namespace cityscene {

Labels::Labels(TranslateMan& tm) : tm_(tm) {
    for (const pool::LabelSlot& s : pool::FixedLabels(pool::kCityTexts))
        if (s.label >= static_cast<int>(tm_.allTexts.size())) tm_.allTexts.resize(s.label + 1);
}

void Labels::Enter(int poolId, GameObject& label) {
    for (const pool::LabelSlot& s : pool::FixedLabels(pool::kCityTexts))
        if (s.pool == poolId) {
            tm_.allTexts[s.label] = &label;
            return;
        }
    Log::Write("city: pool text " + std::to_string(poolId) + " is not a label of the city");
}

void Labels::EnterButton(int poolId, Button& b) {
    Enter(poolId, kit::LabelOf(b).gameObject());
}

namespace {

using kit::PassPresses;

// A bar that fills from its start: the background and the fill image on top of it.
Image& Bar(GameObject& parent, std::string name, Vec2 pos, Vec2 size, Color fill) {
    ui::Picture(parent, name + "Back", pos, size, kBarBack, "bar");
    return kit::FillBar(parent, std::move(name), pos, size, fill);
}

// A reward effect: a group of four sparks under a top-bar item, each hiding itself after 1 s.
GameObject& EffectGroup(GameObject& canvas, std::string name, float x, std::string sprite, Color color) {
    GameObject& group = ui::Box(canvas, std::move(name), {x, -kTopBarHeight - 30}, {172, 60}, kTopCentre);
    for (int i = 0; i < 4; ++i) {
        Image& spark = ui::Picture(group, "Spark" + std::to_string(i),
                                   {-54.0f + 36 * i, i % 2 ? -16.0f : 0.0f}, {34, 34}, color, sprite);
        spark.gameObject().AddComponent<ObjHider>()->delay = 1;
        spark.gameObject().SetActive(false);
    }
    PassPresses(group);
    return group;
}

// The name of an item that shows as an icon: kept in the build's language by the text manager
// (at its label number), hidden, as the icon says it on the screen.
void HiddenName(const kit::Layout& u, Labels& labels, GameObject& item, std::string name, int poolId) {
    GameObject& caption =
        u.Caption(item, std::move(name), style::Text(poolId), {0, 0}, {80, 30}, kMinText, style::kText)
            .gameObject();
    labels.Enter(poolId, caption);
    caption.SetActive(false);
}

// An icon at the start of a button whose label the text manager writes (so the icon cannot be
// part of the label's text): the label moves over toward the end to make room.
void WithIcon(const kit::Layout& u, Button& b, std::string_view icon) {
    GameObject& button = b.gameObject();
    const Vec2 size = button.GetComponent<UIRect>()->sizeDelta;
    Text& label = kit::LabelOf(b);
    constexpr float kIconWidth = 44;
    Text& mark = u.Caption(button, "Icon", std::string(icon), {u.X(-size.x / 2 + 10 + kIconWidth / 2), 0},
                           {kIconWidth, 58}, 32, label.color);
    mark.gameObject().GetComponent<UIRect>()->raycastTarget = false;
    auto* r = label.gameObject().GetComponent<UIRect>();
    r->anchoredPosition.x += u.X(kIconWidth / 2);
    r->sizeDelta.x = std::max(0.0f, r->sizeDelta.x - kIconWidth - 10);
}

// The hints' one place: a line of guidance under the top bar, between the two side columns, so
// that it covers neither; it takes no presses. Only one of them shows at a time.
constexpr Vec2 kHintSize{496, 96};
constexpr float kHintY = -kTopBarHeight - 12 - kHintSize.y / 2;

GameObject& HintStrip(GameObject& canvas, const kit::Layout& u, std::string name, std::string text) {
    Image& strip =
        ui::Picture(canvas, std::move(name), {0, kHintY}, kHintSize, style::kHint, "rounded", kTopCentre);
    u.Caption(strip.gameObject(), "Text", std::move(text), {0, 0}, {kHintSize.x - 24, kHintSize.y - 8}, 24,
              style::kDarkText);
    PassPresses(strip.gameObject());
    strip.gameObject().SetActive(false);
    return strip.gameObject();
}

// A card in front of the city: a dimmer over the whole screen that holds the city's taps, and on
// it the card's picture with the texts and buttons as the dimmer's own children (so "Close" and
// the other buttons keep their names one step under the card's name).
GameObject& FrontCard(GameObject& canvas, std::string name, Vec2 size) {
    Image& dim = ui::Backdrop(canvas, std::move(name), style::kDimmer);
    ui::Picture(dim.gameObject(), "Card", {0, 0}, size, style::kPanel, "panel");
    dim.gameObject().SetActive(false);
    return dim.gameObject();
}

// An information card with a close button, in front of the city.
GameObject& InfoCard(GameObject& canvas, const kit::Layout& u, TopGameMan* top, std::string name,
                     std::string text) {
    GameObject& card = FrontCard(canvas, name, {640, 300});
    u.Caption(card, "Text", std::move(text), {0, 45}, {590, 150}, style::kBodySize, style::kText);
    u.Press(card, "Close", icons::Before(icons::kClose, style::Text(pool::kLabelClose)), {0, -90},
            {220, style::kCardTap}, style::kSecondary, 26, top, "HdeObj", {"/Canvas/" + name});
    kit::Closable(card);
    return card;
}

// The city's small games and cards: each an entry of the games panel, which closes on the way.
struct Extra {
    const char* button;
    const char* card;
    const citydata::Words* label;
    const citydata::Words* text;
    std::string_view icon;  // empty: none
};
const Extra kExtras[] = {
    {"Story", "StoryHint", &citydata::text::kStoryButton, &citydata::text::kStoryHint, {}},
    {"Harbour", "HarbourHint", &citydata::text::kHarbourButton, &citydata::text::kHarbourHint, {}},
    {"Tunnel", "TunnelHint", &citydata::text::kTunnelButton, &citydata::text::kTunnelHint,
     icons::kTunnelGame},
    {"WordTent", "WordGameTent", &citydata::text::kTentButton, &citydata::text::kWordTent, icons::kWordGame},
};

// The games panel's grid, written for left to right: three entries a row, the first at the
// start of the line.
constexpr Vec2 kGamesCard{900, 600};
constexpr Vec2 kEntrySize{270, style::kCardTap};
Vec2 EntryAt(const kit::Layout& u, int slot) {
    return u.P((slot % 3 - 1) * (kEntrySize.x + 16), 186 - (slot / 3) * (style::kCardTap + 16));
}

}  // namespace

// The top bar: an item each for the city level (with the experience bar under it), money, gold,
// energy, glory and income per minute, read from the start of the line, with the reward effects
// under their items. The glory item also opens the glory card.
void BuildTopBar(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    Image& topBar = ui::Picture(*p.canvas, "TopBar", {0, -kTopBarHeight / 2}, {1280, kTopBarHeight},
                                {0.10f, 0.13f, 0.12f, 0.92f}, "", kTopCentre);
    kit::StretchWide(topBar.gameObject());
    struct Item {
        const char* name;
        int caption;  // pool id; -1: the income caption, which is not a label of the text manager
        std::string_view icon;
        Color tint;
    };
    // Income per minute shows as money coming in: the money icon in the colour of time.
    const Item items[] = {{"Level", pool::kLabelCityLevel, icons::kExperience, style::kHint},
                          {"Money", pool::kLabelMoney, icons::kMoney, kGood},
                          {"Gold", pool::kLabelGold, icons::kGold, style::kGold},
                          {"Energy", pool::kLabelEnergy, icons::kEnergy, style::kTimeColour},
                          {"Glory", pool::kLabelGlory, icons::kGlory, style::kGlory},
                          {"Income", -1, icons::kMoney, style::kTimeColour}};
    constexpr int kItems = 6;
    constexpr float kItemWidth = 120, kItemStep = kItemWidth + kGap;
    std::vector<GameObject*> values;
    std::vector<float> itemX;
    for (int i = 0; i < kItems; ++i) {
        const float x = u.X((i - (kItems - 1) / 2.0f) * kItemStep);
        itemX.push_back(x);
        Image& box =
            ui::Picture(topBar.gameObject(), items[i].name, {x, 0}, {kItemWidth, kTap}, kItemBack, "rounded");
        Text& icon = u.Caption(box.gameObject(), "Icon", std::string(items[i].icon),
                               {u.X(-36), i == 0 ? 8.0f : 0.0f}, {40, 58}, 32, items[i].tint);
        icon.gameObject().GetComponent<UIRect>()->raycastTarget = false;
        if (items[i].caption >= 0) HiddenName(u, p.labels, box.gameObject(), "Caption", items[i].caption);
        if (i == 0) HiddenName(u, p.labels, box.gameObject(), "ExperienceCaption", pool::kLabelExperience);
        Text& number = u.Caption(box.gameObject(), "Value", "", {u.X(18), i == 0 ? 8.0f : 0.0f}, {80, 44},
                                 kMinText + 4, style::kText);
        values.push_back(&number.gameObject());
        if (i == 0)
            values.push_back(
                &Bar(box.gameObject(), "Bar", {0, -26}, {kItemWidth - 16, 14}, kGood).gameObject());
    }
    top->txt_level = values[0];
    top->img_prg_exp = values[1];
    top->txt_money = values[2];
    top->txt_gold = values[3];
    for (GameObject* amount : {values[2], values[3]}) kit::CountsUp(*amount);  // they count up when paid
    top->txt_energy = values[4];
    top->txt_gloryNumber = values[5];
    top->txt_incomePerMin = values[6];
    top->gg_topMenu = &topBar.gameObject();
    p.topBar = &topBar.gameObject();
    // The glory item is a button: the way back to the glory card once it is closed.
    GameObject& gloryItem = *topBar.gameObject().FindChild("Glory");
    p.showGlory = gloryItem.AddComponent<Button>();
    p.showGlory->AddOnClick(top, "ShowObj2", {"/Canvas/Glory"});

    GameObject& canvas = *p.canvas;
    top->gg_league = &EffectGroup(canvas, "LeagueEffect", itemX[0], "star", {0.70f, 0.50f, 0.95f, 1});
    top->gg_star = &EffectGroup(canvas, "StarEffect", itemX[0], "star", {1.0f, 0.90f, 0.30f, 1});
    top->gg_money = &EffectGroup(canvas, "MoneyEffect", itemX[1], "circle", kGood);
    top->gg_gem = &EffectGroup(canvas, "GemEffect", itemX[2], "circle", style::kGold);
    top->gg_medal = &EffectGroup(canvas, "MedalEffect", itemX[4], "star", style::kGlory);
    top->gg_time = &EffectGroup(canvas, "TimeEffect", itemX[5], "ring", style::kTimeColour);
}

// The end column, under the glory card: the way to the attack, then the defence readiness.
constexpr float kAttackY = 360 - kTopBarHeight - kGap - 230 - kGap - kTap / 2;
constexpr float kDefenceY = kAttackY - kTap - 12;

// Defence readiness in the end column: a button that opens the defence tools, with the bar in
// it, and the marker of a due defence mission beside it, toward the middle.
void BuildDefenceReadiness(CityParts& p) {
    const kit::Layout& u = p.u;
    GameObject& readiness = ui::Box(*p.canvas, "DefenceReadiness", u.P(-kColumnX, kDefenceY),
                                    {kColumnWidth, kTap}, u.Side({1, 0.5f}));
    // The whole box is the way to the defence tools; its caption over the bar.
    Button& tools = u.Press(readiness, "Tools", style::Text(pool::kLabelDefenceReadiness), {0, 0},
                            {kColumnWidth, kTap}, style::kSecondary, kMinText, p.top, "ShowDefenceDet");
    p.labels.EnterButton(pool::kLabelDefenceReadiness, tools);
    WithIcon(u, tools, icons::kDefence);
    kit::LabelOf(tools).gameObject().GetComponent<UIRect>()->anchoredPosition.y = 12;
    kit::LabelOf(tools).gameObject().GetComponent<UIRect>()->sizeDelta = {kColumnWidth - 12, 36};
    GameObject& bar = ui::Box(tools.gameObject(), "Readiness", {0, -22}, {kColumnWidth - 24, 16});
    p.top->gg_defPogress = &Bar(bar, "Bar", {0, 0}, {kColumnWidth - 24, 16}, kAlarm).gameObject();
    PassPresses(bar);
    readiness.SetActive(false);
    p.top->gg_defPogress_parent = &readiness;
    GameObject& due =
        ui::Picture(*p.canvas, "DefenceDue", u.P(-(kEdge + kColumnWidth + kGap + kTap / 2), kDefenceY),
                    {kTap, kTap}, kAlarm, "rounded", u.Side({1, 0.5f}))
            .gameObject();
    u.Caption(due, "Mark", "!", {0, 18}, {80, 62}, 28, style::kText);
    u.Caption(due, "Text", style::Text(pool::kLabelDefence), {0, -23}, {kTap, 40}, kMinText, style::kText);
    PassPresses(due);
    // The marker is a button: it opens the defence card.
    due.GetComponent<UIRect>()->raycastTarget = true;
    due.AddComponent<Button>()->AddOnClick(p.top, "ShowDefenceDue");
    due.SetActive(false);
    p.top->gg_DefAttack = &due;
}

// The glory card, at the top of the end column: its number, the way to the attack from 50 glory
// and a close button. From 50 glory it invites to the attack and holds the city, and then its
// dimmer covers everything else; a tap on the dimmer says why.
void BuildGloryPanel(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    Image& dimmer = ui::Backdrop(*p.canvas, "GloryDimmer", style::kDimmer);
    dimmer.gameObject().AddComponent<Button>()->AddOnClick(top, "ExplainHeldTap");
    dimmer.gameObject().SetActive(false);
    constexpr Vec2 kCard{kColumnWidth, 230};
    Image& glory = ui::Picture(*p.canvas, "Glory", u.P(-kColumnX, 360 - kTopBarHeight - kGap - kCard.y / 2),
                               kCard, style::kPanel, "panel", u.Side({1, 0.5f}));
    GameObject& gloryObj = glory.gameObject();
    auto* gloryMan = gloryObj.AddComponent<GloryManAll>();
    p.gloryMan = gloryMan;
    Text& gloryTitle = u.Caption(gloryObj, "Title", style::Text(pool::kLabelGloryTitle), {0, 92},
                                 {kColumnWidth - 16, 40}, kMinText, style::kAccent);
    p.labels.Enter(pool::kLabelGloryTitle, gloryTitle.gameObject());
    Text& gloryNumber = u.Caption(gloryObj, "Number", "", {u.X(-50), 26}, {104, 72}, 40, style::kText);
    u.Press(gloryObj, "Close", std::string(icons::kClose), {u.X(60), 26}, {kTap, kTap}, style::kSecondary, 40,
            gloryMan, "HideGG");
    Button& attack = u.Press(gloryObj, "Attack", style::Text(pool::kLabelGloryAttack), {0, -65},
                             {kColumnWidth - 16, kTap}, style::kAccent, 28, gloryMan, "GoToAttack");
    p.labels.EnterButton(pool::kLabelGloryAttack, attack);
    Button& waiting = u.Press(gloryObj, "Waiting", style::Text(pool::kLabelGloryNotYet), {0, -65},
                              {kColumnWidth - 16, kTap}, style::kSecondary, kMinText, top, "Massaging",
                              {std::to_string(pool::kNotEnoughGlory)});
    p.labels.EnterButton(pool::kLabelGloryNotYet, waiting);
    gloryMan->txt_glory_number = &gloryNumber.gameObject();
    gloryMan->gg_btn_attack = &attack.gameObject();
    gloryMan->gg_btn_waiting = &waiting.gameObject();
    gloryMan->gg_glory = &gloryObj;
    gloryMan->gg_dimmer = &dimmer.gameObject();
    top->gg_Glory = &gloryObj;
    if (p.showGlory) p.showGlory->AddOnClick(gloryMan, "CheckingGloryUi");
}

// The ways out of the city, shown once it is playable: back to the main menu in the top corner
// where lines begin, the headquarters under the games in the start column, the air strike in the
// end column under the glory card.
void BuildNavigationColumn(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    GameObject& nav = ui::Fill(*p.canvas, "MenuBar");
    Button& menu =
        u.Press(nav, "MainMenu", std::string(icons::Back(u.rtl)), u.P(kEdge + kTap / 2, -kTopBarHeight / 2),
                {kTap, kTap}, style::kSecondary, 40, top, "GoMainMenu", {}, u.Side({0, 1}));
    HiddenName(u, p.labels, menu.gameObject(), "Caption", pool::kLabelMainMenu);
    Button& hq = u.Press(nav, "Headquarters", style::Text(pool::kLabelHeadquarters),
                         u.P(kColumnX, 360 - kTopBarHeight - kGap - kTap * 1.5f - 12), {kColumnWidth, kTap},
                         style::kSecondary, 26, top, "GoSookht", {}, u.Side({0, 0.5f}));
    p.labels.EnterButton(pool::kLabelHeadquarters, hq);
    Button& strike = u.Press(nav, "AirStrike", style::Text(pool::kLabelAirStrike), u.P(-kColumnX, kAttackY),
                             {kColumnWidth, kTap}, style::kAccent, 26, top, "GoAtt", {}, u.Side({1, 0.5f}));
    p.labels.EnterButton(pool::kLabelAirStrike, strike);
    WithIcon(u, strike, icons::kAttack);
    nav.SetActive(false);
    top->gg_menuBar = &nav;
}

// The bottom bar: the five areas of the city, where its buildings are built and upgraded; clear
// of the settings button in the corner where lines end.
void BuildAreaBar(CityParts& p) {
    const kit::Layout& u = p.u;
    Image& areaBar = ui::Picture(*p.canvas, "AreaBar", {0, kAreaBarHeight / 2}, {1280, kAreaBarHeight},
                                 {0.10f, 0.13f, 0.12f, 0.92f}, "", kBottomCentre);
    kit::StretchWide(areaBar.gameObject());
    constexpr float kAreaWidth = 162, kAreaStep = kAreaWidth + 6;
    constexpr float kRunMiddle = -46;  // the run's middle, toward the start: the settings corner is clear
    for (int a = 0; a < citydata::kAreaCount; ++a) {
        p.areaX.push_back(u.X(kRunMiddle + (a - 2) * kAreaStep));
        Button& area =
            u.Press(areaBar.gameObject(), "Area" + std::to_string(a), Say(citydata::AreaName(a)),
                    {p.areaX.back(), 0}, {kAreaWidth, kTap}, a == 2 ? style::kAccent : style::kSecondary, 24,
                    p.map, "GoToAreas", {std::to_string(a)});
        p.areaButtons.emplace_back(&area.gameObject());
    }
    p.top->gg_menubar = &areaBar.gameObject();
}

// The games button at the top of the start column (the one way to the small games, the cards
// and the community task), and the hints of the opening story.
void BuildExtrasAndHints(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    GameObject& canvas = *p.canvas;
    GameObject& extras = ui::Fill(canvas, "Extras");
    u.Press(extras, "Games", icons::Before(icons::kColourGame, Say(citydata::text::kGamesButton)),
            u.P(kColumnX, 360 - kTopBarHeight - kGap - kTap / 2), {kColumnWidth, kTap}, style::kAccent, 28,
            top, "ShowObj", {"/Canvas/Games"}, u.Side({0, 0.5f}));
    top->gg_MainMenuUpdate = &extras;

    top->help_start = &HintStrip(canvas, u, "HelpStart", Say(citydata::text::kWaitingCity));
    top->help_Expload_Many = &HintStrip(canvas, u, "HelpBombers", Say(citydata::text::kBombersComing));
    top->help_Expload_All = &HintStrip(canvas, u, "HelpCityBombed", Say(citydata::text::kCityBombed));

    Image& sad = ui::Backdrop(canvas, "Sad", {0, 0, 0, 0.35f});
    u.Caption(sad.gameObject(), "Face", "\u2639", {0, 20}, {400, 400}, 220, style::kHint);
    sad.gameObject().SetActive(false);
    top->gg_sad = &sad.gameObject();
}

// The tutorial's pointers at the first area and the first building, and its word on how the
// city level rises.
void BuildTutorialPointers(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    GameObject& canvas = *p.canvas;

    // The pointer to the first area's button, with its bubble as a child: the arrow over the
    // button, the bubble toward the middle so that it stays on a narrow screen.
    constexpr float kBubbleShift = 60;
    GameObject& pointer = ui::Box(canvas, "PointerToFirstArea", {p.areaX[0] + u.X(kBubbleShift), 175},
                                  {300, 150}, kBottomCentre);
    u.Caption(pointer, "Arrow", "\u25bc", {u.X(-kBubbleShift), -45}, {80, 87}, 48, style::kHint);
    Image& bubble = ui::Picture(pointer, "Bubble", {0, 28}, {300, 90}, style::kHint, "rounded");
    u.Caption(bubble.gameObject(), "Text", style::Text(pool::kTextHint0), {0, 0}, {284, 84}, kMinText,
              style::kDarkText);
    PassPresses(pointer);
    pointer.SetActive(false);
    top->gg_HelpMainForCreate = &pointer;
    top->gg_inMainMenu = &bubble.gameObject();

    // The pointer at the first building: area 0's view is centred on it.
    GameObject& atBuilding = ui::Box(canvas, "PointerToFirstBuilding", {0, 150}, {400, 170});
    Image& atBubble = ui::Picture(atBuilding, "Bubble", {0, 40}, {400, 84}, style::kHint, "rounded");
    Text& rebuild = u.Caption(atBubble.gameObject(), "Text", style::Text(pool::kLabelRebuildHint), {0, 0},
                              {380, 78}, kMinText, style::kDarkText);
    p.labels.Enter(pool::kLabelRebuildHint, rebuild.gameObject());
    u.Caption(atBuilding, "Arrow", "\u25bc", {0, -45}, {80, 101}, 56, style::kHint);
    PassPresses(atBuilding);
    atBuilding.SetActive(false);
    top->gg_inBuildingHelp = &atBuilding;

    // After the first upgrades: how the city level rises, in front of the city.
    GameObject& helper = FrontCard(canvas, "LevelUpHelper", {760, 300});
    Text& levelUp = u.Caption(helper, "Title", style::Text(pool::kLabelCityLevelUp), {0, 95}, {720, 54}, 30,
                              style::kAccent);
    p.labels.Enter(pool::kLabelCityLevelUp, levelUp.gameObject());
    u.Caption(helper, "Text", Say(citydata::text::kLevelUpHow), {0, 15}, {720, 96}, style::kBodySize - 2,
              style::kText);
    u.Press(helper, "Close", icons::Before(icons::kClose, style::Text(pool::kLabelClose)), {0, -95},
            {220, style::kCardTap}, style::kSecondary, 26, top, "HdeObj", {"/Canvas/LevelUpHelper"});
    kit::Closable(helper);
    top->gg_Helper = &helper;
}

// The cards of the games panel's entries (the word tent's has the way to the word game's
// story), and the games panel itself, in front of the city.
void BuildExtraCards(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    GameObject& canvas = *p.canvas;

    GameObject* card = nullptr;
    GameObject& games = kit::Popup(canvas, "Games", kGamesCard, card);
    u.Caption(*card, "Title", Say(citydata::text::kGamesTitle), {0, 266}, {840, 58}, 32, style::kAccent);
    // An entry closes the panel, then does its own part.
    auto entry = [&](const char* name, std::string label, int slot, Color color) -> Button& {
        return u.Press(*card, name, std::move(label), EntryAt(u, slot), kEntrySize, color, 26, top, "HdeObj",
                       {"/Canvas/Games"});
    };
    Button& word = entry("WordGame", style::Text(pool::kLabelStory), 0, style::kAccent);
    word.AddOnClick(top, "GoStory");
    p.labels.EnterButton(pool::kLabelStory, word);
    WithIcon(u, word, icons::kWordGame);
    // Their own builders bind these two (small_panels, colour_game_scene).
    entry("ColourGame", icons::Before(icons::kColourGame, Say(smallgames::text::kColourButton)), 1,
          style::kAccent);
    entry("Archive", icons::Before(icons::kArchive, Say(smalldata::text::kArchiveButton)), 2,
          style::kSecondary);
    Button& prize = entry("RewardIcon", style::Text(pool::kLabelDailyPrize), 3, style::kSecondary);
    p.labels.EnterButton(pool::kLabelDailyPrize, prize);
    WithIcon(u, prize, icons::kDailyPrize);
    top->gg_ic_reward = &prize.gameObject();

    GameObject* cards[4];
    for (int i = 0; i < 4; ++i) {
        cards[i] = &InfoCard(canvas, u, top, kExtras[i].card, Say(*kExtras[i].text));
        const std::string label = Say(*kExtras[i].label);
        entry(kExtras[i].button, kExtras[i].icon.empty() ? label : icons::Before(kExtras[i].icon, label),
              4 + i, style::kSecondary)
            .AddOnClick(top, "ShowObj2", {std::string("/Canvas/") + kExtras[i].card});
    }
    // The community task's row (online_scenes) goes under the grid.
    ui::Box(*card, "Community", {0, -120}, {kGamesCard.x - 40, kTap});
    Button& close =
        u.Press(*card, "Close", icons::Before(icons::kClose, style::Text(pool::kLabelClose)), {0, -245},
                {240, style::kCardTap}, style::kSecondary, 26, top, "HdeObj", {"/Canvas/Games"});
    games.GetComponent<PopupPanel>()->closeButton = &close.gameObject();

    u.Press(*cards[3], "Play", style::Text(pool::kLabelStory), {u.X(120), -90}, {220, style::kCardTap},
            style::kAccent, 26, top, "GoStory");
    cards[3]->FindChild("Close")->GetComponent<UIRect>()->anchoredPosition.x = u.X(-120);
    top->help_story = cards[0];
    top->help_kashti = cards[1];
    top->help_underGround = cards[2];
    top->WordGameTent = cards[3];
}

// The upgrade panel, shared by every building.
void BuildUpgradePanel(CityParts& p) {
    const kit::Layout& u = p.u;
    Labels& labels = p.labels;
    GameObject* card = nullptr;
    p.upgradePanel = &kit::Popup(*p.canvas, "UpdateMainPanel", {680, 520}, card);
    Text& kindCap = u.Caption(*card, "Building", style::Text(pool::kLabelBuildingName), {0, 234}, {600, 40},
                              kMinText, style::kMutedText);
    labels.Enter(pool::kLabelBuildingName, kindCap.gameObject());
    p.fields.name = &kindCap.gameObject();
    Text& panelTitle = u.Caption(*card, "Title", style::Text(pool::kLabelUpgradeTitle), {0, 182}, {600, 62},
                                 34, style::kAccent);
    labels.Enter(pool::kLabelUpgradeTitle, panelTitle.gameObject());
    // One row: its caption at the start of the line and its value after it.
    auto row = [&](const char* name, int captionId, float y) -> GameObject& {
        GameObject& r = ui::Box(*card, name, {0, y}, {620, 46});
        Text& c = u.Caption(r, "Caption", style::Text(captionId), {u.X(-150), 0}, {300, 44}, 24, style::kText,
                            u.Lead());
        labels.Enter(captionId, c.gameObject());
        return r;
    };
    auto value = [&](GameObject& r, const char* name, float x, Color color, int size = 28) -> GameObject* {
        return &u.Caption(r, name, "", {u.X(x), 0}, {140, 58}, size, color).gameObject();
    };
    GameObject& levelRow = row("LevelRow", pool::kLabelBuildingLevel, 124);
    GameObject& incomeRow = row("IncomeRow", pool::kLabelIncomePerMinute, 72);
    GameObject& rewardRow = row("RewardRow", pool::kLabelReward, 20);
    GameObject& needsRow = row("NeedsRow", pool::kLabelRequiredCityLevel, -32);
    GameObject& costRow = row("CostRow", pool::kLabelCost, -84);
    UpgradeFields& f = p.fields;
    f.level = value(levelRow, "Value", 90, style::kText);
    f.income = value(incomeRow, "Value", 90, style::kText);
    u.Caption(incomeRow, "PlusSign", "+", {u.X(175), 0}, {30, 51}, 28, kGood);
    f.incomePlus = value(incomeRow, "Increase", 240, kGood);
    u.Caption(rewardRow, "MoneyIcon", std::string(icons::kMoney), {u.X(20), 0}, {40, 54}, 30, kGood);
    f.moneyReward = value(rewardRow, "Money", 100, style::kText, 24);
    u.Caption(rewardRow, "ExpIcon", std::string(icons::kExperience), {u.X(180), 0}, {40, 54}, 30,
              style::kHint);
    f.expReward = value(rewardRow, "Experience", 255, style::kText, 24);
    f.levelNeeds = value(needsRow, "Value", 90, style::kText);
    f.cost = value(costRow, "Value", 110, style::kAccent, 30);
    // Shown by nothing yet: a building at the top of its levels would say so here.
    Text& maxLevel =
        u.Caption(*card, "MaxLevel", style::Text(pool::kLabelMaxLevel), {0, -134}, {600, 40}, 22, kGood);
    labels.Enter(pool::kLabelMaxLevel, maxLevel.gameObject());
    maxLevel.gameObject().SetActive(false);
    Text& rebuilt = u.Caption(*card, "Rebuilt", style::Text(pool::kLabelRebuiltBuildings), {0, -134},
                              {600, 40}, 22, kGood);
    labels.Enter(pool::kLabelRebuiltBuildings, rebuilt.gameObject());
    rebuilt.gameObject().SetActive(false);
    Button& build = u.Press(*card, "Build", style::Text(pool::kLabelBuildOrUpgrade), {u.X(-150), -200},
                            {280, style::kCardTap}, style::kAccent, 28, p.top, "UpdateOrCreateBuildings");
    labels.EnterButton(pool::kLabelBuildOrUpgrade, build);
    Button& close = u.Press(*card, "Close", style::Text(pool::kLabelClose), {u.X(150), -200},
                            {280, style::kCardTap}, style::kSecondary, 28, p.top, "HideUpdatePanel");
    labels.EnterButton(pool::kLabelClose, close);
    WithIcon(u, close, icons::kClose);
}

// The welcome-back panel, and defence mode's panel with the way to the defence mission.
void BuildWelcomeAndDefencePanels(CityParts& p) {
    const kit::Layout& u = p.u;
    Labels& labels = p.labels;
    GameObject* welcomeCard = nullptr;
    p.welcome = &kit::Popup(*p.canvas, "WelcomeBack", {600, 340}, welcomeCard);
    Text& welcomeTitle = u.Caption(*welcomeCard, "Title", style::Text(pool::kLabelWelcomeBack), {0, 112},
                                   {560, 72}, 40, style::kAccent);
    labels.Enter(pool::kLabelWelcomeBack, welcomeTitle.gameObject());
    Text& away = u.Caption(*welcomeCard, "Text", style::Text(pool::kLabelAwayIncome), {0, 30}, {560, 80},
                           style::kBodySize + 2, style::kText);
    labels.Enter(pool::kLabelAwayIncome, away.gameObject());
    p.welcomeAmount = &u.Caption(*welcomeCard, "Amount", "", {0, -32}, {560, 65}, 36, kGood).gameObject();
    Button& collect =
        u.Press(*welcomeCard, "Collect", style::Text(pool::kLabelCollect), {0, -112}, {300, style::kCardTap},
                style::kAccent, 30, p.collector, "ReturnBuildingsCollection");
    labels.EnterButton(pool::kLabelCollect, collect);

    GameObject*& defenceCard = p.defenceCard;
    p.defencePanel = &kit::Popup(*p.canvas, "DefencePanel", {640, 460}, defenceCard);
    u.Caption(*defenceCard, "Text", Say(citydata::text::kAircraftComing), {0, 150}, {580, 120},
              style::kBodySize + 2, style::kText);
    Button& toDefence = u.Press(*defenceCard, "GoDefence", style::Text(pool::kLabelDefence), {u.X(140), -40},
                                {280, style::kCardTap}, style::kAccent, 32, p.top, "GoDefScene");
    labels.EnterButton(pool::kLabelDefence, toDefence);
    // Opened from the marker, the card says when the aircraft come if not now, and lets the
    // player put them off ("Close" by name, so the back key does the same).
    GameObject& later = ui::Box(*defenceCard, "Later", {0, 0}, {640, 460});
    u.Caption(later, "When", Say(citydata::text::kDefenceWhen), {0, 56}, {580, 86}, style::kBodySize - 2,
              style::kHint);
    u.Press(later, "Close", Say(citydata::text::kLater), {0, -150}, {240, style::kCardTap}, style::kSecondary,
            24, p.top, "HideDefenceDue");
    later.SetActive(false);
    p.top->gg_UiDefLater = &later;
}

// The message popup and the loading panel, over everything else.
void BuildMessageAndLoadingPanels(CityParts& p) {
    p.popup = &kit::MessagePopup(*p.canvas);
    p.loading = &kit::LoadingPanel(*p.canvas);
    p.tm->allTexts[0] = p.loading->FindChild("Text");  // label 0 is never written
}

}  // namespace cityscene
