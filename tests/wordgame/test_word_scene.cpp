// The real word scene: its content (the level map, the keys, the rows, the themes, the effect,
// the panels, the story lists, the wiring and the layout on screen) and a whole flow through it,
// from a fresh install to the first level won and paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Utf8.h"
#include "platform/core/Time.h"
#include "platform/device/Prefs.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/Picture.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRect.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "wordgame/AnwerMan.h"
#include "wordgame/EnergyGoldView.h"
#include "wordgame/EnviromentAndEventsMan.h"
#include "wordgame/ItemOfWordsMan.h"
#include "wordgame/PointerObjController.h"
#include "wordgame/PoolMan.h"
#include "wordgame/StoryMan.h"
#include "wordgame/StoryPictures.h"
#include "wordgame/WordBonus.h"
#include "wordgame/WordGameMan.h"
#include "wordgame/WordLevels.h"
#include "wordgame/WordMotion.h"
#include "wordgame/WordVerdicts.h"

using namespace sg;

namespace {

class WordSceneTest : public sgtest::EngineFixture {
  protected:
    // Opens the real word scene through the scene table and runs its first frame.
    void OpenWord() {
        RegisterSceneTable();
        Scenes::Load(WordScene);
        Step();
        ASSERT_EQ(Scenes::ActiveIndex(), WordScene);
        map_ = scene().FindComponent<WordGameMan>(true);
        board_ = scene().FindComponent<AnwerMan>(true);
        ASSERT_NE(map_, nullptr);
        ASSERT_NE(board_, nullptr);
    }
    WordGameMan& map() { return *map_; }
    AnwerMan& board() { return *board_; }

    static std::string TextOf(const GameObject* o) {
        const Text* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
        return t ? t->text : std::string("<no text>");
    }
    static Rect ScreenRectOf(const GameObject& o) { return o.GetComponent<UIRect>()->ScreenRect(); }
    // Whether two rectangles share more than an edge.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.Min().x < b.Max().x && b.Min().x < a.Max().x && a.Min().y < b.Max().y &&
               b.Min().y < a.Max().y;
    }
    // The space between two rectangles side by side (negative when they overlap across).
    static float GapAcross(const Rect& a, const Rect& b) {
        return std::max(a.Min().x - b.Max().x, b.Min().x - a.Max().x);
    }
    static bool Inside(const Rect& outer, const Rect& inner, float margin = 0) {
        return inner.Min().x >= outer.Min().x + margin && inner.Max().x <= outer.Max().x - margin &&
               inner.Min().y >= outer.Min().y + margin && inner.Max().y <= outer.Max().y - margin;
    }
    // Saves a value into its file as a player who has it would have, then leaves memory empty.
    static void SaveBefore(std::optional<std::string>& value, void (*save)(), const std::string& text) {
        value = text;
        save();
        value.reset();
    }
    // The board camera's screen point of a world point.
    Vec2 BoardScreen(Vec3 world) const {
        const Vec3 p = map_->cam->GetComponent<Camera>()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // A trace through the real input path: press on the first key, move across the others with
    // frames in between, lift.
    void Trace(const std::vector<int>& keys) {
        auto at = [&](int i) {
            Vec2 px;
            EXPECT_TRUE(UI::TryScreenPointOf(*board().KeyBoardObjs[i], px));
            return px;
        };
        HeadlessInput::PointerDown(at(keys[0]));
        Frames(4);
        for (size_t k = 1; k < keys.size(); ++k) {
            HeadlessInput::PointerMove(at(keys[k]));
            Frames(4);
        }
        HeadlessInput::PointerUp();
        Frames(2);
    }

    WordGameMan* map_ = nullptr;
    AnwerMan* board_ = nullptr;
};

// --- The map ------------------------------------------------------------------------------------

// 61 level buttons, each with its number and a lock mark, bound to its own level; the saved
// progress opens exactly the buttons up to it (and all of them once the last level is won).
TEST_F(WordSceneTest, LevelButtonsCarryNumberLockAndLevel) {
    struct Case {
        const char* progress;  // saved wordGameLevel; null: a fresh install
        int open;
    };
    const Case cases[] = {{nullptr, 1}, {"3", 4}, {"60", 61}, {"61", 61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress ? c.progress : "fresh");
        NewInstall();
        if (c.progress) {
            SaveAndLoad::wordGameLevel = c.progress;
            SaveAndLoad::SaveWordGameLevel();
            SaveAndLoad::wordGameLevel.reset();
        }
        OpenWord();
        ASSERT_EQ(map().AllLevels.size(), 61u);
        for (int i = 0; i < 61; ++i) {
            SCOPED_TRACE(i);
            GameObject* b = map().AllLevels[i].Get();
            ASSERT_NE(b, nullptr);
            Button* button = b->GetComponent<Button>();
            ASSERT_NE(button, nullptr);
            ASSERT_EQ(button->onClick.size(), 1u);
            EXPECT_EQ(button->onClick[0].target.Get(), map_);
            EXPECT_EQ(button->onClick[0].op, "GoLevel");
            EXPECT_EQ(button->onClick[0].args, std::vector<std::string>{std::to_string(i)});
            ASSERT_GE(b->ChildCount(), 2);
            EXPECT_EQ(TextOf(b->GetChild(0)), style::Digits(std::to_string(i + 1)));
            const bool open = i < c.open;
            EXPECT_EQ(button->interactable, open);
            EXPECT_EQ(b->GetChild(1)->activeSelf(), !open) << "the lock mark";
        }
        // The hint and the trail wait for the first level won.
        EXPECT_EQ(map().gg_h1->activeSelf(), !c.progress);
        EXPECT_EQ(map().nomap1->activeSelf(), c.progress != nullptr);
        EXPECT_EQ(map().nomap2->activeSelf(), c.progress != nullptr);
    }
}

TEST_F(WordSceneTest, MapOpensOnTheNewestOpenLevel) {
    for (const char* progress : {"0", "12", "40", "61"}) {
        SCOPED_TRACE(progress);
        NewInstall();
        SaveAndLoad::wordGameLevel = progress;
        SaveAndLoad::SaveWordGameLevel();
        SaveAndLoad::wordGameLevel.reset();
        OpenWord();
        const int newest = std::min(std::stoi(progress), 60);
        const Rect view = map().AllLevels[newest]->Parent()->Parent()->GetComponent<UIRect>()->ScreenRect();
        const Vec2 at = map().AllLevels[newest]->GetComponent<UIRect>()->ScreenRect().Center();
        EXPECT_TRUE(view.Contains(at)) << "the newest open level is in view";
    }
}

TEST_F(WordSceneTest, MapShowsAndBoardWaitsHidden) {
    OpenWord();
    EXPECT_TRUE(map().obj5->ActiveInHierarchy());
    for (const ObjectRef* o : {&map().obj1, &map().obj2, &map().obj3, &map().obj4}) {
        ASSERT_TRUE(*o);
        EXPECT_FALSE((*o)->activeSelf()) << (*o)->Path();
    }
    // The board's components have not started, so the level is not loaded yet.
    EXPECT_FALSE(scene().FindComponent<PoolMan>(true)->started());
    EXPECT_FALSE(board().started());
    // The map's camera is the main one, and its buttons lie inside the scroll view.
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_EQ(&Camera::Main()->gameObject(), map().cam2.Get());
    for (const ObjectRef& b : map().AllLevels) {
        const GameObject* o = b->Parent();
        while (o && !o->GetComponent<ScrollContent>()) o = o->Parent();
        EXPECT_NE(o, nullptr) << b->Path() << " is not in the scroll view";
    }
    const Rect first = ScreenRectOf(*map().AllLevels[0]);
    EXPECT_GE(first.Size().x, 80);
    EXPECT_GE(first.Min().y, 0);
    EXPECT_LE(first.Max().y, Screen::Height());
}

// --- The board's content ------------------------------------------------------------------------

// Seven keys, each a body with its trace part and trigger on child 0, its letter on child 2 and
// its tinted face on child 4; the rotation is locked so the letter stays readable.
TEST_F(WordSceneTest, KeysHaveTheirParts) {
    OpenWord();
    ASSERT_EQ(board().KeyBoardObjs.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        GameObject* key = board().KeyBoardObjs[i].Get();
        ASSERT_NE(key, nullptr);
        EXPECT_FALSE(key->activeSelf()) << "keys wait for their letters";
        auto* body = key->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->useGravity);
        EXPECT_TRUE(body->freezeRotation);
        EXPECT_GT(body->drag, 0);
        auto* solid = key->GetComponent<BoxCollider>();
        ASSERT_NE(solid, nullptr);
        EXPECT_FALSE(solid->isTrigger);
        ASSERT_GE(key->ChildCount(), 5);
        GameObject* hit = key->GetChild(0);
        auto* item = hit->GetComponent<ItemOfWordsMan>();
        ASSERT_NE(item, nullptr);
        auto* trigger = hit->GetComponent<BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        // Smaller than the face, so that neighbours are told apart.
        EXPECT_LT(trigger->size.x, solid->size.x);
        ASSERT_TRUE(item->IsUsedObj);
        EXPECT_FALSE(item->IsUsedObj->activeSelf());
        EXPECT_NE(key->GetChild(2)->GetComponent<TextMesh>(), nullptr);
        EXPECT_NE(key->GetChild(4)->GetComponent<SpriteRenderer>(), nullptr);
    }
}

