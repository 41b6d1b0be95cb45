#pragma once
#include <string>
#include <vector>

#include "attack/AttackRun.h"
#include "attack/MapsManager.h"
#include "platform/core/Engine.h"

class StoreForAttackMan;

// The scene-level manager of the attack maps, once in the attack scene (the campaign list) and
// once in the hub (the operations). It publishes the scene's mode when the scene starts and holds
// the process-wide operation values that the missions read. In the campaign it marks the
// positions already won and shows the progress of the next one.
// The process-wide values (AttackRun) go by its name: ManOfAllGamePlay::Map_Number and the like.
class ManOfAllGamePlay : public MapsManager, public AttackRun {
    SG_COMPONENT(ManOfAllGamePlay)
  public:
    std::string type;                         // this scene's mode
    std::vector<sg::ObjectRef> maps;          // map roots (each with its AttackGameMan), by number
    std::vector<sg::ObjectRef> mapsListItem;  // the campaign list's items, by map number
    // The parts of a campaign list item that the list fills in.
    struct MapListItem {
        sg::ObjectRef playedMark;  // "played", on a map already won
        sg::ObjectRef progress;    // the next map's progress: its targets, the destroyed, a bar
        sg::ObjectRef targetsText, destroyedText, progressFill;
    };
    std::vector<MapListItem> mapsListParts;  // by map number, as mapsListItem
    sg::Ref<StoreForAttackMan> storeMan;
    sg::ObjectRef Loading, MapGg, gg_map, MapOfIran, Manmenu;
    std::string olderGameUrl;  // the older game's page, from the settings

    void Awake() override;
    void Start() override;

    // Points the store at map Map_Number: its mission, its container and its message popup.
    void SetPos() override;
    void GoToMenu();
    void GoToQaza();
    void ShowMap();
    void HideMap();
    void ShowMapOfIran();
    void HideMapOfIran();
    void OpenUrlOldGame();
};
