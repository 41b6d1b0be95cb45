/*
 * Builds a small word-game scene in code and plays it through the pointer: world positions become
 * screen pixels through the board camera, each pointer event is followed by a step, and results
 * are read back from the saved values or the texts on show. Build runs as the scene's builder and
 * fills the pointers and lists (map_, board_, keys_, rows_ and others) that the helpers use later,
 * so the scene has to be opened before keys are traced or rows are read. finger_ carries the
 * pointer's last pixel from one gesture to the next.
 */
#include "WordFixture.h"

#include <cmath>
#include <filesystem>

#include "FixtureBits.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Time.h"
#include "platform/device/SaveFolder.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "scenekit/MassageMan.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "wordgame/FloorMan.h"
#include "wordgame/OnParentItem.h"

namespace wordtest {

SG_REGISTER(StepCounter) {
    r.Field("steps", &StepCounter::steps);
}

using namespace sg;

namespace {

constexpr float kKeyY = 0.2f;  // key centres resting on the floor, and the pointer's height

using sgtest::Child;
using sgtest::Root;

// With playOnAwake off the object wakes silent, so a clip heard in a test was started by game
// code.
AudioSource& Sound(GameObject& o, const char* clip) {
    auto* a = o.AddComponent<AudioSource>();
    a->clip = clip;
    a->playOnAwake = false;
    return *a;
}

// Five keys on a circle: a straight stroke between any two of them passes clear of the others.
Vec3 KeySpot(int i) {
    // Key 0 sits at 90 degrees, the far side (z = 3), and each next key is 72 degrees on: key 1 at
    // 162 degrees is near x = -2.85, z = 0.93. Neighbouring centres are about 3.5 apart, which
    // leaves room between keys one unit wide.
    const float a = (90.0f + 72.0f * static_cast<float>(i)) * kDeg2Rad;
    return {3.0f * std::cos(a), kKeyY, 3.0f * std::sin(a)};
}

}  // namespace

// These are the clip names Build hands to Sound; a new name used there needs a registration here
// too.
void WordTest::SetUp() {
    EngineFixture::SetUp();
    AudioClips::Register("tick", 0.2f);
    AudioClips::Register("knock", 0.2f);
    AudioClips::Register("success", 1.0f);
}

// Each theme gets its own colour, so a test can tell which one was applied: theme 0 is (0.1, 0.5,
// 1.0), theme 3 is (0.4, 0.5, 0.7). Red passes 1 from theme 10 on.
Color WordTest::ThemeColor(int t) {
    return {0.1f * static_cast<float>(t + 1), 0.5f, 1.0f - 0.1f * static_cast<float>(t), 1};
}

// Sets a value both in memory and in the save folder, so code that reads either finds the same
// state. Passing nullopt makes the value absent in both.
void WordTest::Put(std::string_view name, std::optional<std::string> value) {
    std::optional<std::string>* v = SaveAndLoad::Find(name);
    // ASSERT leaves only this function: after an unknown name the test body carries on, with the
    // failure recorded.
    ASSERT_NE(v, nullptr) << name;
    *v = std::move(value);
    if (*v) {
        SaveAndLoad::SaveByName(name);
    } else {
        // The error code keeps remove from throwing; a value that never had a file is the ordinary
        // case here.
        std::error_code ec;
        std::filesystem::remove(SaveFolder::FilePath(*SaveAndLoad::FileName(name)), ec);
    }
}

// Reads the value in memory, not the file. An unknown name gives nullopt, just as an absent value
// does, so a misspelt name is not reported here as it is in Put.
std::optional<std::string> WordTest::Saved(std::string_view name) {
    std::optional<std::string>* v = SaveAndLoad::Find(name);
    return v ? *v : std::nullopt;
}

std::optional<std::string> WordTest::OnDisk(std::string_view name) {
    return sgtest::SavedOnDisk(name);
}

void WordTest::SavePlayer(int wordGameLevel) {
    Put("energy", "100");
    Put("energy_timer", "14");
    Put("gold", "10");
    Put("money", "500");
    Put("glory", "30");
    Put("DefToday", "0");
    Put("HelperState", "3");
    Put("wordGameLevel", std::to_string(wordGameLevel));
}

void WordTest::OpenWordScene(int lang) {
    // The shared language is set before the load, so components already see it when they wake in
    // the new scene. The component's own LangType can only be set inside the builder, once Build
    // has made it.
    TranslateMan::LangTypes = lang;
    // The other scene numbers get empty scenes, so game code that leaves for one of them finds
    // something to load.
    for (int i = 0; i <= StoreScene; ++i)
        if (i != WordScene) Scenes::Register(i, "Scene" + std::to_string(i), [](Scene&) {});
    // The builder captures this and runs again whenever the scene is loaded, pointing the fixture
    // at the new objects.
    Scenes::Register(WordScene, "WordScene", [this, lang](Scene& s) {
        Build(s);
        s.FindPath("/Texts")->GetComponent<TranslateMan>()->LangType = lang;
    });
    Scenes::Load(WordScene);
    Step();
}

// A quarter of a second is played before returning, so callers look at the level after its first
// frames rather than in the middle of opening.
void WordTest::EnterLevel(int level) {
    map().GoLevel(level);
    RunFor(0.25);
}

void WordTest::RunFor(double seconds) {
    Run(seconds);
}

// Relies on Build adding Trace as the first child of each key.
ItemOfWordsMan& WordTest::keyItem(int i) {
    return *key(i).GetChild(0)->GetComponent<ItemOfWordsMan>();
}

GameObject& WordTest::obj(std::string_view path) {
    GameObject* o = scene().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
}

// The height of p is ignored and the pointer's height used instead, because under a perspective
// camera the same x and z at another height would fall on another pixel.
Vec2 WordTest::ScreenOfWorld(Vec3 p) {
    Camera* cam = scene().FindPath("/Tray/BoardCamera")->GetComponent<Camera>();
    Vec3 s = cam->WorldToScreenPoint({p.x, kKeyY, p.z});
    return {s.x, s.y};
}

// Takes the key's position at the time of the call, so a key that was pushed is still found.
Vec2 WordTest::ScreenOfKey(int i) {
    return ScreenOfWorld(key(i).Position());
}

// The input is set before the step, so that very frame sees it. finger_ is kept because Glide
// starts from it.
void WordTest::Press(Vec2 px, float frame) {
    finger_ = px;
    HeadlessInput::PointerDown(px);
    Step(frame);
}

void WordTest::Move(Vec2 px, float frame) {
    finger_ = px;
    HeadlessInput::PointerMove(px);
    Step(frame);
}

void WordTest::Release(float frame) {
    HeadlessInput::PointerUp();
    Step(frame);
}

void WordTest::Glide(Vec2 px, int frames) {
    // A copy is needed: Move overwrites finger_ on every pass.
    const Vec2 from = finger_;
    // Starting at 1 skips the point where the finger already is, and the last pass has t = 1 and
    // ends on px. From x = 100 to 200 in 4 frames the stops are 125, 150, 175 and 200. With 0
    // frames nothing moves.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Move(from + (px - from) * t);
    }
}