// For every key count of the levels, a straight drag between any two start spots passes clear
// of every other key's trigger, and the keys' faces keep a gap between them.
TEST_F(WordSceneTest, StartSpotsKeepStraightDragsClear) {
    OpenWord();
    const auto* capsule =
        scene().FindComponent<PointerObjController>(true)->gameObject().GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    std::set<int> counts;
    for (const WordRow& row : WordTable(kLangPersian))
        counts.insert(static_cast<int>(SplitItems(row.letters).size()));
    ASSERT_FALSE(counts.empty());
    for (int n : counts) {
        SCOPED_TRACE(n);
        ASSERT_LE(n, 6) << "a Persian level with more keys than the spread spots";
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                if (a == b) continue;
                const GameObject& ka = *board().KeyBoardObjs[a];
                const GameObject& kb = *board().KeyBoardObjs[b];
                const Vec3 pa = ka.Position(), pb = kb.Position();
                const float face = ka.GetComponent<BoxCollider>()->size.x;
                // Faces apart by at least 45 px (0.45 units), measured between centres.
                EXPECT_GE((Vec3{pa.x - pb.x, 0, pa.z - pb.z}).Length(), face + 0.45f) << a << " " << b;
                for (int c = 0; c < n; ++c) {
                    if (c == a || c == b) continue;
                    const GameObject& kc = *board().KeyBoardObjs[c];
                    const float reach =
                        kc.GetChild(0)->GetComponent<BoxCollider>()->size.x / 2 * std::sqrt(2.0f) +
                        capsule->radius;
                    // Distance from c's centre to the segment a-b, on the floor plane.
                    const float dx = pb.x - pa.x, dz = pb.z - pa.z;
                    const Vec3 pc = kc.Position();
                    float t = ((pc.x - pa.x) * dx + (pc.z - pa.z) * dz) / (dx * dx + dz * dz);
                    t = std::max(0.0f, std::min(1.0f, t));
                    const float ex = pa.x + t * dx - pc.x, ez = pa.z + t * dz - pc.z;
                    EXPECT_GT(std::sqrt(ex * ex + ez * ez), reach)
                        << "drag " << a << "-" << b << " clips " << c;
                }
            }
    }
}

// Ten rows of five cells; each cell's child 1 is its letter field. Cells run from the reading
// start: right to left in Persian and Arabic, left to right in English (which writes reversed).
TEST_F(WordSceneTest, RowsRunInTheLanguagesOrder) {
    struct Case {
        const char* lang;
        bool cellsRightToLeft;
    };
    for (const Case& c : {Case{"fa", true}, Case{"en", false}, Case{"ar", true}}) {
        SCOPED_TRACE(c.lang);
        NewInstall();
        Settings::Override("lang", c.lang);
        OpenWord();
        ASSERT_EQ(board().WordItems.size(), 10u);
        for (int r = 0; r < 10; ++r) {
            SCOPED_TRACE(r);
            GameObject* row = board().WordItems[r].Get();
            ASSERT_NE(row, nullptr);
            EXPECT_FALSE(row->activeSelf());
            ASSERT_EQ(row->ChildCount(), 5);
            for (int k = 0; k < 5; ++k) {
                GameObject* cell = row->GetChild(k);
                ASSERT_GE(cell->ChildCount(), 2);
                EXPECT_NE(cell->GetChild(1)->GetComponent<Text>(), nullptr);
                EXPECT_GE(ScreenRectOf(*cell).Size().x, 40);
                if (k > 0) {
                    const float before = ScreenRectOf(*row->GetChild(k - 1)).Center().x;
                    const float now = ScreenRectOf(*cell).Center().x;
                    EXPECT_EQ(now < before, c.cellsRightToLeft) << "cell " << k;
                }
            }
        }
    }
}

