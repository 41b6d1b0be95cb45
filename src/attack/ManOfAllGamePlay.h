#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class StoreForAttackMan;

// The scene-level manager of the attack maps, once in the attack scene (the campaign list) and
// once in the hub (the operations). It publishes the scene's mode when the scene starts and holds
// the process-wide operation values that the missions read. In the campaign it marks the
// positions already won and shows the progress of the next one.
class ManOfAllGamePlay : public sg::Component {
    SG_COMPONENT(ManOfAllGamePlay)
  public:
    // The mode: "armani" the campaign, "sookht" an operation from the hub. Process-wide.
    static inline std::string Types;
    static inline int Map_Number = 0;
    static inline int Missle1_Type = 0;
    static inline int Missle1_Nummber = 0;
    static inline int Missle2_Type = -1;  // negative: none
    static inline int Missle2_Nummber = 0;
    static inline int Missle_Defence_Nummber = 0;  // interceptors for the run of the app
    static inline int Building_des_win_number = 0;
    static inline int Level_Number = 0;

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
    void SetPos();
    void GoToMenu();
    void GoToQaza();
    void ShowMap();
    void HideMap();
    void ShowMapOfIran();
    void HideMapOfIran();
    void OpenUrlOldGame();

    static constexpr const char* kCampaign = "armani";
    static constexpr const char* kOperation = "sookht";
};
