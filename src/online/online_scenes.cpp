// The task panels and the advert panel are laid out for left-to-right reading and mirrored for
// right-to-left languages by kit::Layout, like the rest of the city's UI.
#include "online/online_scenes.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "attack/StoreForAttackMan.h"
#include "city/GloryManAll.h"
#include "city/MapMan.h"
#include "city/TopGameMan.h"
#include "online/AddMan.h"
#include "online/TaskEvent.h"
#include "online/TaskEvent2.h"
#include "online/task_data.h"
#include "platform/base/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Picture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"

using namespace sg;
namespace text = taskdata::text;
using style::Say;

namespace {

// From the palette the scenes share.
using style::kBark;
using style::kGood;

constexpr Color kBarBack = style::kItemBack;
constexpr Color kLeaves{0.24f, 0.55f, 0.26f, 1};
constexpr float kVoiceSeconds = 3;  // each of the task's voice clips
const char* const kVoiceClips[] = {"task_voice_0", "task_voice_1", "task_voice_2"};

// A caption and its value on one line; returns the value's object.
GameObject* Row(const kit::Layout& u, GameObject& parent, std::string name, const style::Words& caption,
                Vec2 at) {
    GameObject& row = ui::Box(parent, std::move(name), {u.X(at.x), at.y}, {400, 36});
    u.Caption(row, "Caption", Say(caption), {u.X(-70), 0}, {250, 34}, 22, style::kText, u.Lead());
    return &u.Caption(row, "Value", "", {u.X(135), 0}, {130, 34}, 22, style::kHint, u.Lead()).gameObject();
}

// Carries what the Build functions share. The pointers own nothing. AddCityOnline must fill scene,
// canvas, top, task, forest and ads first, because the builders use them without checking; bar is
// set by BuildTaskBar.
struct Parts {
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;
    TopGameMan* top = nullptr;
    kit::Layout u;
    TaskEvent* task = nullptr;
    TaskEvent2* forest = nullptr;
    AddMan* ads = nullptr;
    GameObject* bar = nullptr;
};

// The strip above the area bar, below every building of the areas' views: the task and its
// countdown, a quick view, the forest, the advert.
void BuildTaskBar(Parts& p) {
    const kit::Layout& u = p.u;
    // On a canvas of its own under the city's, so the city's panels and popups cover it; like the
    // city's menus it steps aside during a raid.
    GameObject& canvas = ui::Canvas(*p.scene, "TaskCanvas", -1);
    if (MapMan* map = p.scene->FindComponent<MapMan>(true)) map->cityUi.emplace_back(&canvas);
    // Beside the area bar's side column of small games, clear of the menu on the other side.
    GameObject& bar =
        ui::Picture(canvas, "TaskBar", {u.X(-140), 250}, {560, 70}, kBarBack, "rounded", {0.5f, 0})
            .gameObject();
    p.bar = &bar;
    u.Press(bar, "Task", Say(text::kTaskButton), {u.X(-210), 6}, {130, 50}, style::kAccent, 17, p.task,
            "ShowDet");
    p.task->txt_AllMyVideoShow_top =
        &u.Caption(bar, "MyPacks", "", {u.X(-210), -26}, {130, 18}, 14, style::kText).gameObject();
    p.task->txtTimer = &u.Caption(bar, "Timer", "", {u.X(-86), 0}, {124, 40}, 16, style::kHint).gameObject();
    Button& quick = u.Press(bar, "AddView", "+1", {u.X(-14), 0}, {44, 50}, kGood, 20, p.task, "UpdateTaskOn");
    p.task->videoPanel2 = &quick.gameObject();
    u.Press(bar, "Forest", Say(text::kForestButton), {u.X(80), 6}, {130, 50}, style::kSecondary, 15, p.forest,
            "ShowDet");
    p.forest->txt_AllMyVideoShow_top =
        &u.Caption(bar, "MyViews", "", {u.X(80), -26}, {130, 18}, 14, style::kText).gameObject();
    u.Press(bar, "Advert", Say(text::kAdvertButton), {u.X(210), 0}, {120, 50}, style::kSecondary, 15, p.ads,
            "ShowAddMySystem");
}

void BuildDetails(Parts& p) {
    const kit::Layout& u = p.u;
    TaskEvent& t = *p.task;
    GameObject* card = nullptr;
    t.task_Det = &kit::Popup(*p.canvas, "TaskDetails", {920, 600}, card);
    u.Caption(*card, "Title", Say(text::kTaskTitle), {0, 260}, {860, 50}, 36, style::kAccent);
    Image& picture = ui::Picture(*card, "Picture", {u.X(-330), 150}, {180, 180}, Color::White(),
                                 taskdata::kTaskPlaceholder);
    picture.preserveAspect = true;
    t.img_task = &picture.gameObject();
    t.task_image = taskdata::kTaskPlaceholder;
    t.txt_task = &u.Caption(*card, "Text", "", {u.X(110), 150}, {640, 170}, 22, style::kText,
                            u.Align(TextAnchor::UpperLeft))
                      .gameObject();
    // Two columns of figures.
    t.txt_task_all_user = Row(u, *card, "Participants", text::kParticipants, {-220, 30});
    t.txt_task_number_done = Row(u, *card, "Count", text::kCount, {-220, -10});
    t.txt_task_score_number = Row(u, *card, "Reward", text::kReward, {-220, -50});
    t.txtTimer_inDet = Row(u, *card, "TimeLeft", text::kTimeLeft, {-220, -90});
    t.txt_Pack_need = Row(u, *card, "PacksNeeded", text::kPacksNeeded, {220, 30});
    t.txt_Pack_Created = Row(u, *card, "PacksMade", text::kPacksMade, {220, -10});
    t.txt_AllMyPack_Created = Row(u, *card, "MyPacks", text::kMyPacks, {220, -50});
    t.txt_AllMyVideoShow = Row(u, *card, "MyViews", text::kMyViews, {220, -90});
    // The way to add a view, hidden once the task has ended or paid its reward.
    GameObject& video = ui::Box(*card, "VideoPanel", {0, -160}, {860, 84});
    u.Press(video, "AddView", Say(text::kAddView), {0, 0}, {300, 84}, kGood, 26, &t, "UpdateTaskOn");
    t.videoPanel = &video;
    u.Press(*card, "Picture", Say(text::kReloadPicture), {u.X(-260), -248}, {200, 84}, style::kSecondary, 22,
            &t, "SetImageUiTaskOn");
    u.Press(*card, "News", Say(text::kNews), {0, -248}, {200, 84}, style::kSecondary, 22, &t, "OpenUrll");
    u.Press(*card, "Close", Say(text::kClose), {u.X(260), -248}, {200, 84}, style::kSecondary, 22, &t,
            "HideDet");

    // The voice clips the task's number picks; something else plays the one set.
    for (const char* clip : kVoiceClips) {
        kit::EnsureClip(clip, kVoiceSeconds);
        t.event_clips.emplace_back(clip);
    }
    t.task_audio = &kit::Sound(*card);
}

void BuildReward(Parts& p) {
    const kit::Layout& u = p.u;
    GameObject* card = nullptr;
    // No close button: the reward waits to be collected.
    p.task->gg_rewardPanel = &kit::Popup(*p.canvas, "TaskReward", {560, 300}, card);
    u.Caption(*card, "Title", Say(text::kRewardTitle), {0, 95}, {520, 50}, 34, style::kAccent);
    p.task->txt_reward = &u.Caption(*card, "Amount", "", {0, 15}, {520, 60}, 40, style::kHint).gameObject();
    u.Press(*card, "Collect", Say(text::kCollect), {0, -90}, {260, 84}, style::kAccent, 28, p.task,
            "getRewardForAll");
}

// Task and forest share this one notice, so when either hides it, it is gone for the other as
// well.
void BuildNoInternet(Parts& p) {
    const kit::Layout& u = p.u;
    Image& notice = ui::Picture(*p.canvas, "TaskNoInternet", {0, 330}, {560, 64},
                                {0.55f, 0.14f, 0.12f, 0.95f}, "rounded", {0.5f, 0});
    u.Caption(notice.gameObject(), "Text", Say(text::kNoInternet), {0, 0}, {540, 60}, 24, style::kText);
    kit::PassPresses(notice.gameObject());
    notice.gameObject().SetActive(false);
    p.task->internetObj = &notice.gameObject();
    p.forest->internetObj = &notice.gameObject();
}

void BuildForest(Parts& p) {
    const kit::Layout& u = p.u;
    TaskEvent2& f = *p.forest;
    GameObject* card = nullptr;
    f.task_Det = &kit::Popup(*p.canvas, "TaskForest", {640, 400}, card);
    u.Caption(*card, "Title", Say(text::kForestTitle), {0, 160}, {600, 50}, 34, style::kAccent);
    f.txt_task_number_done = Row(u, *card, "Count", text::kCount, {0, 80});
    f.txt_income = Row(u, *card, "Income", text::kIncome, {0, 35});
    f.txt_AllMyVideoShow = Row(u, *card, "MyViews", text::kMyViews, {0, -10});
    u.Press(*card, "Close", Say(text::kClose), {u.X(130), -140}, {200, 84}, style::kSecondary, 22, &f,
            "HideDet");
    u.Press(*card, "Help", Say(text::kHelp), {u.X(-130), -140}, {200, 84}, style::kSecondary, 22, &f,
            "ShowHelp");
    Image& help = ui::Picture(*card, "HelpCard", {0, 0}, {600, 360}, style::kPanel, "panel");
    u.Caption(help.gameObject(), "Text", Say(text::kForestHelp), {0, 50}, {560, 200}, 22, style::kText);
    u.Press(help.gameObject(), "HelpClose", Say(text::kClose), {0, -120}, {200, 84}, style::kSecondary, 22,
            &f, "HiedHelp");
    help.gameObject().SetActive(false);
    f.gg_help = &help.gameObject();

    // The forest itself: a row of trees along the quay, hidden until the count grows them.
    GameObject* world = p.scene->Find("City");
    if (!world) {
        sg::Log::Write("city online: no City object for the forest's trees");
        return;
    }
    GameObject& row = kit::Empty(*world, "TaskTrees", {-54, 0.6f, 39});
    for (int i = 0; i < taskdata::kForestTrees; ++i) {
        GameObject& tree = kit::Empty(row, "TaskTree" + kit::TwoDigits(i), {i * 8.0f, 0, 0});
        kit::Shape(tree, "Trunk", PrimitiveShape::Cylinder, {0, 0.8f, 0}, {0.35f, 0.8f, 0.35f}, kBark);
        kit::Ball(tree, "Crown", {0, 2.3f, 0}, 2.0f, kLeaves);
        tree.SetActive(false);
        f.trees.emplace_back(&tree);
    }
}

// The game's own adverts are banners drawn here: each a sky of its own colour over a skyline,
// with a sun, so the six look different without shipping pictures.
// The banner of advert `index`: a sky, a sun and a skyline, drawn once per process and kept
// (it never changes), since every city build registers it anew after a process reset.
const sg::Picture& AdvertPicture(int index) {
    static std::map<int, sg::Picture> drawn;
    if (auto it = drawn.find(index); it != drawn.end()) return it->second;
    constexpr int kW = 350, kH = 200;
    static const std::uint8_t kSky[6][3] = {{70, 120, 190}, {150, 90, 170}, {200, 110, 60},
                                            {60, 150, 120}, {190, 160, 60}, {90, 90, 140}};
    const std::uint8_t* sky = kSky[index % 6];
    sg::Picture pic;
    pic.width = kW;
    pic.height = kH;
    pic.rgba.resize(static_cast<size_t>(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float t = static_cast<float>(y) / kH;
            float r = sky[0] * (1.2f - 0.5f * t), g = sky[1] * (1.2f - 0.5f * t),
                  b = sky[2] * (1.2f - 0.5f * t);
            const int dx = x - (60 + index * 45), dy = y - 60;
            if (dx * dx + dy * dy < 26 * 26) r = 250, g = 220, b = 120;  // the sun
            // A skyline of blocks whose heights follow the advert's number.
            const int block = x / 25, height = 40 + ((block * 37 + index * 11) % 60);
            if (y > kH - height) r = 30 + block % 3 * 8, g = 34 + block % 3 * 8, b = 40 + block % 3 * 8;
            std::uint8_t* px = &pic.rgba[(static_cast<size_t>(y) * kW + x) * 4];
            px[0] = static_cast<std::uint8_t>(std::min(255.0f, r));
            px[1] = static_cast<std::uint8_t>(std::min(255.0f, g));
            px[2] = static_cast<std::uint8_t>(std::min(255.0f, b));
            px[3] = 255;
        }
    return drawn.emplace(index, std::move(pic)).first->second;
}

void RegisterAdvertPicture(const char* name, int index) {
    if (sg::Pictures::Find(name)) return;
    sg::Pictures::Register(name, AdvertPicture(index));
}

void BuildAdvert(Parts& p) {
    const kit::Layout& u = p.u;
    AddMan& a = *p.ads;
    GameObject* card = nullptr;
    // The advert's picture shows on the card.
    GameObject& panel = kit::Popup(*p.canvas, "AdPanel", {700, 420}, card);
    card->GetComponent<Image>()->color = Color::White();
    a.AdPicture = card->GetComponent<Image>();
    u.Caption(*card, "About", Say(text::kAdvertAbout), {0, -110}, {640, 40}, 22, style::kText);
    u.Press(*card, "Open", Say(text::kOpenAdvert), {u.X(-120), -160}, {200, 84}, style::kAccent, 24, &a,
            "EnterAd");
    u.Press(*card, "Close", Say(text::kClose), {u.X(120), -160}, {200, 84}, style::kSecondary, 22, p.top,
            "HdeObj", {"/Canvas/AdPanel"});
    a.AdObj = &panel;
    int index = 0;
    for (const taskdata::Advert& ad : taskdata::kAdverts) {
        RegisterAdvertPicture(ad.sprite, index++);
        a.AdSps.emplace_back(ad.sprite);
        a.AdLinks.emplace_back(ad.link);
    }
    a.RewardType = taskdata::kRewardMoney;
}

}  // namespace

// Works in three steps: find what the city must have, create the three components, then build the
// panels that point at them and join the adverts to the city.
void AddCityOnline(Scene& scene) {
    Parts p;
    p.scene = &scene;
    p.canvas = scene.Find("Canvas");
    p.top = scene.FindComponent<TopGameMan>(true);
    // Checked before anything is created, so a city that lacks either one gets no half-built
    // objects.
    if (!p.canvas || !p.top) {
        sg::Log::Write("city online: the city has no Canvas or TopGameMan; no task or adverts");
        return;
    }
    // Read once and given to both components, so the task and the forest work with the same value.
    const int diverPack = tasks::DiverPackSetting();
    p.task = scene.CreateObject("TaskEvent").AddComponent<TaskEvent>();
    p.task->diverPack = diverPack;
    p.forest = scene.CreateObject("TaskEvent2").AddComponent<TaskEvent2>();
    p.forest->diverPack = diverPack;
    p.ads = scene.CreateObject("AddMan").AddComponent<AddMan>();

    // The components exist by now because the buttons take them as targets. On the shared canvas
    // later panels lie over earlier ones, so the no-internet notice comes last to stay visible
    // above the popups.
    BuildTaskBar(p);
    BuildDetails(p);
    BuildForest(p);
    BuildReward(p);
    BuildAdvert(p);
    BuildNoInternet(p);

    AddMan& a = *p.ads;
    a.man = p.top;
    a.gg_txt_money = p.top->txt_money;
    // Adverts are tied to the forest's TaskEvent2, not to the main TaskEvent.
    a.taskEv = p.forest;
    // Optional: without a GloryManAll the adverts still work, and gg_Att_Panel is simply not set
    // here.
    if (GloryManAll* glory = scene.FindComponent<GloryManAll>(true)) a.gg_Att_Panel = &glory->gameObject();
    // Closes the loop: the adverts reach the city's manager through man, and the manager reaches
    // them through addmann.
    p.top->addmann = &a;
}

// Sets nothing but diverPack, so the display fields that BuildForest would fill are left as they
// are. Returns the object, not the component, for the caller to link to.
GameObject& AddTaskCounter(Scene& scene) {
    GameObject& obj = scene.CreateObject("TaskEvent2");
    obj.AddComponent<TaskEvent2>()->diverPack = tasks::DiverPackSetting();
    return obj;
}

// A scene without a StoreForAttackMan has nothing to call the sender, so no object is created. The
// AddMan gets none of the panel, pictures or links that BuildAdvert gives the city's.
void AddAttackOnline(sg::Scene& scene) {
    auto* store = scene.FindComponent<StoreForAttackMan>(true);
    if (!store) return;
    store->addMann = scene.CreateObject("ScoreSender").AddComponent<AddMan>();
}