TEST_F(WordSceneTest, ThemesAndFoundWordEffect) {
    OpenWord();
    ASSERT_GE(board().colors.size(), 6u);
    ASSERT_GE(board().gg_backs.size(), 6u);
    std::set<std::string> backs;
    for (const ObjectRef& b : board().gg_backs) {
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->activeSelf());
        backs.insert(b->Path());
    }
    EXPECT_EQ(backs.size(), board().gg_backs.size());
    // The letters are dark ink; every key tint must be light enough to read them on.
    for (const Color& c : board().colors) EXPECT_GT(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b, 0.6f);
    ASSERT_TRUE(board().eff_trueAnswer);
    GameObject& fx = *board().eff_trueAnswer;
    EXPECT_NE(fx.GetComponent<ParticleSystem>(), nullptr);
    ASSERT_GE(fx.ChildCount(), 13);
    for (int i = 0; i < 13; ++i) EXPECT_NE(fx.GetChild(i)->GetComponent<ParticleSystem>(), nullptr) << i;
}

// Every object and component field the word components read is set by the scene.
TEST_F(WordSceneTest, EveryComponentIsWired) {
    OpenWord();
    auto* loader = scene().FindComponent<PoolMan>(true);
    auto* env = scene().FindComponent<EnviromentAndEventsMan>(true);
    auto* story = scene().FindComponent<StoryMan>(true);
    auto* pointer = scene().FindComponent<PointerObjController>(true);
    ASSERT_TRUE(loader && env && story && pointer);
    const std::pair<const char*, bool> wired[] = {
        {"WordGameMan.gg_h1", bool(map().gg_h1)},
        {"WordGameMan.nomap1", bool(map().nomap1)},
        {"WordGameMan.nomap2", bool(map().nomap2)},
        {"WordGameMan.gg_Reward_tekrari", bool(map().gg_Reward_tekrari)},
        {"WordGameMan.gg_Reward_new", bool(map().gg_Reward_new)},
        {"WordGameMan.obj1", bool(map().obj1)},
        {"WordGameMan.obj2", bool(map().obj2)},
        {"WordGameMan.obj3", bool(map().obj3)},
        {"WordGameMan.obj4", bool(map().obj4)},
        {"WordGameMan.obj5", bool(map().obj5)},
        {"WordGameMan.cam", map().cam && map().cam->GetComponent<Camera>()},
        {"WordGameMan.cam2", map().cam2 && map().cam2->GetComponent<Camera>()},
        {"WordGameMan.MassageMan", bool(map().MassageMan)},
        {"WordGameMan.translateMan", bool(map().translateMan)},
        {"WordGameMan.gg_load", bool(map().gg_load)},
        {"PoolMan.answerMan", loader->answerMan == board_},
        {"PoolMan.Image_Bgs", !loader->Image_Bgs.empty()},
        {"AnwerMan.man_word", board().man_word == map_},
        {"AnwerMan.AudioSuccessOneWord", bool(board().AudioSuccessOneWord)},
        {"AnwerMan.poolMan", board().poolMan == loader},
        {"AnwerMan.txt_Quiz", board().txt_Quiz && board().txt_Quiz->GetComponent<Text>()},
        {"AnwerMan.Sp_bg", board().Sp_bg && board().Sp_bg->GetComponent<SpriteRenderer>()},
        {"AnwerMan.title", board().title && board().title->GetComponent<Text>()},
        {"AnwerMan.WinUi", bool(board().WinUi)},
        {"AnwerMan.ggHelper", bool(board().ggHelper)},
        {"EnviromentAndEventsMan.gg_load", env->gg_load == map().gg_load},
        {"EnviromentAndEventsMan.img_prog", env->img_prog && env->img_prog->GetComponent<Image>()},
        {"EnviromentAndEventsMan.man", env->man == board_},
        {"StoryMan.man", story->man == loader},
        {"StoryMan.StoryUiAll", bool(story->StoryUiAll)},
        {"StoryMan.txt_Title", story->txt_Title && story->txt_Title->GetComponent<Text>()},
        {"StoryMan.txt_desc", story->txt_desc && story->txt_desc->GetComponent<Text>()},
        {"StoryMan.img_bg", story->img_bg && story->img_bg->GetComponent<Image>()},
        {"PointerObjController.answerMan", pointer->answerMan == board_},
        {"PointerObjController.cammm", pointer->cammm == map().cam},
        {"Pointer tag", pointer->gameObject().tag == "Pointer"},
        {"Pointer trigger", pointer->gameObject().GetComponent<CapsuleCollider>() &&
                                pointer->gameObject().GetComponent<CapsuleCollider>()->isTrigger},
    };
    for (const auto& [name, ok] : wired) EXPECT_TRUE(ok) << name;
    // The paying exits sit on the win panel only; the back button pays nothing.
    for (Button* b : scene().FindComponents<Button>(true)) {
        for (const OpBinding& o : b->onClick) {
            if (o.op == "GoToCity" || o.op == "GoToCityMain" || o.op == "GoToCityMainMenu") {
                EXPECT_TRUE(b->gameObject().Path().starts_with(board().WinUi->Path() + "/"))
                    << b->gameObject().Path();
            }
        }
    }
    // The text manager has a label object for each of its fixed labels.
    TranslateMan* tm = map().translateMan.Get();
    EXPECT_EQ(tm->sceneNumber, TextPool::kWordTexts);
    ASSERT_EQ(tm->allTexts.size(), TextPool::FixedLabels(TextPool::kWordTexts).size());
    for (const TextPool::LabelSlot& slot : TextPool::FixedLabels(TextPool::kWordTexts)) {
        ASSERT_TRUE(tm->allTexts[slot.label]);
        EXPECT_EQ(TextOf(tm->allTexts[slot.label].Get()), TextPool::Persian()[slot.pool]) << slot.label;
    }
}

// The operations the scene's buttons, hidden ones too, must reach among them, and the gold help
// showing its price. (That every button of the scene resolves is the scene sweep's.)
TEST_F(WordSceneTest, ButtonsReachEveryOperationTheSceneNeeds) {
    OpenWord();
    std::set<std::string> ops;
    for (Button* button : scene().FindComponents<Button>(true))
        for (const OpBinding& b : button->onClick)
            if (b.target) ops.insert(std::string(b.target->Type().name) + "." + b.op);
    for (const char* needed :
         {"AnwerMan.HelpMeByGoldBtn", "AnwerMan.HideHelper", "EnviromentAndEventsMan.GoToCity",
          "EnviromentAndEventsMan.GoToCityMain", "EnviromentAndEventsMan.GoToCityMainMenu",
          "EnviromentAndEventsMan.GoToCity2", "EnviromentAndEventsMan.BombingChangePhysics",
          "StoryMan.HideStory", "WordGameMan.GoLevel", "WordGameMan.HideMe"})
        EXPECT_EQ(ops.count(needed), 1u) << needed;
    // The gold help shows its price.
    GameObject* help = nullptr;
    for (Button* b : scene().FindComponents<Button>(true))
        if (!b->onClick.empty() && b->onClick[0].op == "HelpMeByGoldBtn") help = &b->gameObject();
    ASSERT_NE(help, nullptr);
    bool priced = false;
    for (Text* t : help->GetComponentsInChildren<Text>(true))
        priced = priced || t->text == style::Digits(AnwerMan::kHelpPrice);
    EXPECT_TRUE(priced);
}

