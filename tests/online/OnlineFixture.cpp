/*
 * Builds the community task scene by hand and scripts the server behind it, so tests can open it,
 * act on its components and read back saves, texts and requests. SetUp and Restart install a new
 * fake transport, which must exist before OpenTasks, because the task list answer is scripted on
 * it. OpenTasks turns rows into a body and passes it to OpenTasksAnswering, which builds the scene
 * and steps once. The members task, forest, ads and glory point into that scene and hold only
 * while it is open.
 */
#include "OnlineFixture.h"

#include <nlohmann/json.hpp>

#include "FixtureBits.h"
#include "city/GloryManAll.h"
#include "online/protocol/Protocol.h"
#include "platform/device/Settings.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/SceneUi.h"

using namespace sg;

namespace onlinetest {

std::string TaskBody(const std::vector<TaskRow>& rows) {
    // Starts as an object, so an empty row list gives "{}" and not "null".
    nlohmann::json doc = nlohmann::json::object();
    for (size_t r = 0; r < rows.size(); ++r) {
        const TaskRow& t = rows[r];
        // The rows are not nested: the row index is part of each key, so two rows give "arrId,0"
        // and "arrId,1" side by side in one object.
        const std::string n = std::to_string(r);
        doc["arrId," + n] = t.id;
        doc["arrUser_number_done," + n] = t.participants;
        doc["arrTask_number_done," + n] = t.done;
        doc["arrTask_number_todo," + n] = t.todo;
        doc["arrTask_dialogue_fa," + n] = "متن " + n;
        doc["arrTask_image_url," + n] = t.image;
        doc["arrTask_date," + n] = "2026-03-14";
        doc["arrTask_score," + n] = t.score;
        doc["arrTask_audio," + n] = t.audio;
        doc["arrTask_type," + n] = 0;
        doc["arrTask_dialogue_en," + n] = "Task " + n;
        doc["arrTask_dialogue_ar," + n] = "مهمة " + n;
        doc["arrTask_box_video_number," + n] = 0;
        doc["arrTask_val," + n] = "";
        doc["arrTask_timer," + n] = t.timer;
    }
    return doc.dump();
}

void OnlineTest::SetUp() {
    EngineFixture::SetUp();
    Restart();
}

void OnlineTest::Restart() {
    // The base restart runs first, so the language and the transport below are set for the new
    // run.
    EngineFixture::Restart();
    // Latin digits, so the texts read as the numbers they show.
    Settings::Override("lang", "en");
    // A new transport on each restart drops the scripted answers and recorded requests of the run
    // before, so Count and Last see only what was sent since.
    net = std::make_shared<net::FakeTransport>();
    net->AnswerBody(std::string(protocol::kTaskView), "");
    net->AnswerBody(std::string(protocol::kScoreUpload), "");
    // The default row's picture address ends in this name, so its download fails with a 404 and no
    // picture data is needed.
    net->AnswerStatus("task.png", 404, "Not Found");
    net::Http::SetTransport(net);
}

// The name must be one that SaveAndLoad::Find knows, since its result is written through at once.
// Values are the saved text, so a number is passed as "100".
void OnlineTest::Put(std::string_view name, std::string value) {
    *SaveAndLoad::Find(name) = std::move(value);
    SaveAndLoad::SaveByName(name);
}

// Reads the file and not the value in memory, so a change that was never saved does not show.
// Nothing saved under the name gives nullopt.
std::optional<std::string> OnlineTest::OnDisk(std::string_view name) {
    return sgtest::SavedOnDisk(name);
}

std::string OnlineTest::Shown(const ObjectRef& obj) const {
    return kit::TextOf(obj.Get());
}

namespace {

// The label starts empty, so a text found on it later was written by the scene's components.
ObjectRef Label(GameObject& canvas, const std::string& name) {
    return &ui::Label(canvas, name, "", {0, 0}, {100, 30}, 20, Color::White(), false).gameObject();
}

ObjectRef Panel(GameObject& canvas, const std::string& name, bool shown) {
    GameObject& o = ui::Box(canvas, name, {0, 0}, {10, 10});
    o.SetActive(shown);
    return &o;
}

}  // namespace

void OnlineTest::OpenTasks(const std::vector<TaskRow>& rows) {
    OpenTasksAnswering(TaskBody(rows));
}

// The answer is scripted before the scene starts, so the list requests sent at opening find it.
void OnlineTest::OpenTasksAnswering(std::string body) {
    net->AnswerBody(std::string(protocol::kTasks), std::move(body));
    StartScene([this](Scene& s) {
        GameObject& canvas = ui::Canvas(s, "Canvas");
        task = s.CreateObject("TaskEvent").AddComponent<TaskEvent>();
        TaskEvent& t = *task;
        // Copied while the scene is built: a test that wants another number sets the fixture's
        // diverPack before opening the tasks.
        t.diverPack = diverPack;
        // Each pair ties a display field to the name of the label made for it, so one loop can
        // fill them all through the member pointer.
        for (auto [field, name] : std::initializer_list<std::pair<ObjectRef TaskEvent::*, const char*>>{
                 {&TaskEvent::txt_task, "Text"},
                 {&TaskEvent::txt_task_all_user, "Participants"},
                 {&TaskEvent::txt_task_number_done, "Count"},
                 {&TaskEvent::txt_task_score_number, "Reward"},
                 {&TaskEvent::txt_Pack_need, "PacksNeeded"},
                 {&TaskEvent::txt_Pack_Created, "PacksMade"},
                 {&TaskEvent::txt_AllMyPack_Created, "MyPacks"},
                 {&TaskEvent::txt_AllMyVideoShow, "MyViews"},
                 {&TaskEvent::txt_AllMyVideoShow_top, "MyPacksTop"},
                 {&TaskEvent::txtTimer, "Timer"},
                 {&TaskEvent::txtTimer_inDet, "TimerInDetails"},
                 {&TaskEvent::txt_reward, "RewardAmount"}})
            t.*field = Label(canvas, name);
        t.img_task = &ui::Picture(canvas, "Picture", {0, 0}, {10, 10}, Color::White()).gameObject();
        t.task_image = "task_image";
        t.task_Det = Panel(canvas, "Details", false);
        t.videoPanel = Panel(canvas, "VideoPanel", true);
        t.videoPanel2 = Panel(canvas, "VideoPanel2", true);
        t.gg_rewardPanel = Panel(canvas, "RewardPanel", false);
        t.internetObj = Panel(canvas, "NoInternet", false);
        GameObject& voice = s.CreateObject("Voice");
        t.task_audio = voice.AddComponent<AudioSource>();
        t.event_clips = {"voice0", "voice1", "voice2"};

        forest = s.CreateObject("TaskEvent2").AddComponent<TaskEvent2>();
        TaskEvent2& f = *forest;
        f.diverPack = diverPack;
        f.txt_task_number_done = Label(canvas, "ForestCount");
        f.txt_AllMyVideoShow = Label(canvas, "ForestViews");
        f.txt_AllMyVideoShow_top = Label(canvas, "ForestViewsTop");
        f.txt_income = Label(canvas, "ForestIncome");
        for (int i = 0; i < 4; ++i) f.trees.push_back(Panel(canvas, "Tree" + std::to_string(i), false));

        // Hidden at the start, so finding it active after an advert shows that the reward opened
        // it.
        glory = &ui::Box(canvas, "Glory", {0, 0}, {10, 10});
        glory->AddComponent<GloryManAll>();
        glory->SetActive(false);

        ads = s.CreateObject("AddMan").AddComponent<AddMan>();
        AddMan& a = *ads;
        GameObject& adPanel = ui::Box(canvas, "AdPanel", {0, 0}, {10, 10});
        a.AdPicture = &ui::Picture(adPanel, "Picture", {0, 0}, {10, 10}, Color::White());
        adPanel.SetActive(false);
        a.AdObj = &adPanel;
        // Picture and link share an index: advert 2 shows "advert2" and opens the link ending in
        // ad2.
        for (int i = 0; i < 6; ++i) {
            a.AdSps.push_back("advert" + std::to_string(i));
            a.AdLinks.push_back("https://example.org/ad" + std::to_string(i));
        }
        a.gg_txt_money = Label(canvas, "Money");
        a.gg_Att_Panel = glory;
        // The forest must be created before this line. Through this reference a glory advert's
        // view reaches the task count.
        a.taskEv = forest;
    });
    Step();  // the task list arrives
}

void OnlineTest::OpenOtherScene() {
    Scenes::Register(1, "Other", [](Scene& s) { s.CreateObject("Nothing"); });
    Scenes::Load(1);
    Step();
    // The objects belonged to the scene just left, so the pointers are cleared before a test can
    // follow them; OpenTasks sets them again.
    task = nullptr;
    forest = nullptr;
    ads = nullptr;
    glory = nullptr;
}

}  // namespace onlinetest
