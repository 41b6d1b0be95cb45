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
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/ObjHider.h"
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
    GameObject& group = ui::Box(canvas, std::move(name), {x, -132}, {172, 60}, kTopCentre);
    for (int i = 0; i < 4; ++i) {
        Image& spark = ui::Picture(group, "Spark" + std::to_string(i),
                                   {-54.0f + 36 * i, i % 2 ? -16.0f : 0.0f}, {34, 34}, color, sprite);
        spark.gameObject().AddComponent<ObjHider>()->delay = 1;
        spark.gameObject().SetActive(false);
    }
    PassPresses(group);
    return group;
}

// A line of guidance under the top bar; it takes no presses.
GameObject& HintStrip(GameObject& canvas, const kit::Layout& u, std::string name, std::string text) {
    Image& strip =
        ui::Picture(canvas, std::move(name), {0, -170}, {760, 80}, style::kHint, "rounded", kTopCentre);
    u.Caption(strip.gameObject(), "Text", std::move(text), {0, 0}, {730, 72}, 26, style::kDarkText);
    PassPresses(strip.gameObject());
    strip.gameObject().SetActive(false);
    return strip.gameObject();
}

// An information card in the middle of the screen with a close button; it does not block the
// city around it.
GameObject& InfoCard(GameObject& canvas, const kit::Layout& u, TopGameMan* top, std::string name,
                     std::string text) {
    Image& card = ui::Picture(canvas, name, {0, 30}, {640, 250}, style::kPanel, "panel");
    u.Caption(card.gameObject(), "Text", std::move(text), {0, 40}, {590, 130}, style::kBodySize,
              style::kText);
    u.Press(card.gameObject(), "Close", style::Text(pool::kLabelClose), {0, -85}, {200, 56},
            style::kSecondary, 24, top, "HdeObj", {"/Canvas/" + name});
    card.gameObject().SetActive(false);
    return card.gameObject();
}

// The city's extras: a button each above the end of the bottom bar, and the card it shows.
struct Extra {
    const char* button;
    const char* card;
    const citydata::Words* label;
    const citydata::Words* text;
};
const Extra kExtras[] = {
    {"Story", "StoryHint", &citydata::text::kStoryButton, &citydata::text::kStoryHint},
    {"Harbour", "HarbourHint", &citydata::text::kHarbourButton, &citydata::text::kHarbourHint},
    {"Tunnel", "TunnelHint", &citydata::text::kTunnelButton, &citydata::text::kTunnelHint},
    {"WordTent", "WordGameTent", &citydata::text::kTentButton, &citydata::text::kWordTent},
};

}  // namespace

