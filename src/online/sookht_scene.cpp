// The hub scene, laid out for 1280x720 left to right and mirrored for right-to-left. The menu
// (gg_Menu) holds the list with its two tabs, the fuel, the vow counter and the ways out, and
// the details and the monitor that open over the list. The operation maps sit in hidden containers under
// "AttackGp" and the defence play under "DefGp"; a mission shows one of them and hides the menu.
#include "online/sookht_scene.h"

#include <algorithm>
#include <string>

#include "attack/AttackGameMan.h"
#include "attack/ManOfAllGamePlay.h"
#include "attack/SoundManEvents.h"
#include "attack/StoreForAttackMan.h"
#include "attack/attack_data.h"
#include "attack/attack_scene.h"
#include "defence/defence_scene.h"
#include "navigation/SceneIndex.h"
#include "online/ListNazrsControllers.h"
#include "online/ListNewsController.h"
#include "online/ListNewsElementsControllers.h"
#include "online/ListRanksController.h"
#include "online/OnItemClickListenerNews.h"
#include "online/league_panel.h"
#include "online/online_data.h"
#include "platform/media/AudioSource.h"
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
#include "scenekit/SceneLink.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TabRow.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "scenekit/WorldLook.h"

using namespace sg;
using style::Say;
namespace words = onlinedata::text;

