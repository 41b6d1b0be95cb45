#pragma once
#include <optional>
#include <string>
#include <vector>

#include "city/CityHold.h"
#include "city/CityTop.h"
#include "city/RaidHost.h"
#include "platform/core/Engine.h"
#include "scenekit/UiAside.h"

class OnBuildingMan;

// The city's structure and looks: the ordered 62 buildings with their ruined and intact
// versions, the war and idle decorations, camera moves between areas and to event sites, and the
// demolitions of one building or of the whole city.
class MapMan : public city::RaidHost {
    SG_COMPONENT(MapMan)
  public:
    // The camera's moves and the demolitions, in seconds of game time. A blast plays its clip
    // first, then goes off in slow motion (the time scale below) and lasts its time.
    static constexpr float kCameraMoveFor = 1.1f;  // another area's button waits for the camera
    static constexpr float kCityBlastAfter = 3.5f;
    static constexpr float kCityBlastSlowMotion = 0.1f;
    static constexpr float kCityBlastFor = 3.0f;
    static constexpr float kOneBlastAfter = 2.0f;
    static constexpr float kOneBlastSlowMotion = 0.2f;
    static constexpr float kOneBlastFor = 1.7f;
    static constexpr float kTaskViewFor = 2.0f;  // the camera rests on a task's site
    // The rig closes this share of its remaining way each second: a smooth approach that slows
    // as it nears the point.
    static constexpr float kCameraApproachRate = 3.0f;
    // An area button's click is pitched at random within this range, so repeated presses differ.
    static constexpr float kClickPitchLow = 0.9f, kClickPitchHigh = 2.1f;
    // The city raid: the camera looks straight down on the raid's site and flies there for a
    // while before the gun may be aimed; the city view's pitch comes back at the raid's end. A
    // lost raid's demolition goes off in a tenth of the speed and lasts its time.
    static constexpr float kRaidViewPitch = 90.0f;
    static constexpr float kCityViewPitch = 35.0f;
    static constexpr float kRaidCameraMoveFor = 3.0f;
    static constexpr float kRaidViewBackFor = 2.0f;  // back to the player's view after a raid
    static constexpr float kRaidBlastAfter = 2.0f;
    static constexpr float kRaidBlastSlowMotion = 0.1f;
    static constexpr float kRaidBlastFor = 3.0f;

    sg::ObjectRef audioBtn;  // with an AudioSource
    sg::ObjectRef gg_panel_titleBar;
    sg::Ref<city::CityTop> manoftopmman;  // the city manager
    bool isDefenceRun = false;
    sg::ObjectRef UpdateMainPanel;
    std::vector<sg::ObjectRef> objsForDefenceEvent1;
    // The city's interface canvases, whose shown parts step aside while something takes the
    // whole screen: a raid being fought (so the gun's controls never sit on a menu button), a
    // full-screen small game. They come back when it ends.
    std::vector<sg::ObjectRef> cityUi;
    std::vector<std::string> EventClip;        // clip names by event kind
    sg::ObjectRef Camera;                      // the camera rig with the drag controller
    std::vector<sg::ObjectRef> EventPos;       // sites, one at each building
    std::vector<sg::ObjectRef> EventCamPoint;  // each site's camera point, where the rig goes to show it
    std::vector<sg::ObjectRef> EventObject;    // by event kind 0 to 6
    int typeOfScene = 1;                       // 1 war, 0 idle
    sg::ObjectRef AllScene;
    std::vector<sg::ObjectRef> WarItems, IdleItems;
    sg::ObjectRef CityPart1;
    std::vector<sg::ObjectRef> WarBuilding, IdleBuilding, AllBuilding;
    int ExpPos = 0;
    int ExpType = 0;
    sg::Vec3 target;
    bool isShoot = false;
    // The view over a raid (0: as the city has it): the rig's height above the site, how far the
    // drag may take it from the raid group's middle, and the drag's pace in world units per
    // reference pixel. The city's own drag comes back when the raid ends.
    float raidViewHeight = 0;
    float raidDragReach = 0;
    float raidDragSpeed = 0;
    std::vector<sg::ObjectRef> BuildingMovePos;  // area markers
    std::vector<sg::ObjectRef> areaButtons;      // the area bar's buttons, in area order
    int shownArea = -1;                          // the area whose button is lit

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void GoToAreas(int i);
    void AfterMoveCam();
    void ChangeIdleOrWar(int number);
    void ChangeBuildings();
    void CheckWarOrIdle();
    void IdleSceneSet();
    void HideUpdateMainMenu();
    void ExploderAll();
    void ExploderAllDetails();
    void ExploderOne();
    void ExploderOneDetails();
    void AfterExploderAll();
    void TaskEvent();
    void InTaskEvent();
    void HideHelpExpoOne();

    // The city raid: its start over site ExpPos with raid group ExpType, the end of the camera's
    // move, its end, and the demolition of the first built building after a lost raid.
    void DefenceEvent();
    void InDefenceEvent();
    void AfterDefeneceEvent();
    void ExploderOneForDefence();
    void ExploderOneDetailsForDefence();
    void AfterExploadDefence();
    // Leaving a raid before its end: the raid is lost, as if its time had run out.
    void GiveUpRaid();
    // A raid's result card: it holds the city (an outcome: only its button goes on from it)
    // until its button closes it.
    void ShowRaidResult(const sg::ObjectRef& card);
    void CloseRaidResult(const sg::ObjectRef& card);
    // A raid group's end and its card's button (see city::RaidHost).
    void RaidEnded(bool won, const sg::ObjectRef& card) override;
    void RaidCardClosed(const sg::ObjectRef& card, bool paid) override;

    // The buildings of the city in index order (their OnBuildingMan).
    std::vector<OnBuildingMan*> Buildings() const;
    // The city's income over `minutes` minutes: incomePerMin x level x minutes for every built
    // building, added up in single precision.
    float Income(int minutes = 1) const;

    // The area whose marker is nearest the camera rig (on the ground plane), or -1.
    int AreaOfCamera() const;

  private:
    // The camera point of site `site`, or null.
    sg::GameObject* CameraPoint(int site) const;
    void LightAreaButton(int area);
    void SetSlowMotion(float scale);
    // The event object at site ExpPos, the building there in its war look, the given slow motion.
    void BlastAtSite(float slowMotion);
    void SetCameraDrag(bool on);
    // The drag of a raid around `middle` in place of the city's, and the city's back.
    void RaidDrag(sg::Vec3 middle);
    void CityDrag();
    void PlayClip(int kind);
    bool slowMotionSet_ = false;  // a demolition's slow motion is in force
    kit::UiAside raidAside_;      // the interface parts the raid put aside
    // The raid from its start to its end, and a lost raid's demolition until it has played out.
    city::CityHold raid_{kit::HoldKind::Battle};
    city::CityHold demolition_{kit::HoldKind::Outcome};
    city::CityHold result_{kit::HoldKind::Outcome};
    struct DragSetting {
        float speed, minX, maxX, minZ, maxZ;
    };
    std::optional<DragSetting> cityDrag_;  // the city's drag while a raid's is in force
    sg::Vec3 viewBeforeRaid_;              // where the rig stood when the raid began
};