TEST_F(WordSceneTest, StoryListsCoverEveryLevel) {
    OpenWord();
    auto* story = scene().FindComponent<StoryMan>(true);
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"FaStoryTitle", &story->FaStoryTitle},
        {"FaStoryDesc", &story->FaStoryDesc},
        {"EnStoryTitle", &story->EnStoryTitle},
        {"EnStoryDesc", &story->EnStoryDesc},
        {"ArStoryTitle", &story->ArStoryTitle},
        {"ArStoryDesc", &story->ArStoryDesc},
        {"Bg_img", &story->Bg_img},
    };
    for (const auto& [name, list] : lists) {
        SCOPED_TRACE(name);
        ASSERT_EQ(list->size(), 61u);
        for (const std::string& s : *list) EXPECT_FALSE(s.empty());
    }
    // Each level's card shows the built-in picture of the place its story happens in.
    for (int i = 0; i < 61; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(story->Bg_img[i], StoryPictures::PictureName(i));
        EXPECT_NE(Pictures::Find(story->Bg_img[i]), nullptr);
    }
}

// The board's layout in both reading directions: the tray shows about 680 x 620 px on its side
// of the screen, the keys' faces are large, and the rows, the trace line and the buttons stay on
// screen and off the tray.
TEST_F(WordSceneTest, BoardLayoutOnScreen) {
    // The three shapes of screen a player holds sideways; the canvas is 720 units tall on each.
    const std::pair<int, int> screens[] = {{1280, 720}, {1560, 720}, {960, 720}};
    for (const auto& [w, h] : screens)
        for (const char* lang : {"fa", "en"}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + lang);
            NewInstall();
            Screen::SetSize(w, h);
            Settings::Override("lang", lang);
            OpenWord();
            map().GoToWord();
            Step();
            const bool rtl = std::string(lang) == "fa";
            const float unit = Screen::Height() / 720.0f;  // screen pixels per reference unit
            const Vec2 lo = BoardScreen({-3.4f, 0.25f, -3.1f}), hi = BoardScreen({3.4f, 0.25f, 3.1f});
            EXPECT_GE(std::min(lo.x, hi.x), 0);
            EXPECT_LE(std::max(lo.x, hi.x), Screen::Width());
            EXPECT_GE(lo.y, 0);
            EXPECT_LE(hi.y, Screen::Height());
            EXPECT_EQ((lo.x + hi.x) / 2 < Screen::Width() / 2.0f, rtl)
                << "the tray on the left in right-to-left builds";
            const GameObject& key = *board().KeyBoardObjs[0];
            const float face = key.GetComponent<BoxCollider>()->size.x;
            const Vec2 a = BoardScreen(key.Position() - Vec3{face / 2, 0, 0}),
                       b = BoardScreen(key.Position() + Vec3{face / 2, 0, 0});
            EXPECT_GE(b.x - a.x, 89 * unit) << "a letter key is a finger wide";

            auto offTray = [&](const GameObject& o) {
                const Rect r = ScreenRectOf(o);
                EXPECT_TRUE(r.Max().x <= std::min(lo.x, hi.x) || r.Min().x >= std::max(lo.x, hi.x) ||
                            r.Min().y >= hi.y || r.Max().y <= lo.y)
                    << o.Path();
                EXPECT_GE(r.Min().x, 0) << o.Path();
                EXPECT_LE(r.Max().x, Screen::Width()) << o.Path();
                EXPECT_GE(r.Min().y, 0) << o.Path();
                EXPECT_LE(r.Max().y, Screen::Height()) << o.Path();
            };
            for (const ObjectRef& row : board().WordItems) offTray(*row);
            offTray(*board().title);
            offTray(*board().gg_bonus);
            for (Button* b : board().WinUi->Parent()->GetComponentsInChildren<Button>(true)) {
                const Rect r = ScreenRectOf(b->gameObject());
                EXPECT_GE(std::min(r.width, r.height), 82 * unit)
                    << b->gameObject().Path() << " under a finger";
                if (!b->gameObject().Path().starts_with(board().WinUi->Path()) &&
                    !b->gameObject().Path().starts_with(board().ggHelper->Path()))
                    offTray(b->gameObject());
            }
            // The win panel and the guidance beside it both show whole, side by side.
            const Rect card = ScreenRectOf(*board().WinUi->FindChild("Card"));
            const Rect helper = ScreenRectOf(*board().ggHelper);
            EXPECT_GE(GapAcross(card, helper), 0);
            for (const Rect& r : {card, helper}) {
                EXPECT_GE(r.Min().x, 0);
                EXPECT_LE(r.Max().x, Screen::Width());
            }
        }
}

// The walls and the lid keep the keys in play through blasts, plain and floating, and one blast
// slides a key about a key's width.
TEST_F(WordSceneTest, BlastsKeepKeysInTheTray) {
    for (bool floating : {false, true}) {
        SCOPED_TRACE(floating ? "floating" : "plain");
        NewInstall();
        OpenWord();
        map().GoLevel(0);
        Run(1);
        auto* env = scene().FindComponent<EnviromentAndEventsMan>();
        ASSERT_NE(env, nullptr);
        const Vec3 before = board().KeyBoardObjs[0]->Position();
        for (int blast = 0; blast < 6; ++blast) {
            SCOPED_TRACE(blast);
            if (floating)
                env->BombingChangePhysics();
            else
                env->Bombing();
            Run(2.5);
            // Pushed toward +X, key 0 has a free path to the wall: it slides about its width.
            if (blast == 0) {
                EXPECT_NEAR(board().KeyBoardObjs[0]->Position().x - before.x, 1.0f, 0.5f);
            }
            for (int i = 0; i < 3; ++i) {
                const Vec3 p = board().KeyBoardObjs[i]->Position();
                EXPECT_LT(std::fabs(p.x), 3.4f) << i;
                EXPECT_LT(std::fabs(p.z), 3.1f) << i;
                EXPECT_GT(p.y, 0) << i;
                EXPECT_LT(p.y, 3.0f) << i;
            }
        }
    }
}

