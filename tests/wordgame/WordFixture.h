#pragma once
// A small word scene: the level map (61 buttons with lock marks, hints, reward panels, message
// popup, text manager with the game's texts) and, hidden until a level opens, the board with
// its loader, timer, exits and story panel, and a physical tray seen from straight above: a
// floor, five letter keys (bodies with a trigger, a 3D letter and a tinted face as children), the
// pointer capsule and the board camera. The tray is driven through the real input path. An energy
// and gold display shows over both.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Engine.h"
#include "wordgame/AnwerMan.h"
#include "wordgame/EnergyGoldView.h"
#include "wordgame/EnviromentAndEventsMan.h"
#include "wordgame/ItemOfWordsMan.h"
#include "wordgame/PointerObjController.h"
#include "wordgame/PoolMan.h"
#include "wordgame/StoryMan.h"
#include "wordgame/WordGameMan.h"

namespace wordtest {

// Counts the fixed steps of the scene, so a test can tell a frame that had none.
class StepCounter : public sg::Component {
    SG_COMPONENT(StepCounter)
  public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class WordTest : public sgtest::EngineFixture {
  public:
    static constexpr int kKeys = 5;
    static constexpr int kRows = 10;
    static constexpr int kCells = 5;
    static constexpr int kButtons = 61;
    static constexpr int kThemes = 6;

    void SetUp() override;
    // A fresh process and an empty save folder, for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    // Writes one saved value (by its field name) to memory and its file; nullopt removes both.
    static void Put(std::string_view name, std::optional<std::string> value);
    // The value in memory.
    static std::optional<std::string> Saved(std::string_view name);
    // The text in a saved value's file.
    static std::optional<std::string> OnDisk(std::string_view name);
    // Saves a player who has played before: energy 100 refilled today, gold 10, money 500,
    // glory 30, DefToday 0, HelperState 3, and this word progress.
    void SavePlayer(int wordGameLevel);

    // Opens the word scene (index 1) in language `lang`; the menu (0) and city (2) are blank.
    void OpenWordScene(int lang = 0);
    // GoLevel on the map, then frames until the board has built itself.
    void EnterLevel(int level);
    void RunFor(double seconds);

    // --- The tray through the real input path.
    sg::Vec2 ScreenOfKey(int i);
    sg::Vec2 ScreenOfWorld(sg::Vec3 p);
    void Press(sg::Vec2 px, float frame = kFrame);
    void Move(sg::Vec2 px, float frame = kFrame);
    void Release(float frame = kFrame);
    // Moves from the current finger position to `px` in `frames` equal steps.
    void Glide(sg::Vec2 px, int frames);
    // Down on the first key, glides to each next key in `framesPerKey` frames, up on the last.
    void TraceKeys(const std::vector<int>& keys, int framesPerKey = 4);
    // Waits until the keys of a found word are back and resting.
    void Settle() { RunFor(2.5); }

    // --- Reading the board.
    std::string RowText(int r);  // the cells' texts in cell order, joined
    int ShownCells(int r);
    bool Shown(const sg::GameObject* obj) const { return obj && obj->ActiveInHierarchy(); }
    std::string PopupText();

    WordGameMan& map() { return *map_; }
    AnwerMan& board() { return *board_; }
    PoolMan& pool() { return *pool_; }
    EnviromentAndEventsMan& env() { return *env_; }
    StoryMan& story() { return *story_; }
    PointerObjController& pointer() { return *pointer_; }
    sg::GameObject& key(int i) { return *keys_.at(i); }
    ItemOfWordsMan& keyItem(int i);
    sg::GameObject& row(int r) { return *rows_.at(r); }
    sg::GameObject& button(int i) { return *buttons_.at(i); }
    sg::GameObject& popup() { return *popup_; }
    sg::GameObject& winUi() { return *winUi_; }
    sg::GameObject& helper() { return *helper_; }
    sg::GameObject& effect() { return *effect_; }
    sg::GameObject& bar() { return *bar_; }
    sg::GameObject& title() { return *title_; }
    sg::GameObject& load() { return *load_; }
    EnergyGoldView& purse() { return *purse_; }
    // The display's two texts.
    std::string EnergyShown();
    std::string GoldShown();
    sg::GameObject& obj(std::string_view path);
    int fixedSteps() const { return steps_->steps; }

    // Theme colour t of the board (distinct per theme).
    static sg::Color ThemeColor(int t);

  private:
    void Build(sg::Scene& s);

    WordGameMan* map_ = nullptr;
    AnwerMan* board_ = nullptr;
    PoolMan* pool_ = nullptr;
    EnviromentAndEventsMan* env_ = nullptr;
    StoryMan* story_ = nullptr;
    EnergyGoldView* purse_ = nullptr;
    PointerObjController* pointer_ = nullptr;
    StepCounter* steps_ = nullptr;
    std::vector<sg::GameObject*> keys_, rows_, buttons_;
    sg::GameObject *popup_ = nullptr, *winUi_ = nullptr, *helper_ = nullptr, *effect_ = nullptr,
                   *bar_ = nullptr, *title_ = nullptr, *load_ = nullptr;
    sg::Vec2 finger_;
};

}  // namespace wordtest