// The top bar: level, experience, money, gold, energy, glory and income per minute, with the
// reward effects under their items.
void BuildTopBar(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    Image& topBar =
        ui::Picture(*p.canvas, "TopBar", {0, -50}, {1280, 100}, {0.10f, 0.13f, 0.12f, 0.92f}, "", kTopCentre);
    kit::StretchWide(topBar.gameObject());
    struct Item {
        const char* name;
        int caption;  // pool id; -1: the income caption, which is not a label of the text manager
    };
    const Item items[] = {{"Level", pool::kLabelCityLevel},
                          {"Experience", pool::kLabelExperience},
                          {"Money", pool::kLabelMoney},
                          {"Gold", pool::kLabelGold},
                          {"Energy", pool::kLabelEnergy},
                          {"Glory", pool::kLabelGlory},
                          {"Income", -1}};
    std::vector<GameObject*> values;
    std::vector<float> itemX;
    for (int i = 0; i < 7; ++i) {
        const float x = u.X((i - 3) * 180.0f);
        itemX.push_back(x);
        Image& box = ui::Picture(topBar.gameObject(), items[i].name, {x, 0}, {172, 84}, kItemBack, "rounded");
        const std::string caption =
            items[i].caption >= 0 ? style::Text(items[i].caption) : style::Text(pool::kLabelIncomePerMinute);
        Text& cap = u.Caption(box.gameObject(), "Caption", caption, {0, 22}, {164, 30}, 17, style::kAccent);
        if (items[i].caption >= 0) p.labels.Enter(items[i].caption, cap.gameObject());
        if (i == 1) {
            values.push_back(&Bar(box.gameObject(), "Bar", {0, -14}, {150, 22}, kGood).gameObject());
        } else {
            Text& number = u.Caption(box.gameObject(), "Value", "", {0, -14}, {164, 42}, 28, style::kText);
            values.push_back(&number.gameObject());
        }
    }
    top->txt_level = values[0];
    top->img_prg_exp = values[1];
    top->txt_money = values[2];
    top->txt_gold = values[3];
    top->txt_energy = values[4];
    top->txt_gloryNumber = values[5];
    top->txt_incomePerMin = values[6];
    top->gg_topMenu = &topBar.gameObject();
    p.topBar = &topBar.gameObject();

    GameObject& canvas = *p.canvas;
    top->gg_league = &EffectGroup(canvas, "LeagueEffect", itemX[0], "star", {0.70f, 0.50f, 0.95f, 1});
    top->gg_star = &EffectGroup(canvas, "StarEffect", itemX[1], "star", {1.0f, 0.90f, 0.30f, 1});
    top->gg_money = &EffectGroup(canvas, "MoneyEffect", itemX[2], "circle", kGood);
    top->gg_gem = &EffectGroup(canvas, "GemEffect", itemX[3], "circle", style::kGold);
    top->gg_medal = &EffectGroup(canvas, "MedalEffect", itemX[5], "star", style::kGlory);
    top->gg_time = &EffectGroup(canvas, "TimeEffect", itemX[6], "ring", style::kTimeColour);
}

// Defence readiness and the marker of a due defence mission, under the end of the top bar.
void BuildDefenceReadiness(CityParts& p) {
    const kit::Layout& u = p.u;
    GameObject& readiness = ui::Picture(*p.canvas, "DefenceReadiness", {u.X(-190), -150}, {340, 64},
                                        kItemBack, "rounded", u.Side({1, 1}))
                                .gameObject();
    // The end of the box holds the tools button (city_defence_tools).
    Text& readinessCap = u.Caption(readiness, "Caption", style::Text(pool::kLabelDefenceReadiness),
                                   {u.X(-55), 14}, {210, 28}, 18, style::kAccent);
    p.labels.Enter(pool::kLabelDefenceReadiness, readinessCap.gameObject());
    p.top->gg_defPogress = &Bar(readiness, "Bar", {u.X(-55), -14}, {200, 18}, kAlarm).gameObject();
    readiness.SetActive(false);
    p.top->gg_defPogress_parent = &readiness;
    GameObject& due =
        ui::Picture(*p.canvas, "DefenceDue", {u.X(-420), -150}, {100, 64}, kAlarm, "rounded", u.Side({1, 1}))
            .gameObject();
    u.Caption(due, "Mark", "!", {0, 10}, {90, 40}, 34, style::kText);
    u.Caption(due, "Text", style::Text(pool::kLabelDefence), {0, -18}, {96, 24}, 16, style::kText);
    PassPresses(readiness);
    PassPresses(due);
    // The marker is a button: it opens the defence card.
    due.GetComponent<UIRect>()->raycastTarget = true;
    due.AddComponent<Button>()->AddOnClick(p.top, "ShowDefenceDue");
    due.SetActive(false);
    p.top->gg_DefAttack = &due;
}