// A key floating under the lid is traced where it shows, also at the far side of the tray from
// the camera, in both reading directions.
TEST_F(WordSceneTest, FloatingKeysAreTracedWhereTheyShow) {
    for (const char* lang : {"fa", "en"}) {
        SCOPED_TRACE(lang);
        NewInstall();
        Settings::Override("lang", lang);
        OpenWord();
        map().GoLevel(0);
        Run(0.5);
        // The three keys in a column along the tray's far side, just under the lid.
        const float farX = (map().cam->Position().x > 0 ? -1.0f : 1.0f) * 2.8f;
        const float z[3] = {2.3f, 0.4f, -1.5f};
        for (int i = 0; i < 3; ++i) {
            GameObject& key = *board().KeyBoardObjs[i];
            key.GetComponent<Rigidbody>()->useGravity = false;
            key.SetPosition({farX, 2.7f, z[i]});
        }
        Run(0.2);
        Trace({0, 1, 2});
        EXPECT_EQ(board().TrueAnswersUserFind, std::vector<std::string>{"قفس"});
    }
}

// The number on a level button is written in the interface language's digits: the twelfth
// button reads ۱۲ in Persian, ١٢ in Arabic and 12 in English.
TEST_F(WordSceneTest, LevelNumbersUseTheLanguagesDigits) {
    struct Case {
        const char* lang;
        const char* twelve;
    };
    const Case cases[] = {{"fa", "\u06F1\u06F2"}, {"ar", "\u0661\u0662"}, {"en", "12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        NewInstall();
        Settings::Override("lang", c.lang);
        OpenWord();
        EXPECT_EQ(TextOf(map().AllLevels[11]->GetChild(0)), c.twelve);
    }
}

// --- What a trace was ------------------------------------------------------------------------------

// The keys of the board that spell `word`, in its order: each letter on the first key with that
// letter that the word has not used yet.
std::vector<int> KeysFor(const AnwerMan& board, const std::string& word) {
    std::vector<int> keys;
    std::vector<bool> used(board.KeyBoardItemsContent.size(), false);
    for (const std::string& letter : sg::utf8::Split(word)) {
        for (std::size_t k = 0; k < used.size(); ++k) {
            if (!used[k] && board.KeyBoardItemsContent[k] == letter) {
                used[k] = true;
                keys.push_back(static_cast<int>(k));
                break;
            }
        }
    }
    EXPECT_EQ(keys.size(), sg::utf8::Split(word).size()) << "the keys cannot spell " << word;
    return keys;
}

// Every lifted trace is told on the card under the rows, in the build's language and digits: a
// bonus word with its count toward the next gold (and the gold when it pays), a word found
// before, and a trace that is no word of the level. A tap on a single key and a new answer show
// no card; the card goes by itself.
TEST_F(WordSceneTest, TheTraceCardTellsEveryTrace) {
    struct Lang {
        const char* lang;
        const char* bonus;
        const char* found;
        const char* refused;
        const char* firstCount;  // after the first bonus word of a new player
        const char* paidCount;   // the tenth
    };
    const Lang langs[] = {
        {"fa", "کلمهٔ اضافه", "قبلاً پیدا کرده‌اید",
         "اینجا کلمه به حساب نمی‌آید", "۱ از ۱۰ تا طلای بعدی",
         "۱۰ از ۱۰: یک طلا گرفتید!"},
        {"en", "Bonus word", "Already found", "Not a word here", "1 of 10 to the next gold",
         "10 of 10: one gold for you!"},
        {"ar", "كلمة إضافية", "وجدتها من قبل", "ليست كلمة هنا", "١ من ١٠ حتى الذهب التالي",
         "١٠ من ١٠: ربحت ذهبًا!"},
    };
    for (const Lang& l : langs) {
        SCOPED_TRACE(l.lang);
        NewInstall();
        Settings::Override("lang", l.lang);
        SaveBefore(SaveAndLoad::wordGameLevel, &SaveAndLoad::SaveWordGameLevel, "2");
        OpenWord();
        map().GoLevel(2);  // keys د ر س; answers درس سرد در رد
        Run(0.5);
        GameObject* card = board().gg_bonus.Get();
        ASSERT_NE(card, nullptr);
        const auto told = [&](const char* caption, const char* word, const char* count, int colour) {
            EXPECT_TRUE(card->ActiveInHierarchy());
            EXPECT_EQ(TextOf(board().txt_bonusCaption.Get()), caption);
            EXPECT_EQ(TextOf(board().txt_bonus.Get()), word);
            EXPECT_EQ(TextOf(board().txt_bonusCount.Get()), count);
            EXPECT_EQ(card->GetComponent<Image>()->color, board().bonusColors.at(colour));
        };
        EXPECT_FALSE(card->activeSelf());

        Trace({2});  // one key: a tap, no word tried
        EXPECT_FALSE(card->activeSelf());
        Trace(KeysFor(board(), "ردس"));
        told(l.refused, "ردس", "", 2);
        Trace(KeysFor(board(), "سر"));
        told(l.bonus, "سر", l.firstCount, 0);
        EXPECT_TRUE(board().AudioBonusWord->GetComponent<AudioSource>()->isPlaying());
        Trace(KeysFor(board(), "سر"));
        told(l.found, "سر", "", 1);
        EXPECT_EQ(word::BonusWordTotal(), 1);

        Trace(KeysFor(board(), "درس"));  // a new answer fills its row; the card goes
        EXPECT_EQ(board().TrueAnswersUserFind, std::vector<std::string>{"درس"});
        EXPECT_FALSE(card->activeSelf());
        Run(2.5);  // the keys come back
        Trace(KeysFor(board(), "درس"));
        told(l.found, "درس", "", 1);
        EXPECT_EQ(board().TrueAnswersUserFind, std::vector<std::string>{"درس"});

        // Nine words counted before: this one is the tenth and pays.
        Prefs::SetInt(word::kBonusTotalKey, 9);
        Trace(KeysFor(board(), "سد"));
        told(l.bonus, "سد", l.paidCount, 0);
        Run(AnwerMan::kTraceCardFor - 0.2);
        EXPECT_TRUE(card->activeSelf());
        Run(0.4);
        EXPECT_FALSE(card->activeSelf());
    }
}

// What a trace shows as it happens, in game time: a line through the keys met so far and on to
// the finger, a shake of the keys of a refused trace that ends with every key where it was, and a
// new answer's word flying from its keys into its row.
TEST_F(WordSceneTest, TheTraceDrawsALineShakesWhenRefusedAndFliesToItsRow) {
    SaveBefore(SaveAndLoad::wordGameLevel, &SaveAndLoad::SaveWordGameLevel, "2");
    OpenWord();
    map().GoLevel(2);  // keys د ر س; answers درس سرد در رد
    Run(0.5);
    WordMotion* motion = board().motion.Get();
    ASSERT_NE(motion, nullptr);
    auto at = [&](int i) {
        Vec2 px;
        EXPECT_TRUE(UI::TryScreenPointOf(*board().KeyBoardObjs[i], px));
        return px;
    };
    const std::vector<int> refused = KeysFor(board(), "ردس");

    // The line: none on a press alone beside the keys, one segment a key met plus one to the
    // finger while it is down, none once it lifts.
    HeadlessInput::PointerDown(at(refused[0]));
    Frames(2);
    EXPECT_EQ(motion->lineSegments, 1);
    HeadlessInput::PointerMove(at(refused[1]));
    Frames(2);
    EXPECT_EQ(motion->lineSegments, 2);
    HeadlessInput::PointerMove(at(refused[2]));
    Frames(2);
    EXPECT_EQ(motion->lineSegments, 3);

    // Refused: its keys shake, and only for a moment.
    GameObject& face = *board().KeyBoardObjs[refused[0]]->FindChild("Face");
    GameObject& untouched = *board().KeyBoardObjs[refused[0]]->FindChild("Hit");
    const float rest = face.localPosition.x, hitRest = untouched.localPosition.x;
    HeadlessInput::PointerUp();
    Step();
    EXPECT_EQ(motion->lineSegments, 0);
    EXPECT_NEAR(motion->shakeLeft, WordMotion::kShakeFor, 0.02f);
    float widest = 0;
    for (float t = 0; t < WordMotion::kShakeFor - 0.05f; t += kFrame) {
        Step();
        widest = std::max(widest, std::fabs(face.localPosition.x - rest));
        EXPECT_EQ(untouched.localPosition.x, hitRest) << "the key's trigger stays where the key is";
    }
    EXPECT_GT(widest, WordMotion::kShakeWidth / 3);
    Run(0.1);
    EXPECT_EQ(motion->shakeLeft, 0);
    EXPECT_EQ(face.localPosition.x, rest);

    // A new answer: its word flies into its row, slower under a slower time scale.
    Trace(KeysFor(board(), "درس"));
    GameObject& flyer = *motion->flyer;
    EXPECT_TRUE(flyer.ActiveInHierarchy());
    EXPECT_EQ(TextOf(&flyer), "درس");
    EXPECT_EQ(motion->flyRow, 0);
    const Vec2 start = ScreenRectOf(flyer).Center();
    const Vec2 row = ScreenRectOf(*board().WordItems[0]).Center();
    const Vec2 keys = BoardScreen(board().KeyBoardObjs[1]->Position());
    EXPECT_LT(std::fabs(start.x - keys.x), std::fabs(start.x - row.x)) << "it starts at the keys";
    Time::timeScale = 0.5f;
    Run(WordMotion::kFlyFor);
    EXPECT_TRUE(flyer.ActiveInHierarchy()) << "the flight counts game time";
    Time::timeScale = 1;
    Run(WordMotion::kFlyFor * 0.4);
    ASSERT_TRUE(flyer.ActiveInHierarchy());
    const Vec2 late = ScreenRectOf(flyer).Center();
    EXPECT_LT(std::hypot(late.x - row.x, late.y - row.y),
              0.05f * std::hypot(start.x - row.x, start.y - row.y))
        << "it settles into its row";
    Run(0.1);
    EXPECT_FALSE(flyer.ActiveInHierarchy());
    EXPECT_EQ(motion->flyLeft, 0);
}

// The reviewed table on the board: judged-common words of ten levels, traced key by key, are
// each counted once as bonus words (a second trace is "already found" and counts nothing), and
// judged-refused words of the same levels stay refused and are never counted.
TEST_F(WordSceneTest, JudgedWordsOfTenLevelsAreCountedOnceOrRefused) {
    struct Case {
        int level;
        std::vector<std::string> common;   // judged common, no answer of the level
        std::vector<std::string> refused;  // judged not-a-word or offensive
    };
    const Case cases[] = {
        {2, {"دسر", "سر", "سد"}, {}},
        {6, {"گل", "گله", "هول"}, {"گوه"}},
        {7, {"واکنش", "نوکر", "کار"}, {"کارش", "کون"}},
        {10, {"دارم", "داری", "مار", "دیر"}, {"یادم", "رایم"}},
        {13, {"پوستر", "پرس", "پست"}, {"سرت", "پوس"}},
        {20, {"برو", "بور", "بو"}, {"کبرت", "بکت"}},
        {29, {"اسم", "سوم", "ماوس"}, {"سوارم", "اوم"}},
        {44, {"آتش", "آش", "نیت"}, {"تیرش", "آشی"}},
        {48, {"ارشد", "درنگ", "گشاد"}, {"رنگش", "گرشان"}},
        {60, {"اهل", "لکه", "ساک"}, {"کس", "ساله", "کسلها"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        NewInstall();
        SaveBefore(SaveAndLoad::wordGameLevel, &SaveAndLoad::SaveWordGameLevel, std::to_string(c.level));
        OpenWord();
        map().GoLevel(c.level);
        Run(0.5);
        const std::vector<std::string> answers = board().TrueAnswers;
        std::vector<std::string> counted;
        for (const std::string& w : c.common) {
            SCOPED_TRACE(w);
            EXPECT_EQ(word::VerdictOf(w), word::Verdict::Common);
            EXPECT_EQ(std::count(answers.begin(), answers.end(), w), 0);
            Trace(KeysFor(board(), w));
            EXPECT_EQ(AnwerMan::UserAnswer, "");  // the trace was taken and cleared
            counted.push_back(w);
            EXPECT_EQ(word::BonusWordsFound(c.level), counted);
            EXPECT_EQ(TextOf(board().txt_bonusCaption.Get()), "کلمهٔ اضافه");
            Trace(KeysFor(board(), w));
            EXPECT_EQ(word::BonusWordsFound(c.level), counted);
            EXPECT_EQ(TextOf(board().txt_bonusCaption.Get()), "قبلاً پیدا کرده‌اید");
        }
        for (const std::string& w : c.refused) {
            SCOPED_TRACE(w);
            const word::Verdict v = word::VerdictOf(w);
            EXPECT_TRUE(v == word::Verdict::NotAWord || v == word::Verdict::Offensive);
            Trace(KeysFor(board(), w));
            EXPECT_EQ(TextOf(board().txt_bonusCaption.Get()),
                      "اینجا کلمه به حساب نمی‌آید");
            EXPECT_EQ(TextOf(board().txt_bonus.Get()), w);
        }
        EXPECT_EQ(word::BonusWordsFound(c.level), counted);
        EXPECT_EQ(word::BonusWordTotal(), static_cast<int>(c.common.size()));
        EXPECT_TRUE(board().TrueAnswersUserFind.empty());  // no row filled
    }
}

// --- What the map promises and shows -------------------------------------------------------------

// The reward strip that entering a level shows promises what the level takes and pays, from the
// same numbers and rules: glory only to a player who has glory. An item left out leaves no gap.
TEST_F(WordSceneTest, TheRewardStripPromisesWhatTheLevelPays) {
    struct Case {
        const char* name;
        const char* lang;
        std::optional<std::string> glory;  // saved before the game starts
        int progress, level;
        bool replay, promisesGlory;
    };
    const Case cases[] = {
        {"never had glory", "fa", std::nullopt, 0, 0, false, false},
        {"has glory", "fa", "30", 0, 0, false, true},
        {"has glory, English", "en", "30", 3, 3, false, true},
        {"glory that is not a number", "en", "abc", 0, 0, false, false},
        {"replay", "ar", "30", 1, 0, true, false},
    };
    auto number = [](const std::optional<std::string>& v) { return v ? std::stoi(*v) : 0; };
    // Persian and Arabic-Indic digits (two UTF-8 bytes, the second counting up from the zero's)
    // back to Latin ones.
    auto LatinDigits = [](const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char a = text[i], b = i + 1 < text.size() ? text[i + 1] : 0;
            if ((a == 0xDB && b >= 0xB0 && b <= 0xB9) || (a == 0xD9 && b >= 0xA0 && b <= 0xA9)) {
                out += static_cast<char>('0' + (b & 0x0F));
                ++i;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstall();
        Settings::Override("lang", c.lang);
        if (c.glory) SaveBefore(SaveAndLoad::glory, &SaveAndLoad::SaveGlory, *c.glory);
        SaveBefore(SaveAndLoad::wordGameLevel, &SaveAndLoad::SaveWordGameLevel, std::to_string(c.progress));
        OpenWord();
        const int energy = number(SaveAndLoad::energy), gold = number(SaveAndLoad::gold);
        const int money = number(SaveAndLoad::money);

        ASSERT_TRUE(map().AllLevels[c.level]->GetComponent<Button>()->Click());
        GameObject& strip = *(c.replay ? map().gg_Reward_tekrari : map().gg_Reward_new);
        EXPECT_TRUE(strip.activeSelf());
        EXPECT_FALSE((c.replay ? map().gg_Reward_new : map().gg_Reward_tekrari)->activeSelf());

        // What it promises, and how it is laid out: the items that show side by side in reading
        // order, inside the strip, which is no wider than the title and those items.
        std::map<std::string, int> promised;
        const Rect stripRect = ScreenRectOf(strip);
        float width = ScreenRectOf(*strip.FindChild("Title")).width;
        const Rect* before = nullptr;
        Rect previous;
        for (int i = 0; i < strip.ChildCount(); ++i) {
            GameObject& item = *strip.GetChild(i);
            if (item.name == "Title" || !item.activeSelf()) continue;
            // Shown in the language's own digits; read back through Latin ones.
            const std::string shown = TextOf(item.FindChild("Amount"));
            const std::string latin = LatinDigits(shown);
            EXPECT_EQ(shown, style::Digits(latin)) << item.name;
            promised[item.name] = std::stoi(latin);
            const Rect r = ScreenRectOf(item);
            EXPECT_TRUE(Inside(stripRect, r)) << item.name;
            width += r.width;
            if (before) {
                const bool rtl = std::string(c.lang) != "en";
                const float step = rtl ? previous.Min().x - r.Max().x : r.Min().x - previous.Max().x;
                EXPECT_NEAR(step, 0, 1) << item.name << " follows the item before it";
            }
            previous = r;
            before = &previous;
        }
        EXPECT_LE(stripRect.width, width + 40) << "a gap where an item was left out";
        EXPECT_EQ(promised.count("Glory"), c.promisesGlory ? 1u : 0u);

        // The entry takes what it said; the win pays what it promised, and nothing it did not.
        EXPECT_EQ(number(SaveAndLoad::energy) - energy, promised.at("Energy"));
        Run(0.5);
        board().TrueAnswersUserFind = board().TrueAnswers;  // won (the exits do not check)
        scene().FindComponent<EnviromentAndEventsMan>(true)->GoToCityMain();
        EXPECT_EQ(number(SaveAndLoad::gold) - gold, promised.count("Gold") ? promised.at("Gold") : 0);
        EXPECT_EQ(number(SaveAndLoad::money) - money, promised.at("Money"));
        if (c.promisesGlory) {
            EXPECT_EQ(number(SaveAndLoad::glory) - number(c.glory), promised.at("Glory"));
        } else {
            EXPECT_EQ(SaveAndLoad::glory, c.glory) << "no glory paid";
        }
    }
}

// Energy and gold show as numbers on the map's top bar and in a corner of the board, clear of
// everything else there, with energy first in reading order, in every language.
TEST_F(WordSceneTest, EnergyAndGoldShowClearOfTheMapAndTheBoard) {
    for (int lang : {0, 1, 2}) {
        SCOPED_TRACE(lang);
        NewInstall();
        Settings::Override("lang", std::to_string(lang));
        OpenWord();
        const bool rtl = lang != 1;
        const std::vector<EnergyGoldView*> views = scene().FindComponents<EnergyGoldView>(true);
        ASSERT_EQ(views.size(), 2u);
        EnergyGoldView* onMap = nullptr;
        EnergyGoldView* onBoard = nullptr;
        for (EnergyGoldView* v : views)
            (v->gameObject().Path().starts_with(map().obj5->Path() + "/") ? onMap : onBoard) = v;
        ASSERT_TRUE(onMap && onBoard);
        for (EnergyGoldView* v : views) {
            SCOPED_TRACE(v->gameObject().Path());
            GameObject& energy = *v->txt_energy->Parent();
            GameObject& gold = *v->txt_gold->Parent();
            EXPECT_EQ(TextOf(energy.FindChild("Caption")),
                      TextPool::ForLanguage(lang)[TextPool::kLabelEnergy]);
            EXPECT_EQ(TextOf(gold.FindChild("Caption")), TextPool::ForLanguage(lang)[TextPool::kLabelGold]);
            EXPECT_EQ(ScreenRectOf(energy).Center().x > ScreenRectOf(gold).Center().x, rtl)
                << "energy first in reading order";
        }
        EXPECT_EQ(TextOf(onMap->txt_energy.Get()), style::Digits("100"));
        EXPECT_EQ(TextOf(onMap->txt_gold.Get()), style::Digits("0"));

        // The map: in the top bar, clear of its title and buttons.
        const GameObject& bar = *scene().FindPath("/MapCanvas/TopBar");
        const Rect mapPurse = ScreenRectOf(onMap->gameObject());
        EXPECT_TRUE(Inside(ScreenRectOf(bar), mapPurse));
        for (int i = 0; i < bar.ChildCount(); ++i) {
            if (bar.GetChild(i) == &onMap->gameObject()) continue;
            EXPECT_FALSE(Overlap(mapPurse, ScreenRectOf(*bar.GetChild(i)))) << bar.GetChild(i)->Path();
        }

        // The board: on screen, off the tray, clear of the rows, the lines and the buttons.
        map().GoLevel(0);
        Run(0.5);
        EXPECT_EQ(TextOf(onBoard->txt_energy.Get()), style::Digits("95"));
        const Rect boardPurse = ScreenRectOf(onBoard->gameObject());
        EXPECT_TRUE(Inside({0, 0, float(Screen::Width()), float(Screen::Height())}, boardPurse));
        const Vec2 lo = BoardScreen({-3.4f, 0.25f, -3.1f}), hi = BoardScreen({3.4f, 0.25f, 3.1f});
        EXPECT_FALSE(Overlap(boardPurse, {std::min(lo.x, hi.x), lo.y, std::fabs(hi.x - lo.x), hi.y - lo.y}));
        std::vector<const GameObject*> others{board().title.Get(), board().txt_Quiz.Get()};
        for (const ObjectRef& row : board().WordItems) others.push_back(row.Get());
        for (Button* b : board().WinUi->Parent()->GetComponentsInChildren<Button>(true))
            if (!b->gameObject().Path().starts_with(board().WinUi->Path()) &&
                !b->gameObject().Path().starts_with(board().ggHelper->Path()))
                others.push_back(&b->gameObject());
        for (const GameObject* o : others) EXPECT_FALSE(Overlap(boardPurse, ScreenRectOf(*o))) << o->Path();
    }
}

// The story's title and text keep a margin from the picture's frame and from the card's edge, in
// either reading direction.
TEST_F(WordSceneTest, StoryTextKeepsClearOfThePicture) {
    for (const char* lang : {"fa", "en", "ar"}) {
        SCOPED_TRACE(lang);
        NewInstall();
        Settings::Override("lang", lang);
        OpenWord();
        const StoryMan& story = *scene().FindComponent<StoryMan>(true);
        const GameObject& card = *story.img_bg->Parent();
        const Rect frame = ScreenRectOf(*card.FindChild("Frame"));
        EXPECT_TRUE(Inside(frame, ScreenRectOf(*story.img_bg)));
        for (const GameObject* o : {story.txt_Title.Get(), story.txt_desc.Get()}) {
            SCOPED_TRACE(o->Path());
            const Rect r = ScreenRectOf(*o);
            EXPECT_GE(GapAcross(r, frame), 20);
            EXPECT_TRUE(Inside(ScreenRectOf(card), r, 20));
        }
    }
}

// --- A whole level ------------------------------------------------------------------------------

// A fresh install: the map opens level 0 only; entering it costs 5 energy and opens the board;
// tracing ق ف س and then س ق ف with the pointer fills both rows and opens the win panel; the
// city exit pays the new level's reward and loads the city.
TEST_F(WordSceneTest, FirstLevelFromFreshInstallToTheCity) {
    OpenWord();
    EXPECT_EQ(SaveAndLoad::wordGameLevel, "0");
    EXPECT_EQ(SaveAndLoad::energy, "100");
    ASSERT_TRUE(map().AllLevels[0]->GetComponent<Button>()->Click());
    Step();
    EXPECT_EQ(SaveAndLoad::energy, "95");
    EXPECT_TRUE(map().gg_Reward_new->activeSelf());
    EXPECT_FALSE(map().obj5->activeSelf());
    ASSERT_EQ(&Camera::Main()->gameObject(), map().cam.Get());
    Run(0.5);  // the board builds itself 0.1 s after it opens; the keys settle

    EXPECT_EQ(board().TrueAnswers, (std::vector<std::string>{"قفس", "سقف"}));
    const std::vector<std::string> letters{"ق", "ف", "س"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(board().KeyBoardObjs[i]->activeSelf(), i < 3);
        if (i < 3) {
            EXPECT_EQ(board().KeyBoardObjs[i]->GetChild(2)->GetComponent<TextMesh>()->text, letters[i]);
            EXPECT_EQ(board().KeyBoardObjs[i]->GetChild(0)->GetComponent<ItemOfWordsMan>()->Name, letters[i]);
        }
    }
    StoryMan& story = *scene().FindComponent<StoryMan>(true);
    EXPECT_TRUE(story.StoryUiAll->ActiveInHierarchy()) << "the story opens with the level";
    EXPECT_EQ(TextOf(story.txt_Title.Get()), story.FaStoryTitle[0]);

    Trace({0, 1, 2});  // ق ف س
    EXPECT_EQ(board().TrueAnswersUserFind, std::vector<std::string>{"قفس"});
    GameObject& row0 = *board().WordItems[0];
    for (int k = 0; k < 3; ++k) EXPECT_EQ(TextOf(row0.GetChild(k)->GetChild(1)), letters[k]) << k;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(board().KeyBoardObjs[i]->activeSelf()) << "used key " << i;
    EXPECT_FALSE(board().WinUi->activeSelf());

    Run(3);  // the keys fall back in and settle
    for (int i = 0; i < 3; ++i) {
        // Back on the floor (under the lid, not on it), inside the tray.
        const GameObject& key = *board().KeyBoardObjs[i];
        EXPECT_TRUE(key.activeSelf()) << i;
        EXPECT_NEAR(key.Position().y, 0.25f, 0.05f) << i;
        EXPECT_LT(std::fabs(key.Position().x), 3.4f) << i;
        EXPECT_LT(std::fabs(key.Position().z), 3.1f) << i;
    }
    Trace({2, 0, 1});  // س ق ف
    EXPECT_EQ(board().TrueAnswersUserFind, (std::vector<std::string>{"قفس", "سقف"}));
    EXPECT_EQ(TextOf(board().WordItems[1]->GetChild(0)->GetChild(1)), "س");
    EXPECT_TRUE(board().WinUi->activeSelf());

    Button* city = nullptr;
    for (Button* b : board().WinUi->GetComponentsInChildren<Button>())
        if (b->onClick[0].op == "GoToCityMain") city = b;
    ASSERT_NE(city, nullptr);
    ASSERT_TRUE(city->Click());
    EXPECT_EQ(SaveAndLoad::wordGameLevel, "1");
    EXPECT_EQ(SaveAndLoad::gold, "4");
    EXPECT_EQ(SaveAndLoad::money, "1000");
    EXPECT_EQ(SaveAndLoad::DefToday, "5");
    EXPECT_TRUE(map().gg_load->activeSelf());
    Step();
    EXPECT_EQ(Scenes::ActiveIndex(), CityScene);
}

}  // namespace