// One unbroken stroke: press on the first key, glide over the rest, release. Each target is looked
// up just before its glide, so keys shifted on the way are followed. Three keys at 6 frames each
// take 1 + 12 + 1 = 14 steps; a single key is a plain tap.
void WordTest::TraceKeys(const std::vector<int>& keys, int framesPerKey) {
    if (keys.empty()) return;
    Press(ScreenOfKey(keys[0]));
    for (size_t i = 1; i < keys.size(); ++i) Glide(ScreenOfKey(keys[i]), framesPerKey);
    Release();
}

// Joins the letters in cell order, hidden cells included, so it tells what a row holds and not
// what the player sees. Child 1 of a cell is its Letter.
std::string WordTest::RowText(int r) {
    std::string out;
    GameObject& rw = row(r);
    for (int k = 0; k < rw.ChildCount(); ++k)
        if (auto* t = rw.GetChild(k)->GetChild(1)->GetComponent<Text>()) out += t->text;
    return out;
}

// Counts cells by their own active switch, then gives 0 if the row itself is not shown, since
// switched-on cells in a hidden row are not visible.
int WordTest::ShownCells(int r) {
    int n = 0;
    for (int k = 0; k < row(r).ChildCount(); ++k) n += row(r).GetChild(k)->activeSelf() ? 1 : 0;
    return Shown(&row(r)) ? n : 0;
}