// The glory panel: shown at start so that its first check runs.
// The glory panel, over the city's bars and buttons: from 50 glory it invites to the attack and
// holds the city, and then its dimmer covers everything else; a tap on the dimmer says why.
void BuildGloryPanel(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    Image& dimmer = ui::Backdrop(*p.canvas, "GloryDimmer", style::kDimmer);
    dimmer.gameObject().AddComponent<Button>()->AddOnClick(top, "ExplainHeldTap");
    dimmer.gameObject().SetActive(false);
    Image& glory = ui::Picture(*p.canvas, "Glory", {u.X(-145), 20}, {260, 270}, style::kPanel, "panel",
                               u.Side({1, 0.5f}));
    GameObject& gloryObj = glory.gameObject();
    auto* gloryMan = gloryObj.AddComponent<GloryManAll>();
    p.gloryMan = gloryMan;
    Text& gloryTitle = u.Caption(gloryObj, "Title", style::Text(pool::kLabelGloryTitle), {0, 100}, {240, 40},
                                 26, style::kAccent);
    p.labels.Enter(pool::kLabelGloryTitle, gloryTitle.gameObject());
    Text& gloryNumber = u.Caption(gloryObj, "Number", "", {0, 48}, {240, 60}, 48, style::kText);
    Button& attack = u.Press(gloryObj, "Attack", style::Text(pool::kLabelGloryAttack), {0, -32}, {236, 62},
                             style::kAccent, 28, gloryMan, "GoToAttack");
    p.labels.EnterButton(pool::kLabelGloryAttack, attack);
    Button& waiting =
        u.Press(gloryObj, "Waiting", style::Text(pool::kLabelGloryNotYet), {0, -32}, {236, 62},
                style::kSecondary, 17, top, "Massaging", {std::to_string(pool::kNotEnoughGlory)});
    p.labels.EnterButton(pool::kLabelGloryNotYet, waiting);
    u.Press(gloryObj, "Close", style::Text(pool::kLabelClose), {0, -100}, {160, 46}, style::kSecondary, 20,
            gloryMan, "HideGG");
    gloryMan->txt_glory_number = &gloryNumber.gameObject();
    gloryMan->gg_btn_attack = &attack.gameObject();
    gloryMan->gg_btn_waiting = &waiting.gameObject();
    gloryMan->gg_glory = &gloryObj;
    gloryMan->gg_dimmer = &dimmer.gameObject();
    top->gg_Glory = &gloryObj;
    if (p.showGlory) p.showGlory->AddOnClick(gloryMan, "CheckingGloryUi");
}

// The navigation column, shown once the city is playable.
void BuildNavigationColumn(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    GameObject& nav = ui::Box(*p.canvas, "MenuBar", {u.X(110), 30}, {200, 380}, u.Side({0, 0.5f}));
    struct NavButton {
        const char* name;
        int text;
        const char* op;
    };
    const NavButton navButtons[] = {
        {"MainMenu", pool::kLabelMainMenu, "GoMainMenu"},
        {"Headquarters", pool::kLabelHeadquarters, "GoSookht"},
        {"AirStrike", pool::kLabelAirStrike, "GoAtt"},
        {"Story", pool::kLabelStory, "GoStory"},
    };
    float navY = 150;
    for (const NavButton& n : navButtons) {
        Button& b =
            u.Press(nav, n.name, style::Text(n.text), {0, navY}, {190, 62}, style::kSecondary, 24, top, n.op);
        p.labels.EnterButton(n.text, b);
        navY -= 75;
    }
    Button& showGlory = u.Press(nav, "ShowGlory", style::Text(pool::kLabelGlory), {0, navY}, {190, 62},
                                style::kAccent, 24, top, "ShowObj2", {"/Canvas/Glory"});
    p.showGlory = &showGlory;  // it also asks the glory panel to check again, once that is built
    nav.SetActive(false);
    top->gg_menuBar = &nav;
}

// The bottom bar: the five areas of the city.
void BuildAreaBar(CityParts& p) {
    const kit::Layout& u = p.u;
    Image& areaBar = ui::Picture(*p.canvas, "AreaBar", {0, 48}, {1280, 96}, {0.10f, 0.13f, 0.12f, 0.92f}, "",
                                 kBottomCentre);
    kit::StretchWide(areaBar.gameObject());
    for (int a = 0; a < citydata::kAreaCount; ++a) {
        p.areaX.push_back(u.X((a - 2) * 220.0f));
        Button& area = u.Press(areaBar.gameObject(), "Area" + std::to_string(a), Say(citydata::AreaName(a)),
                               {p.areaX.back(), 0}, {204, 68}, a == 2 ? style::kAccent : style::kSecondary,
                               24, p.map, "GoToAreas", {std::to_string(a)});
        p.areaButtons.emplace_back(&area.gameObject());
    }
    p.top->gg_menubar = &areaBar.gameObject();
}