namespace {

// From the palette the scenes share.
using style::kNotice;

constexpr Color kRowBack{0.14f, 0.18f, 0.16f, 1};
constexpr Color kLockCover{0.03f, 0.04f, 0.03f, 0.8f};
constexpr Color kMapGround{0.45f, 0.52f, 0.35f, 1};
constexpr Vec2 kRowSize{820, 110};
constexpr float kRowHeight = 120;
constexpr float kTap = 84;     // a finger's press, with a little to spare
constexpr float kEdge = 16;    // from the screen's edges
constexpr float kSideW = 190;  // the side column of the league, the vow and the way back

// Where the list stands: beside the side column, as wide as the screen leaves it. Its centre is
// from the screen's centre, written for left to right.
struct ListArea {
    float x = 0;
    float width = 840;
};
ListArea ListPlace() {
    const float width = sg::Canvas::Size().x;
    const float start = kEdge + kSideW + kEdge;
    ListArea a;
    a.width = std::min(840.0f, width - kEdge - start);
    a.x = std::max(0.0f, start + a.width / 2 - width / 2);
    return a;
}

constexpr const char* kHubMusicClip = "hub_music";
constexpr const char* kAlarmClip = "hub_alarm";
constexpr float kHubMusicSeconds = 30.0f;
constexpr float kIntroSeconds = 4.0f;

std::string IntroClip(int map) {
    return "hub_intro_" + kit::TwoDigits(map);
}
std::string FlagPicture(int flag) {
    return "flag_" + std::to_string(flag);
}
std::string MapPicture(int map) {
    return "map_" + kit::TwoDigits(map);
}

// One row of the list: the row's button over the whole row, its texts, its flag, and the lock
// cover on top (which takes the presses of a locked row).
void NewsRow(GameObject& root) {
    const kit::Layout L;
    // As wide as the list leaves it: the flag at the reading start, the date and the lock's word
    // at the end, the texts between.
    const Vec2 size{std::min(kRowSize.x, ListPlace().width - 20), kRowSize.y};
    const float half = size.x / 2;
    auto* rect = root.AddComponent<UIRect>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->sizeDelta = size;
    root.AddComponent<Image>()->color = kRowBack;
    root.AddComponent<Button>();
    auto* parts = root.AddComponent<ListNewsElementsControllers>();
    parts->qu = &root;
    parts->img_flag =
        &ui::Picture(root, "Flag", L.P(-half + 60, 0), {90, 60}, style::kText, FlagPicture(6)).gameObject();
    const float textStart = -half + 120, textEnd = half - 160;
    parts->task_title = &L.Caption(root, "Title", "", L.P((textStart + textEnd) / 2, 25),
                                   {textEnd - textStart, 44}, 28, style::kAccent, L.Lead())
                             .gameObject();
    const float split = textStart + (textEnd - textStart) * 0.55f;
    parts->task_mabda = &L.Caption(root, "Mabda", "", L.P((textStart + split) / 2, -25),
                                   {split - textStart - 8, 40}, 22, style::kText, L.Lead())
                             .gameObject();
    parts->task_maghsad = &L.Caption(root, "Maghsad", "", L.P((split + textEnd) / 2, -25),
                                     {textEnd - split, 40}, 22, style::kText, L.Lead())
                               .gameObject();
    parts->task_date =
        &L.Caption(root, "Date", "", L.P(half - 80, 25), {140, 40}, 22, style::kHint).gameObject();
    Image& lock = ui::Picture(root, "Lock", {0, 0}, size, kLockCover, "rounded");
    L.Caption(lock.gameObject(), "Text", Say(words::kLocked), L.P(half - 80, -25), {140, 40}, 24,
              style::kText);
    lock.gameObject().SetActive(false);
    parts->Lock = &lock.gameObject();
}

GameObject& Notice(GameObject& parent, std::string name, const style::Words& text, Vec2 pos) {
    Image& box = ui::Picture(parent, std::move(name), pos, {520, 80}, kNotice, "rounded");
    kit::Layout{}.Caption(box.gameObject(), "Text", Say(text), {0, 0}, {500, 70}, 26, style::kText);
    kit::PassPresses(box.gameObject());
    box.gameObject().SetActive(false);
    return box.gameObject();
}

struct Hub {
    ManOfAllGamePlay* gp = nullptr;
    ListNewsController* news = nullptr;
    OnItemClickListenerNews* events = nullptr;
    SceneLink* link = nullptr;
    GameObject* canvas = nullptr;
    GameObject* menu = nullptr;
};

void MenuPage(Hub& h) {
    const kit::Layout L;
    Image& page = ui::Backdrop(*h.canvas, "Menu", style::kBackground, "gradient");
    GameObject& menu = page.gameObject();
    h.menu = &menu;
    h.events->gg_Menu = &menu;
    const float half = Canvas::Size().x / 2;
    // Between the fuel and the vows; on a narrow screen the title takes a smaller size so that it
    // stays one line above the tabs.
    const float titleW = std::min(700.0f, 2 * half - 2 * 290);
    L.Caption(menu, "Title", Say(words::kHubTitle), {0, -45}, {titleW, 70}, titleW < 500 ? 30 : 44,
              style::kAccent, TextAnchor::MiddleCenter, {0.5f, 1});

    // The fuel and the vows, at the top on either side.
    L.Caption(menu, "FuelCaption", Say(words::kFuel), L.P(-half + kEdge + 60, -45), {120, 44}, 26,
              style::kText, TextAnchor::MiddleCenter, L.Side({0.5f, 1}));
    h.events->txt_glory = &L.Caption(menu, "Fuel", "0", L.P(-half + kEdge + 180, -45), {120, 56}, 32,
                                     style::kHint, TextAnchor::MiddleCenter, L.Side({0.5f, 1}))
                               .gameObject();
    L.Caption(menu, "VowCaption", Say(words::kVows), L.P(half - kEdge - 210, -45), {120, 44}, 26,
              style::kText, TextAnchor::MiddleCenter, L.Side({0.5f, 1}));
    h.news->txt_nazr = &L.Caption(menu, "Vows", "-", L.P(half - kEdge - 70, -45), {140, 56}, 32, style::kHint,
                                  TextAnchor::MiddleCenter, L.Side({0.5f, 1}))
                            .gameObject();

    // The two tabs over the list: the missions, and the news links.
    const ListArea list = ListPlace();
    kit::Tabs(menu, {&L.Press(menu, "Missions", Say(words::kMissions), L.P(list.x - 110, 224), {200, kTap},
                              style::kAccent, 26, h.news, "CreateList")
                          .gameObject(),
                     &L.Press(menu, "Links", Say(words::kLinks), L.P(list.x + 110, 224), {200, kTap},
                              style::kSecondary, 26, h.news, "CreateList_events")
                          .gameObject()});
    // The list stops short of the settings corner.
    GameObject& view = ui::Box(menu, "List", L.P(list.x, -45), {list.width, 430});
    view.AddComponent<ScrollContent>();
    GameObject& content = ui::Box(view, "Content", {0, 0}, {list.width, 8000}, {0.5f, 1});
    content.GetComponent<UIRect>()->pivot = {0.5f, 1};
    h.news->ContentPanel = &content;
    h.news->rowTemplate = NewsRow;
    h.news->rowHeight = kRowHeight;

    // The side column: the league, the vow, and the way back.
    const float sideX = -half + kEdge + kSideW / 2;
    kit::IconBefore(L.Press(menu, "League", Say(words::kLeague), L.P(sideX, 150), {kSideW, kTap},
                            style::kSecondary, 26, nullptr, {}),
                    icons::kStar, L);
    L.Press(menu, "Vow", Say(words::kVows), L.P(sideX, 54), {kSideW, kTap}, style::kSecondary, 26, nullptr,
            {});
    kit::IconBefore(L.Press(menu, "MainMenu", Say(words::kMenu), L.P(sideX, -42), {kSideW, kTap},
                            style::kAccent, 26, h.link, "LoadScene", {std::to_string(MenuScene)}),
                    icons::Back(L.rtl), L);

    h.news->Loading_panel = &Notice(menu, "Loading_panel", words::kLoading, {0, 0});
    h.news->internetObj = &Notice(menu, "NoInternet", words::kNoInternet, {0, 120});
    h.news->serverDown = &Notice(menu, "ServerDown", words::kServerDown, {0, 0});
    Image& update = ui::Picture(menu, "PleaseUpdate", {0, -120}, {560, 170}, kNotice, "rounded");
    L.Caption(update.gameObject(), "Text", Say(words::kPleaseUpdate), {0, 45}, {520, 60}, 26, style::kText);
    L.Press(update.gameObject(), "Update", Say(words::kUpdate), {0, -38}, {220, kTap}, style::kAccent, 26,
            h.events, "ClickOnUpdate");
    update.gameObject().SetActive(false);
    h.news->PleaseUpdateUi = &update.gameObject();
}

void DetailsAndMonitor(Hub& h) {
    const kit::Layout L;
    GameObject* card = nullptr;
    // Both live on the menu page, so a mission that hides the menu takes them with it.
    GameObject& details = kit::Popup(*h.menu, "DetailPanel", {820, 480}, card);
    h.events->DetailPanel = &details;
    h.events->txt_desc =
        &L.Caption(*card, "Desc", "", {0, 120}, {760, 160}, 24, style::kText, L.Align(TextAnchor::UpperLeft))
             .gameObject();
    L.Caption(*card, "MaghsadCaption", Say(words::kDestination), L.P(-300, -10), {160, 44}, 24, style::kHint);
    h.events->txt_maghsad =
        &L.Caption(*card, "Maghsad", "", L.P(20, -10), {460, 44}, 26, style::kText, L.Lead()).gameObject();
    L.Caption(*card, "TaskDoCaption", Say(words::kActor), L.P(-300, -70), {160, 44}, 24, style::kHint);
    h.events->txt_taskDo =
        &L.Caption(*card, "TaskDo", "", L.P(20, -70), {460, 44}, 26, style::kText, L.Lead()).gameObject();
    L.Press(*card, "Monitor", Say(words::kMonitor), L.P(150, -180), {280, kTap}, style::kAccent, 26, h.events,
            "ShowMonitor");
    kit::IconBefore(L.Press(*card, "Close", Say(words::kBack), L.P(-150, -180), {200, kTap},
                            style::kSecondary, 26, h.events, "HideMainDet"),
                    icons::Back(L.rtl), L);

    // The monitor: the map of the mission and, for an attack, the start button. A defence
    // mission hides the button and starts by itself.
    Image& monitor = ui::Backdrop(*h.menu, "Monitor", {0.02f, 0.05f, 0.03f, 1});
    h.events->gg_monitor = &monitor.gameObject();
    Image& map = ui::Picture(monitor.gameObject(), "Map", {0, 40}, {760, 460}, kMapGround, MapPicture(0));
    h.events->gg_gpsLoc = &map.gameObject();
    // The defence notice lies under the start buttons' opaque strip: it shows once a defence
    // mission hides them.
    L.Caption(monitor.gameObject(), "DefenceSoon", Say(words::kDefenceSoon), {0, -270}, {600, 60}, 28,
              style::kHint);
    GameObject& start =
        ui::Picture(monitor.gameObject(), "Start", {0, -270}, {700, 96}, {0.02f, 0.05f, 0.03f, 1})
            .gameObject();
    kit::IconBefore(L.Press(start, "Go", Say(words::kStart), L.P(140, 0), {320, 88}, style::kAccent, 30,
                            h.events, "GoToGp"),
                    icons::kAttack, L);
    kit::IconBefore(L.Press(start, "Back", Say(words::kBack), L.P(-200, 0), {200, kTap}, style::kSecondary,
                            26, h.link, "LoadScene", {std::to_string(SookhtScene)}),
                    icons::Back(L.rtl), L);
    h.events->gg_def_ic_gone = &start;
    monitor.gameObject().SetActive(false);
}

void VowPanel(Hub& h, Button& opener) {
    const kit::Layout L;
    GameObject* card = nullptr;
    GameObject& panel = kit::Popup(*h.canvas, "VowPanel", {560, 300}, card);
    L.Caption(*card, "Title", Say(words::kVows), {0, 80}, {500, 60}, 36, style::kAccent);
    // Its start is the vow: the panel raises the shared counter once per visit of the hub.
    auto* vow = panel.AddComponent<ListNazrsControllers>();
    vow->gg_panel = &panel;
    kit::IconBefore(L.Press(*card, "Close", Say(words::kClose), {0, -90}, {200, kTap}, style::kSecondary, 26,
                            vow, "HideNazr"),
                    icons::kClose, L);
    opener.AddOnClick(vow, "ShowNazr");
}

void LeaguePanel(Hub& h, Button& opener, GameObject* messages) {
    GameObject* card = nullptr;
    GameObject& panel = kit::Popup(*h.canvas, "League", {1000, 620}, card);
    ListRanksController& ranks = AddLeagueContent(panel, *card, messages, true);
    opener.AddOnClick(&ranks, "ShowLeague");
    // The attack's score sender in the hub: a win's league points go up through the panel.
    if (h.gp && h.gp->storeMan) h.gp->storeMan->addMann = &ranks;
}

}  // namespace

