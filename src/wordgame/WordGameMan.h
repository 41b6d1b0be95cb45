#pragma once
#include <vector>

#include "city/CityHold.h"
#include "platform/core/Engine.h"

class TranslateMan;

// The word game's level map: which levels are open, what entering one costs, and the word
// world's first-run values.
class WordGameMan : public sg::Component {
    SG_COMPONENT(WordGameMan)
  public:
    static inline int LevelSelected = 0;  // the level last chosen, kept across scenes
    // The guidance for a first word level comes once the player has had a look at the board.
    static constexpr float kFirstLevelGuideAfter = 7.0f;

    std::vector<sg::ObjectRef> AllLevels;      // level buttons
    std::vector<sg::ObjectRef> AllLevelLocks;  // each button's lock mark, in the same order
    int WordLevel = 0;
    sg::ObjectRef gg_h1, nomap1, nomap2;
    sg::ObjectRef gg_Reward_tekrari, gg_Reward_new;
    sg::ObjectRef gg_RewardGlory;  // the new level strip's glory item: shown when the win pays glory
    sg::ObjectRef obj1, obj2, obj3, obj4, obj5;
    sg::ObjectRef cam, cam2;
    sg::ObjectRef MassageMan;
    sg::ObjectRef winPanel;  // the board's win panel: the first level's guide never comes over it
    sg::Ref<TranslateMan> translateMan;
    sg::ObjectRef gg_load;
    bool opening = false;  // a level is opening: further level presses are ignored

    void Start() override;
    void GoLevel(int level);
    void GoToWord();
    void Massaging(int idMass);
    void MassHelper();
    void ShowWordPanel();
    void HideMe();
    void ShowObj(sg::ObjectRef gg);
    void HideObj(sg::ObjectRef gg);

  private:
    city::CityHold panelHold_;  // the word panel, while it is in front of the city
    // Makes buttons 0 to WordLevel pressable and hides their lock marks.
    void OpenButtons();
    void ScrollToLevel(int level);
};