// The extras' buttons, the colour reward game's icon, and the hints of the opening story.
void BuildExtrasAndHints(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    GameObject& canvas = *p.canvas;
    GameObject& extras = ui::Box(canvas, "Extras", {u.X(-175), 172}, {330, 124}, u.Side({1, 0}));
    for (int i = 0; i < 4; ++i)
        u.Press(extras, kExtras[i].button, Say(*kExtras[i].label),
                {u.X(i % 2 ? 80.0f : -80.0f), i / 2 ? -32.0f : 32.0f}, {156, 54}, style::kSecondary, 20, top,
                "ShowObj2", {std::string("/Canvas/") + kExtras[i].card});
    top->gg_MainMenuUpdate = &extras;

    // The colour reward game's icon (the game itself is not in this city yet).
    Image& rewardIcon =
        ui::Picture(canvas, "RewardIcon", {u.X(70), 140}, {64, 64}, style::kHint, "star", u.Side({0, 0}));
    Text& prize = u.Caption(rewardIcon.gameObject(), "Label", style::Text(pool::kLabelDailyPrize),
                            {u.X(112), 0}, {150, 40}, 18, style::kText, u.Lead());
    p.labels.Enter(pool::kLabelDailyPrize, prize.gameObject());
    PassPresses(rewardIcon.gameObject());
    top->gg_ic_reward = &rewardIcon.gameObject();

    top->help_start = &HintStrip(canvas, u, "HelpStart", Say(citydata::text::kWaitingCity));
    top->help_Expload_Many = &HintStrip(canvas, u, "HelpBombers", Say(citydata::text::kBombersComing));
    top->help_Expload_All = &HintStrip(canvas, u, "HelpCityBombed", Say(citydata::text::kCityBombed));

    Image& sad = ui::Backdrop(canvas, "Sad", {0, 0, 0, 0.35f});
    u.Caption(sad.gameObject(), "Face", "\u2639", {0, 20}, {400, 300}, 220, style::kHint);
    sad.gameObject().SetActive(false);
    top->gg_sad = &sad.gameObject();
}

// The tutorial's pointers at the first area and the first building, and its word on how the
// city level rises.
void BuildTutorialPointers(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    GameObject& canvas = *p.canvas;

    // The pointer to the first area's button, with its bubble as a child.
    GameObject& pointer = ui::Box(canvas, "PointerToFirstArea", {p.areaX[0], 170}, {320, 140}, kBottomCentre);
    u.Caption(pointer, "Arrow", "\u25bc", {0, -42}, {80, 60}, 48, style::kHint);
    Image& bubble = ui::Picture(pointer, "Bubble", {0, 28}, {320, 76}, style::kHint, "rounded");
    u.Caption(bubble.gameObject(), "Text", style::Text(pool::kTextHint0), {0, 0}, {300, 70}, 20,
              style::kDarkText);
    PassPresses(pointer);
    pointer.SetActive(false);
    top->gg_HelpMainForCreate = &pointer;
    top->gg_inMainMenu = &bubble.gameObject();

    // The pointer at the first building: area 0's view is centred on it.
    GameObject& atBuilding = ui::Box(canvas, "PointerToFirstBuilding", {0, 150}, {400, 170});
    Image& atBubble = ui::Picture(atBuilding, "Bubble", {0, 40}, {400, 80}, style::kHint, "rounded");
    Text& rebuild = u.Caption(atBubble.gameObject(), "Text", style::Text(pool::kLabelRebuildHint), {0, 0},
                              {380, 72}, 22, style::kDarkText);
    p.labels.Enter(pool::kLabelRebuildHint, rebuild.gameObject());
    u.Caption(atBuilding, "Arrow", "\u25bc", {0, -45}, {80, 60}, 56, style::kHint);
    PassPresses(atBuilding);
    atBuilding.SetActive(false);
    top->gg_inBuildingHelp = &atBuilding;

    // After the first upgrades: how the city level rises.
    Image& helper =
        ui::Picture(canvas, "LevelUpHelper", {0, -205}, {720, 180}, style::kPanel, "panel", kTopCentre);
    Text& levelUp = u.Caption(helper.gameObject(), "Title", style::Text(pool::kLabelCityLevelUp), {0, 56},
                              {680, 40}, 30, style::kAccent);
    p.labels.Enter(pool::kLabelCityLevelUp, levelUp.gameObject());
    u.Caption(helper.gameObject(), "Text", Say(citydata::text::kLevelUpHow), {0, 0}, {680, 64}, 20,
              style::kText);
    u.Press(helper.gameObject(), "Close", style::Text(pool::kLabelClose), {0, -60}, {170, 46},
            style::kSecondary, 20, top, "HdeObj", {"/Canvas/LevelUpHelper"});
    helper.gameObject().SetActive(false);
    top->gg_Helper = &helper.gameObject();
}

