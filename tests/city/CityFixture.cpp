/*
 * Builds a small city scene in code and lets a test play it frame by frame. A test first writes
 * saved values with SaveCity and Put, then calls OpenCity, which registers the scenes and loads
 * the city through Build. Build makes the objects, wires them by pointer and keeps the ones the
 * helpers need in members. From then on the pointer helpers feed HeadlessInput and step a frame,
 * the run helpers move game time on, and TextOf, Shown and OnDisk read the outcome. Those members
 * point into the loaded scene, so they mean nothing before OpenCity.
 */
#include "CityFixture.h"

#include <algorithm>
#include <filesystem>

#include "FixtureBits.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Time.h"
#include "platform/device/SaveFolder.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/CameraDragController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenekit/MassageMan.h"
#include "scenekit/ObjHider.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "state/ValueCodec.h"

namespace citytest {

SG_REGISTER(RewardGameProbe) {
    r.Op("ResetGame", &RewardGameProbe::ResetGame);
}

SG_REGISTER(ScoreSenderProbe) {
    r.Op("UpdateScores", &ScoreSenderProbe::UpdateScores);
}

using namespace sg;

namespace {

using sgtest::Child;
using sgtest::Root;

GameObject& Label(GameObject& parent, std::string name) {
    GameObject& o = parent.AddChild(std::move(name));
    o.AddComponent<Text>();
    return o;
}

// A reward effect: four self-hiding children, hidden.
GameObject& Effect(Scene& s, std::string name) {
    GameObject& fx = Root(s, std::move(name));
    // The effect's root stays active and only its children start hidden, so switching on a child
    // is enough to show it.
    for (int i = 0; i < 4; ++i)
        Child(fx, "Fx" + std::to_string(i), false).AddComponent<ObjHider>()->delay = 1;
    return fx;
}

}  // namespace

void CityTest::SetUp() {
    EngineFixture::SetUp();
    // Build names these three clips in EventClip and on the area sound, so a name changed here has
    // to change there too.
    AudioClips::Register("boom", 2.0f);
    AudioClips::Register("blast", 3.0f);
    AudioClips::Register("click", 0.3f);
}

// Sets a saved value both in memory and on disk, so code that reads either one sees the same
// state. An empty optional means the value was never saved.
void CityTest::Put(std::string_view name, std::optional<std::string> value) {
    std::optional<std::string>* v = SaveAndLoad::Find(name);
    // An unknown name ends Put alone: ASSERT_NE returns from this helper, and the calling test
    // runs on with the failure recorded.
    ASSERT_NE(v, nullptr) << name;
    *v = std::move(value);
    if (*v) {
        SaveAndLoad::SaveByName(name);
    } else {
        std::error_code ec;  // absent: no file at all
        // The error code overload doesn't throw, and removing a file that isn't there is no error,
        // so clearing a value twice is fine.
        std::filesystem::remove(SaveFolder::FilePath(*SaveAndLoad::FileName(name)), ec);
    }
}

std::optional<std::string> CityTest::OnDisk(std::string_view name) {
    return sgtest::SavedOnDisk(name);
}

std::string CityTest::Levels(std::vector<int> levels) {
    // Shorter lists are filled up with zeros and longer ones cut: {3, 1} becomes 3, 1 and sixty
    // zeros.
    levels.resize(62, 0);
    return ValueCodec::JoinIntsInitial(levels);
}

// The plain starting state. A test that needs something else calls Put after this, since a later
// call replaces the value.
void CityTest::SaveCity() {
    Put("wordGameLevel", "0");
    Put("level", "0");
    Put("exp", "0");
    Put("gold", "4");
    Put("money", "1000");
    Put("energy", "100");
    Put("energy_timer", "14");  // the fixture's clock stands at 10:30 on the 14th
    Put("glory", "20");
    Put("HelperState", "0");
    Put("DefToday", "0");
    Put("Scores", "0");
    Put("buildings_levels", Levels({}));
    // Day, hour and minute equal to the fixture's clock, so no time lies between this stamp and
    // the opening of the city.
    Put("buildings_collects", "14,10,30");
}

void CityTest::OpenCity() {
    // The other scenes get empty builders, so city code that loads one of them finds it registered
    // without its real content being built.
    for (int i = 0; i <= StoreScene; ++i)
        if (i != CityScene) Scenes::Register(i, "Scene" + std::to_string(i), [](Scene&) {});
    Scenes::Register(CityScene, "CityScene", [this](Scene& s) { Build(s); });
    Scenes::Load(CityScene);
    Step();
    // Read after the first frame, so RunUntil counts from there and RunUntil(0) steps nothing.
    startTime = Time::time;
}

// Takes a moment counted from startTime, not a length: RunUntil(2) after RunUntil(1.5) runs half a
// second. A moment already past runs no frame.
void CityTest::RunUntil(double seconds) {
    RunFor(startTime + seconds - Time::time);
}

void CityTest::RunFor(double seconds) {
    // Frames of at most kFrame real time; the last one is cut short so the run ends on the
    // given game time, in slow motion too.
    const double end = Time::time + seconds;
    // The small tolerance keeps rounding from adding a needless last frame. The guard ends the
    // loop after a million frames when game time stands still, as at a time scale of 0; the asked
    // time is then not reached.
    for (int guard = 0; Time::time < end - 1e-9 && guard < 1000000; ++guard) {
        // Turns the game time left into real time: 0.004 s left at a time scale of 0.5 needs a
        // frame of 0.008 s. The lower bound avoids dividing by zero.
        const double left = (end - Time::time) / std::max(Time::timeScale, 1e-6f);
        Step(static_cast<float>(std::min<double>(kFrame, left)));
    }
}

Vec2 CityTest::ScreenOf(int i) {
    Camera* cam = Camera::Main();
    // EXPECT rather than ASSERT, because a function that returns a value can't use ASSERT; the
    // check below then keeps the null pointer from being used.
    EXPECT_NE(cam, nullptr);
    if (!cam) return {};
    // Child 3 is the Tap object, after War, Idle and Effect. Build must keep adding them in that
    // order, or presses aim at the wrong object.
    Vec3 p = cam->WorldToScreenPoint(building(i).gameObject().GetChild(3)->Position());
    EXPECT_GT(p.z, 0) << "building " << i << " is behind the camera";
    return {p.x, p.y};
}

// Remembers the point in pointer_, from which DragBy goes on. The frame stepped here lets the game
// see the press before a move or release follows.
void CityTest::Press(int i) {
    pointer_ = ScreenOf(i);
    HeadlessInput::PointerDown(pointer_);
    Step();
}

// The offset is from the last pointer position, so successive drags add up; Press has to come
// first to set the starting point.
void CityTest::DragBy(Vec2 px) {
    pointer_ = pointer_ + px;
    HeadlessInput::PointerMove(pointer_);
    Step();
}

void CityTest::Release() {
    HeadlessInput::PointerUp();
    Step();
}

void CityTest::Tap(int i) {
    Press(i);
    Release();
}

// Calls the panel's code directly, with no pointer involved, so it works even when the camera
// doesn't show the building.
void CityTest::OpenPanel(int i) {
    OnBuilding::OpenUpgradePanel(building(i));
}

// The object's own Text wins over one in its children. The bracketed results keep a missing object
// and a missing Text apart from a text that is empty.
std::string CityTest::TextOf(const GameObject* obj) {
    if (!obj) return "<none>";
    Text* t = obj->GetComponent<Text>();
    if (!t) t = obj->GetComponentInChildren<Text>(true);
    return t ? t->text : "<no text>";
}

std::string CityTest::TextOf(const ObjectRef& obj) {
    return TextOf(obj.Get());
}

// An object that is itself active still counts as not shown under a hidden parent; an empty
// reference is not shown either.
bool CityTest::Shown(const ObjectRef& obj) {
    return obj && obj->ActiveInHierarchy();
}

void CityTest::Build(Scene& s) {
    // Build runs whenever the city scene is loaded, so pointers from an earlier load must go
    // before new ones are added.
    buildings_.clear();

    auto* tm = Root(s, "TranslateMan").AddComponent<TranslateMan>();
    tm->sceneNumber = -1;  // no fixed labels in this scene
    tm->LangType = TextPool::kEnglish;
    tm->faText = TextPool::Persian();
    tm->enText = TextPool::English();
    tm->arText = TextPool::Arabic();

    GameObject& popup = Root(s, "Popup", false);
    auto* mm = popup.AddComponent<MassageMan>();
    mm->delay = 3;
    mm->txt_mas = &Label(popup, "Text");
    popup_ = &popup;

    // --- The city.
    GameObject& all = Root(s, "City");
    GameObject& part = Child(all, "CityPart1");
    GameObject& panel = Root(s, "UpgradePanel", false);
    panel_ = &panel;
    GameObject* fields[7];
    const char* fieldNames[7] = {"Income",    "IncomePlus", "Level", "MoneyReward",
                                 "ExpReward", "LevelNeeds", "Cost"};
    // The order of fieldNames fixes what fields[0] to fields[6] mean in the loop below. All
    // buildings share these seven labels, as there is one upgrade panel.
    for (int k = 0; k < 7; ++k) fields[k] = &Label(panel, fieldNames[k]);

    // Made before the buildings because each of them takes its address; its camera and other
    // components are added further down.
    GameObject& rigObj = Root(s, "MainCamm");
    for (size_t i = 0; i < buildingData.size(); ++i) {
        const BuildingData& d = buildingData[i];
        GameObject& root = Child(part, "Building" + std::to_string(i));
        // Buildings stand in a row 10 apart, so building 3 is at x = 30. The tap boxes are 6 wide,
        // which leaves a gap between neighbours.
        root.localPosition = {static_cast<float>(i) * 10.0f, 0, 0};
        GameObject& war = Child(root, "War");
        GameObject& idle = Child(root, "Idle", false);
        GameObject& effect = Child(root, "Effect", false);
        effect.AddComponent<ObjHider>()->delay = 1;
        GameObject& tap = Child(root, "Tap");
        tap.localPosition = {0, 3, 0};
        tap.AddComponent<BoxCollider>()->size = {6, 6, 6};
        auto* b = root.AddComponent<OnBuildingMan>();
        b->warVersion = &war;
        b->idleVersion = &idle;
        b->buildEffect = &effect;
        // The id equals the index in both buildingData and buildings_, so one number picks the
        // same building everywhere.
        b->BuildingId = static_cast<int>(i);
        b->Cam = &rigObj;
        b->MainPanelUp = &panel;
        b->txt_income = fields[0];
        b->txt_incomePlus = fields[1];
        b->txt_level = fields[2];
        b->txt_moneyReward = fields[3];
        b->txt_expReward = fields[4];
        b->txt_levelNeeds = fields[5];
        b->txt_cost = fields[6];
        b->firstCost_toCreate = d.cost;
        b->firstCityLevel_toCreate = d.cityLevel;
        b->incomePerMin = d.income;
        b->MoneyReward_forUp = d.moneyReward;
        b->EXPReward_forUp = d.expReward;
        tap.AddComponent<OnBuilding>()->MainParent = b;
        buildings_.push_back(b);
    }
    GameObject& smoke = Child(all, "Smoke");
    GameObject& trees = Child(all, "Trees", false);

    // Area markers and event sites hang under parents that are not at the origin.
    areas_ = &Root(s, "Areas");
    areas_->localPosition = {100, 0, 0};
    // Area 2 is at x = 20 under its parent but at x = 120 in the world, so code that mixes up
    // local and world positions gives a visibly different result.
    for (int k = 0; k < 5; ++k)
        Child(*areas_, "Area" + std::to_string(k)).localPosition = {k * 10.0f, 20, -20};
    sites_ = &Root(s, "Sites");
    std::vector<GameObject*> sitePoints;
    sites_->localPosition = {0, 0, 5};
    for (int k = 0; k < kSites; ++k) {
        GameObject& site = Child(*sites_, "Site" + std::to_string(k));
        // The parent's z of 5 and this -5 cancel out: site 3 ends at (30, 0, 0) in the world.
        site.localPosition = {k * 10.0f, 0, -5};  // at building k
        GameObject& point = Child(site, "CamPoint");
        point.localPosition = {0, 12, -10};
        sitePoints.push_back(&point);
    }

    // The camera rig: camera, drag controller, the map and its sound source.
    rigObj.tag = "MainCamera";
    // In line with building 2 at x = 20, and 25 above and 25 in front of the row.
    rigObj.localPosition = {20, 25, -25};
    rigObj.SetLocalEulerAngles({35, 0, 0});
    rigObj.AddComponent<Camera>();
    rigObj.AddComponent<CameraDragController>();
    auto* sound = rigObj.AddComponent<AudioSource>();
    sound->playOnAwake = false;
    map_ = rigObj.AddComponent<MapMan>();
    GameObject& areaSound = Root(s, "AreaSound");
    auto* click = areaSound.AddComponent<AudioSource>();
    click->clip = "click";
    click->playOnAwake = false;
    map_->audioBtn = &areaSound;
    map_->UpdateMainPanel = &panel;
    map_->Camera = &rigObj;
    map_->AllScene = &all;
    map_->CityPart1 = &part;
    map_->WarItems = {&smoke};
    map_->IdleItems = {&trees};
    // Seven clips, one for each of the seven event objects below; only event 1 has "blast", which
    // tells it from the others by sound.
    map_->EventClip = {"boom", "blast", "boom", "boom", "boom", "boom", "boom"};
    for (int k = 0; k < 5; ++k) map_->BuildingMovePos.emplace_back(areas_->GetChild(k));
    for (int k = 0; k < kSites; ++k) map_->EventPos.emplace_back(sites_->GetChild(k));
    for (GameObject* point : sitePoints) map_->EventCamPoint.emplace_back(point);
    for (int k = 0; k < 7; ++k) map_->EventObject.emplace_back(&Root(s, "Event" + std::to_string(k), false));
    map_->gg_panel_titleBar = &Root(s, "TitleBar");

    // --- The city manager and what it drives.
    GameObject& bar = Root(s, "TopBar");
    auto* topObj = &Root(s, "TopGameMan");
    top_ = topObj->AddComponent<TopGameMan>();
    TopGameMan& t = *top_;
    t.txt_level = &Label(bar, "Level");
    t.txt_gold = &Label(bar, "Gold");
    t.txt_money = &Label(bar, "Money");
    t.txt_energy = &Label(bar, "Energy");
    t.txt_gloryNumber = &Label(bar, "Glory");
    t.txt_incomePerMin = &Label(bar, "Income");
    GameObject& expBar = Child(bar, "ExpBar");
    expBar.AddComponent<Image>();
    t.img_prg_exp = &expBar;
    t.gg_money = &Effect(s, "FxMoney");
    t.gg_gem = &Effect(s, "FxGem");
    t.gg_medal = &Effect(s, "FxMedal");
    t.gg_star = &Effect(s, "FxStar");
    t.gg_time = &Effect(s, "FxTime");
    t.gg_league = &Effect(s, "FxLeague");
    // The next two fields differ only in the case of one letter: gg_menubar gets the bar that
    // starts shown, gg_menuBar the city bar that starts hidden.
    t.gg_menubar = &Root(s, "MenuBar");
    t.gg_menuBar = &Root(s, "MenuBarCity", false);
    t.gg_topMenu = &Root(s, "TopMenu");
    t.gg_MainMenuUpdate = &Root(s, "MainMenuUpdate");
    t.MainCamm = &rigObj;
    t.gg_camFirst = &Root(s, "IntroCam", false);
    t.gg_Maincam = &Root(s, "CamView", false);
    t.Loading_panel = &Root(s, "Loading", false);
    t.mapMan = map_;
    t.translateMan = tm;
    t.MassageMan = &popup;
    GameObject& reward = Root(s, "RewardGame", false);
    rewardGame_ = reward.AddComponent<RewardGameProbe>();
    t.manGG = rewardGame_;
    // Active itself, but under the hidden RewardGame, so Shown reports it only once that parent is
    // switched on.
    t.gg_uiPanelReward = &Child(reward, "RewardPanel");
    t.gg_ic_reward = &Root(s, "RewardIcon");
    scoreSender_ = Root(s, "Ads").AddComponent<ScoreSenderProbe>();
    t.addmann = scoreSender_;
    t.TunnelObj = &Root(s, "Tunnel", false);
    // Building 5 exists only when the data table has at least six entries; with fewer, the field
    // keeps its default.
    if (buildings_.size() > 5) t.buildingFirst = buildings_[5];
    GameObject& pointer = Root(s, "HelpPointer", false);
    t.gg_HelpMainForCreate = &pointer;
    t.gg_inMainMenu = &Child(pointer, "InMainMenu");
    t.gg_inBuildingHelp = &Root(s, "InBuildingHelp", false);
    t.gg_Helper = &Root(s, "Helper", false);
    t.help_start = &Root(s, "HelpStart", false);
    t.help_Expload_Many = &Root(s, "HelpMany", false);
    t.help_Expload_All = &Root(s, "HelpAll", false);
    t.help_Expload_One = &Root(s, "HelpOne", false);
    t.gg_sad = &Root(s, "Sad", false);
    GameObject& defBar = Root(s, "DefBar", false);
    GameObject& defFill = Child(defBar, "Fill");
    defFill.AddComponent<Image>();
    t.gg_defPogress_parent = &defBar;
    t.gg_defPogress = &defFill;
    t.gg_DefAttack = &Root(s, "DefAttack", false);
    t.gg_camDef = &Root(s, "DefCam", false);
    t.gg_ObjDef = &Root(s, "DefObjects", false);
    t.gg_UiDef = &Root(s, "DefPanel", false);
    t.IdleLevel = 10;
    // The links back to the manager come last, since the map and the buildings were made before
    // it.
    map_->manoftopmman = top_;
    for (OnBuildingMan* b : buildings_) b->manTop = top_;

    // --- The glory panel: its front part is the panel itself.
    GameObject& gp = Root(s, "GloryPanel");
    glory_ = gp.AddComponent<GloryManAll>();
    glory_->txt_glory_number = &Label(gp, "Number");
    glory_->gg_btn_attack = &Child(gp, "Attack", false);
    glory_->gg_btn_waiting = &Child(gp, "Waiting");
    glory_->gg_glory = &gp;
    t.gg_Glory = &gp;

    // --- Income.
    collector_ = Root(s, "Collector").AddComponent<BuildingsCollectionMan>();
    collector_->man = top_;
    welcomeBack_ = &Root(s, "WelcomeBack", false);
    collector_->H3_PanelReward = welcomeBack_;
}

}  // namespace citytest