std::string WordTest::EnergyShown() {
    return purse_->txt_energy->GetComponent<Text>()->text;
}

std::string WordTest::GoldShown() {
    return purse_->txt_gold->GetComponent<Text>()->text;
}

std::string WordTest::PopupText() {
    auto* t = popup_->GetComponentInChildren<Text>(true);
    return t ? t->text : std::string();
}

void WordTest::Build(Scene& s) {
    // A second load would otherwise append to the lists and leave pointers to the previous scene's
    // objects at the front.
    keys_.clear();
    rows_.clear();
    buttons_.clear();

    // --- The map.
    GameObject& man = Root(s, "WordMan");
    map_ = man.AddComponent<WordGameMan>();
    steps_ = man.AddComponent<StepCounter>();

    GameObject& texts = Root(s, "Texts");
    auto* translate = texts.AddComponent<TranslateMan>();
    translate->faText = TextPool::Persian();
    translate->enText = TextPool::English();
    translate->arText = TextPool::Arabic();

    popup_ = &Root(s, "Popup", false);
    auto* massage = popup_->AddComponent<MassageMan>();
    GameObject& popupText = Child(*popup_, "Text");
    popupText.AddComponent<Text>();
    massage->txt_mas = &popupText;

    GameObject& mapRoot = Root(s, "Map");
    for (int i = 0; i < kButtons; ++i) {
        GameObject& b = Child(mapRoot, "Level" + std::to_string(i));
        // Levels start unclickable with their lock present, so a button that can be pressed was
        // opened by game code. Button i shows the number i + 1, and the same i indexes
        // AllLevelLocks, AllLevels and buttons_.
        b.AddComponent<Button>()->interactable = false;
        Child(b, "Number").AddComponent<Text>()->text = std::to_string(i + 1);
        map_->AllLevelLocks.emplace_back(&Child(b, "Lock"));
        buttons_.push_back(&b);
        map_->AllLevels.emplace_back(&b);
    }
    map_->nomap1 = &Child(mapRoot, "NoMap1");
    map_->nomap2 = &Child(mapRoot, "NoMap2");
    map_->gg_h1 = &Root(s, "FirstHint", false);
    map_->gg_Reward_tekrari = &Root(s, "RewardReplay", false);
    map_->gg_Reward_new = &Root(s, "RewardNew", false);
    map_->cam = &Root(s, "MapCam");
    map_->cam2 = &Root(s, "PanelCam", false);
    map_->MassageMan = popup_;
    map_->translateMan = translate;
    load_ = &Root(s, "Loading", false);
    map_->gg_load = load_;
    // obj1 to obj4 are filled further down with the board, tray, interface and backgrounds, all of
    // which start hidden; the map alone starts visible.
    map_->obj5 = &mapRoot;

    // --- The board's components, hidden until a level opens.
    GameObject& boardRoot = Root(s, "Board", false);
    board_ = boardRoot.AddComponent<AnwerMan>();
    pool_ = boardRoot.AddComponent<PoolMan>();
    env_ = boardRoot.AddComponent<EnviromentAndEventsMan>();
    story_ = boardRoot.AddComponent<StoryMan>();
    // The board and the pool refer to each other; the link back is set once the interface is
    // wired.
    pool_->answerMan = board_;
    pool_->Image_Bgs = {"board_bg"};
    env_->man = board_;
    env_->gg_load = load_;
    story_->man = pool_;
    map_->obj1 = &boardRoot;

    // --- The tray: floor, keys, pointer and the camera straight above.
    GameObject& tray = Root(s, "Tray", false);
    map_->obj2 = &tray;
    GameObject& floor = Child(tray, "Floor");
    // The box is 1 high and centred at -0.5, so its top lies at 0. A key's box, 0.4 high and
    // centred at 0.2, then rests exactly on it.
    floor.localPosition = {0, -0.5f, 0};
    floor.AddComponent<BoxCollider>()->size = {20, 1, 20};
    floor.AddComponent<FloorMan>();
    Sound(floor, "knock");

    for (int i = 0; i < kKeys; ++i) {
        GameObject& k = Child(tray, "Key" + std::to_string(i));
        k.localPosition = KeySpot(i);
        k.AddComponent<BoxCollider>()->size = {1, 0.4f, 1};
        auto* body = k.AddComponent<Rigidbody>();
        body->mass = 6;
        body->drag = 2;
        // Keys can be pushed about but not tipped over, which keeps the trace area above them
        // upright.
        body->freezeRotation = true;
        k.AddComponent<OnParentItem>();
        Sound(k, "knock");
        // Trace has to stay the first child, because keyItem fetches it by position.
        GameObject& tracepart = Child(k, "Trace");
        auto* trigger = tracepart.AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        // Narrower than the key, so a stroke must come well onto it to count, and 2 high to match
        // the pointer's capsule. As both are triggers, they notice each other without pushing.
        trigger->size = {0.8f, 2, 0.8f};
        auto* item = tracepart.AddComponent<ItemOfWordsMan>();
        Sound(tracepart, "tick");
        item->IsUsedObj = &Child(tracepart, "Glow", false);
        Child(k, "Shadow");
        GameObject& letter = Child(k, "Letter");
        letter.AddComponent<TextMesh>();
        Child(k, "Rim");
        GameObject& face = Child(k, "Face");
        face.AddComponent<SpriteRenderer>();
        // keys_ and the board's four key lists run in parallel: index i means the same key in
        // each.
        keys_.push_back(&k);
        board_->KeyBoardObjs.emplace_back(&k);
        board_->KeyItems.emplace_back(item);
        board_->KeyLetters.emplace_back(&letter);
        board_->KeyFaces.emplace_back(&face);
    }

    GameObject& pointerObj = Child(tray, "Pointer");
    pointerObj.tag = "Pointer";
    // Starts outside the circle of keys, whose nearest centres are at about z = -2.4, so no key is
    // touched before the first press.
    pointerObj.localPosition = {0, kKeyY, -6};
    auto* capsule = pointerObj.AddComponent<CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = 0.2f;
    capsule->height = 2;
    pointer_ = pointerObj.AddComponent<PointerObjController>();
    pointer_->answerMan = board_;

    GameObject& cam = Child(tray, "BoardCamera");
    // Looking straight down from above the centre, the camera maps x and z to the screen, which
    // ScreenOfWorld depends on.
    cam.localPosition = {0, 20, 0};
    cam.localRotation = Quat::Euler(90, 0, 0);
    cam.AddComponent<Camera>();
    pointer_->cammm = &cam;

    // --- The board's interface: trace line, rows, bar, panels, effect, story.
    GameObject& ui = Root(s, "BoardUi", false);
    map_->obj3 = &ui;
    title_ = &Child(ui, "Title");
    title_->AddComponent<Text>()->rightToLeft = true;
    board_->title = title_;
    GameObject& quiz = Child(ui, "Quiz", false);
    quiz.AddComponent<Text>();
    board_->txt_Quiz = &quiz;
    GameObject& back = Child(ui, "Backdrop");
    back.AddComponent<SpriteRenderer>();
    board_->Sp_bg = &back;
    GameObject& rows = Child(ui, "Rows");
    for (int r = 0; r < kRows; ++r) {
        GameObject& rw = Child(rows, "Row" + std::to_string(r), false);
        // This reference is used only until the next row is added, since growing the list may move
        // its elements.
        auto& cells = board_->WordCells.emplace_back();
        for (int c = 0; c < kCells; ++c) {
            GameObject& cell = Child(rw, "Cell" + std::to_string(c), false);
            // Back goes in before Letter, because RowText takes the letter as child 1.
            Child(cell, "Back");
            GameObject& letter = Child(cell, "Letter");
            letter.AddComponent<Text>();
            cells.push_back({&cell, &letter});
        }
        rows_.push_back(&rw);
        board_->WordItems.emplace_back(&rw);
    }
    bar_ = &Child(ui, "Bar");
    // Starts empty, so any fill seen later is progress made in the test.
    bar_->AddComponent<Image>()->SetFillAmount(0);
    env_->img_prog = bar_;
    winUi_ = &Child(ui, "Win", false);
    board_->WinUi = winUi_;
    helper_ = &Child(ui, "Helper", false);
    board_->ggHelper = helper_;
    GameObject& success = Child(ui, "Success");
    Sound(success, "success");
    board_->AudioSuccessOneWord = &success;
    effect_ = &Child(ui, "Effect", false);
    effect_->AddComponent<ParticleSystem>();
    for (int i = 0; i < 13; ++i) {
        GameObject& spark = Child(*effect_, "Spark" + std::to_string(i));
        spark.AddComponent<ParticleSystem>();
        board_->eff_sparks.emplace_back(&spark);
    }
    board_->eff_trueAnswer = effect_;
    board_->man_word = map_;
    board_->poolMan = pool_;

    GameObject& storyPanel = Child(ui, "Story");
    story_->StoryUiAll = &storyPanel;
    GameObject& storyTitle = Child(storyPanel, "Title");
    storyTitle.AddComponent<Text>();
    GameObject& storyText = Child(storyPanel, "Text");
    storyText.AddComponent<Text>();
    GameObject& storyPicture = Child(storyPanel, "Picture");
    storyPicture.AddComponent<Image>();
    story_->txt_Title = &storyTitle;
    story_->txt_desc = &storyText;
    story_->img_bg = &storyPicture;
    // One story per level button. Each text names its language and index, such as "en title 2", so
    // a story taken from the wrong list or level shows in the text itself.
    for (int i = 0; i < kButtons; ++i) {
        const std::string n = std::to_string(i);
        story_->FaStoryTitle.push_back("fa title " + n);
        story_->FaStoryDesc.push_back("fa text " + n);
        story_->EnStoryTitle.push_back("en title " + n);
        story_->EnStoryDesc.push_back("en text " + n);
        story_->ArStoryTitle.push_back("ar title " + n);
        story_->ArStoryDesc.push_back("ar text " + n);
        story_->Bg_img.push_back("story" + n);
    }

    // --- Energy and gold.
    GameObject& purse = Root(s, "Purse");
    purse_ = purse.AddComponent<EnergyGoldView>();
    GameObject& energy = Child(purse, "Energy");
    energy.AddComponent<Text>();
    purse_->txt_energy = &energy;
    GameObject& gold = Child(purse, "Gold");
    gold.AddComponent<Text>();
    purse_->txt_gold = &gold;

    // --- Theme backgrounds.
    GameObject& backs = Root(s, "Backs", false);
    map_->obj4 = &backs;
    // Background t and colour t belong together, so both lists must grow in the same order.
    for (int t = 0; t < kThemes; ++t) {
        board_->gg_backs.emplace_back(&Child(backs, "Theme" + std::to_string(t), false));
        board_->colors.push_back(ThemeColor(t));
    }
}

}  // namespace wordtest