// The cards that the extras' buttons show; the word tent's has the way to the word game's story.
void BuildExtraCards(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    GameObject* cards[4];
    for (int i = 0; i < 4; ++i)
        cards[i] = &InfoCard(*p.canvas, u, top, kExtras[i].card, Say(*kExtras[i].text));
    u.Press(*cards[3], "Play", style::Text(pool::kLabelStory), {0, -85}, {200, 56}, style::kAccent, 24, top,
            "GoStory");
    cards[3]->FindChild("Close")->GetComponent<UIRect>()->anchoredPosition.x = u.X(-120);
    cards[3]->FindChild("Play")->GetComponent<UIRect>()->anchoredPosition.x = u.X(120);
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
    Text& kindCap = u.Caption(*card, "Building", style::Text(pool::kLabelBuildingName), {0, 222}, {600, 28},
                              18, style::kMutedText);
    labels.Enter(pool::kLabelBuildingName, kindCap.gameObject());
    p.fields.name = &kindCap.gameObject();
    Text& panelTitle = u.Caption(*card, "Title", style::Text(pool::kLabelUpgradeTitle), {0, 186}, {600, 46},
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
        return &u.Caption(r, name, "", {u.X(x), 0}, {140, 44}, size, color).gameObject();
    };
    GameObject& levelRow = row("LevelRow", pool::kLabelBuildingLevel, 124);
    GameObject& incomeRow = row("IncomeRow", pool::kLabelIncomePerMinute, 72);
    GameObject& rewardRow = row("RewardRow", pool::kLabelReward, 20);
    GameObject& needsRow = row("NeedsRow", pool::kLabelRequiredCityLevel, -32);
    GameObject& costRow = row("CostRow", pool::kLabelCost, -84);
    UpgradeFields& f = p.fields;
    f.level = value(levelRow, "Value", 90, style::kText);
    f.income = value(incomeRow, "Value", 90, style::kText);
    u.Caption(incomeRow, "PlusSign", "+", {u.X(175), 0}, {30, 44}, 28, kGood);
    f.incomePlus = value(incomeRow, "Increase", 240, kGood);
    ui::Picture(rewardRow, "MoneyIcon", {u.X(20), 0}, {26, 26}, kGood, "circle");
    f.moneyReward = value(rewardRow, "Money", 100, style::kText, 24);
    ui::Picture(rewardRow, "ExpIcon", {u.X(180), 0}, {26, 26}, {1.0f, 0.90f, 0.30f, 1}, "star");
    f.expReward = value(rewardRow, "Experience", 255, style::kText, 24);
    f.levelNeeds = value(needsRow, "Value", 90, style::kText);
    f.cost = value(costRow, "Value", 110, style::kAccent, 32);
    // Shown by nothing yet: a building at the top of its levels would say so here.
    Text& maxLevel =
        u.Caption(*card, "MaxLevel", style::Text(pool::kLabelMaxLevel), {0, -134}, {600, 34}, 22, kGood);
    labels.Enter(pool::kLabelMaxLevel, maxLevel.gameObject());
    maxLevel.gameObject().SetActive(false);
    Text& rebuilt = u.Caption(*card, "Rebuilt", style::Text(pool::kLabelRebuiltBuildings), {0, -134},
                              {600, 34}, 22, kGood);
    labels.Enter(pool::kLabelRebuiltBuildings, rebuilt.gameObject());
    rebuilt.gameObject().SetActive(false);
    Button& build = u.Press(*card, "Build", style::Text(pool::kLabelBuildOrUpgrade), {u.X(-150), -200},
                            {280, 70}, style::kAccent, 28, p.top, "UpdateOrCreateBuildings");
    labels.EnterButton(pool::kLabelBuildOrUpgrade, build);
    Button& close = u.Press(*card, "Close", style::Text(pool::kLabelClose), {u.X(150), -200}, {280, 70},
                            style::kSecondary, 28, p.top, "HideUpdatePanel");
    labels.EnterButton(pool::kLabelClose, close);
}

