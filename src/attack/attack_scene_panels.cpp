// A battle map's canvas (the mission menu, the timing bar, the banners, the help and the
// outcome panels, and the map's message popup), and the scene's campaign list and store. The UI
// is laid out for 1280x720 left to right and mirrors for right-to-left.
#include <algorithm>
#include <string>
#include <vector>

#include "attack/AttackGameMan.h"
#include "attack/CameraControllers.h"
#include "attack/CityAttackMan.h"
#include "attack/CoverOver.h"
#include "attack/FollowMouse3D.h"
#include "attack/GonbadAhaninMan.h"
#include "attack/HoverOverTarget.h"
#include "attack/ManOfAllGamePlay.h"
#include "attack/PointerManAtt01.h"
#include "attack/StoreForAttackMan.h"
#include "attack/UIDragHandler.h"
#include "attack/attack_data.h"
#include "attack/attack_scene_parts.h"
#include "attack/buyAnimation.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Timeline.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/IconLabel.h"
#include "scenekit/Icons.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"

using namespace sg;
namespace data = attackdata;
namespace words = attackdata::text;

namespace attackscene {

namespace {

using style::Say;

constexpr float kTap = 84;  // a finger's press, with a little to spare
// The bottom corner where lines end holds the settings button of every scene: kept clear.
constexpr float kSettingsCorner = 100;

using kit::Empty;
using kit::Shape;
using kit::TwoDigits;

using kit::Ball;
using kit::Box;

// Builds one of the two result banners: a rounded picture with its words on it, at the same spot
// in the upper half of the canvas. It is returned hidden, and MapCanvas hands it to the camera
// controller as gg_succ or gg_loos. Presses go through it, so while it shows it does not block
// what lies beneath.
GameObject& Banner(GameObject& canvas, std::string name, const data::Words& text, Color color) {
    Image& img = ui::Picture(canvas, std::move(name), {0, 120}, {420, 90}, color, "rounded");
    ui::Label(img.gameObject(), "Text", Say(text), {0, 0}, {400, 80}, 44, style::kText, style::RightToLeft());
    kit::PassPresses(img.gameObject());
    img.gameObject().SetActive(false);
    return img.gameObject();
}

// Serves for both endings of a map. kit::Popup makes the panel and points card at the board inside
// it, so the contents go on card while the panel itself is what the caller keeps and shows. A win
// adds the prize row and a brighter title; the rest is the same for both.
GameObject& OutcomePanel(GameObject& canvas, MapParts& m, std::string name, const data::Words& title,
                         bool win) {
    const kit::Layout L;
    GameObject* card = nullptr;
    GameObject& panel = kit::Popup(canvas, std::move(name), {620, 380}, card);
    L.Caption(*card, "Title", Say(title), {0, 120}, {560, 90}, 54, win ? kHighlight : style::kText);
    if (win) {
        L.Caption(*card, "PrizeCaption", Say(words::kPrize), L.P(-120, 20), {220, 60}, style::kBodySize,
                  style::kText);
        // The amount is made as 0 and handed over through txt_Money. This runs for the win panel
        // alone, so building the loss panel leaves the field as it is.
        Text& money = L.Caption(*card, "Money", style::Digits(0), L.P(100, 20), {220, 66}, 40, kGold);
        m.man->txt_Money = &money.gameObject();
    }
    // The button reaches its action by the name "GoToMenu" on this map's own manager, not on the
    // scene's. The name is a string, so renaming the method means changing it here as well.
    kit::IconBefore(L.Press(*card, "Back", Say(words::kBackToList), {0, -115}, {360, kTap}, style::kAccent,
                            style::kButtonSize, m.man, "GoToMenu"),
                    icons::Back(L.rtl), L);
    return panel;
}

// The aim pointer: a marker that floats under the finger, with no collider, so the aim ray
// passes it by.
void PointerTemplate(GameObject& p) {
    Ball(p, "Ring", {}, 1.6f, Color{1.0f, 0.3f, 0.2f, 0.8f});
    Ball(p, "Dot", {}, 0.6f, kFlash);
    auto* hover = p.AddComponent<HoverOverTarget>();
    hover->requiredHoldTime = data::kHoldToLock;
    hover->soundClip = data::kLockClip;
    hover->audioSource = &kit::Sound(p);
    p.AddComponent<FollowMouse3D>()->distanceFromCamera = data::kPointerDistance;
}

// Builds the bar and its clock together: the marker, the green zone and the timeline are all
// derived from the same bar width and seconds. The camera controller gets the finished bar,
// hidden, as gg_Prog, so m.cam must be set before this runs.
void TimingBar(GameObject& canvas, MapParts& m) {
    const float w = data::kBarWidth;
    Image& bar = ui::Picture(canvas, "TimingBar", {0, 240}, {w + 20, 46}, kBarBack, "rounded");
    // Turns the green zone's times into distances from the bar's left end, as the share of
    // kBarSeconds times the width. For example, a 600 wide bar of 2 seconds with green from 1.0 to
    // 1.2 gives g0 = 300 and g1 = 360.
    const float g0 = w * (data::kGreenFrom / data::kBarSeconds),
                g1 = w * (data::kGreenTo / data::kBarSeconds);
    // Children are placed from the bar's middle, so the zone's centre is shifted by half the
    // width. With the numbers above it stands at -300 + 330 = 30 and is 60 wide. The positions
    // here are not mirrored, so the bar runs the same way in both reading directions.
    ui::Picture(bar.gameObject(), "Green", {-w / 2 + (g0 + g1) / 2, 0}, {g1 - g0, 34}, kGreen);
    Image& marker = ui::Picture(bar.gameObject(), "Marker", {-w / 2, 0}, {10, 44}, style::kText);
    auto* pointer = marker.gameObject().AddComponent<PointerManAtt01>();
    // The marker's travel covers the inner width w, from the same left end that the green zone is
    // measured from. The bar's picture is 20 wider, which leaves 10 at each end for the marker's
    // own thickness.
    pointer->travelFrom = -w / 2;
    pointer->travelTo = w / 2;
    auto* timeline = bar.gameObject().AddComponent<Timeline>();
    timeline->duration = data::kBarSeconds;
    // Both events use the same two times that the green picture was drawn from. What the player
    // sees and what counts as green agree as long as the marker crosses its travel evenly in
    // kBarSeconds, so change the times in the data table and not here. The handlers are found by
    // name on the pointer.
    timeline->AddEvent(data::kGreenFrom, pointer, "GreenEnter");
    timeline->AddEvent(data::kGreenTo, pointer, "GreenExit");
    timeline->AddEndEvent(pointer, "EndTimer");
    kit::PassPresses(bar.gameObject());
    bar.gameObject().SetActive(false);
    m.cam->gg_Prog = &bar.gameObject();
}

// Builds the strip along the bottom with one button for each missile type and the help button. A
// button answers to a press, which selects its type on the manager, and to a drag, which aims with
// the pointer template. It needs both m.man and m.cam, and leaves the strip hidden in gg_menu.
void MissionMenu(GameObject& canvas, MapParts& m) {
    const kit::Layout L;
    Image& menu =
        ui::Picture(canvas, "Menu", {0, 0}, {1280, 170}, Color{0.05f, 0.06f, 0.05f, 0.75f}, {}, {0.5f, 0});
    // The pivot at the bottom middle matches the anchor, so the strip stands on the lower edge of
    // the canvas and rises from there by its full height.
    menu.gameObject().GetComponent<UIRect>()->pivot = {0.5f, 0};
    kit::StretchWide(menu.gameObject());
    // The missile buttons from the reading start, the help at the end; on a narrow screen the
    // buttons close up so that all of them show.
    const float width = Canvas::Size().x;
    // A 1280 wide canvas gives step 170 and typeW 156, so the first centre is -640 + 20 + 78 =
    // -542 and the next -372. At 1000 wide the step is 150 and typeW 136, and the row starts at
    // -500 + 20 + 68 = -412. Either way 14 stays free between buttons.
    const float step = width >= 1200 ? 170 : 150, typeW = step - 14;
    const float firstX = -width / 2 + 20 + typeW / 2;
    auto rows = data::Missiles();
    for (int t = 0; t < data::kMissileTypes; ++t) {
        // The name, the warhead's mark and the count stacked in the face, each as tall as its line.
        Image& frame = ui::Picture(menu.gameObject(), "Type" + TwoDigits(t), L.P(firstX + t * step, 0),
                                   {typeW, 150}, kHighlight, "rounded");
        GameObject& button = frame.gameObject();
        ui::Picture(button, "Face", {0, 0}, {typeW - 12, 138}, kCard, "rounded");
        L.Caption(button, "Name", Say(rows[t].name), {0, 47}, {typeW - 16, 40}, 24, style::kText);
        L.Caption(button, "Kind", rows[t].warhead == data::kHeavy ? "■■" : "■", {0, 8}, {typeW - 16, 36}, 22,
                  rows[t].color);
        Text& count = L.Caption(button, "Count", style::Digits(0), {0, -40}, {typeW - 16, 52}, 32, kGold);
        auto* press = button.AddComponent<Button>();
        // The type's index travels as text, because a button's action carries string arguments. It
        // is the same t that the drag handler keeps as missleId and that indexes the missile
        // table.
        press->AddOnClick(m.man, "SelectMissle", {std::to_string(t)});
        auto* drag = button.AddComponent<UIDragHandler>();
        // The template is a function and not a ready object: it fills in whatever object it is
        // given, so no pointer has to stand in the map beforehand.
        drag->pointerTemplate = PointerTemplate;
        drag->cam = m.cam;
        drag->man = m.man;
        drag->missleId = t;
        // These three lists run in parallel and are indexed by missile type, so each gets one
        // entry for each button, in the same order. The counts start at 0. For a campaign map
        // BattleMap writes the free missiles into entry 0 after the canvas is built, and it skips
        // that if the list is empty.
        m.man->MissleNumber_txt.push_back(&count.gameObject());
        m.man->MissleNumber.push_back(0);
        m.man->MissleNumber_using.push_back(0);
    }
    // The button's centre lies 160 in from the end of the strip. At 1280 wide that is 480, so it
    // covers 420 to 540 and leaves the last 100 to the settings button.
    L.Press(menu.gameObject(), "Help", Say(words::kHelp), L.P(width / 2 - kSettingsCorner - 60, 0),
            {120, kTap}, style::kSecondary, 24, m.man, "ShowHelp");
    menu.gameObject().SetActive(false);
    m.man->gg_menu = &menu.gameObject();
}

}  // namespace

// Builds the map's whole canvas and wires each part to the manager or the camera controller.
// BattleMap calls it after World, and that order matters: m.man and m.cam are used here without a
// check, and the interceptor count is tied at the end to a component looked up under root.
void MapCanvas(GameObject& root, MapParts& m, const data::MapRow& row, int map) {
    const kit::Layout L;
    GameObject& canvas = root.AddChild("Canvas");
    canvas.AddComponent<UIRect>();
    // The scene's own canvas is made with order 10, so the list, the store and the loading panel
    // draw over a map's canvas.
    canvas.AddComponent<Canvas>()->sortingOrder = 2;
    m.canvas = &canvas;
    // The map's message popup. It sits just above the missile menu, under the field,
    // so that a message covers neither the missile buttons nor a target, and presses go through
    // it: a warning never stands between the player and the missile it calls for.
    GameObject& popup = kit::MessagePopup(canvas);
    popup.GetComponent<UIRect>()->anchoredPosition = {0, kMapPopupY};
    kit::PassPresses(popup);
    m.man->MassageManGp = &popup;

    // Top: the map's name, the targets destroyed and the interceptors.
    Image& top = ui::Picture(canvas, "Progress", {0, -10}, {760, 110}, Color{0.05f, 0.06f, 0.05f, 0.75f},
                             "rounded", {0.5f, 1});
    top.gameObject().GetComponent<UIRect>()->pivot = {0.5f, 1};
    // Maps are counted from 0 in the code and from 1 on the screen: map 3 is shown with the number
    // 4, while its container is named "Map03".
    L.Caption(top.gameObject(), "Name", Say(row.name) + " (" + style::Digits(map + 1) + ")", L.P(-200, 28),
              {340, 46}, 28, style::kText, L.Lead());
    L.Caption(top.gameObject(), "DestroyedCaption", Say(words::kDestroyed), L.P(-290, -22), {120, 40}, 22,
              style::kText);
    Text& destroyed =
        L.Caption(top.gameObject(), "Destroyed", style::Digits(0), L.P(-200, -22), {60, 50}, 30, kGold);
    L.Caption(top.gameObject(), "Slash", "/", L.P(-155, -22), {30, 50}, 30, style::kText);
    Text& all =
        L.Caption(top.gameObject(), "All", style::Digits(0), L.P(-110, -22), {60, 50}, 30, style::kText);
    ui::Picture(top.gameObject(), "BarBack", L.P(40, -22), {220, 22}, kBarBack);
    // The fill is 4 smaller than its back in both directions, which leaves an even rim of 2 around
    // it. The manager reaches it through img_prg_win.
    Image& fill = kit::FillBar(top.gameObject(), "Bar", L.P(40, -22), {216, 18}, kGreen);
    L.Caption(top.gameObject(), "InterceptorCaption", Say(words::kInterceptors), L.P(220, 28), {200, 40}, 22,
              style::kText);
    // This text belongs to no field of the manager. It is kept until the end of the function,
    // where the map's GonbadAhaninMan takes it; a map without that component keeps the 0 written
    // here.
    Text& def =
        L.Caption(top.gameObject(), "Interceptors", style::Digits(0), L.P(220, -22), {80, 56}, 34, kGold);
    kit::PassPresses(top.gameObject());
    m.man->txt_destroied = &destroyed.gameObject();
    m.man->txt_all_buildings = &all.gameObject();
    m.man->img_prg_win = &fill.gameObject();

    // Later children of a canvas draw over earlier ones. The menu and the timing bar therefore
    // come first, and the help and outcome panels last, so that an open panel covers them.
    MissionMenu(canvas, m);
    TimingBar(canvas, m);
    m.cam->gg_succ = &Banner(canvas, "Success", words::kHit, Color{0.15f, 0.45f, 0.20f, 0.9f});
    m.cam->gg_loos = &Banner(canvas, "Missed", words::kMissed, Color{0.55f, 0.15f, 0.12f, 0.9f});

    // The hint uses the same height as the message popup above, so it too stays clear of the
    // missile buttons. It starts hidden and lets presses through to the field.
    Image& hint =
        ui::Picture(canvas, "Helper", {0, kMapPopupY}, {560, 60}, Color{0, 0, 0, 0.6f}, "rounded", {0.5f, 0});
    L.Caption(hint.gameObject(), "Text", Say(words::kHint), {0, 0}, {540, 56}, 26, style::kHint);
    kit::PassPresses(hint.gameObject());
    hint.gameObject().SetActive(false);
    m.man->Helper = &hint.gameObject();

    // Filled in by kit::Popup through its reference parameter. It is null only until that call,
    // and the panel's contents must go on it afterwards.
    GameObject* card = nullptr;
    GameObject& help = kit::Popup(canvas, "Helpers", {720, 360}, card);
    L.Caption(*card, "Title", Say(words::kHelp), {0, 128}, {600, 66}, 40, style::kText);
    L.Caption(*card, "Body", Say(words::kHelpBody), {0, 10}, {640, 180}, 26, style::kText);
    kit::IconBefore(L.Press(*card, "Close", Say(words::kClose), {0, -125}, {220, kTap}, style::kAccent,
                            style::kButtonSize, m.man, "HideHelp"),
                    icons::kClose, L);
    m.man->gg_helpers = &help;

    m.man->winPanel = &OutcomePanel(canvas, m, "WinPanel", words::kWon, true);
    m.man->lostPanel = &OutcomePanel(canvas, m, "LostPanel", words::kLost, false);

    // The enemy missile's interceptor count is on the top bar.
    if (auto* gonbad = root.GetComponentInChildren<GonbadAhaninMan>(true))
        gonbad->txt_def_missle = &def.gameObject();
}

// Builds the campaign's first screen: the side menu, the scrolling list of positions in groups,
// and the two map popups. The store, the groups' manager and the scene's manager in p must be set
// beforehand. Maps are added in the data table's order, so an entry's index in mapsListItem and
// mapsListParts is its map number, as it is in the manager's list of maps.
void PositionList(GameObject& canvas, ListParts& p) {
    const kit::Layout L;
    Image& poses = ui::Backdrop(canvas, "Positions", Color{0.10f, 0.14f, 0.12f, 1});
    p.store->gg_poses = &poses.gameObject();
    L.Caption(poses.gameObject(), "Title", Say(words::kOperationsMap), {0, -40}, {700, 80}, 48, style::kText,
              sg::TextAnchor::MiddleCenter, {0.5f, 1});

    // The menu from the reading start, the list in the room beside it.
    const float width = Canvas::Size().x;
    constexpr float kMenuW = 200, kGap = 12;
    // The menu takes its fixed width and the list gets what is left, up to 880. At 1280 wide menuX
    // is -528, listStart is -416 and the list is 880 wide around x = 24. At 1000 wide listStart is
    // -276 and the list shrinks to 500 - 12 + 276 = 764.
    const float menuX = -width / 2 + kGap + kMenuW / 2;
    const float listStart = menuX + kMenuW / 2 + kGap;
    const float listW = std::min(880.0f, width / 2 - kGap - listStart);
    const float listX = listStart + listW / 2;
    // The positions zigzag down the list, each wide enough for its name on one line.
    const float itemW = std::min(460.0f, listW - 80);
    // How far an item's centre lies from the middle of the list. With listW 880 and itemW 460 it
    // is 190, so an item's outer edge reaches 190 + 230 = 420, which is 20 inside the list's edge.
    const float swing = (listW - 40 - itemW) / 2;
    GameObject& view = ui::Box(poses.gameObject(), "List", L.P(listX, -30), {listW, 560});
    view.AddComponent<ScrollContent>();
    // Anchor and pivot are both at the top middle, so everything inside is placed by counting down
    // from the content's upper edge, with negative y.
    GameObject& content = ui::Box(view, "Content", {0, 0}, {listW, 7000}, {0.5f, 1});
    content.GetComponent<UIRect>()->pivot = {0.5f, 1};
    p.groups->scrollItems = &content;
    float top = 0;
    std::vector<GameObject*> groupObjects;
    for (int g = 0; g < data::kGroups; ++g) {
        // Each group takes its full height from the running offset but draws its panel 20 shorter,
        // and that is the gap to the next one. Heights of 600 and 800, for example, put the third
        // group at -1400.
        const float h = data::kGroupHeights[g];
        Image& back = ui::Picture(content, "Group" + TwoDigits(g), {0, -top}, {listW - 20, h - 20},
                                  kGroupBack, "panel", {0.5f, 1});
        back.gameObject().GetComponent<UIRect>()->pivot = {0.5f, 1};
        L.Caption(back.gameObject(), "Name", Say(words::kGroup) + " " + style::Digits(g + 1), {0, -40},
                  {600, 60}, 36, style::kText, sg::TextAnchor::MiddleCenter, {0.5f, 1});
        // The items hang on a box of their own inside the group's panel, so hiding the box hides
        // the positions and leaves the group's name standing. Only the first group starts open;
        // gg_cityItem holds these boxes in group order.
        GameObject& group = ui::Box(back.gameObject(), "Positions", {0, 0}, {listW - 20, h - 20}, {0.5f, 1});
        group.GetComponent<UIRect>()->pivot = {0.5f, 1};
        group.SetActive(g == 0);
        groupObjects.push_back(&group);
        p.groups->gg_cityItem.push_back(&group);
        top += h;
    }
    for (int level : data::kGroupThresholds) p.groups->levelIdReset.push_back(level);
    p.groups->color = data::kPassedGroup;

    // Counts the maps already placed in each group, so k is a map's place within its own group and
    // the zigzag starts afresh in each. GroupOf must return 0 to kGroups - 1, since its result
    // indexes this list and groupObjects unchecked.
    std::vector<int> inGroup(data::kGroups, 0);
    for (int map = 0; map < data::MapCount(); ++map) {
        const int g = data::GroupOf(map);
        const int k = inGroup[g]++;
        GameObject& group = *groupObjects[g];
        // Even places lean to the reading start and odd ones to the end, each 190 below the one
        // before: k = 0, 1 and 2 stand at -150, -340 and -530. A group that gains a map therefore
        // needs 190 more in kGroupHeights.
        const Vec2 at = L.P((k % 2 == 0 ? -1 : 1) * swing, -150.0f - k * 190.0f);
        Button& item = L.Press(
            group, "Item" + TwoDigits(map),
            Say(words::kPosition) + " " + style::Digits(map + 1) + ": " + Say(data::Maps()[map].name), at,
            {itemW, 150}, style::kSecondary, 26, p.store, "OpenPos", {std::to_string(map)}, {0.5f, 1});
        GameObject& o = item.gameObject();
        L.Caption(o, "Number", style::Digits(map + 1), L.P(-itemW / 2 + 30, 50), {50, 50}, 30, kGold);
        Ball(o, "Pin", {}, 0.1f, kEnemyRed).SetActive(false);  // the world pin belongs to the region map
        Image& done = ui::Picture(o, "Done", L.P(itemW / 2 - 70, 50), {120, 40}, kGreen, "rounded");
        L.Caption(done.gameObject(), "Text", Say(words::kPlayed), {0, 0}, {110, 38}, 22, style::kDarkText);
        done.gameObject().SetActive(false);
        // The targets destroyed out of all, read as the map's own top bar reads them.
        GameObject& progress = ui::Box(o, "Progress", {0, -45}, {itemW - 20, 50});
        Text& targets =
            L.Caption(progress, "Targets", style::Digits(0), L.P(-85, 0), {50, 44}, 26, style::kText);
        L.Caption(progress, "Slash", "/", L.P(-115, 0), {20, 44}, 26, style::kText);
        Text& destroyed =
            L.Caption(progress, "Destroyed", style::Digits(0), L.P(-150, 0), {50, 44}, 26, kGold);
        ui::Picture(progress, "BarBack", L.P(60, 0), {200, 18}, kBarBack);
        GameObject& barHolder = ui::Box(progress, "Bar", L.P(60, 0), {200, 18});
        Image& fill = kit::FillBar(barHolder, "Fill", {0, 0}, {196, 14}, kGreen);
        // The progress row lies on top of the item's button. Letting presses through keeps the
        // whole item pressable once the row is shown.
        kit::PassPresses(progress);
        progress.SetActive(false);
        p.all->mapsListItem.push_back(&o);
        // The braces fill the entry by position, and these are all pointers to objects, so the
        // compiler would not notice two of them swapped. Keep the order the same as in the struct:
        // done mark, progress row, targets, destroyed, fill.
        p.all->mapsListParts.push_back({&done.gameObject(), &progress, &targets.gameObject(),
                                        &destroyed.gameObject(), &fill.gameObject()});
    }

    // The list's menu: back to the main menu, the story, and the maps.
    Image& side = ui::Picture(poses.gameObject(), "Menu", L.P(menuX, -30), {kMenuW, 520}, kCard, "panel");
    GameObject& menu = side.gameObject();
    p.all->Manmenu = &menu;
    kit::IconBefore(L.Press(menu, "MainMenu", Say(words::kMenu), {0, 190}, {180, kTap}, style::kAccent, 24,
                            p.all, "GoToMenu"),
                    icons::Back(L.rtl), L);
    L.Press(menu, "Story", Say(words::kWordGame), {0, 95}, {180, kTap}, style::kSecondary, 24, p.all,
            "GoToQaza");
    L.Press(menu, "RegionMap", Say(words::kRegionMap), {0, 0}, {180, kTap}, style::kSecondary, 22, p.all,
            "ShowMap");
    L.Press(menu, "CountryMap", Say(words::kCountryMap), {0, -95}, {180, kTap}, style::kSecondary, 22, p.all,
            "ShowMapOfIran");
    L.Press(menu, "OlderGame", Say(words::kOlderGame), {0, -190}, {180, kTap}, style::kSecondary, 22, p.all,
            "OpenUrlOldGame");

    GameObject* card = nullptr;
    // The call points card at this popup's board, and the call for the country map below points it
    // elsewhere. Whatever belongs to the region map has to be added between the two.
    GameObject& region = kit::Popup(canvas, "RegionMap", {900, 560}, card);
    for (int map = 0; map < data::MapCount(); ++map) {
        // The pins follow a pattern of the map's number, not real coordinates: x grows by 95 and y
        // climbs through three rows. Maps 0 to 3 stand at (-340, -120), (-245, -10), (-150, 100)
        // and (-55, -120), before any mirroring.
        Image& dot =
            ui::Picture(*card, "Pin" + TwoDigits(map), L.P(-340 + map * 95.0f, -120 + (map % 3) * 110.0f),
                        {30, 30}, kEnemyRed, "rounded");
        L.Caption(dot.gameObject(), "Name", Say(data::Maps()[map].name), {0, -38}, {210, 38}, 22,
                  style::kText);
    }
    kit::IconBefore(L.Press(*card, "Close", Say(words::kClose), {0, -225}, {200, kTap}, style::kAccent, 24,
                            p.all, "HideMap"),
                    icons::kClose, L);
    // Both fields of the manager point to the same popup, so showing or hiding it through one is
    // seen through the other.
    p.all->MapGg = &region;
    p.all->gg_map = &region;
    GameObject& country = kit::Popup(canvas, "CountryMap", {900, 560}, card);
    Image& land = ui::Picture(*card, "Land", {0, 20}, {700, 420}, Color{0.45f, 0.52f, 0.35f, 1}, "rounded");
    L.Caption(land.gameObject(), "Name", Say(words::kCountryMap), {0, 0}, {600, 60}, 36, style::kText);
    kit::IconBefore(L.Press(*card, "Close", Say(words::kClose), {0, -225}, {200, kTap}, style::kAccent, 24,
                            p.all, "HideMapOfIran"),
                    icons::kClose, L);
    p.all->MapOfIran = &country;
}

// Builds the store screen and ties it to the store manager, which takes the buttons' presses and
// gets the texts and objects to update. The lists filled in the card loop are all indexed by
// missile type. The two texts given to tm are found by their order, so the title has to be added
// before the launch button.
void Store(GameObject& canvas, ListParts& p, TranslateMan* tm) {
    const kit::Layout L;
    StoreForAttackMan* s = p.store;
    Image& panel = ui::Backdrop(canvas, "Store", Color{0.09f, 0.11f, 0.10f, 1});
    GameObject& store = panel.gameObject();
    s->gg_store = &store;
    // The top: glory from the reading start, the title in the middle, money at the end.
    const float width = Canvas::Size().x;
    constexpr float kGap = 12;
    const float half = width / 2;
    // The title is made empty, as its words come through tm. Its width leaves 280 at each side:
    // the money block reaches 12 + 140 + 120 = 272 in from the end and the glory block less, so
    // neither runs into it.
    Text& title = L.Caption(store, "Title", "", {0, -40}, {width - 2 * 280, 72}, 44, style::kText,
                            sg::TextAnchor::MiddleCenter, {0.5f, 1});
    tm->allTexts.push_back(&title.gameObject());  // label 0: missiles
    L.Caption(store, "GloryCaption", style::Text(TextPool::kLabelGlory), L.P(-half + kGap + 60, -40),
              {120, 40}, 24, style::kText, sg::TextAnchor::MiddleCenter, {0.5f, 1});
    Text& glory = L.Caption(store, "Glory", style::Digits(0), L.P(-half + kGap + 120 + 60, -40), {110, 50},
                            30, kGold, sg::TextAnchor::MiddleCenter, {0.5f, 1});
    L.Caption(store, "MoneyCaption", style::Text(TextPool::kLabelMoney), L.P(half - kGap - 140 - 60, -40),
              {120, 40}, 24, style::kText, sg::TextAnchor::MiddleCenter, {0.5f, 1});
    Text& money = L.Caption(store, "Money", style::Digits(0), L.P(half - kGap - 70, -40), {140, 50}, 30,
                            kGold, sg::TextAnchor::MiddleCenter, {0.5f, 1});
    s->text_glory = &glory.gameObject();
    s->text_money = &money.gameObject();

    // The missiles' cards in a row across the middle, each with its launch line's cover.
    auto rows = data::Missiles();
    // The cards share the width left after margins of 20 and gaps of 10, up to 186 each. Six types
    // on a 1000 wide canvas, for example, would get (1000 - 40 - 50) / 6, about 151.7, while at
    // 1280 the share of 198.3 is cut to 186.
    const float cardW =
        std::min(186.0f, (width - 2 * 20 - (data::kMissileTypes - 1) * 10) / data::kMissileTypes);
    const float cardStep = cardW + (width >= 1200 ? 14 : 10), inner = cardW - 16;
    constexpr float kCardH = 360, kCardY = 40;
    for (int t = 0; t < data::kMissileTypes; ++t) {
        // Centres the row on 0. The division by 2.0f keeps the half for an even number of cards:
        // of six, the first stands at -2.5 steps and the last at 2.5.
        const float x = (t - (data::kMissileTypes - 1) / 2.0f) * cardStep;
        Image& cardImg =
            ui::Picture(store, "Card" + TwoDigits(t), L.P(x, kCardY), {cardW, kCardH}, kCard, "panel");
        GameObject& card = cardImg.gameObject();
        L.Caption(card, "Name", Say(rows[t].name), {0, 150}, {inner, 46}, 28, style::kText);
        Shape(card, "Icon", PrimitiveShape::Quad, {}, {0.01f, 0.01f, 0.01f}, rows[t].color).SetActive(false);
        ui::Picture(card, "Picture", {0, 78}, {40, 90}, rows[t].color, "rounded");
        L.Caption(card, "Kind", rows[t].warhead == data::kHeavy ? "■■" : "■", {0, 14}, {inner, 36}, 22,
                  rows[t].color);
        L.Caption(card, "Price", style::Digits(rows[t].gloryPrice) + " " + style::Text(TextPool::kLabelGlory),
                  {0, -24}, {inner, 36}, 22, kGold);
        L.Press(card, "Buy", Say(words::kBuy), {0, -88}, {inner, kTap}, style::kAccent, 26, s, "BuyMissle",
                {std::to_string(t)});
        // What the player holds of it, under the button: a strip as tall as its count's line.
        Image& item =
            ui::Picture(card, "Item", {0, -155}, {inner, 42}, Color{0.1f, 0.3f, 0.15f, 1}, "rounded");
        ui::Picture(item.gameObject(), "Icon", L.P(-inner / 2 + 20, 0), {20, 30}, rows[t].color);
        L.Caption(item.gameObject(), "Caption", "×", L.P(-inner / 2 + 50, 0), {30, 40}, 22, style::kText);
        Text& count =
            L.Caption(item.gameObject(), "Count", style::Digits(0), L.P(20, 0), {70, 40}, 24, kGold);
        kit::PassPresses(item.gameObject());
        item.gameObject().SetActive(false);
        // One entry for each type in each list, in the same order as the index that the Buy
        // buttons send. The line lists below follow the same rule, so a type must never be skipped
        // in this loop.
        s->MissleItems.push_back(&item.gameObject());
        s->MissleCounts.push_back(&count.gameObject());
        s->costs.push_back(rows[t].gloryPrice);

        // The launch line covers its missile until it is bought; what it covers hides with it.
        Image& cover = ui::Picture(card, "Line", {0, 0}, {cardW, kCardH}, kCover, "panel");
        L.Caption(cover.gameObject(), "Title", Say(words::kLine) + " " + style::Digits(t + 1), {0, 80},
                  {inner, 80}, 26, style::kText);
        L.Caption(cover.gameObject(), "Price",
                  style::Digits(data::kLinePrices[t]) + " " + style::Text(TextPool::kLabelMoney), {0, 10},
                  {inner, 40}, 22, kGold);
        L.Press(cover.gameObject(), "Buy", Say(words::kBuy), {0, -80}, {inner, kTap}, style::kSecondary, 26,
                s, "BuyCreateLine", {std::to_string(t)});
        // Collects the card's children made so far, leaving out the cover itself and the strip
        // named "Item", whose showing is a matter for the store. The strip is told apart by its
        // name, so renaming it would put it among the covered parts, and anything added to the
        // card after this loop would not be hidden with the rest.
        auto* covering = cover.gameObject().AddComponent<CoverOver>();
        for (int i = 0; i < card.ChildCount(); ++i)
            if (card.GetChild(i) != &cover.gameObject() && card.GetChild(i)->name != "Item")
                covering->covered.emplace_back(card.GetChild(i));
        s->CreateLineObjItems.push_back(&cover.gameObject());
        s->CreateLineCosts.push_back(data::kLinePrices[t]);
    }

    // The bottom: back at the reading start, the interceptors, the launch at the end.
    constexpr float kBottomY = -360 + kGap + kTap / 2;
    // kBottomY is -360 + 12 + 42 = -306, the centre of a button 84 tall whose lower edge stays 12
    // above the bottom of the 720 high layout.
    kit::IconBefore(L.Press(store, "Back", Say(words::kBack), L.P(-half + kGap + 90, kBottomY), {180, kTap},
                            style::kSecondary, style::kButtonSize, s, "BackFromStore"),
                    icons::Back(L.rtl), L);
    const float defW = width >= 1200 ? 520 : 380;
    // Starts the card one gap after the back button. At 1280 wide its centre is -640 + 204 + 260 =
    // -176, so it spans -436 to 84, and the launch button begins at 280. At 1000 wide the narrower
    // card spans -296 to 84 and the launch button begins at 140.
    const float defX = -half + kGap + 180 + kGap + defW / 2;
    Image& defCard = ui::Picture(store, "Interceptors", L.P(defX, kBottomY + 8), {defW, 110}, kCard, "panel");
    L.Caption(defCard.gameObject(), "Title", Say(words::kInterceptors), L.P(-defW / 2 + 95, 20), {170, 44},
              26, style::kText);
    L.Caption(defCard.gameObject(), "Price",
              style::Digits(data::kInterceptorPrice) + " " + style::Text(TextPool::kLabelGlory),
              L.P(-defW / 2 + 95, -25), {170, 36}, 22, kGold);
    Text& defCount = L.Caption(defCard.gameObject(), "Count", style::Digits(0), L.P(-defW / 2 + 210, 0),
                               {60, 56}, 34, kGold);
    s->txt_def_number = &defCount.gameObject();
    Image& battery =
        ui::Picture(defCard.gameObject(), "Battery", L.P(-defW / 2 + 265, 0), {40, 40}, kGreen, "rounded");
    battery.gameObject().SetActive(false);
    s->SayadOb = &battery.gameObject();
    L.Press(defCard.gameObject(), "Buy", Say(words::kBuy), L.P(defW / 2 - 75, 0), {130, kTap}, style::kAccent,
            26, s, "Padafnd");

    // Made without words, which come through tm as its second label, and hidden until the store
    // shows it through gg_btn_attack. Its centre leaves the settings corner free: at 1280 wide it
    // spans 280 to 540.
    Button& start = L.Press(store, "Start", "", L.P(half - kSettingsCorner - 130, kBottomY), {260, kTap + 6},
                            style::kAccent, 36, s, "ShowGamePlay");
    kit::IconBefore(start, icons::kAttack, L);
    tm->allTexts.push_back(&kit::LabelOf(start).gameObject());  // label 1: launch
    start.gameObject().SetActive(false);
    s->gg_btn_attack = &start.gameObject();

    // Stands in the band under the cards: their lower edge is at 40 - 180 = -140, and the hint's
    // centre is 32 below that, at -172.
    Image& hint = ui::Picture(store, "Hint", {0, kCardY - kCardH / 2 - 32},
                              {std::min(520.0f, width - 40), 46}, Color{0, 0, 0, 0.6f}, "rounded");
    L.Caption(hint.gameObject(), "Text", Say(words::kStoreHint), {0, 0}, {std::min(500.0f, width - 60), 44},
              22, style::kHint);
    kit::PassPresses(hint.gameObject());
    s->Helpers.push_back(&hint.gameObject());

    // The purchase flash, made last so that it draws above every card; the store lays it over
    // the card of what was bought, and it hides itself when its clip ends.
    Image& flash =
        ui::Picture(store, "BuyFlash", {0, 0}, {cardW, kCardH}, Color{1, 0.9f, 0.5f, 0.35f}, "rounded");
    auto* anim = flash.gameObject().AddComponent<buyAnimation>();
    auto* clip = flash.gameObject().AddComponent<Timeline>();
    clip->duration = 0.5f;
    // The timeline's end calls deActive by name, half a second into the flash. The flash has a
    // card's exact size, and presses go through it, so a second purchase need not wait for it to
    // fade.
    clip->AddEndEvent(anim, "deActive");
    kit::PassPresses(flash.gameObject());
    flash.gameObject().SetActive(false);
    s->gg_buyFlash = &flash.gameObject();

    // The purchase sound plays as the store hides for the mission, so it sits on the managers.
    s->audio = &kit::Sound(s->gameObject(), data::kPurchaseClip);
    store.SetActive(false);
}

}  // namespace attackscene
