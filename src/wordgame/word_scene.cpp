// The word scene, built in code. Two groups of objects share it: the level map (a scroll view of
// 61 level buttons along a winding path) and the board, which starts hidden and opens over the
// map when a level is entered. The board's world is a tray seen from straight above: its letter
// keys are bodies that the level timer knocks about, held in by walls and an invisible lid; the
// answer rows, the trace line and the buttons are UI on the other side of the screen. The reward
// panels, the message popup and the loading panel lie over both groups.
#include "wordgame/word_scene.h"

#include <string>
#include <vector>

#include "platform/media/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneLink.h"
#include "scenekit/SceneUi.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "scenekit/WorldLook.h"
#include "wordgame/AnwerMan.h"
#include "wordgame/EnviromentAndEventsMan.h"
#include "wordgame/PoolMan.h"
#include "wordgame/StoryMan.h"
#include "wordgame/StoryPictures.h"
#include "wordgame/WordGameMan.h"
#include "wordgame/WordMotion.h"
#include "wordgame/WordStories.h"
#include "wordgame/word_scene_parts.h"

using namespace sg;
namespace pool = TextPool;

namespace wordscene {
namespace {

void RegisterSounds() {
    struct Clip {
        const char* name;
        float seconds;
    };
    // The lengths of the desktop's made-up sounds of these names.
    const Clip clips[] = {{"pop", 0.12f}, {"hit", 0.3f}, {"success", 0.62f}, {"coin", 0.38f}};
    for (const Clip& c : clips) kit::EnsureClip(c.name, c.seconds);
}

// The board's managers, which start when the board first opens.
struct BoardLogic {
    GameObject* root = nullptr;
    PoolMan* loader = nullptr;
    AnwerMan* board = nullptr;
    EnviromentAndEventsMan* env = nullptr;
    StoryMan* story = nullptr;
    WordMotion* motion = nullptr;
};

BoardLogic BuildBoardLogic(Scene& scene) {
    BoardLogic l;
    GameObject& logic = scene.CreateObject("BoardLogic");
    l.root = &logic;
    l.loader = logic.AddComponent<PoolMan>();
    l.board = logic.AddComponent<AnwerMan>();
    l.env = logic.AddComponent<EnviromentAndEventsMan>();
    l.story = logic.AddComponent<StoryMan>();
    l.motion = logic.AddComponent<WordMotion>();
    logic.SetActive(false);
    return l;
}

// Everything the scene is made of, for the wiring.
struct WordParts {
    TranslateMan* tm = nullptr;
    WordGameMan* map = nullptr;
    SceneLink* link = nullptr;
    BoardLogic logic;
    BoardWorld world;
    MapParts m;
    BoardUi b;
    StoryUi s;
    Overlay o;
};

// The text manager's fixed labels, in its label order.
void EnterFixedLabels(const WordParts& p) {
    const std::vector<Text*>& reward = p.o.rewardCaptions;
    const std::vector<GameObject*> labels = {
        &reward[1]->gameObject(),  // money
        &reward[0]->gameObject(),  // gold
        &reward[3]->gameObject(),  // energy
        &reward[2]->gameObject(),  // glory
        &p.b.close->gameObject(),     &p.m.mainMenu->gameObject(),   &p.m.headquarters->gameObject(),
        &p.m.title->gameObject(),     &p.b.revealWord->gameObject(), &p.b.youWon->gameObject(),
        &p.b.nextLevel->gameObject(),
    };
    for (GameObject* l : labels) p.tm->allTexts.emplace_back(l);
}

// Hands the map's manager, the board's managers and the scene link the parts they work on.
void WireMapAndBoard(const WordParts& p) {
    const MapParts& m = p.m;
    const BoardUi& b = p.b;
    const BoardLogic& l = p.logic;
    WordGameMan* map = p.map;
    map->AllLevels = m.buttons;
    map->gg_h1 = m.hint;
    map->nomap1 = m.trail;
    map->nomap2 = m.regions;
    map->gg_Reward_tekrari = p.o.rewardReplay;
    map->gg_Reward_new = p.o.rewardNew;
    map->gg_RewardGlory = p.o.rewardGlory;
    map->obj1 = p.world.root;
    map->obj2 = b.root;
    map->obj3 = p.s.root;
    map->obj4 = l.root;
    map->obj5 = m.root;
    map->cam = p.world.camera;
    map->cam2 = m.camera;
    map->MassageMan = p.o.popup;
    map->translateMan = p.tm;
    map->gg_load = p.o.loading;
    p.link->Loading = p.o.loading;

    l.loader->answerMan = l.board;
    l.loader->Image_Bgs = {"panel"};

    AnwerMan* board = l.board;
    board->man_word = map;
    board->poolMan = l.loader;
    board->txt_Quiz = b.question;
    board->Sp_bg = &p.world.surface->gameObject();
    board->title = b.title;
    board->WordItems = b.rows;
    board->WordCells = b.cells;
    board->WinUi = b.win;
    map->winPanel = b.win;
    board->ggHelper = b.helper;
    board->gg_bonus = b.bonus;
    board->txt_bonusCaption = b.bonusCaption;
    board->txt_bonus = b.bonusWord;
    board->txt_bonusCount = b.bonusCount;
    board->bonusColors = {kBonusBack, kFoundBack, kRefusedBack};

    WordMotion* motion = l.motion;
    motion->keys = board->KeyBoardObjs;
    motion->keyItems = board->KeyItems;
    motion->rows = b.rows;
    motion->lineRoot = &kit::Empty(*p.world.root, "TraceLine");
    motion->pointer = p.world.root->FindChild("Pointer");
    motion->camera = p.world.camera;
    motion->flyer = b.flyer;
    motion->lineColor = kTraceGlow;
    motion->lineLift = kKeyThickness / 2 + 0.015f;
    board->motion = motion;

    l.env->gg_load = p.o.loading;
    l.env->img_prog = b.barFill;
    l.env->man = board;
}

// Hands the story manager its panel, the stories in the three languages and a picture a level.
void WireStory(const WordParts& p) {
    StoryMan* story = p.logic.story;
    story->man = p.logic.loader;
    story->StoryUiAll = p.s.panel;
    story->txt_Title = p.s.title;
    story->txt_desc = p.s.text;
    story->img_bg = p.s.picture;
    story->FaStoryTitle = WordStories::Titles(pool::kPersian);
    story->FaStoryDesc = WordStories::Texts(pool::kPersian);
    story->EnStoryTitle = WordStories::Titles(pool::kEnglish);
    story->EnStoryDesc = WordStories::Texts(pool::kEnglish);
    story->ArStoryTitle = WordStories::Titles(pool::kArabic);
    story->ArStoryDesc = WordStories::Texts(pool::kArabic);
    // One picture a level: the view of the city where its story happens.
    StoryPictures::RegisterAll();
    for (int i = 0; i < kLevelCount; ++i) story->Bg_img.push_back(StoryPictures::PictureName(i));
}

}  // namespace
}  // namespace wordscene

void BuildWordScene(Scene& scene) {
    using namespace wordscene;
    RegisterSounds();
    const kit::Layout layout;
    const BoardFit fit = FitBoard(Canvas::Size().x);

    WordParts p;
    p.tm = kit::AddTextManager(scene, pool::kWordTexts);
    p.map = scene.CreateObject("WordGameMan").AddComponent<WordGameMan>();
    p.link = scene.CreateObject("SceneLink").AddComponent<SceneLink>();
    p.logic = BuildBoardLogic(scene);
    p.world = BuildBoardWorld(scene, layout, fit, p.logic.board);
    kit::WorldLook(scene, kit::Look::Word);

    p.m = BuildMap(scene, layout, p.map, p.link);
    p.b = BuildBoardUi(scene, layout, fit, p.logic.board, p.logic.env);
    p.b.root->SetActive(false);
    p.s = BuildStoryUi(scene, layout, p.logic.story);
    p.s.root->SetActive(false);
    p.o = BuildOverlay(scene, layout, fit);

    EnterFixedLabels(p);
    WireMapAndBoard(p);
    WireStory(p);
    kit::AddSettingsPanel(scene, p.map, "HideMe");
}
