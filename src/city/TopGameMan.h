#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "city/CityHold.h"
#include "city/CityTop.h"
#include "city/CityTopBar.h"
#include "city/DefenceToolStore.h"
#include "city/RewardGame.h"
#include "platform/core/Engine.h"
#include "scenekit/ScoreSender.h"

class MapMan;
class TranslateMan;
class OnBuildingMan;

// The city manager: restores a saved city or begins a new game when the city opens, performs
// building upgrades with their costs, rewards, experience and level-ups, runs the opening story
// and the tutorial hints, shows the defence view, and offers the scene's navigation buttons. It
// is made of its top bar (city::CityTopBar) and its defence tools store (city::DefenceToolStore),
// whose links and operations it names for the scene and the runner; its sources are split by
// section (TopGameMan.cpp: the start, the top bar and the upgrades; TopGameManPanels.cpp: the
// buttons and panels, the defence view and the tools panel; TopGameManStory.cpp: the opening
// story and the tutorial).
class TopGameMan : public city::CityTop, public city::CityTopBar, public city::DefenceToolStore {
    SG_COMPONENT(TopGameMan)
  public:
    // The city's input state as the holds on it make it (city::PlayState), under the name the
    // scripts and tests read.
    static inline int& GamePlayState = city::PlayState;
    static inline int buildingId = 0;  // the building whose upgrade panel is open
    static inline int firstBuldingIdForCheckClicks = 0;

    // Menus and cameras.
    sg::ObjectRef gg_menubar, gg_menuBar, gg_topMenu, gg_MainMenuUpdate, MainCamm, gg_camFirst, gg_Maincam,
        Loading_panel;
    // Links.
    sg::Ref<MapMan> mapMan;
    sg::Ref<TranslateMan> translateMan;
    sg::ObjectRef MassageMan;
    sg::Ref<kit::ScoreSender> addmann;  // the score sender, when the scene has one
    sg::Ref<city::RewardGame> manGG;    // the colour reward game, when the scene has one
    sg::ObjectRef gg_uiPanelReward;     // that game's reward panel
    sg::ObjectRef gg_Glory;             // the glory panel, with its GloryManAll
    sg::ObjectRef TunnelObj;
    sg::ObjectRef gg_ic_reward;
    // Tutorial and hints.
    sg::Ref<OnBuildingMan> buildingFirst;
    sg::ObjectRef gg_inMainMenu, gg_inBuildingHelp, gg_Helper, help_start, help_Expload_Many,
        help_Expload_All, help_Expload_One, gg_sad, gg_HelpMainForCreate, help_kashti, help_underGround,
        help_story, WordGameTent;
    // Defence.
    sg::ObjectRef gg_defPogress, gg_defPogress_parent, gg_DefAttack, gg_defDet, gg_camDef, gg_ObjDef,
        gg_UiDef;
    // On the defence card: when the aircraft come and the way to put them off, shown when the card
    // is opened from the marker rather than by defence mode.
    sg::ObjectRef gg_UiDefLater;
    int IdleLevel = 10;

    // Set by the component itself.
    bool IsInReward = false;
    int InModeDef = 0;
    bool restoredCity = false;  // this visit restored a saved city (not a new game)
    // What the last upgrade did, for the hint that follows it.
    bool lastUpgradeRaisedLevel = false;
    int lastUpgradeExp = 0;

    void Start() override;

    // Top bar and effects.
    void SetAllUiData() override;
    void ShowAnimMoney();
    void ShowAnimGem();
    void ShowAnimMedal();
    void ShowAnimStar();
    void ShowAnimLeague();
    void ShowAnimTime();
    void Massaging(int idMass);

    // Upgrades.
    void UpdateOrCreateBuildings();
    void UpdateBuildingJustLevel(int number, int id) override;
    void LoadAllBuildingDesc();
    // Asks the glory panel to show the saved glory again (after every change of glory).
    void RecheckGlory();

    // Buttons.
    void HideUpdatePanel();
    void ShowObj(sg::ObjectRef gg);
    void HdeObj(sg::ObjectRef gg);
    void HdeObj2(sg::ObjectRef gg);
    void ShowObj2(sg::ObjectRef gg);
    void GoReward();
    void ExitReward();
    void GoMainMenu();
    void GoStory();
    void GoAtt();
    void GoSookht();
    void HideCam1();
    // Gives back the holds of the city manager's own panels (the upgrade panel, a panel shown
    // with ShowObj), as their delayed return does.
    void gamePlayStateChangeStatus();
    // The upgrade panel opens: it holds the city until it closes.
    void HoldForUpgradePanel() override;

    // The opening story and the tutorial.
    void FirstEventForExplodeManyBuilding();
    void ThiredEventForExplodeAllBuilding();
    void HideManyHelp();
    void ExploadAllDelay();
    void ShowSad();
    void HideHelp_Expload_All();
    void ShowPointerOfHelp();
    void HidePointerOfHelp();
    void SecondsEventsForExploadOrDefence();
    void ShowHelper();
    // A tap that a hold kept from the city (on a building, or on the dimmer of a panel in front):
    // says why nothing opens, in the words of the hold taken last.
    void ExplainHeldTap() override;
    void Hide_gg_inMainMenu() override;
    void HideExploadOneHelp() override;
    void HideBuildingHint() override;

    // Defence view.
    void UiDefShow();
    void HideExtraMenusDef();
    // A random opening: two times in three the intro view, else defence mode with a defence
    // mission made due (DefToday 1000).
    void SetDefOptiion();
    void GoDefScene();
    void GoDefModeReload();
    // The marker of a due defence mission: it opens the defence card, which says the aircraft
    // come the next time the city opens and offers the mission now; "Later" closes it.
    void ShowDefenceDue();
    void HideDefenceDue();

    // The defence tools panel (see city::DefenceToolStore).
    void ShowDefenceDet();
    void HideDefenceDet();
    void SetDateFirstDefence();  // marks the tool in use, writing "0" when none was ever chosen
    void BuyDefenceTool(int i);

  private:
    city::CityHold opening_{city::CityHold::Opening{}};  // a new game's opening, until first playable
    city::CityHold upgradePanel_;                        // the shared upgrade panel
    city::CityHold tools_;                               // the defence tools panel
    city::CityHold defenceDue_;   // the defence card opened from the due mission's marker
    city::CityHold shownPanels_;  // panels shown with ShowObj, until HdeObj2 hides them
    std::vector<sg::ObjectRef> heldByShowObj_;
};
