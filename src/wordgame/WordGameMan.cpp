#include "wordgame/WordGameMan.h"

#include <algorithm>
#include <string>

#include "city/CityHelpers.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/UIRect.h"
#include "scenekit/MassageMan.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "wordgame/WordLevels.h"
#include "wordgame/WordShared.h"

SG_REGISTER(WordGameMan) {
    r.Static("LevelSelected", &WordGameMan::LevelSelected);
    r.Field("WordLevel", &WordGameMan::WordLevel);
    r.Field("opening", &WordGameMan::opening);
    r.Op("GoLevel", &WordGameMan::GoLevel);
    r.Op("GoToWord", &WordGameMan::GoToWord);
    r.Op("Massaging", &WordGameMan::Massaging);
    r.Op("MassHelper", &WordGameMan::MassHelper);
    r.Op("ShowWordPanel", &WordGameMan::ShowWordPanel);
    r.Op("HideMe", &WordGameMan::HideMe);
    r.Op("ShowObj", &WordGameMan::ShowObj);
    r.Op("HideObj", &WordGameMan::HideObj);
}

namespace {}  // namespace

void WordGameMan::Start() {
    SaveAndLoad::LoadProgress();

    // The word world's first start (when it is the first scene the player opens). A first-start
    // value goes only where none was saved, so a single lost file never wipes the others (a lost
    // wordGameLevel must not zero the player's gold and money).
    SavedNumbers::SetDefault(saved::gold, "0");
    SavedNumbers::SetDefault(saved::money, "0");
    SavedNumbers::SetDefault(saved::wordGameLevel, "0");
    SavedNumbers::SetDefault(saved::energy_timer, city::TodayText());
    SavedNumbers::SetDefault(saved::energy, std::to_string(word::kFirstEnergy));

    opening = false;
    WordLevel = word::WordGameLevel();
    if (WordLevel <= 0) {
        kit::Show(gg_h1, true);
        kit::Show(nomap1, false);
        kit::Show(nomap2, false);
    }
    sg::Log::Write("word " + std::to_string(WordLevel));
    OpenButtons();
}

void WordGameMan::OpenButtons() {
    // After the last level is won WordLevel is one past the last button: open what exists.
    const int last = std::min(WordLevel, static_cast<int>(AllLevels.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        sg::GameObject* button = AllLevels[i].Get();
        if (!button) {
            sg::Log::Write("word map: no button for level " + std::to_string(i));
            continue;
        }
        if (auto* b = button->GetComponent<sg::Button>()) b->interactable = true;
        if (i < static_cast<int>(AllLevelLocks.size())) kit::Show(AllLevelLocks[i], false);
    }
    if (last >= 0) ScrollToLevel(last);
}

void WordGameMan::ScrollToLevel(int level) {
    // The map is longer than the screen: bring the newest open level to the middle of its view.
    sg::GameObject* button = level < static_cast<int>(AllLevels.size()) ? AllLevels[level].Get() : nullptr;
    sg::ScrollContent* scroll = nullptr;
    for (sg::GameObject* p = button ? button->Parent() : nullptr; p && !scroll; p = p->Parent())
        scroll = p->GetComponent<sg::ScrollContent>();
    auto* rect = button ? button->GetComponent<sg::UIRect>() : nullptr;
    auto* view = scroll ? scroll->gameObject().GetComponent<sg::UIRect>() : nullptr;
    if (!rect || !view) return;
    const float toMiddle =
        (view->ScreenRect().Center().y - rect->ScreenRect().Center().y) / sg::Canvas::ScaleFactor();
    scroll->SetOffset(scroll->offset() + sg::Vec2{0, toMiddle});
}

void WordGameMan::GoLevel(int level) {
    if (opening) {
        sg::Log::Write("goToLevel " + std::to_string(level) + " ignored: a level is opening");
        return;
    }
    if (level < 0 || level >= word::kLevelCount) {
        sg::Log::Write("goToLevel: there is no level " + std::to_string(level));
        return;
    }
    LevelSelected = level;

    const int energy = word::Energy();
    if (energy < word::kEnterMinEnergy) {
        Massaging(TextPool::kNotEnoughEnergy);
        return;
    }
    if (level > WordLevel) {
        sg::Log::Write("stop " + std::to_string(level));
        return;
    }

    // A level this build's table has no row for (level 20 of the English and Arabic builds)
    // cannot be played. It costs nothing, and as the next new level it is passed over, so the
    // levels after it can be reached.
    const int lang = word::Language("word map");
    if (!FindWordRow(lang, level)) {
        if (level == WordLevel) {
            WordLevel = level + 1;
            SavedNumbers::StoreInt(saved::wordGameLevel, WordLevel);
            sg::Log::Write("no level " + std::to_string(level) + " in this build; opening " +
                           std::to_string(WordLevel));
            OpenButtons();
        } else {
            sg::Log::Write("no level " + std::to_string(level) + " in this build");
        }
        return;
    }

    sg::Log::Write("goToLevel " + std::to_string(level));
    int cost = word::kEnterNewCost;
    if (level < WordLevel) {
        kit::Show(gg_Reward_tekrari, true);
        sg::Log::Write("stop " + std::to_string(level));
        cost = word::kEnterReplayCost;
    } else {
        // The strip promises what the win will pay: glory only into glory the player has.
        SaveAndLoad::LoadGlory();
        kit::Show(gg_RewardGlory, word::PaysGlory());
        kit::Show(gg_Reward_new, true);
        if (WordLevel <= 0) Invoke(&WordGameMan::MassHelper, kFirstLevelGuideAfter);
    }
    SavedNumbers::AddInt(saved::energy, -cost, word::kFirstEnergy);
    opening = true;
    GoToWord();
}

void WordGameMan::GoToWord() {
    kit::Show(obj1, true);
    kit::Show(obj2, true);
    kit::Show(obj3, true);
    kit::Show(obj4, true);
    kit::Show(obj5, false);
}

void WordGameMan::Massaging(int idMass) {
    ShowPoolMessage(MassageMan.Get(), translateMan.Get(), idMass);
}

void WordGameMan::MassHelper() {
    // A player who found every word before the guide's time needs no guide over the win panel.
    if (const sg::GameObject* won = winPanel.Get(); won && won->ActiveInHierarchy()) return;
    Massaging(TextPool::kFirstWordLevelGuide);
}

void WordGameMan::ShowWordPanel() {
    if (sg::Time::timeScale < 1) return;
    gameObject().SetActive(true);
    kit::Show(cam, false);
    kit::Show(cam2, true);
    panelHold_.Take(scene());
}

void WordGameMan::HideMe() {
    kit::Show(gg_load, true);
    sg::Scenes::Load(MenuScene);
}

void WordGameMan::ShowObj(sg::ObjectRef gg) {
    kit::Show(gg, true);
}

void WordGameMan::HideObj(sg::ObjectRef gg) {
    kit::Show(gg, false);
}