// The welcome-back panel, and defence mode's panel with the way to the defence mission.
void BuildWelcomeAndDefencePanels(CityParts& p) {
    const kit::Layout& u = p.u;
    Labels& labels = p.labels;
    GameObject* welcomeCard = nullptr;
    p.welcome = &kit::Popup(*p.canvas, "WelcomeBack", {600, 340}, welcomeCard);
    Text& welcomeTitle = u.Caption(*welcomeCard, "Title", style::Text(pool::kLabelWelcomeBack), {0, 112},
                                   {560, 54}, 40, style::kAccent);
    labels.Enter(pool::kLabelWelcomeBack, welcomeTitle.gameObject());
    Text& away = u.Caption(*welcomeCard, "Text", style::Text(pool::kLabelAwayIncome), {0, 30}, {560, 80},
                           style::kBodySize + 2, style::kText);
    labels.Enter(pool::kLabelAwayIncome, away.gameObject());
    p.welcomeAmount = &u.Caption(*welcomeCard, "Amount", "", {0, -36}, {560, 48}, 36, kGood).gameObject();
    Button& collect = u.Press(*welcomeCard, "Collect", style::Text(pool::kLabelCollect), {0, -100}, {300, 74},
                              style::kAccent, 30, p.collector, "ReturnBuildingsCollection");
    labels.EnterButton(pool::kLabelCollect, collect);

    GameObject*& defenceCard = p.defenceCard;
    p.defencePanel = &kit::Popup(*p.canvas, "DefencePanel", {640, 380}, defenceCard);
    u.Caption(*defenceCard, "Text", Say(citydata::text::kAircraftComing), {0, 95}, {580, 120},
              style::kBodySize + 2, style::kText);
    Button& toDefence = u.Press(*defenceCard, "GoDefence", style::Text(pool::kLabelDefence), {u.X(110), -60},
                                {300, 76}, style::kAccent, 32, p.top, "GoDefScene");
    labels.EnterButton(pool::kLabelDefence, toDefence);
    // Opened from the marker, the card says when the aircraft come if not now, and lets the
    // player put them off ("Close" by name, so the back key does the same).
    GameObject& later = ui::Box(*defenceCard, "Later", {0, 0}, {640, 380});
    u.Caption(later, "When", Say(citydata::text::kDefenceWhen), {0, 22}, {580, 44}, style::kBodySize - 2,
              style::kHint);
    u.Press(later, "Close", Say(citydata::text::kLater), {0, -140}, {220, 56}, style::kSecondary, 24, p.top,
            "HideDefenceDue");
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
