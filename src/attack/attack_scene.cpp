// The attack scene, built from the attack's data table. Every battle map is a hidden container
// with its own world (buildings of boxes, missiles, the enemy missile, jets and walls), its four
// cameras and its own canvas (the mission menu, the timing bar, the outcome panels and the map's
// message popup). The campaign list, the store and the loading panel live on the scene's canvas
// above them. The UI is laid out for 1280x720 left to right and mirrors for right-to-left.
#include "attack/attack_scene.h"

#include <string>
#include <vector>

#include "attack/AttackGameMan.h"
#include "attack/CityAttackMan.h"
#include "attack/ManOfAllGamePlay.h"
#include "attack/StoreForAttackMan.h"
#include "attack/attack_data.h"
#include "attack/attack_scene_parts.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneUi.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"

using namespace sg;
namespace data = attackdata;

namespace attackscene {
namespace {

using kit::TwoDigits;

void RegisterClips() {
    kit::EnsureClip(data::kPurchaseClip, 0.4f);
    kit::EnsureClip(data::kLockClip, 0.3f);
    kit::EnsureClip(data::kLaunchClip, 1.2f);
    kit::EnsureClip(data::kEnemyFlightClip, 2.0f);
    kit::EnsureClip(data::kInterceptClip, 1.0f);
    kit::EnsureClip(data::kMissClip, 1.0f);
    for (const auto& c : data::SuccessClips()) kit::EnsureClip(c, 1.5f);
    for (const auto& c : data::FailClips()) kit::EnsureClip(c, 1.5f);
    for (int m = 0; m < data::MapCount(); ++m) {
        kit::EnsureClip(data::WinClip(m), 3.0f);
        kit::EnsureClip(data::LossClip(m), 3.0f);
    }
}

// One battle map in its hidden container, at the scene's root or under `parent`. A campaign
// map comes with its free missiles; an operation's missiles are the ones its task gives.
MapParts BattleMap(Scene& scene, GameObject* parent, int map, bool campaign) {
    const data::MapRow& row = data::Maps()[map];
    GameObject& container = scene.CreateObject(AttackMapName(map), parent);
    MapParts m;
    GameObject& root = container.AddChild("Root");
    m.root = &root;
    m.man = root.AddComponent<AttackGameMan>();
    World(root, m, row);
    MapCanvas(root, m, row, map);
    if (campaign && !m.man->MissleNumber.empty()) m.man->MissleNumber[0] = row.freeMissiles;
    container.SetActive(false);
    return m;
}

}  // namespace
}  // namespace attackscene

using namespace attackscene;

const char* AttackMapName(int map) {
    // The names are built once and live for the rest of the run, so the returned pointer stays
    // valid; the c_str() of a temporary would not.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < 64; ++i) n.push_back("Map" + TwoDigits(i));
        return n;
    }();
    // Both ends are checked before indexing. The table holds 64 names, for maps 0 to 63, and must
    // grow if the campaign passes that.
    return map >= 0 && map < 64 ? names[map].c_str() : "";
}

ManOfAllGamePlay& BuildAttackPlay(Scene& scene, GameObject* parent, const char* mode) {
    RegisterClips();
    // In this function the mode decides whether maps get their free missiles, and the string is
    // also kept in `type`. The comparison goes through std::string because == on two C strings
    // would compare addresses; `mode` must not be null.
    const bool campaign = std::string(mode) == ManOfAllGamePlay::kCampaign;
    // The maps come first, so that a map's active camera is the scene's main camera once the map
    // is shown; a camera the caller adds later serves its own screens.
    std::vector<MapParts> maps;
    for (int map = 0; map < data::MapCount(); ++map) maps.push_back(BattleMap(scene, parent, map, campaign));

    // Only the maps go under `parent`; the managers are made at the top of the scene, so hiding
    // `parent` does not hide them.
    GameObject& managers = scene.CreateObject("ManOfAllGamePlay");
    auto* all = managers.AddComponent<ManOfAllGamePlay>();
    all->type = mode;
    auto* store = managers.AddComponent<StoreForAttackMan>();
    // The two managers point at each other. The store's panel, texts and list are not made here,
    // so a caller other than BuildAttackScene gets a StoreForAttackMan without its UI references.
    all->storeMan = store;
    store->gpAllMan = all;
    // The maps were built before the store existed, so their link to it is added now. `maps` takes
    // the roots, not the containers, in map order.
    for (auto& m : maps) {
        all->maps.push_back(m.root);
        m.man->manStore = store;
    }
    return *all;
}

void BuildAttackScene(Scene& scene) {
    TranslateMan* tm = kit::AddTextManager(scene, TextPool::kAttackStoreTexts);
    ManOfAllGamePlay& all = BuildAttackPlay(scene, nullptr, ManOfAllGamePlay::kCampaign);
    kit::AddCamera(scene, "ListCamera", Color{0.10f, 0.14f, 0.12f, 1});

    ListParts p;
    p.all = &all;
    p.store = all.storeMan.Get();
    p.groups = all.gameObject().AddComponent<CityAttackMan>();
    p.store->translateMan = tm;

    GameObject& canvas = ui::Canvas(scene, "Canvas", 10);
    PositionList(canvas, p);
    Store(canvas, p, tm);
    // The store's message stands in the band between the cards and the title, where it covers
    // no button: a refusal never hides the button that was refused, or the one to press next.
    GameObject& storePopup = kit::MessagePopup(canvas);
    storePopup.GetComponent<UIRect>()->anchoredPosition = {0, kStorePopupY};
    storePopup.GetComponent<UIRect>()->sizeDelta.y = kStorePopupHeight;
    kit::PassPresses(storePopup);
    p.store->MassageMan = &storePopup;
    GameObject& loading = kit::LoadingPanel(canvas);
    p.all->Loading = &loading;
    for (auto& root : p.all->maps)
        if (auto* man = root ? root->GetComponent<AttackGameMan>() : nullptr) man->Loading = &loading;
    kit::AddSettingsPanel(scene, p.all, "GoToMenu");  // Esc with nothing open goes to the menu
}