void BuildSookhtScene(Scene& scene) {
    kit::EnsureClip(kHubMusicClip, kHubMusicSeconds);
    kit::EnsureClip(kAlarmClip, 2.0f);
    for (int map = 0; map < attackdata::MapCount(); ++map) kit::EnsureClip(IntroClip(map), kIntroSeconds);
    TranslateMan* tm = kit::AddTextManager(scene, TextPool::kSookhtTexts);

    Hub h;
    // The operation maps first, so a shown map's camera is the main one; the hub's camera after.
    GameObject& attackGp = scene.CreateObject("AttackGp");
    h.gp = &BuildAttackPlay(scene, &attackGp, ManOfAllGamePlay::kOperation);
    h.gp->storeMan->translateMan = tm;
    // The defence play of a hub mission: the gun, the map's wave and the panels, hidden until a
    // defence mission starts; it begins its wave when first shown.
    GameObject& defGp = scene.CreateObject("DefGp");
    defGp.SetActive(false);
    BuildDefencePlay(scene, &defGp, true);
    kit::WorldLook(scene, kit::Look::Attack);
    kit::AddCamera(scene, "HubCamera");

    // The hub's music plays on the maps' manager, whose object the details pause it on.
    AudioSource& music = kit::Sound(h.gp->gameObject(), kHubMusicClip, 0.6f);
    music.loop = true;
    music.playOnAwake = true;

    GameObject& sookht = scene.CreateObject("Sookht");
    h.news = sookht.AddComponent<ListNewsController>();
    h.events = sookht.AddComponent<OnItemClickListenerNews>();
    h.link = sookht.AddComponent<SceneLink>();
    h.news->events = h.events;
    h.news->mapCount = static_cast<int>(h.gp->maps.size());
    h.news->missileTypes = attackdata::kMissileTypes;
    for (int f = 0; f < onlinedata::kFlagCount; ++f) h.news->sp_flags.push_back(FlagPicture(f));
    h.events->list = h.news;
    h.events->ManofGP = h.gp;
    h.events->DefGp = &defGp;
    for (int map = 0; map < attackdata::MapCount(); ++map) h.events->sps_gps.push_back(MapPicture(map));

    auto* sounds = sookht.AddComponent<SoundManEvents>();
    sounds->event_audio = &kit::Sound(sookht);
    for (int map = 0; map < attackdata::MapCount(); ++map) sounds->moghadame_sounds.push_back(IntroClip(map));
    h.events->audioMan = sounds;
    GameObject& alarm = scene.CreateObject("Alarm");
    h.events->audioAmayojib = &kit::Sound(alarm, kAlarmClip);
    h.events->BackMousic = &music;

    GameObject& canvas = ui::Canvas(scene, "Canvas", 10);
    h.canvas = &canvas;
    MenuPage(h);
    DetailsAndMonitor(h);
    GameObject& messages = kit::MessagePopup(canvas);
    Button* league = h.menu->FindChild("League")->GetComponent<Button>();
    Button* vow = h.menu->FindChild("Vow")->GetComponent<Button>();
    LeaguePanel(h, *league, &messages);
    VowPanel(h, *vow);

    GameObject& loading = kit::LoadingPanel(canvas);
    h.link->Loading = &loading;
    h.gp->Loading = &loading;
    h.gp->storeMan->MassageMan = &messages;
    for (auto& root : h.gp->maps)
        if (auto* man = root ? root->GetComponent<AttackGameMan>() : nullptr) man->Loading = &loading;
    kit::AddSettingsPanel(scene, h.link, "LoadScene", {std::to_string(MenuScene)});
}
